// life_pair.cpp: both lives of a level as one packed state, stepped with the game's rules.
#include "tools/sim/life_pair.h"

#include <cstring>
#include <sstream>
#include <string>

#include "game/rules.h"
#include "game/script.h"
#include "platform/key_codes.h"
#include "tools/sim/simulator.h"

namespace {

constexpr int kKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
// The step of each key, in the same order.
constexpr int kStepX[] = {-1, 0, 1, 0};
constexpr int kStepY[] = {0, -1, 0, 1};
constexpr char kLetters[] = "lurd";
// The clock's reading at every press: any tick after the board stands serves, since the search
// plays one press at a time and lays the ticks out only when it writes the script.
constexpr std::int32_t kPressTick = kFirstKeyTick;

PairHeader& HeaderOf(std::uint8_t* state) { return *reinterpret_cast<PairHeader*>(state); }

}  // namespace

int MoveKey(int move) { return kKeys[move % kFirstOrangeMove]; }

char MoveLetter(int move) { return kLetters[move % kFirstOrangeMove]; }

LifePair::LifePair(int level) : level_(level) {
    SimulatorOptions options;
    options.drawing = false;
    std::ostringstream ignored;
    sim_ = std::make_unique<Simulator>(options, ignored);
    std::istringstream start("select " + std::to_string(level) + "\ntick " +
                             std::to_string(kFirstKeyTick) + "\n");
    sim_->RunScript(start, ignored, ignored);
    game_ = &sim_->game();
    // A search's successes are nobody's score.
    game_->Watching = true;
    index_.assign(static_cast<std::size_t>(kBoardWidth * kBoardHeight), -1);
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            if (LevelLayouts(level, x, y) == CellWall) continue;
            index_[static_cast<std::size_t>(x * kBoardHeight + y)] =
                static_cast<int>(offsets_.size());
            offsets_.push_back(x * kBoardHeight + y);
        }
    }
    boardBytes_ = (offsets_.size() + 1) / 2;
    // An odd last nibble stands for a corner of the ring, which always reads as a wall.
    nibbleCells_ = offsets_;
    nibbleCells_.resize(2 * boardBytes_, 0);
    // The replay reads the track's first two entries, which every first-life move sets.
    GameState& s = game_->state;
    s.TrackX.resize(2);
    s.TrackY.resize(2);
    s.TrackTick.resize(2);
    stateBytes_ = sizeof(PairHeader) + 2 * boardBytes_;
    start_.assign(stateBytes_, 0);
    PairHeader& header = HeaderOf(start_.data());
    header.firstX = header.secondX = kStartX;
    header.firstY = header.secondY = kStartY;
    Store(start_.data() + sizeof(PairHeader));
    Store(start_.data() + sizeof(PairHeader) + boardBytes_);
}

LifePair::~LifePair() = default;

std::int32_t LifePair::CellOf(const std::uint8_t* state, int life, int x, int y) const {
    const int i = IndexOf(x, y);
    if (i < 0) return CellWall;
    const std::uint8_t* board = state + sizeof(PairHeader) + (life == 2 ? boardBytes_ : 0);
    return (board[i / 2] >> (4 * (i % 2))) & 15;
}

// Puts a packed board and a figure into the game, ready for one press of the given life.
void LifePair::Load(const std::uint8_t* board, int x, int y, bool doorOpen, Life phase) {
    GameState& s = game_->state;
    std::int32_t* cells = &s.Board[0][0];
    const int* at = nibbleCells_.data();
    int stars = 0;
    for (std::size_t i = 0; i < boardBytes_; ++i, at += 2) {
        const int low = board[i] & 15;
        const int high = board[i] >> 4;
        cells[at[0]] = low;
        cells[at[1]] = high;
        stars += (low == CellStar) + (high == CellStar);
    }
    s.OrangeX = x;
    s.OrangeY = y;
    s.DoorOpen = doorOpen;
    s.Phase = phase;
    s.TickCount = kPressTick;
    s.GameActive = true;
    s.ReplayIndex = 0;
    s.StarsLeft = stars;
    game_->ui.timer1.SetEnabled(true);
    game_->Failures = 0;
    game_->Successes = 0;
    game_->Ending = {};
}

void LifePair::Store(std::uint8_t* board) const {
    const std::int32_t* cells = &game_->state.Board[0][0];
    const int* at = nibbleCells_.data();
    for (std::size_t i = 0; i < boardBytes_; ++i, at += 2) {
        board[i] = static_cast<std::uint8_t>(cells[at[0]] | cells[at[1]] << 4);
    }
}

bool LifePair::Play(const std::uint8_t* from, int move, std::uint8_t* to) {
    if (Header(from).flags & kLevelSolved) return false;
    if (!IsFirstLifeMove(move) && ChangesNothing(from, move)) return false;
    const bool played = IsFirstLifeMove(move) ? PlayFirstLife(from, MoveKey(move), to)
                                              : PlaySecondLife(from, MoveKey(move), to);
    return played && !Hopeless(to);
}

// A second-life press into a wall from a cell that the figure marks as occupied leaves it as it
// was: leaving empties the cell and arriving marks it again. (A first-life press into a wall is
// a step of the track all the same: on the start cell it ends the first life.)
bool LifePair::ChangesNothing(const std::uint8_t* state, int move) const {
    const PairHeader& h = Header(state);
    const int dir = move % kFirstOrangeMove;
    return !IsOpen(h.secondX + kStepX[dir], h.secondY + kStepY[dir]) &&
           CellOf(state, 2, h.secondX, h.secondY) == CellOccupied;
}

// A first-life press on the first board, then at once its replay by the green figure on the
// second board.
bool LifePair::PlayFirstLife(const std::uint8_t* from, int key, std::uint8_t* to) {
    const PairHeader& before = Header(from);
    if (before.flags & kFirstLifeOver) return false;
    std::memcpy(to, from, stateBytes_);
    PairHeader& after = HeaderOf(to);
    std::uint8_t* board1 = to + sizeof(PairHeader);
    std::uint8_t* board2 = board1 + boardBytes_;
    GameState& s = game_->state;
    Load(board1, before.firstX, before.firstY, before.flags & kFirstDoorOpen, FirstLife);
    s.TrackLength = 0;
    FormKeyDown(*game_, key);
    if (game_->Failures > 0) return false;
    const bool over = s.Phase == SecondLife;
    after.firstX = static_cast<std::uint8_t>(s.OrangeX);
    after.firstY = static_cast<std::uint8_t>(s.OrangeY);
    after.flags &= static_cast<std::uint8_t>(~kFirstDoorOpen);
    if (over) {
        // The first board is gone with its life; equal second lives then meet as one state.
        std::memset(board1, 0, boardBytes_);
        after.flags |= kFirstLifeOver;
    } else {
        Store(board1);
        if (s.DoorOpen) after.flags |= kFirstDoorOpen;
    }

    Load(board2, before.secondX, before.secondY, before.flags & kSecondDoorOpen, SecondLife);
    s.TrackX.resize(2);
    s.TrackY.resize(2);
    s.TrackTick.resize(2);
    s.TrackX[0] = before.firstX;
    s.TrackY[0] = before.firstY;
    s.TrackX[1] = after.firstX;
    s.TrackY[1] = after.firstY;
    s.TrackTick[1] = kPressTick;
    // The track ends with this press only when it ended the first life; the game then checks
    // for success after the replay's last step.
    s.TrackLength = over ? 1 : 2;
    ReplayStep(*game_);
    if (game_->Failures > 0) return false;
    Store(board2);
    after.flags &= static_cast<std::uint8_t>(~kSecondDoorOpen);
    if (s.DoorOpen) after.flags |= kSecondDoorOpen;
    if (game_->Successes > 0) after.flags |= kLevelSolved;
    return true;
}

// A press of the orange figure on the second board, with the replay as far as it has come.
bool LifePair::PlaySecondLife(const std::uint8_t* from, int key, std::uint8_t* to) {
    const PairHeader& before = Header(from);
    std::memcpy(to, from, stateBytes_);
    PairHeader& after = HeaderOf(to);
    std::uint8_t* board2 = to + sizeof(PairHeader) + boardBytes_;
    GameState& s = game_->state;
    Load(board2, before.secondX, before.secondY, before.flags & kSecondDoorOpen, SecondLife);
    const bool over = before.flags & kFirstLifeOver;
    s.TrackLength = over ? 1 : 2;
    s.ReplayIndex = over ? 1 : 0;
    FormKeyDown(*game_, key);
    if (game_->Failures > 0) return false;
    after.secondX = static_cast<std::uint8_t>(s.OrangeX);
    after.secondY = static_cast<std::uint8_t>(s.OrangeY);
    Store(board2);
    after.flags &= static_cast<std::uint8_t>(~kSecondDoorOpen);
    if (s.DoorOpen) after.flags |= kSecondDoorOpen;
    if (game_->Successes > 0) after.flags |= kLevelSolved;
    return true;
}

// A block on the start cell never leaves it, since both pushes out of it run into the ring,
// and every life has to end there.
bool LifePair::Hopeless(const std::uint8_t* state) const {
    if (CellOf(state, 2, kStartX, kStartY) == CellBlock) return true;
    return !(Header(state).flags & kFirstLifeOver) &&
           CellOf(state, 1, kStartX, kStartY) == CellBlock;
}

void WritePairScript(int level, const std::vector<int>& moves, std::ostream& out) {
    ScriptWriter script(out);
    script.Line("select " + std::to_string(level));
    // Each group of first-life presses gets a tick of its own, from the first key tick on.
    script.Ticks(kFirstKeyTick);
    bool anyFirst = false;
    bool secondSince = false;
    for (int move : moves) {
        if (!IsFirstLifeMove(move)) {
            secondSince = anyFirst;
            continue;
        }
        if (secondSince) script.Ticks(1);
        secondSince = false;
        anyFirst = true;
        script.Key(MoveKey(move));
    }
    // The second life's clock starts again from 0; its board stands from the same tick on, and
    // each clock event then replays the group due at it.
    script.Ticks(kFirstKeyTick);
    bool groupWaiting = false;
    for (int move : moves) {
        if (IsFirstLifeMove(move)) {
            groupWaiting = true;
            continue;
        }
        if (groupWaiting) script.Ticks(1);
        groupWaiting = false;
        script.Key(MoveKey(move));
    }
    if (groupWaiting) script.Ticks(1);
    script.Line("dump");
}
