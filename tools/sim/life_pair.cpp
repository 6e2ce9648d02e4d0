// life_pair.cpp: both lives of a level as one packed state, stepped with the game's rules.
#include "tools/sim/life_pair.h"

#include <array>
#include <cstring>
#include <sstream>
#include <string>

#include "game/push.h"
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

// A life is told apart by its figure, its door and its board: the stars are counted from the
// board, and the rest is the same in every state the search plays from.
constexpr unsigned kLifeFields = kPackFigure | kPackDoor | kPackBoard;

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
    game_->KeepsBestScores = false;
    index_.assign(static_cast<std::size_t>(kBoardWidth * kBoardHeight), -1);
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            if (LevelLayouts(level, x, y) == CellWall) continue;
            index_[static_cast<std::size_t>(x * kBoardHeight + y)] =
                static_cast<int>(offsets_.size());
            offsets_.push_back(x * kBoardHeight + y);
        }
    }
    GameState& s = game_->state;
    for (const std::int32_t cell : offsets_)
        hasBlocks_ |= s.Board[cell / kBoardHeight][cell % kBoardHeight] == CellBlock;
    codec_ = PositionCodec(s, kLifeFields);
    lifeBytes_ = codec_.Bytes();
    stateBytes_ = 1 + 2 * lifeBytes_;
    start_.assign(stateBytes_, 0);
    codec_.Pack(s, false, LifeOf(start_.data(), 1));
    codec_.Pack(s, false, LifeOf(start_.data(), 2));
    // The replay reads the track's first two entries, which every first-life move sets.
    s.TrackX.resize(2);
    s.TrackY.resize(2);
    s.TrackTick.resize(2);
}

LifePair::~LifePair() = default;

PairHeader LifePair::Header(const std::uint8_t* state) const {
    const std::uint8_t* first = LifeOf(state, 1);
    const std::uint8_t* second = LifeOf(state, 2);
    PairHeader h;
    h.firstX = static_cast<std::uint8_t>(codec_.FigureX(first));
    h.firstY = static_cast<std::uint8_t>(codec_.FigureY(first));
    h.secondX = static_cast<std::uint8_t>(codec_.FigureX(second));
    h.secondY = static_cast<std::uint8_t>(codec_.FigureY(second));
    h.flags = static_cast<std::uint8_t>(state[0] | (codec_.DoorOpen(first) ? kFirstDoorOpen : 0) |
                                        (codec_.DoorOpen(second) ? kSecondDoorOpen : 0));
    return h;
}

std::int32_t LifePair::CellOf(const std::uint8_t* state, int life, int x, int y) const {
    const int i = codec_.IndexOf(x, y);
    return i < 0 ? CellWall : codec_.CellAt(LifeOf(state, life), i);
}

// Puts a packed life into the game, ready for one press of it.
void LifePair::Load(const std::uint8_t* life, Life phase) {
    GameState& s = game_->state;
    codec_.Unpack(life, s);
    s.Phase = phase;
    s.TickCount = kPressTick;
    s.GameActive = true;
    s.ReplayIndex = 0;
    game_->ui.timer1.SetEnabled(true);
    game_->Failures = 0;
    game_->Successes = 0;
    game_->Ending = {};
}

bool LifePair::Play(const std::uint8_t* from, int move, std::uint8_t* to) {
    if (Solved(from)) return false;
    if (!IsFirstLifeMove(move) && ChangesNothing(from, move)) return false;
    const int dir = move % kFirstOrangeMove;
    return IsFirstLifeMove(move) ? PlayFirstLife(from, dir, to) : PlaySecondLife(from, dir, to);
}

// A second-life press into a wall from a cell that the figure marks as occupied leaves it as it
// was: leaving empties the cell and arriving marks it again. (A first-life press into a wall is
// a step of the track all the same: on the start cell it ends the first life.)
bool LifePair::ChangesNothing(const std::uint8_t* state, int move) const {
    const std::uint8_t* second = LifeOf(state, 2);
    const int x = codec_.FigureX(second);
    const int y = codec_.FigureY(second);
    const int dir = move % kFirstOrangeMove;
    return !IsOpen(x + kStepX[dir], y + kStepY[dir]) && CellOf(state, 2, x, y) == CellOccupied;
}

// Tells whether a step from (x, y) in direction `dir` on the board that the game holds pushes.
// Only a push changes which blocks are frozen; a figure that merely steps stays within the cells
// it could reach before, so a state reached without a push is no more cut off than the one it
// came from.
bool LifePair::Pushes(int x, int y, int dir) const {
    const int nx = x + kStepX[dir];
    const int ny = y + kStepY[dir];
    return IsOpen(nx, ny) && NeedsPush(game_->state.Cell(nx, ny));
}

// A first-life press on the first board, then at once its replay by the green figure on the
// second board.
bool LifePair::PlayFirstLife(const std::uint8_t* from, int dir, std::uint8_t* to) {
    if (FirstLifeOver(from)) return false;
    std::memcpy(to, from, stateBytes_);
    std::uint8_t* first = LifeOf(to, 1);
    std::uint8_t* second = LifeOf(to, 2);
    const int fromX = codec_.FigureX(first);
    const int fromY = codec_.FigureY(first);
    GameState& s = game_->state;
    Load(first, FirstLife);
    s.TrackLength = 0;
    const bool firstPushes = Pushes(fromX, fromY, dir);
    FormKeyDown(*game_, kKeys[dir]);
    if (game_->Failures > 0) return false;
    const bool over = s.Phase == SecondLife;
    const int toX = s.OrangeX;
    const int toY = s.OrangeY;
    if (!over && firstPushes && Hopeless(1, false, toX, toY)) return false;
    codec_.Pack(s, false, first);
    if (over) {
        // The first board is gone with its life; equal second lives then meet as one state.
        codec_.ClearBoard(first);
        codec_.Clear(kPackDoor, first);
        to[0] |= kFirstLifeOver;
    }

    Load(second, SecondLife);
    s.TrackX.resize(2);
    s.TrackY.resize(2);
    s.TrackTick.resize(2);
    s.TrackX[0] = fromX;
    s.TrackY[0] = fromY;
    s.TrackX[1] = toX;
    s.TrackY[1] = toY;
    s.TrackTick[1] = kPressTick;
    // The track ends with this press only when it ended the first life; the game then checks
    // for success after the replay's last step.
    s.TrackLength = over ? 1 : 2;
    const bool greenPushes = toX != fromX || toY != fromY ? Pushes(fromX, fromY, dir) : false;
    ReplayStep(*game_);
    if (game_->Failures > 0) return false;
    // The end of the first life leaves no one to fetch the stars behind the frozen blocks but
    // the orange figure, so it is looked at afresh.
    if (game_->Successes == 0 && (greenPushes || over) && Hopeless(2, over, toX, toY)) return false;
    codec_.Pack(s, false, second);
    if (game_->Successes > 0) to[0] |= kLevelSolved;
    return true;
}

// A press of the orange figure on the second board, with the replay as far as it has come.
bool LifePair::PlaySecondLife(const std::uint8_t* from, int dir, std::uint8_t* to) {
    std::memcpy(to, from, stateBytes_);
    std::uint8_t* second = LifeOf(to, 2);
    GameState& s = game_->state;
    Load(second, SecondLife);
    const bool over = FirstLifeOver(from);
    s.TrackLength = over ? 1 : 2;
    s.ReplayIndex = over ? 1 : 0;
    const bool pushes = Pushes(s.OrangeX, s.OrangeY, dir);
    FormKeyDown(*game_, kKeys[dir]);
    if (game_->Failures > 0) return false;
    const std::uint8_t* first = LifeOf(from, 1);
    if (game_->Successes == 0 && pushes &&
        Hopeless(2, over, codec_.FigureX(first), codec_.FigureY(first)))
        return false;
    codec_.Pack(s, false, second);
    if (game_->Successes > 0) to[0] |= kLevelSolved;
    return true;
}

// A block on the start cell never leaves it, since both pushes out of it run into the ring,
// and every life has to end there. Frozen blocks may also wall a star or the start off. Reads
// the board of `life` as the game holds it right after a press of it; the first life's figure
// stands at (firstX, firstY), on the second board as the green figure.
bool LifePair::Hopeless(int life, bool over, int firstX, int firstY) const {
    const GameState& s = game_->state;
    if (s.Board[kStartX][kStartY] == CellBlock) return true;
    return hasBlocks_ && CutOff(life, over, firstX, firstY);
}

// Tells whether blocks that can never move again leave a star of the second board, or the start,
// out of reach of the figures that must get there. The door, the stars and the anti-blocks may
// give way, so only walls and frozen blocks cut the board.
bool LifePair::CutOff(int life, bool over, int firstX, int firstY) const {
    const GameState& s = game_->state;
    const std::int32_t* board = s.Board[0].data();
    BoardCells cells;
    cells.fill(CellWall);
    bool anyBlock = false;
    for (const int at : offsets_) {
        cells[at] = static_cast<std::int8_t>(board[at]);
        anyBlock |= board[at] == CellBlock;
    }
    if (!anyBlock) return false;
    const auto frozen = FrozenBlocks(cells);
    bool anyFrozen = false;
    for (const int at : offsets_) anyFrozen |= frozen[at];
    if (!anyFrozen) return false;
    // The cells each figure can still reach, walls and frozen blocks aside.
    const auto reach = [&](int x, int y) {
        std::array<bool, kBoardCells> seen{};
        std::array<int, kBoardCells> queue;
        int head = 0;
        int tail = 0;
        const int from = x * kBoardHeight + y;
        seen[from] = true;
        queue[tail++] = from;
        while (head < tail) {
            const int at = queue[head++];
            for (const int step : {-kBoardHeight, kBoardHeight, -1, 1}) {
                const int next = at + step;
                if (seen[next] || cells[next] == CellWall || frozen[next]) continue;
                seen[next] = true;
                queue[tail++] = next;
            }
        }
        return seen;
    };
    const int start = kStartX * kBoardHeight + kStartY;
    const auto firstReach = reach(firstX, firstY);
    // On the first board only the first life's way home counts; on the second the green figure,
    // standing where the first life's figure stands, must get home as well while it still
    // walks, and the orange figure must.
    if (life == 1) return !firstReach[start];
    if (!over && !firstReach[start]) return true;
    const auto secondReach = reach(s.OrangeX, s.OrangeY);
    if (!secondReach[start]) return true;
    for (const int at : offsets_) {
        if (cells[at] == CellStar && !secondReach[at] && (over || !firstReach[at])) return true;
    }
    return false;
}

std::array<bool, kBoardCells> FrozenBlocks(const BoardCells& cells) {
    std::array<bool, kBoardCells> frozen{};
    // Only the blocks are looked at again and again, not the whole board.
    std::array<std::int16_t, kBoardCells> blocks;
    int count = 0;
    for (int at = 0; at < kBoardCells; ++at) {
        if (cells[at] != CellBlock) continue;
        frozen[at] = true;
        blocks[count++] = static_cast<std::int16_t>(at);
    }
    const auto heldOnLine = [&](int at, int step) {
        int back = at - step;
        while (frozen[back]) back -= step;
        int ahead = at + step;
        while (frozen[ahead]) ahead += step;
        return cells[back] == CellWall || cells[ahead] == CellWall ||
               (cells[back] == CellButton && cells[ahead] == CellButton);
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < count; ++i) {
            const int at = blocks[i];
            if (frozen[at] && (!heldOnLine(at, kBoardHeight) || !heldOnLine(at, 1))) {
                frozen[at] = false;
                changed = true;
            }
        }
    }
    return frozen;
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
