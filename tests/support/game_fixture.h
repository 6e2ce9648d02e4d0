// game_fixture.h: a game over recording canvases and in-memory controls, with board helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/geometry.h"
#include "game/rules.h"
#include "platform/key_codes.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"
#include "tests/support/temp_dir.h"

// A game with nothing on screen: every drawing call is recorded, every control kept in memory.
class GameTest : public ::testing::Test {
  protected:
    GameTest();

    // Fills the field from rows of map characters placed from (1, 1) on, inside a ring of
    // walls; the rest of the field is empty.
    void SetField(std::initializer_list<std::string_view> rows);
    // Starts a level through the list and brings the clock past its build of the board.
    void StartLevel(int level);
    // Starts a level through the list, then stands in for the clock's build with a board
    // laid out by hand: the orange figure is drawn on the start cell.
    void StartOnField(std::initializer_list<std::string_view> rows);
    // Delivers clock events.
    void Tick(int count = 1);
    // Presses keys one after another.
    void Keys(std::initializer_list<int> keys);
    void Keys(int key, int count);
    // Starts a level and plays a short script on it, drawing unrecorded: "R3" presses the right
    // arrow three times (L, U, R and D are the arrows), "t2" delivers two clock events, "T"
    // delivers them until the clock stops. Events come only while the clock runs, as a real
    // timer's do.
    void PlayTokens(int level, std::string_view script);

    // Counts the recorded calls on a canvas that match a test.
    static int Count(const RecordingCanvas& canvas,
                     const std::function<bool(const DrawCall&)>& match);
    // Counts the pictures of a kind drawn on the window surface.
    int Pictures(Picture picture) const;
    // Counts the pictures of a kind drawn with their corner on cell (x, y).
    int PicturesOn(Picture picture, int x, int y) const;
    // Counts the cells restored from the backdrop at (x, y).
    int RestoresOf(int x, int y) const;
    // Counts the lines drawn on the window surface.
    int Lines() const;

    RecordingCanvas form;
    RecordingCanvas achter;
    MemoryLabel label;
    MemoryListBox list;
    MemoryMemo memo;
    MemoryTimer timer;
    Game game;
    GameState& s;
};
