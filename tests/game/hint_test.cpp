// hint_test.cpp: the search for the next press of a way to win, followed press by press from
// positions of real play in both lives.
#include "game/hint.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/script.h"
#include "platform/key_codes.h"
#include "tests/support/game_fixture.h"

namespace {

using Verdict = HintSearch::Verdict;

// Runs a search to its end, a slice at a time.
Verdict Finish(HintSearch& search, const GameState& state) {
    search.Start(state);
    while (search.Current() == Verdict::Searching) search.Step();
    return search.Current();
}

class HintTest : public GameTest {
  protected:
    // Plays a level's par solution, events in order, until `stop` says so before an event of
    // the level.
    void PlayPar(int level, const std::function<bool()>& until) {
        bool started = false;
        const auto stop = [&] { return started && until(); };
        form.SetRecording(false);
        achter.SetRecording(false);
        char name[32];
        std::snprintf(name, sizeof name, "/solutions/level%02d.txt", level);
        for (const ScriptEvent& event : ReadScriptFile(WENDELOOP_SOURCE_DIR + std::string(name))) {
            if (stop()) return;
            switch (event.kind) {
                case ScriptEvent::Kind::Select:
                    list.Select(static_cast<int>(event.number) - 1);
                    ListBox1Click(game);
                    started = true;
                    break;
                case ScriptEvent::Kind::Key:
                    for (std::int64_t i = 0; i < event.presses && !stop(); ++i)
                        FormKeyDown(game, static_cast<int>(event.number));
                    break;
                case ScriptEvent::Kind::Tick:
                    for (std::int64_t i = 0; i < event.number && timer.Enabled() && !stop(); ++i)
                        Tick();
                    break;
                default:
                    break;
            }
        }
    }

    // Follows hints until the level ends: presses the hinted key, with a clock event after a
    // press of the first life, so that each has a tick of its own, or waits one clock event.
    // Returns the hinted presses.
    int FollowHints() {
        int presses = 0;
        for (int turn = 0; turn < 2000 && s.GameActive; ++turn) {
            // Keys count once the board stands.
            while (s.TickCount < kFirstKeyTick && timer.Enabled()) Tick();
            HintSearch search;
            const Verdict verdict = Finish(search, s);
            EXPECT_EQ(verdict, Verdict::Found) << "turn " << turn << ", life " << s.Phase;
            if (verdict != Verdict::Found) return presses;
            EXPECT_LE(search.MostSliceUnits(),
                      HintSearch::kSliceUnits + HintSearch::kMostUnitsPerPosition);
            const bool firstLife = s.Phase == FirstLife;
            if (search.Key() != 0) {
                FormKeyDown(game, search.Key());
                ++presses;
            }
            if ((firstLife || search.Key() == 0) && timer.Enabled()) Tick();
        }
        return presses;
    }
};

// From a few presses before the first life's end of a par solution, the hints lead through the
// rest of that life and the whole second life to the solve, each found within the budget.
TEST_F(HintTest, FirstLifeHintsNearTheEndLeadToTheSolve) {
    struct Case {
        int level;
        int pressesLeft;  // of the par's first life, where the hints take over
    };
    for (const Case c : {Case{4, 4}, Case{6, 3}, Case{7, 6}, Case{1, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The par's first life, to find where it ends.
        int firstLife = 0;
        PlayPar(c.level, [&] {
            if (s.Phase == FirstLife) firstLife = s.MoveCount;
            return false;
        });
        ASSERT_TRUE(game.Ending.Solved);
        PlayPar(c.level, [&] {
            return s.Phase == FirstLife && s.MoveCount == firstLife - c.pressesLeft + 1 &&
                   s.TickCount >= kFirstKeyTick;
        });
        ASSERT_EQ(s.Phase, FirstLife);
        FollowHints();
        EXPECT_TRUE(game.Ending.Solved);
    }
}

// In the second life, with the green figure still replaying or done, each hinted press keeps a
// way to win, down to the solve; the way's length falls by one with every press.
TEST_F(HintTest, SecondLifeHintsLeadToTheSolve) {
    for (const int level : {4, 7, 13}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The green figure has made a step or more.
        PlayPar(level, [&] { return s.Phase == SecondLife && s.ReplayIndex >= 2; });
        ASSERT_TRUE(s.GameActive);
        ASSERT_EQ(s.Phase, SecondLife);
        HintSearch search;
        ASSERT_EQ(Finish(search, s), Verdict::Found);
        const int way = search.Presses();
        const int start = s.MoveCount;
        FollowHints();
        EXPECT_TRUE(game.Ending.Solved);
        EXPECT_EQ(s.MoveCount - start, way);
    }
}

// Second lives from which no presses solve the level any more, the replay over or still to
// come: every position is tried and the search says so.
TEST_F(HintTest, SaysWhenNoWayIsLeft) {
    struct Case {
        int level;
        const char* play;
    };
    // "R3" presses the right arrow three times, "t2" delivers two clock events, "T" delivers
    // them until the clock stops.
    for (const Case c : {
             // Alone, the orange figure can free only one of the two stars under the row.
             Case{4, "U T"},
             // The same while the green figure has its one step still to make.
             Case{4, "U t2"},
             // Both lives pushed the row into the corner; a star lies under a block for good.
             Case{4, "R D D R D U U L U L T"},
             // The green figure held the button and walked home; the door is shut on the stars.
             Case{2, "D14 t1 U14 T"},
         }) {
        SCOPED_TRACE(c.play);
        PlayTokens(c.level, c.play);
        ASSERT_EQ(s.Phase, SecondLife);
        ASSERT_TRUE(s.GameActive);
        HintSearch search;
        EXPECT_EQ(Finish(search, s), Verdict::NoWayLeft);
    }
}

// A tiny budget runs out before a first life far from its end finds a way; nothing is kept.
TEST_F(HintTest, GivesUpWhenTheBudgetRunsOut) {
    StartLevel(20);
    HintSearch search(3);
    EXPECT_EQ(Finish(search, s), Verdict::NotFound);
    EXPECT_EQ(search.Slices(), 3);
    EXPECT_LE(search.Units(), 3 * (HintSearch::kSliceUnits + HintSearch::kMostUnitsPerPosition));

    HintSearch small(HintSearch::kDefaultSlices, 50);
    EXPECT_EQ(Finish(small, s), Verdict::NotFound);
    EXPECT_LE(small.StatesFound(), 50);
}

// Nothing to hint where no level is in play, and the search leaves the state alone.
TEST_F(HintTest, AppliesOnlyToALevelInPlay) {
    HintSearch search;
    EXPECT_EQ(search.Start(s), Verdict::NotApplicable);
    StartLevel(4);
    const GameState before = s;
    EXPECT_EQ(Finish(search, s), Verdict::Found);
    EXPECT_EQ(s.Board, before.Board);
    EXPECT_EQ(s.MoveCount, before.MoveCount);
    EXPECT_EQ(game.Successes, 0);
}

}  // namespace
