// game_fixture.cpp: the shared test game.
#include "tests/support/game_fixture.h"

#include <sstream>
#include <string>

// Builds a game over in-memory controls and gives tests short ways to lay out a board, send events
// and count what was drawn. Events go straight to the game's handlers, so one that the timer or
// list would hold back still arrives unless the helper asks first. The counting helpers read the
// window surface's recorded calls, which pile up until a test clears them.
GameTest::GameTest() : game(Ui{form, achter, label, list, memo, timer}), s(game.state) {
    std::vector<std::string> lines;
    // Starting a level selects line level - 1, so the list needs a line for each level.
    for (int i = 1; i <= kLevelCount; ++i) lines.push_back(std::to_string(i) + " : 999");
    list.SetLines(lines);
    list.SetSavingEnabled(false);
}

void GameTest::SetField(std::initializer_list<std::string_view> rows) {
    for (auto& column : s.Board) column.fill(CellEmpty);
    for (int x = 0; x < kBoardWidth; ++x) s.Board[x][0] = s.Board[x][kBoardHeight - 1] = CellWall;
    for (int y = 0; y < kBoardHeight; ++y) s.Board[0][y] = s.Board[kBoardWidth - 1][y] = CellWall;
    // Text column 0 lands on x = 1, so the first character of the first row is cell (1, 1). Rows
    // must fit inside the ring, since nothing here stops a longer one from overwriting it.
    int y = 1;
    for (std::string_view row : rows) {
        for (int x = 1; x <= static_cast<int>(row.size()); ++x) {
            s.Board[x][y] = CellFromChar(row[x - 1]);
            // The door's place is kept beside the board as well. StarsLeft is not touched here.
            if (row[x - 1] == 'D') s.DoorX = x, s.DoorY = y;
        }
        ++y;
    }
}

void GameTest::StartLevel(int level) {
    list.Select(level - 1);
    ListBox1Click(game);
    Tick(kFirstKeyTick);
}

void GameTest::StartOnField(std::initializer_list<std::string_view> rows) {
    list.Select(0);
    ListBox1Click(game);
    SetField(rows);
    // Set by hand, not by ticks, because the clock's own build would replace the rows just laid
    // out.
    s.TickCount = kFirstKeyTick;
    DrawOrange(game);
    // Drops the calls made while starting, so that a test counts only its own.
    form.Clear();
}

void GameTest::Tick(int count) {
    for (int i = 0; i < count; ++i) Timer1Timer(game);
}

void GameTest::Keys(std::initializer_list<int> keys) {
    for (int key : keys) FormKeyDown(game, key);
}

void GameTest::Keys(int key, int count) {
    for (int i = 0; i < count; ++i) FormKeyDown(game, key);
}

void GameTest::PlayTokens(int level, std::string_view script) {
    form.SetRecording(false);
    achter.SetRecording(false);
    StartLevel(level);
    std::istringstream in{std::string(script)};
    std::string token;
    while (in >> token) {
        // "R12" gives 12 and a bare "R" gives 1.
        const int count = token.size() > 1 ? std::stoi(token.substr(1)) : 1;
        const std::string_view arrows = "LURD";
        if (arrows.find(token[0]) != std::string_view::npos) {
            // Relies on the arrow key codes following one another in the order of the string: R,
            // at index 2, is kKeyLeft + 2.
            Keys(kKeyLeft + static_cast<int>(arrows.find(token[0])), count);
        } else if (token[0] == 't') {
            for (int i = 0; i < count && timer.Enabled(); ++i) Tick();
        } else {
            // An unknown token fails the test but does not stop it, and is then played like "T".
            EXPECT_EQ(token, "T");
            // The cap keeps a clock that never stops from hanging the test.
            for (int i = 0; i < 10000 && timer.Enabled(); ++i) Tick();
        }
    }
    form.SetRecording(true);
    achter.SetRecording(true);
}

int GameTest::Count(const RecordingCanvas& canvas,
                    const std::function<bool(const DrawCall&)>& match) {
    int n = 0;
    for (const DrawCall& call : canvas.Calls()) n += match(call) ? 1 : 0;
    return n;
}

int GameTest::Pictures(Picture picture) const {
    return Count(form, [&](const DrawCall& c) {
        return c.op == DrawCall::Op::Draw && c.picture == picture;
    });
}

int GameTest::PicturesOn(Picture picture, int x, int y) const {
    return Count(form, [&](const DrawCall& c) {
        return c.op == DrawCall::Op::Draw && c.picture == picture && c.x1 == CellLeft(x) &&
               c.y1 == CellTop(y);
    });
}

int GameTest::RestoresOf(int x, int y) const {
    const Rect r = CellRect(x, y);
    return Count(form, [&](const DrawCall& c) {
        // A restore copies a cell onto the same place from the backdrop, hence equal rectangles
        // and a source compared by address.
        return c.op == DrawCall::Op::CopyRect && c.dest == r && c.src == r && c.source == &achter;
    });
}

int GameTest::Lines() const {
    return Count(form, [](const DrawCall& c) { return c.op == DrawCall::Op::Line; });
}
