// watch_window_test.cpp: a script watched in the real window at its pace or at full speed, from
// the list's menu and from the command line, and what stops it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "game/level_tip.h"
#include "game/par_scores.h"
#include "game/script.h"
#include "game/texts.h"
#include "game/watch.h"
#include "platform/key_codes.h"
#include "tests/support/window_fixture.h"

#ifndef WENDELOOP_PROGRAM
#error "WENDELOOP_PROGRAM must name the game's program"
#endif

namespace {

const std::string kSolutions = std::string(WENDELOOP_SOURCE_DIR) + "/solutions/";

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window in a folder that holds the shipped pictures, score file and, in solutions/, the
// par solutions, where the game looks for them in the current folder.
class WatchWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDir(dir_.path()).mkdir(QStringLiteral("solutions"));
        for (const ParScore& entry : kParScores) {
            const QString name = QString::fromUtf8(entry.solution.data(), entry.solution.size());
            QFile::copy(QString::fromStdString(kSolutions) + name,
                        dir_.filePath(QStringLiteral("solutions/") + name));
        }
    }
    void Report(const std::string& title, const std::string& text) override {
        reports_.push_back(title + "|" + text);
    }
    void Prepare(TForm1& form) override {
        form.SetKeyObserver([this](int key) { keys_.push_back(key); });
        form.SetOnWatchEnded([this] { ++ended_; });
    }

    GameState& State() { return form_->game().state; }
    QListWidget* List() const { return form_->ListView1().Widget(); }
    std::string Strip() const {
        QLabel* band = form_->Strip().Widget();
        return band->isVisible() ? band->text().toStdString() : "";
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form_->ListBox1().Count(); ++i)
            lines.push_back(form_->ListBox1().Item(i));
        return lines;
    }
    // Gives the watch clock events, by hand and in order, until it has used up `events` or ended;
    // the clock runs for a watch also while the game's own is stopped.
    void ClockEvents(int events = 100000) {
        for (int i = 0; i < events && form_->session().Watching(); ++i) {
            ASSERT_TRUE(form_->Timer1().Enabled());
            form_->Timer1Timer();
        }
    }
    // Tells whether the clock runs for the watch alone.
    bool Pacing() { return form_->Timer1().Enabled() && !form_->game().ui.timer1.Enabled(); }
    void WatchFile(const std::string& name) {
        form_->WatchScript(ReadScriptFile(kSolutions + name));
    }

    std::vector<std::string> reports_;
    std::vector<int> keys_;
    int ended_ = 0;
};

// Watched, level 1's par solution is solved with its par; the file, the list and the best
// scores stay as they were, and the band names the replay and then how it solved the level.
TEST_F(WatchWindowTest, WatchedParSolutionSolvesTheLevelAndChangesNoScore) {
    const QByteArray score = FileBytes(dir_.filePath("score"));
    Start();
    const std::vector<std::string> lines = Lines();
    const auto best = State().BestScores;
    WatchFile("level01.txt");
    // The click came at once: the level runs, and the band says what is being watched.
    ASSERT_TRUE(form_->session().Watching());
    EXPECT_FALSE(form_->game().KeepsBestScores);
    EXPECT_EQ(State().Level, 1);
    EXPECT_EQ(Strip(), Format(Tr(TextId::WatchTitleReplay),
                              {"1", PressesText(ParOf(1).par, CurrentLanguage())}));
    ClockEvents();
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(State().MoveCount, ParOf(1).par);
    EXPECT_EQ(form_->Label1().Widget()->text().toStdString(), std::to_string(ParOf(1).par));
    EXPECT_TRUE(form_->game().KeepsBestScores);
    EXPECT_FALSE(State().GameActive);
    EXPECT_TRUE(form_->ListBox1().Enabled());
    EXPECT_EQ(State().BestScores, best);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(FileBytes(dir_.filePath("score")), score);
    EXPECT_EQ(Strip(),
              Format(Tr(TextId::WatchEndReplay), {PressesText(ParOf(1).par, CurrentLanguage())}));
    EXPECT_TRUE(reports_.empty());
}

// A par solution watched from the menu plays at a pace a person can follow: the band names it on
// every clock event until it ends, and 50 presses take over ten seconds. With WENDELOOP_FRAMES
// naming a folder, the window at each clock event is saved there (tools/make-watch-animation).
TEST_F(WatchWindowTest, PacedParSolutionNamesItselfWhileItPlaysAFewPressesASecond) {
    Start();
    form_->WatchParSolution(7);
    const Language language = CurrentLanguage();
    const std::string title = Format(Tr(TextId::WatchTitlePar), {"7", PressesText(50, language)});
    const char* frames = std::getenv("WENDELOOP_FRAMES");
    const auto save = [&](int frame) {
        if (frames == nullptr) return;
        form_->grab().save(QStringLiteral("%1/%2.png").arg(frames).arg(frame, 5, 10, QChar('0')));
    };
    int events = 0;
    for (; form_->session().Watching() && events < 100000; ++events) {
        ASSERT_EQ(Strip(), title) << "clock event " << events;
        save(events);
        form_->Timer1Timer();
    }
    EXPECT_GE(events * kClockIntervalMs, 50 * 1000 / 5);
    EXPECT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(Strip(), Format(Tr(TextId::WatchEndPar), {PressesText(50, language)}));
    save(events);
}

// The window's timer runs for the watch also while the game's clock is stopped, before the
// script's first click: its events pass the watch's time, and the tick lines take theirs.
TEST_F(WatchWindowTest, TickLinesTakeTheirTimeWhileTheGameClockIsStopped) {
    Start();
    form_->WatchScript(ParseScript("tick 3\nselect 2\ntick 2\nright\n"));
    EXPECT_TRUE(Pacing());
    ClockEvents(3);
    EXPECT_EQ(State().Level, 2);
    EXPECT_FALSE(Pacing());
    ClockEvents();
    // The press came after the board was built, so it counted; then the script was over and
    // the level that it left running was ended.
    EXPECT_EQ(State().MoveCount, 1);
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_FALSE(State().GameActive);
    EXPECT_FALSE(form_->Timer1().Enabled());
    EXPECT_EQ(Strip(), Tr(TextId::WatchStopped));
}

// What the player does to stop a watch, through the window as the window system delivers it.
struct StopCase {
    const char* name;
    void (*act)(TForm1& form);
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopTest : public WatchWindowTest, public ::testing::WithParamInterface<StopCase> {};

// Any key or click stops the watch and ends its level, and does nothing else: a key is not
// counted or seen by FormKeyDown, a click on a line starts no level, a right click opens no menu.
TEST_P(StopTest, KeyOrClickStopsTheWatchAndEndsTheLevelDoingNothingElse) {
    Start();
    WatchFile("level01.txt");
    ClockEvents(12);
    ASSERT_TRUE(State().GameActive);
    ASSERT_GT(State().MoveCount, 0);
    const int moves = State().MoveCount;
    const std::size_t keysSeen = keys_.size();
    GetParam().act(*form_);
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(form_->game().KeepsBestScores);
    EXPECT_FALSE(State().GameActive);
    EXPECT_FALSE(form_->Timer1().Enabled());
    EXPECT_TRUE(form_->ListBox1().Enabled());
    EXPECT_EQ(State().MoveCount, moves);
    EXPECT_EQ(State().Level, 1);
    EXPECT_EQ(form_->ListBox1().ItemIndex(), 0);
    EXPECT_EQ(keys_.size(), keysSeen) << "FormKeyDown saw the key";
    EXPECT_FALSE(form_->Menu().Menu()->isVisible());
    EXPECT_EQ(Strip(), Tr(TextId::WatchStopped));
    // Keys are the player's again, and count for nothing on the ended level.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Left);
    EXPECT_EQ(keys_.back(), kKeyLeft);
    EXPECT_EQ(State().MoveCount, moves);
}

void ClickOnWindow(TForm1& form, Qt::MouseButton button, QPoint listPos) {
    QWidget* viewport = form.ListView1().Widget()->viewport();
    QTest::mouseClick(form.windowHandle(), button, {}, viewport->mapTo(&form, listPos));
}

QPoint LineCentre(TForm1& form, int line) {
    QListWidget* list = form.ListView1().Widget();
    return list->visualItemRect(list->item(line)).center();
}

// Chooses "watch" from the menu that a right click opens on line `line`.
void WatchFromMenu(TForm1& form, int line) {
    ClickOnWindow(form, Qt::RightButton, LineCentre(form, line));
    ASSERT_TRUE(form.Menu().Menu()->isVisible());
    form.Menu().Menu()->hide();
    form.Menu().WatchAction()->trigger();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StopTest,
    ::testing::Values(
        StopCase{"ArrowKey",
                 [](TForm1&) { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Right); }},
        StopCase{"Space",
                 [](TForm1&) { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space); }},
        StopCase{"ClickOnAnotherLine",
                 [](TForm1& form) { ClickOnWindow(form, Qt::LeftButton, LineCentre(form, 4)); }},
        StopCase{"RightClickOnALine",
                 [](TForm1& form) { ClickOnWindow(form, Qt::RightButton, LineCentre(form, 4)); }},
        StopCase{"ClickOnTheBoard",
                 [](TForm1& form) {
                     QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(300, 300));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Returns where the centre of a widget lies on the window.
QPoint CentreOnWindow(TForm1& form, QWidget* widget) {
    return widget->mapTo(&form, widget->rect().center());
}

// While a watch plays, the strip offers its speed buttons and says that any key or click stops
// it; a click on a speed button, as the window system delivers it, leaves the watch playing,
// while a click elsewhere on the band, also on the disabled Rewind, stops it as any click does.
TEST_F(WatchWindowTest, SpeedButtonsShowWhileWatchingAndAClickOnThemDoesNotStopIt) {
    Start();
    OutcomeStrip& strip = form_->Strip();
    EXPECT_FALSE(strip.FasterButton()->isVisible());
    WatchFile("level01.txt");
    ClockEvents(2);
    ASSERT_TRUE(form_->session().Watching());
    ASSERT_TRUE(form_->session().Status().watching);
    ASSERT_TRUE(strip.SlowerButton()->isVisible());
    ASSERT_TRUE(strip.FasterButton()->isVisible());
    const std::string speed = form_->session().Status().watchSpeed;
    const std::string hint = Tr(TextId::WatchStopHint);
    EXPECT_EQ(strip.WatchWords()->text().toStdString(), speed.empty() ? hint : speed + "\n" + hint);
    EXPECT_FALSE(strip.RewindButton()->isEnabled());
    if (const char* folder = std::getenv("WENDELOOP_SHOTS")) {
        QDir().mkpath(folder);
        form_->grab().save(QString(folder) + "/watch-strip-nl.png");
    }
    for (QPushButton* button : {strip.FasterButton(), strip.SlowerButton(), strip.FasterButton()}) {
        QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                          CentreOnWindow(*form_, button));
        EXPECT_TRUE(form_->session().Watching());
    }
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(keys_.empty());
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      CentreOnWindow(*form_, strip.RewindButton()));
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(strip.FasterButton()->isVisible());
    EXPECT_FALSE(strip.SlowerButton()->isVisible());
    EXPECT_EQ(Strip(), Tr(TextId::WatchStopped));

    // A click on the band's words stops a watch too.
    WatchFile("level01.txt");
    ClockEvents(2);
    ASSERT_TRUE(form_->session().Watching());
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      OutcomeStrip::kGeometry.topLeft() + QPoint(40, 20));
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_TRUE(reports_.empty());
}

// From the menu the par solution of the line under the pointer plays on the real clock, its
// presses between the clock's real events, to success; the speed control makes it faster.
TEST_F(WatchWindowTest, ParSolutionFromTheMenuPlaysToSuccessOnTheRealClock) {
    const QByteArray score = FileBytes(dir_.filePath("score"));
    Start();
    ASSERT_NO_FATAL_FAILURE(WatchFromMenu(*form_, 3));
    ASSERT_TRUE(form_->session().Watching());
    EXPECT_EQ(State().Level, 4);
    form_->session().ChangeWatchSpeed(+3);
    EXPECT_EQ(form_->session().Status().watchSpeed, "8×");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->session().Watching(); }, 20000));
    EXPECT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(State().MoveCount, ParOf(4).par);
    EXPECT_EQ(FileBytes(dir_.filePath("score")), score);
    EXPECT_EQ(form_->ListBox1().Item(3), "4 : 999");
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

// The par solution chosen from the menu while the level of a click is still being built starts
// its own level: the watch ends the level in play first, so the list that the build kept
// disabled takes its click and the solution's presses do not go into the level of the click.
TEST_F(WatchWindowTest, WatchChosenWhileALevelIsBuiltStartsItsOwnLevel) {
    Start();
    ClickOnWindow(*form_, Qt::LeftButton, LineCentre(*form_, 0));
    ASSERT_EQ(State().Level, 1);
    ASSERT_FALSE(form_->ListBox1().Enabled());
    ASSERT_NO_FATAL_FAILURE(WatchFromMenu(*form_, 3));
    ASSERT_TRUE(form_->session().Watching());
    EXPECT_EQ(State().Level, 4);
    EXPECT_EQ(form_->ListBox1().ItemIndex(), 3);
    ClockEvents();
    EXPECT_EQ(form_->game().Successes, 1);
    EXPECT_EQ(State().Level, 4);
    EXPECT_EQ(State().MoveCount, ParOf(4).par);
    EXPECT_TRUE(reports_.empty()) << reports_.front();
}

// At full speed, presses with no tick between them come in slices, one a turn of the event loop: a
// key that comes after the first slice stops the watch at once, and the presses still due are never
// made.
TEST_F(WatchWindowTest, KeyAfterTheFirstSliceOfPressesStopsTheWatch) {
    Start();
    form_->WatchScript(ParseScript("select 1\ntick 2\ndown 100000\ndown 100000\n"),
                       WatchPace::FullSpeed);
    ClockEvents(2);
    ASSERT_TRUE(form_->session().Watching());
    EXPECT_EQ(State().MoveCount, kWatchSlicePresses);
    // The key comes as the window system delivers it, between two slices.
    QApplication::postEvent(List(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Left, {}));
    QTest::qWait(100);
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(State().GameActive);
    EXPECT_EQ(Strip(), Tr(TextId::WatchStopped));
    EXPECT_GE(State().MoveCount, kWatchSlicePresses);
    EXPECT_LT(State().MoveCount, 200000);
    const int moves = State().MoveCount;
    QTest::qWait(100);
    EXPECT_EQ(State().MoveCount, moves);
}

// Left alone at full speed, the slices make every press, and the game's clock waits for them
// meanwhile: all of them come at one tick, as in the simulator, which the green figure's replay
// relies on.
TEST_F(WatchWindowTest, SlicesMakeEveryPressWithinOneTickOfTheClock) {
    Start();
    form_->WatchScript(ParseScript("select 1\ntick 2\ndown 20000\ntick 1\nright\n"),
                       WatchPace::FullSpeed);
    ClockEvents(2);
    ASSERT_TRUE(form_->session().WatchHoldsClock());
    // The game's own clock runs on its timer meanwhile, and ends the watch with its tick line.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form_->session().Watching(); }, 60000));
    EXPECT_EQ(State().MoveCount, 20001);
    ASSERT_EQ(State().TrackTick.size(), 20002u);
    EXPECT_EQ(State().TrackTick[1], State().TrackTick[20000]);
    EXPECT_EQ(State().TrackTick[20001], State().TrackTick[20000] + 1);
}

// A solution that cannot be found, and a script that clicks a line the list lacks, are told in
// the error box; neither leaves a watch running.
TEST_F(WatchWindowTest, SolutionThatCannotBeReadAndLineThatIsMissingAreReported) {
    QFile::remove(dir_.filePath("solutions/level03.txt"));
    Start();
    form_->WatchParSolution(3);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("Cannot open file"), std::string::npos) << reports_[0];
    EXPECT_NE(reports_[0].find("level03.txt"), std::string::npos) << reports_[0];
    EXPECT_FALSE(form_->session().Watching());
    form_->WatchScript(ParseScript("select 21\nright\n"));
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[1], ApplicationTitle() + "|the level list has no line 21.");
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_TRUE(form_->game().KeepsBestScores);
    EXPECT_EQ(State().MoveCount, 0);
}

// ---- The program itself.

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs the game on the offscreen platform in `folder`, in English unless `lang` names the
// locale as LANG alone.
ProgramRun RunGame(const QString& folder, const QStringList& arguments,
                   const QString& lang = QString()) {
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    if (!lang.isEmpty()) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), lang);
    }
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder);
    game.start(QStringLiteral(WENDELOOP_PROGRAM), arguments);
    ProgramRun run;
    if (!game.waitForFinished(60000)) {
        game.kill();
        game.waitForFinished();
        return run;
    }
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = game.readAllStandardOutput().toStdString();
    run.errors = game.readAllStandardError().toStdString();
    return run;
}

class ReplayProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QDir assets(QStringLiteral(WENDELOOP_ASSETS_DIR));
        for (const QString& name : assets.entryList(QDir::Files)) {
            QFile::copy(assets.filePath(name), dir_.filePath(name));
        }
    }
    QTemporaryDir dir_;
};

// --replay plays the script to its end in the real program, at its pace or at full speed, which
// quits when told, and the score file stays byte for byte what it was.
TEST_F(ReplayProgramTest, ReplayPlaysToSuccessAndLeavesTheScoreFile) {
    const QByteArray score = FileBytes(dir_.filePath("score"));
    QFile::copy(QString::fromStdString(kSolutions + "level01.txt"), dir_.filePath("mine.txt"));
    const ProgramRun full =
        RunGame(dir_.path(), {"--replay", "mine.txt", "--full-speed", "--quit-after-replay"});
    EXPECT_EQ(full.status, 0) << full.errors;
    EXPECT_EQ(full.out, "Replay: solved in 124 presses\n");
    // At its pace level 4's 26 presses take some seconds.
    QFile::copy(QString::fromStdString(kSolutions + "level04.txt"), dir_.filePath("four.txt"));
    const ProgramRun paced = RunGame(dir_.path(), {"--replay", "four.txt", "--quit-after-replay"});
    EXPECT_EQ(paced.status, 0) << paced.errors;
    EXPECT_EQ(paced.out, "Replay: solved in 26 presses\n");
    EXPECT_EQ(FileBytes(dir_.filePath("score")), score);
}

struct BadCommandCase {
    const char* name;
    QStringList arguments;
    const char* message;  // found in what the program writes on standard error
};

void PrintTo(const BadCommandCase& c, std::ostream* os) { *os << c.name; }

class BadCommandTest : public ReplayProgramTest,
                       public ::testing::WithParamInterface<BadCommandCase> {};

// A command the program cannot carry out ends it at once with a message and a failing status;
// no window waits for a player.
TEST_P(BadCommandTest, EndsTheProgramWithAMessageAndStatusOne) {
    WriteBytes(dir_.filePath("bad.txt"), "select 1\r\ntick 2\r\ndown three\r\n");
    const ProgramRun run = RunGame(dir_.path(), GetParam().arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BadCommandTest,
    ::testing::Values(
        BadCommandCase{"MissingFile", {"--replay", "none.txt"}, "Cannot open file \""},
        BadCommandCase{"Folder", {"--replay", "."}, "Not a regular file."},
        BadCommandCase{"MalformedLine", {"--replay", "bad.txt"}, "line 3: bad number: down three"},
        BadCommandCase{"NoFile", {"--replay"}, "Missing value after '--replay'."},
        BadCommandCase{"UnknownOption", {"--replay-all"}, "Unknown option 'replay-all'."}),
    [](const auto& info) { return std::string(info.param.name); });

// What the program quotes from outside, a script's line, a path or an argument, shows its control
// characters instead of sending them to the terminal.
TEST_F(ReplayProgramTest, MessagesShowTheControlCharactersTheyQuote) {
    WriteBytes(dir_.filePath("escape.txt"), "select 1\n\x1b]0;owned\x07\n");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--replay", "escape.txt"}, "line 2: unknown event: \\x1b]0;owned\\x07\n"},
        {{"--replay", "mis\x1b[2Jsing.txt"}, "mis\\x1b[2Jsing.txt\". No such file or directory."},
        {{"--\x1b[2J"}, "Unknown option '\\x1b[2J'."},
        {{"\x1b[2J"}, "unexpected argument: \\x1b[2J\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunGame(dir_.path(), c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << c.message;
    }
}

// --help and --version follow Qt's conventions; --help lists --replay in the player's language.
TEST_F(ReplayProgramTest, HelpListsTheReplayOptionAndVersionNamesTheVersion) {
    const ProgramRun help = RunGame(dir_.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--replay <FILE>"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--full-speed"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find(Tr(TextId::ProgramDescription, Language::English)), std::string::npos);
    EXPECT_EQ(help.out.find("quit-after-replay"), std::string::npos);
    const ProgramRun version = RunGame(dir_.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find(WENDELOOP_VERSION), std::string::npos) << version.out;
}

// Under a Dutch locale --help and the command line's errors are Dutch throughout, Qt's own
// words too; under an English one they are Qt's words as ever.
TEST_F(ReplayProgramTest, HelpAndCommandLineErrorsSpeakTheLocalesLanguageThroughout) {
    const struct {
        const char* lang;
        Language language;
    } cases[] = {{"nl_NL.UTF-8", Language::Dutch}, {"en_US.UTF-8", Language::English}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const auto words = [&c](TextId id, std::initializer_list<std::string_view> args = {}) {
            return Format(Tr(id, c.language), args);
        };
        const ProgramRun help = RunGame(dir_.path(), {"--help"}, c.lang);
        EXPECT_EQ(help.status, 0) << help.errors;
        const std::string& out = help.out;
        EXPECT_EQ(out.rfind(words(TextId::QtUsage, {""}), 0), 0u) << out;
        EXPECT_NE(out.find(" " + words(TextId::QtOptionsPlaceholder) + "\n"), std::string::npos);
        for (TextId id : {TextId::ProgramDescription, TextId::QtOptions, TextId::QtHelpOption,
                          TextId::QtHelpAllOption, TextId::QtVersionOption}) {
            EXPECT_NE(out.find(words(id)), std::string::npos) << words(id) << "\n" << out;
        }
        EXPECT_NE(out.find("--replay <" + words(TextId::OptionReplayValue) + ">"),
                  std::string::npos);
        if (c.language == Language::Dutch) {
            for (const char* english : {"Usage", "Options", "Displays", "[options]"})
                EXPECT_EQ(out.find(english), std::string::npos) << english;
        } else {
            EXPECT_EQ(out.rfind("Usage: ", 0), 0u);
            EXPECT_NE(out.find("Displays help on commandline options."), std::string::npos);
        }
        const struct {
            QStringList arguments;
            std::string message;
        } errors[] = {
            {{"--nope"}, words(TextId::QtUnknownOption, {"nope"})},
            {{"--nope", "-x"}, words(TextId::QtUnknownOptions, {"nope, x"})},
            {{"--replay"}, words(TextId::QtMissingValue, {"--replay"})},
            {{"--version=2"}, words(TextId::QtUnexpectedValue, {"--version"})},
            {{"extra"}, words(TextId::UnexpectedArgument, {"extra"})},
        };
        for (const auto& e : errors) {
            const ProgramRun run = RunGame(dir_.path(), e.arguments, c.lang);
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.errors.find("wendeloop: " + e.message + "\n"), std::string::npos)
                << run.errors;
        }
    }
}

}  // namespace
