// invariants.cpp: checks of the game state that no sequence of events may break.
#include "tests/support/invariants.h"

#include "game/keys.h"

namespace {

// Compares the game's state with itself and with a count kept apart from it by an observer. The
// observer must be told of each event before the game handles it, because it decides from the
// state the event will meet whether a press counts or a click starts a level. The checks run in a
// fixed order and the first failure is reported, with board checks held back until a board has
// been built.
bool InField(int x, int y) { return x >= 1 && x <= kFieldWidth && y >= 1 && y <= kFieldHeight; }

bool RingIsWhole(const GameState& s) {
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            if (!InField(x, y) && s.Cell(x, y) != CellWall) return false;
        }
    }
    return true;
}

int StarsOnBoard(const GameState& s) {
    int stars = 0;
    for (const auto& column : s.Board) {
        for (const std::int32_t code : column) stars += code == CellStar ? 1 : 0;
    }
    return stars;
}

std::string BrokenTrack(const GameState& s) {
    // The first life leaves ReplayIndex as the last level's replay left it; only the second
    // life reads it.
    if (s.TrackLength < 0 ||
        (s.Phase == SecondLife && (s.ReplayIndex < 0 || s.ReplayIndex > s.TrackLength)))
        return "ReplayIndex " + std::to_string(s.ReplayIndex) + " beyond TrackLength " +
               std::to_string(s.TrackLength);
    // Entry 0 comes before the first step, so a TrackLength of 3 needs 4 entries. This test must
    // stay ahead of the indexing below.
    const auto needed = static_cast<size_t>(s.TrackLength) + 1;
    if (s.TrackX.size() < needed || s.TrackY.size() < needed || s.TrackTick.size() < needed)
        return "track shorter than TrackLength";
    const auto last = static_cast<size_t>(s.TrackLength);
    if (!InField(s.TrackX[last], s.TrackY[last])) return "recorded step outside the ring";
    // May be a stale value in the first life, so it is used as an index only after the phase test.
    const auto green = static_cast<size_t>(s.ReplayIndex);
    if (s.Phase == SecondLife && !InField(s.TrackX[green], s.TrackY[green]))
        return "green figure outside the ring";
    return "";
}

std::string BrokenMoves(const GameState& s, const PlayObserver& seen) {
    if (s.MoveCount != seen.ExpectedMoves())
        return "MoveCount " + std::to_string(s.MoveCount) + " after " +
               std::to_string(seen.ExpectedMoves()) + " accepted key presses";
    // Every counted key of the first life is one recorded step.
    if (s.Phase == FirstLife && s.TrackLength != s.MoveCount)
        return "first life's track misses keys";
    // Presses go on counting in the second life, so MoveCount may run ahead of the track but not
    // fall behind it.
    if (s.Phase == SecondLife && s.TrackLength > s.MoveCount)
        return "track longer than the key presses";
    return "";
}

}  // namespace

void PlayObserver::BeforeSelect(const Game& game, int line) {
    // A click on a disabled list or outside the levels keeps the count.
    if (game.ui.listBox1.Enabled() && line >= 0 && line < kLevelCount) expectedMoves_ = 0;
}

void PlayObserver::BeforeKey(const Game& game, int key) {
    const GameState& s = game.state;
    // Whether the figure can really move is not asked: a press towards a wall counts too.
    if (s.GameActive && s.TickCount >= kFirstKeyTick && !NeverMoves(key)) ++expectedMoves_;
}

void PlayObserver::BeforeTick(const Game& game) {
    // Stays true for the rest of the run, so after a later select the board checks go on even
    // before the new build.
    if (game.ui.timer1.Enabled() && game.state.TickCount == kBuildTick) built_ = true;
}

std::string BrokenInvariant(const Game& game, const PlayObserver& seen) {
    const GameState& s = game.state;
    // Before any level there are no figures, board or track to check.
    if (s.Level == 0) return s.MoveCount == 0 ? "" : "moves counted before any level";
    if (!InField(s.OrangeX, s.OrangeY)) return "orange figure outside the ring";
    if (seen.Built()) {
        if (!RingIsWhole(s)) return "the ring of walls is broken";
        if (s.StarsLeft < 0) return "StarsLeft below zero";
        if (s.StarsLeft != StarsOnBoard(s))
            return "StarsLeft " + std::to_string(s.StarsLeft) + " but " +
                   std::to_string(StarsOnBoard(s)) + " stars on the board";
    }
    if (std::string track = BrokenTrack(s); !track.empty()) return track;
    return BrokenMoves(s, seen);
}
