// bench_world.h: a game drawn on in-memory images, and the same drawing replayed directly.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"
#include "platform/qt/image_canvas.h"
#include "platform/picture_set.h"

// Where the benchmarks find the ten pictures; set from the command line or the environment.
std::string& AssetsDir();

// The pictures, loaded once for every benchmark of the run.
const PictureSet& SharedPictures();

// A game whose window surface and backdrop are images of the window's size.
class World {
  public:
    World();
    // Starts a level as a click on its line does and runs the clock until its board stands.
    void StartLevel(int level);
    // Delivers clock events while the clock runs.
    void Ticks(int count);

    Game& game() { return game_; }
    GameState& state() { return game_.state; }
    ImageCanvas& form() { return form_; }
    ImageCanvas& achter() { return achter_; }
    MemoryListBox& list() { return list_; }

  private:
    ImageCanvas form_;
    ImageCanvas achter_;
    MemoryLabel label_;
    MemoryListBox list_;
    MemoryMemo memo_;
    MemoryTimer timer_;
    Game game_;
};

// The drawing calls that one handler makes on the window surface and on the backdrop.
struct Recorded {
    std::vector<DrawCall> form;
    std::vector<DrawCall> achter;
};

// Runs `handler` on a copy of the world's state drawn on recording canvases; the world keeps
// its own state.
Recorded Record(World& world, const std::function<void(Game&)>& handler);

// Returns a copy of a canvas's image in Qt's own fastest format, for the floor to paint on.
QImage FloorImage(const ImageCanvas& canvas);

// The floor: replays recorded calls with one QPainter straight on the images, the same
// pixels drawn the plainest way; copies come from `achter`.
void PaintDirect(QImage& target, const std::vector<DrawCall>& calls, const QImage& achter);
