// paced_watch_test.cpp: watching a script in the session: the simulator's events in its order,
// spaced out on the front end's clock at the chosen speed, the strip's words and the score file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/dump.h"
#include "game/level_tip.h"
#include "game/par_scores.h"
#include "game/session.h"
#include "game/texts.h"
#include "platform/file_bytes.h"
#include "platform/key_codes.h"
#include "tests/support/memory_front_end.h"
#include "tests/support/temp_dir.h"

namespace {

std::string SolutionText(int level) {
    return ReadFileBytes(
        std::string(WENDELOOP_SOURCE_DIR "/solutions/") + std::string(ParOf(level).solution),
        1 << 20);
}

// Level 2's first life holds the button; in the second the orange figure waits in the doorway
// when the green figure steps off it.
constexpr const char* kDoorOnOrange =
    "select 2\ntick 2\ndown 14\ntick 30\nup 14\ntick 3\ndown 7\nright 9\ntick 100\n";

// The game's state as the comparison needs it: the dump, and the first life's track, whose
// ticks show which presses shared one.
std::string StateOf(const Game& game) {
    std::ostringstream out;
    out << DumpState(game);
    const GameState& s = game.state;
    for (std::size_t i = 0; i < s.TrackX.size() && i <= static_cast<std::size_t>(s.TrackLength);
         ++i)
        out << ' ' << s.TrackX[i] << ',' << s.TrackY[i] << '@' << s.TrackTick[i];
    return out.str();
}

// A script as the simulator's single steps: one click, one press or one clock event a line.
std::vector<std::string> Steps(const std::string& script) {
    std::vector<std::string> steps;
    for (const ScriptEvent& e : ParseScript(script)) {
        switch (e.kind) {
            case ScriptEvent::Kind::Select:
                steps.push_back("select " + std::to_string(e.number));
                break;
            case ScriptEvent::Kind::Key:
                steps.insert(steps.end(), e.presses, "key " + std::to_string(e.number));
                break;
            case ScriptEvent::Kind::Tick:
                steps.insert(steps.end(), e.number, "tick 1");
                break;
            default:
                break;
        }
    }
    return steps;
}

// A search for a way left that finds one at once: what it would say is no part of the order of
// the events, and the game's own search would take its time at every step.
class NoSearch : public IdleSearch {
  public:
    Verdict Start(const GameState&) override { return Verdict::WayLeft; }
    Verdict Step() override { return Verdict::WayLeft; }
};

// The session in a folder of its own with the shipped score file, activated and started.
class PacedWatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes("score", ReadFileBytes(WENDELOOP_SOURCE_DIR "/assets/score", 1 << 20));
        front_ = std::make_unique<MemoryFrontEnd>();
        session().Activate(nullptr);
        session().FinishStart();
    }
    Session& session() { return front_->session; }
    const GameState& state() { return session().game().state; }
    // Delivers clock events until the watch ends, at most `limit`; returns, for each, the
    // move count after it.
    std::vector<int> MovesPerClockEvent(int limit = 100000) {
        std::vector<int> moves;
        while (session().Watching() && static_cast<int>(moves.size()) < limit) {
            EXPECT_TRUE(front_->clockRuns);
            EXPECT_FALSE(session().WatchHoldsClock());
            session().ClockEvent();
            moves.push_back(state().MoveCount);
        }
        return moves;
    }

    TempWorkDir work_;
    std::unique_ptr<MemoryFrontEnd> front_;
};

// Returns the numbers of clock events between one accepted press and the next.
std::vector<int> Gaps(const std::vector<int>& moves) {
    std::vector<int> gaps;
    int last = -1;
    for (int i = 1; i < static_cast<int>(moves.size()); ++i) {
        if (moves[i] == moves[i - 1]) continue;
        EXPECT_EQ(moves[i], moves[i - 1] + 1) << "two presses at event " << i;
        if (last >= 0) gaps.push_back(i - last);
        last = i;
    }
    return gaps;
}

struct SameEventsCase {
    std::string name;
    std::string script;
    WatchPace pace;
    int speed;  // steps from the normal speed
};

void PrintTo(const SameEventsCase& c, std::ostream* os) { *os << c.name; }

class SameEventsTest : public PacedWatchTest,
                       public ::testing::WithParamInterface<SameEventsCase> {};

// The watch makes the simulator's steps in the simulator's order: after every clock event of the
// front end the game stands where the simulator's run of the same script stands after one of its
// steps, in order, and at the end where it ends; the score file, the list and the bests stay.
TEST_P(SameEventsTest, GameStandsWhereTheSimulatorStandsAfterEveryClockEvent) {
    const std::string script = GetParam().script;
    // The simulator's rules over a second front end, a step at a time, keeping no best either.
    MemoryFrontEnd simulator;
    simulator.session.SetSearch(std::make_unique<NoSearch>());
    session().SetSearch(std::make_unique<NoSearch>());
    simulator.session.Activate(nullptr);
    simulator.session.game().KeepsBestScores = false;
    std::vector<std::string> passed{StateOf(simulator.session.game())};
    for (const std::string& step : Steps(script)) {
        simulator.session.RunScript(step);
        passed.push_back(StateOf(simulator.session.game()));
    }
    ASSERT_TRUE(simulator.errors.empty());

    const std::string score = ReadBytes("score");
    const auto bests = state().BestScores;
    session().WatchScriptText(script, WatchKind::Replay, GetParam().pace);
    session().ChangeWatchSpeed(GetParam().speed);
    std::size_t at = 0;
    for (int event = 0; event < 200000 && session().Watching(); ++event) {
        front_->DeliverIdle();
        session().ClockEvent();
        // The watch ends a level that it leaves in play, which the simulator leaves as it is.
        if (!session().Watching()) break;
        const std::string now = StateOf(session().game());
        while (at < passed.size() && passed[at] != now) ++at;
        ASSERT_LT(at, passed.size()) << "after clock event " << event << ": " << now;
    }
    EXPECT_FALSE(session().Watching());
    if (!simulator.session.game().state.GameActive) {
        EXPECT_EQ(StateOf(session().game()), passed.back());
    }
    EXPECT_EQ(ReadBytes("score"), score);
    EXPECT_EQ(session().List().Saves(), 0);
    EXPECT_EQ(state().BestScores, bests);
    EXPECT_TRUE(front_->errors.empty());
}

std::vector<SameEventsCase> SameEventsCases() {
    std::vector<SameEventsCase> cases;
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string name = "Level" + std::to_string(level);
        cases.push_back({name + "Paced", SolutionText(level), WatchPace::Paced, 0});
        cases.push_back({name + "FullSpeed", SolutionText(level), WatchPace::FullSpeed, 0});
    }
    cases.push_back({"Level7Quarter", SolutionText(7), WatchPace::Paced, -2});
    cases.push_back({"Level7Sixteenfold", SolutionText(7), WatchPace::Paced, 4});
    cases.push_back({"DoorClosesOnOrange", kDoorOnOrange, WatchPace::Paced, 0});
    // The clicks reach the list as in the simulator: not while a level start waits for its
    // board, and ticks while the game's clock is stopped give the game nothing.
    cases.push_back({"ClickWhileTheBoardIsBuilt", "tick 5\nselect 1\nselect 2\ntick 2\nright\n",
                     WatchPace::Paced, 0});
    cases.push_back({"ClicksAfterALevelEnds",
                     SolutionText(4) + "tick 30\nselect 6\ntick 2\ndown\n" + SolutionText(6),
                     WatchPace::Paced, 1});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scripts, SameEventsTest, ::testing::ValuesIn(SameEventsCases()),
                         [](const auto& info) { return info.param.name; });

// At 1× a press comes every fifth clock event (200 ms), the ticks between two presses fill that
// time, and where the first life ends a pause of about a second comes before the next press.
TEST_F(PacedWatchTest, PressesComeAtAStepPaceWithAPauseWhereTheFirstLifeEnds) {
    session().WatchParSolution(7);
    std::vector<int> phases;
    std::vector<int> moves;
    while (session().Watching()) {
        const int ticks = state().TickCount;
        session().ClockEvent();
        // A tick takes one clock event: the game's clock never runs ahead of the front end's.
        EXPECT_LE(state().TickCount, ticks + 1);
        moves.push_back(state().MoveCount);
        phases.push_back(state().Phase);
    }
    ASSERT_EQ(session().game().Successes, 1);
    // The press that ends the first life, and the gaps before and after it.
    const auto end = std::find(phases.begin(), phases.end(), SecondLife) - phases.begin();
    const int firstLife = moves[end];
    std::vector<int> expected(ParOf(7).par - 1, 5);
    expected[firstLife - 1] = 30;
    EXPECT_EQ(Gaps(moves), expected);
}

// Faster and slower change the spacing from the next press on, are named in the status, and
// hold for the next watch; full speed is the fastest, in the game's own time.
TEST_F(PacedWatchTest, SpeedControlChangesTheSpacingAndIsKeptForTheNextWatch) {
    session().ChangeWatchSpeed(+1);  // no watch: nothing to change
    session().WatchParSolution(1);
    EXPECT_TRUE(session().Status().watching);
    EXPECT_EQ(session().Status().watchSpeed, "1×");
    std::vector<int> moves = MovesPerClockEvent(40);
    session().ChangeWatchSpeed(-2);
    EXPECT_EQ(session().Status().watchSpeed, "¼×");
    const std::vector<int> slow = MovesPerClockEvent(200);
    session().ChangeWatchSpeed(+3);
    EXPECT_EQ(session().Status().watchSpeed, "2×");
    const std::vector<int> fast = MovesPerClockEvent(40);
    moves.insert(moves.end(), slow.begin(), slow.end());
    moves.insert(moves.end(), fast.begin(), fast.end());
    // Level 1's first presses share few ticks: the gaps are those of the speeds in turn.
    const std::vector<int> gaps = Gaps(moves);
    ASSERT_GE(gaps.size(), 20u);
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 6), std::vector<int>(6, 5));
    EXPECT_EQ(std::count(gaps.begin(), gaps.end(), 20), 10);
    EXPECT_TRUE(
        std::all_of(gaps.end() - 10, gaps.end(), [](int gap) { return gap == 2 || gap == 3; }));

    session().ChangeWatchSpeed(+10);
    EXPECT_EQ(session().Status().watchSpeed, Tr(TextId::WatchSpeedFull));
    session().WatchParSolution(4);
    EXPECT_EQ(session().Status().watchSpeed, "2×");
    session().StopWatch();
    EXPECT_FALSE(session().Status().watching);
    EXPECT_EQ(session().Status().watchSpeed, "");
    session().WatchScript(ParseScript("select 4\ntick 5\n"), WatchKind::Replay,
                          WatchPace::FullSpeed);
    EXPECT_EQ(session().Status().watchSpeed, Tr(TextId::WatchSpeedFull));
}

struct WordsCase {
    const char* name;
    WatchKind kind;
    TextId title;
    TextId end;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class WatchWordsTest : public PacedWatchTest, public ::testing::WithParamInterface<WordsCase> {};

// The strip names the level, what is watched and the script's presses for it, then how the
// watched level was solved, never with the player's best; a failure keeps its own words.
TEST_P(WatchWordsTest, StripNamesTheWatchAndItsEnd) {
    const Language language = CurrentLanguage();
    session().WatchScript(ParseScript(SolutionText(7)), GetParam().kind);
    EXPECT_EQ(session().Outcome(),
              Format(Tr(GetParam().title), {"7", PressesText(ParOf(7).par, language)}));
    MovesPerClockEvent();
    EXPECT_EQ(session().game().Successes, 1);
    EXPECT_EQ(session().Outcome(), Format(Tr(GetParam().end), {PressesText(50, language)}));
    // The words stay with the watched level, whatever the player presses on it.
    session().KeyDown(kKeyLeft);
    EXPECT_EQ(session().Outcome(), Format(Tr(GetParam().end), {PressesText(50, language)}));
    // A level of the player's own is told as ever.
    session().RunScript(SolutionText(4));
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::NextLevel), {Format(Tr(TextId::SolvedNewBest), {"26"}), "5"}));

    session().WatchScript(ParseScript(kDoorOnOrange), GetParam().kind);
    EXPECT_EQ(session().Outcome(), Format(Tr(GetParam().title), {"2", PressesText(44, language)}));
    MovesPerClockEvent();
    EXPECT_EQ(session().game().Failures, 1);
    EXPECT_EQ(session().Outcome(), Tr(TextId::FailedDoorOnOrange));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WatchWordsTest,
                         ::testing::Values(WordsCase{"ParSolution", WatchKind::ParSolution,
                                                     TextId::WatchTitlePar, TextId::WatchEndPar},
                                           WordsCase{"Replay", WatchKind::Replay,
                                                     TextId::WatchTitleReplay,
                                                     TextId::WatchEndReplay}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started while the player's level is being built, the watch ends it and starts its own.
TEST_F(PacedWatchTest, WatchEndsTheLevelInPlayAndStartsItsOwn) {
    session().ClickLine(2);
    ASSERT_FALSE(session().List().Enabled());
    session().WatchParSolution(7);
    EXPECT_EQ(state().Level, 7);
    EXPECT_EQ(session().List().ItemIndex(), 6);
    MovesPerClockEvent();
    EXPECT_EQ(session().game().Successes, 1);
    EXPECT_EQ(state().MoveCount, ParOf(7).par);
}

}  // namespace
