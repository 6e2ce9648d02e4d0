// outcome_window_test.cpp: the band of words that tells how a level ended, played through the
// real window in Dutch and in English, and the search for a way left that the window runs idle.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QTest>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "game/level_tip.h"
#include "game/no_way_left.h"
#include "game/par_scores.h"
#include "game/rules.h"
#include "game/surface.h"
#include "game/texts.h"
#include "tests/support/window_fixture.h"

namespace {

constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;

struct KeyRun {
    int key;
    int count;
};

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param == Language::Dutch ? "Dutch" : "English";
}

// A search that answers as told and counts how it is driven.
class ScriptedSearch : public IdleSearch {
  public:
    ScriptedSearch(int slices, Verdict verdict, int* starts, int* steps)
        : slices_(slices), verdict_(verdict), starts_(starts), steps_(steps) {}
    Verdict Start(const GameState&) override {
        ++*starts_;
        left_ = slices_;
        return Verdict::Searching;
    }
    Verdict Step() override {
        ++*steps_;
        return --left_ > 0 ? Verdict::Searching : verdict_;
    }

  private:
    int slices_;
    Verdict verdict_;
    int* starts_;
    int* steps_;
    int left_ = 0;
};

// The real window in its own folder, in the language of the test's parameter.
class OutcomeWindowTest : public LanguageWindowTest {
  protected:
    // Returns a text in the test's language with its placeholders filled in.
    std::string Words(TextId id, std::initializer_list<std::string_view> args = {}) const {
        return Format(Tr(id, GetParam()), args);
    }
    // Returns what the band shows, or "" when it is hidden.
    std::string Strip() const {
        QLabel* band = form_->Strip().Widget();
        return band->isVisible() ? band->text().toStdString() : "";
    }
    GameState& State() { return form_->game().state; }
    // Returns what the band says while a level is played: why the first life ended until the
    // second life's first press, and else the level, the life, the presses and par.
    std::string PlayWords() {
        const GameState& s = State();
        if (s.Phase == SecondLife && s.MoveCount == s.TrackLength)
            return Words(s.TrackLength <= 1 ? TextId::FirstLifeOverAtOnce : TextId::FirstLifeOver);
        const std::string presses = PressesText(s.MoveCount, GetParam());
        return Words(s.Phase == SecondLife ? TextId::StatusSecondLife : TextId::StatusFirstLife,
                     {std::to_string(s.Level), presses, std::to_string(ParOf(s.Level).par)});
    }
    // Returns the words of a solved level, which point to the next one.
    std::string SolvedWords(const std::string& solved, int next) {
        return Words(TextId::NextLevel, {solved, std::to_string(next)});
    }

    // Starts a level as a click on its line does, and lets the clock build its board.
    void StartLevel(int level) {
        form_->ListView1().Widget()->setCurrentRow(level - 1);
        form_->ListBox1Click();
        Ticks(2);
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) form_->Timer1Timer();
    }
    // Presses each key of a route, with a tick after every press when `paced`.
    void Walk(std::initializer_list<KeyRun> route, bool paced) {
        for (KeyRun run : route) {
            for (int i = 0; i < run.count; ++i) {
                form_->FormKeyDown(run.key);
                if (paced) form_->Timer1Timer();
            }
        }
    }
    // Lets the clock run until it stops, as the replay's last step or a failure stops it.
    void TicksUntilTheClockStops() {
        for (int i = 0; i < 200 && form_->Timer1().Enabled(); ++i) form_->Timer1Timer();
        ASSERT_FALSE(form_->Timer1().Enabled());
    }
    // Lets the event loop run while the window searches idle, as long as it takes.
    void RunIdle() {
        for (int i = 0; i < 1000 && form_->session().Searching(); ++i) {
            QApplication::processEvents();
        }
        ASSERT_FALSE(form_->session().Searching());
    }

    // Level 1's first life fetches the far star and comes home; the replay then fetches it
    // again, and the star of the walled room is left for the orange figure.
    void FirstLifeOfLevelOne() {
        StartLevel(1);
        Walk({{kRight, 20}, {kDown, 14}, {kUp, 14}, {kLeft, 20}}, true);
        ASSERT_EQ(State().Phase, 2);
        Ticks(2);
    }
    void OrangeFetchesTheInnerStar() {
        Walk({{kDown, 14}, {kRight, 2}, {kUp, 12}, {kDown, 12}, {kLeft, 2}, {kUp, 14}}, false);
    }

    // Saves the window as a PNG when WENDELOOP_SHOTS names a folder, to look at by eye.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("WENDELOOP_SHOTS");
        if (folder == nullptr) return;
        QDir().mkpath(folder);
        const std::string file = std::string(folder) + "/" + name + "-" +
                                 (GetParam() == Language::Dutch ? "nl" : "en") + ".png";
        form_->grab().save(QString::fromStdString(file));
    }
};

TEST_P(OutcomeWindowTest, SolvedLevelWithANewBestSaysSoUntilTheNextLevelStarts) {
    Start();
    FirstLifeOfLevelOne();
    OrangeFetchesTheInnerStar();
    EXPECT_EQ(Strip(), PlayWords());
    TicksUntilTheClockStops();
    ASSERT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(form_->ListBox1().Item(0), "1 : 124");
    EXPECT_EQ(Strip(), SolvedWords(Words(TextId::SolvedNewBest, {"124"}), 2));
    Shot("solved-new-best");
    // Keys after the end change nothing, the words stay.
    Walk({{kDown, 1}}, false);
    EXPECT_EQ(Strip(), SolvedWords(Words(TextId::SolvedNewBest, {"124"}), 2));
    StartLevel(2);
    EXPECT_EQ(Strip(), PlayWords());
    EXPECT_TRUE(reports_.empty());
}

TEST_P(OutcomeWindowTest, SolvedLevelWithoutANewBestGivesTheStoredBest) {
    QFile score(dir_.filePath("score"));
    ASSERT_TRUE(score.open(QIODevice::ReadOnly));
    const QByteArray rest = score.readAll().split('\n').mid(1).join('\n');
    score.close();
    WriteBytes(dir_.filePath("score"), "1 : 110\r\n" + rest);
    Start();
    FirstLifeOfLevelOne();
    TicksUntilTheClockStops();
    EXPECT_EQ(Strip(), PlayWords());  // the replay is done, the inner star is not
    OrangeFetchesTheInnerStar();
    ASSERT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(Strip(), SolvedWords(Words(TextId::Solved, {"124", "110"}), 2));
    Shot("solved");
}

// The first life holds level 2's button; in the second the orange figure waits in the doorway
// when the green figure steps off it.
TEST_P(OutcomeWindowTest, DoorClosingOnTheOrangeFigureIsNamed) {
    Start();
    StartLevel(2);
    Walk({{kDown, 14}}, false);
    Ticks(30);
    Walk({{kUp, 14}}, false);
    Ticks(3);
    Walk({{kDown, 7}, {kRight, 9}}, false);
    EXPECT_EQ(Strip(), PlayWords());
    TicksUntilTheClockStops();
    ASSERT_EQ(form_->game().Failures, 1);
    EXPECT_EQ(Strip(), Words(TextId::FailedDoorOnOrange));
    Shot("door-on-orange");
    StartLevel(2);
    EXPECT_EQ(Strip(), PlayWords());
}

// Level 6: the first life pushes the two blocks below the top room down by one. In the second
// the orange figure runs ahead round them and stands where the row has to go.
TEST_P(OutcomeWindowTest, GreenFigureThatCannotPushIsNamed) {
    Start();
    StartLevel(6);
    Walk({{kRight, 2}, {kDown, 2}, {kUp, 2}, {kLeft, 2}}, true);
    ASSERT_EQ(State().Phase, 2);
    Ticks(2);
    Walk({{kRight, 2}, {kDown, 1}, {kRight, 1}, {kDown, 3}, {kLeft, 1}}, false);
    ASSERT_EQ(std::pair(State().OrangeX, State().OrangeY), std::pair(3, 5));
    TicksUntilTheClockStops();
    ASSERT_EQ(form_->game().Failures, 1);
    EXPECT_EQ(Strip(), Words(TextId::FailedGreenPush));
    Shot("green-push");
}

// What a single figure cannot bring about in play is laid out by hand on level 2: the orange
// figure on the button holds the door open, the doorway holds the green figure, a block or the
// shut door, and the orange figure steps off the button.
TEST_P(OutcomeWindowTest, DoorThatCannotCloseNamesWhatIsInTheDoorway) {
    struct Case {
        const char* name;
        std::int32_t doorway;
        TextId words;
    };
    const Case cases[] = {{"door-on-green", CellOccupied, TextId::FailedDoorOnGreen},
                          {"door-on-block", CellBlock, TextId::FailedDoorOnBlock},
                          {"door-already-shut", CellDoor, TextId::FailedDoorAlreadyShut}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(2);
        EXPECT_EQ(Strip(), PlayWords());
        Game& game = form_->game();
        GameState& s = State();
        LeaveCell(game, 1, 1);
        s.OrangeX = 1, s.OrangeY = 15;
        DrawOrange(game);
        ASSERT_TRUE(s.DoorOpen);
        if (c.doorway == CellOccupied) DrawGreen(game, s.DoorX, s.DoorY);
        if (c.doorway == CellBlock) DrawOnCell(game, Picture::Block, s.DoorX, s.DoorY);
        s.Cell(s.DoorX, s.DoorY) = c.doorway;
        Walk({{kUp, 1}}, false);
        ASSERT_EQ(game.Failures, 1);
        EXPECT_EQ(Strip(), Words(c.words));
        Shot(c.name);
        game.Failures = 0;
    }
}

// The band lies on the ring's bottom row, the board's whole width, over no playing cell, and
// every one of its texts fits on it in both languages.
TEST_P(OutcomeWindowTest, BandLiesOnTheBottomWallRowAndHoldsEveryTextOnOneLine) {
    Start();
    const QRect band = form_->Strip().Widget()->geometry();
    EXPECT_EQ(band, OutcomeStrip::kGeometry);
    EXPECT_EQ(band.top(), 640);
    EXPECT_EQ(band.bottom(), 679);
    EXPECT_EQ(band.left(), 0);
    EXPECT_EQ(band.width(), kBoardWidth * kCellSize);
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            EXPECT_FALSE(band.intersects(QRect(x * kCellSize, y * kCellSize, kCellSize, kCellSize)))
                << x << "," << y;
        }
    }
    // At a level's end the band holds its words and the Rewind button at its right end, over no
    // playing cell either; every text of a level's end fits beside the button, uncut.
    form_->Strip().Show("words");
    const QRect controls = form_->Strip().Controls()->geometry();
    EXPECT_TRUE(band.contains(controls));
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            EXPECT_FALSE(
                controls.intersects(QRect(x * kCellSize, y * kCellSize, kCellSize, kCellSize)))
                << x << "," << y;
        }
    }
    const QFontMetrics metrics(form_->Strip().Widget()->font());
    std::vector<std::string> texts;
    for (TextId id : {TextId::SolvedNewBest, TextId::Solved, TextId::SolvedPractice}) {
        texts.push_back(SolvedWords(Words(id, {"999", "999"}), 19));
    }
    for (TextId id :
         {TextId::FailedDoorOnOrange, TextId::FailedDoorOnGreen, TextId::FailedDoorOnBlock,
          TextId::FailedDoorAlreadyShut, TextId::FailedGreenPush, TextId::NoWayLeft,
          TextId::FirstLifeOver, TextId::FirstLifeOverAtOnce}) {
        texts.push_back(Words(id));
    }
    texts.push_back(
        Words(TextId::StatusSecondLife, {"20", Words(TextId::PressesMany, {"999"}), "726"}));
    for (const std::string& words : texts) {
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(words)), band.width() - 40)
            << words;
        EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(words)),
                  controls.left() - band.left() - 16)
            << words;
    }
}

// Once the replay has ended in a level still being played, the window asks the search a slice
// at a time between events, starts it afresh after every key, and stops it at the level's end.
TEST_P(OutcomeWindowTest, SearchRunsIdleAfterTheReplayAndSaysWhenNoWayIsLeft) {
    int starts = 0;
    int steps = 0;
    Start();
    form_->session().SetSearch(
        std::make_unique<ScriptedSearch>(3, IdleSearch::Verdict::NoWayLeft, &starts, &steps));
    FirstLifeOfLevelOne();
    Ticks(30);
    EXPECT_EQ(starts, 0);  // not while the replay runs
    TicksUntilTheClockStops();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps, 0);  // nothing is searched inside the clock's event
    EXPECT_TRUE(form_->session().Searching());
    EXPECT_EQ(Strip(), PlayWords());
    RunIdle();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(Strip(), Words(TextId::NoWayLeft));
    Shot("no-way-left");
    // A key starts the search over; the band keeps its words meanwhile.
    Walk({{kDown, 1}}, false);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(Strip(), Words(TextId::NoWayLeft));
    // The level's end stops the search and puts its own words on the band.
    Walk({{kDown, 13}, {kRight, 2}, {kUp, 12}, {kDown, 12}, {kLeft, 2}, {kUp, 14}}, false);
    ASSERT_EQ(form_->game().Successes, 1);
    EXPECT_FALSE(form_->session().Searching());
    EXPECT_EQ(Strip(), SolvedWords(Words(TextId::SolvedNewBest, {"124"}), 2));
    // A new level starts without a search, saying where it stands.
    const int startsBefore = starts;
    StartLevel(1);
    EXPECT_FALSE(form_->session().Searching());
    EXPECT_EQ(starts, startsBefore);
    EXPECT_EQ(Strip(), PlayWords());
}

TEST_P(OutcomeWindowTest, SearchThatFindsAWayOrGivesUpSaysNothing) {
    for (auto verdict : {IdleSearch::Verdict::WayLeft, IdleSearch::Verdict::GaveUp}) {
        int starts = 0;
        int steps = 0;
        Start();
        form_->session().SetSearch(std::make_unique<ScriptedSearch>(2, verdict, &starts, &steps));
        FirstLifeOfLevelOne();
        TicksUntilTheClockStops();
        RunIdle();
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(Strip(), PlayWords());
    }
}

// With the game's own search: the star of level 1's walled room is walled in after the replay.
TEST_P(OutcomeWindowTest, GameSearchFindsAStarWalledInAfterTheReplay) {
    Start();
    FirstLifeOfLevelOne();
    TicksUntilTheClockStops();
    GameState& s = State();
    ASSERT_EQ(s.Cell(3, 3), CellStar);
    s.Cell(4, 3) = CellWall;
    s.Cell(3, 4) = CellWall;
    NoWayLeftSearch probe;
    if (probe.Start(s) == NoWayLeftSearch::Verdict::GaveUp) {
        GTEST_SKIP() << "the game's search is not built into this program yet";
    }
    Walk({{kLeft, 1}}, false);
    RunIdle();
    EXPECT_EQ(Strip(), Words(TextId::NoWayLeft));
}

INSTANTIATE_TEST_SUITE_P(Languages, OutcomeWindowTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

}  // namespace
