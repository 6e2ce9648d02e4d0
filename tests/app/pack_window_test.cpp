// pack_window_test.cpp: the window playing a pack of levels in place of the twenty: its list,
// tooltips and strip, its own score file, and the program's --levels.
#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "game/level_pack.h"
#include "game/level_tip.h"
#include "game/texts.h"
#include "tests/support/window_fixture.h"

#ifndef WENDELOOP_PROGRAM
#error "WENDELOOP_PROGRAM must name the game's program"
#endif

namespace {

const std::string kSolutions = std::string(WENDELOOP_SOURCE_DIR) + "/solutions/";

// A file that cannot be opened reads as no bytes, the same as an empty one.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and ends only this one: after a failed open the calling test
// runs on. Without the Text flag, line ends such as \r\n are written as given.
void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Level 6 without a par, then level 4 with a title that looks like markup.
LevelPack TwoLevels() {
    LevelPack pack;
    pack.levels.push_back({"Six first", std::nullopt, BuiltInLayout(6)});
    // The par of 26 is also the number of presses in level 4's solution, so replaying it gives the
    // line "2 : 26".
    pack.levels.push_back({"<b>Four</b> & more", 26, BuiltInLayout(4)});
    return pack;
}

// Level 4's par solution, started from line `line` of the list.
std::string LevelFourSolution(int line) {
    std::string script =
        FileBytes(QString::fromStdString(kSolutions + "level04.txt")).toStdString();
    script.replace(script.find("select 4\n"), 9, "select " + std::to_string(line) + "\n");
    return script;
}

class PackWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The pack must be in place before Start() builds the window, as the list is filled from
        // it.
        PlayPack(TwoLevels());
    }
    void TearDown() override {
        WindowTest::TearDown();
        // The pack is set outside the fixture and would outlast it, so it is emptied for the tests
        // that follow.
        PlayPack({});
    }
    void Report(const std::string& title, const std::string& text) override {
        // Reports are kept as "title|text" instead of failing at once, so a test can expect one.
        reports_.push_back(title + "|" + text);
    }
    void Prepare(TForm1& form) override {
        // The name has to be set before the scores are read, or the window would use the ordinary
        // score file.
        form.session().game().ScoreFile = dir_.filePath("pack.score").toStdString();
    }
    QListWidget* List() const { return form_->ListView1().Widget(); }

    std::vector<std::string> reports_;
};

TEST_F(PackWindowTest, ListsThePacksLevelsWithTitlesAndKeepsItsOwnScores) {
    const QByteArray score = FileBytes(dir_.filePath("score"));
    TForm1& form = Start();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(reports_.empty()) << reports_.front();
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(0)->text(), "1 : 999");
    EXPECT_EQ(List()->item(1)->text(), "2 : 999");
    // No pack.score existed, so starting made one, with 999 for each level without a best.
    EXPECT_EQ(FileBytes(dir_.filePath("pack.score")), "1 : 999\r\n2 : 999\r\n");
    // The title as it is written, markup and all, and the par where the level has one.
    const Language language = CurrentLanguage();
    EXPECT_EQ(List()->item(0)->toolTip().toStdString(),
              "Six first\n" + std::string(Tr(TextId::LevelTipUnsolvedNoPar, language)));
    const QString tip = List()->item(1)->toolTip();
    // Qt takes a tooltip that looks like rich text as markup, so an unescaped title would show a
    // bold Four instead of its tags.
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;b&gt;Four&lt;/b&gt; &amp; more")))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("26")));

    // Solved in 26 presses: the pack's score file keeps it, the score file stays as it was.
    form.session().RunScript(LevelFourSolution(2));
    EXPECT_TRUE(form.game().Ending.NewBest);
    EXPECT_EQ(List()->item(1)->text(), "2 : 26");
    EXPECT_EQ(FileBytes(dir_.filePath("pack.score")), "1 : 999\r\n2 : 26\r\n");
    EXPECT_EQ(FileBytes(dir_.filePath("score")), score);
    // BestScores counts levels from 1 and the list counts rows from 0, so row 1 and index 2 are
    // the same level.
    EXPECT_EQ(form.game().state.BestScores[2], 26);
    // The progress counts the pack's levels.
    EXPECT_EQ(form.session().Status().progress,
              ProgressText(form.game().state.BestScores, language));
    EXPECT_NE(form.session().Status().progress.find("2"), std::string::npos);
    // A pack's level has no par solution to watch.
    EXPECT_EQ(form.session().MenuFor(1).watchLevel, 0);
}

TEST_F(PackWindowTest, ABadOrShortScoreFileIsToldAndTheListFallsBack) {
    // The bad second line costs only its own level: level 1 keeps the 12 read before it, level 2
    // falls back to 999, and one report quotes the line.
    WriteFile(dir_.filePath("pack.score"), "1 : 12\r\nnonsense\r\n");
    TForm1& form = Start();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], ApplicationTitle() + "|'nonsense' is not a valid integer value.");
    EXPECT_EQ(List()->item(0)->text(), "1 : 12");
    EXPECT_EQ(List()->item(1)->text(), "2 : 999");
    EXPECT_EQ(form.game().state.BestScores[1], 12);
    EXPECT_EQ(form.game().state.BestScores[2], 999);
}

struct ProgramRun {
    // Stays -1 when the program crashes or runs out of time, which no expected status equals.
    int status = -1;
    std::string out;
    std::string errors;
};

ProgramRun RunGame(const QString& folder, const QStringList& arguments) {
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // LC_ALL outranks the other locale variables, so the English output expected below does not
    // depend on the machine.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    // Keeps the pack's score file inside the test's folder, under data/wendeloop.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(folder);
    game.start(QStringLiteral(WENDELOOP_PROGRAM), arguments);
    ProgramRun run;
    if (!game.waitForFinished(60000)) {
        game.kill();
        // The killed process must be waited for, as a QProcess should not be destroyed while its
        // program runs.
        game.waitForFinished();
        return run;
    }
    // After a crash the exit code means nothing, so it is not passed on.
    run.status = game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    run.out = game.readAllStandardOutput().toStdString();
    run.errors = game.readAllStandardError().toStdString();
    return run;
}

TEST(PackProgramWindowTest, PlaysAPackFromItsFileAndRefusesOneThatCannotBePlayed) {
    QTemporaryDir dir;
    const QDir assets(QStringLiteral(WENDELOOP_ASSETS_DIR));
    for (const QString& name : assets.entryList(QDir::Files))
        QFile::copy(assets.filePath(name), dir.filePath(name));
    const QByteArray score = FileBytes(dir.filePath("score"));
    WriteFile(dir.filePath("my pack.txt"), WritePack(TwoLevels()));
    WriteFile(dir.filePath("four.txt"), LevelFourSolution(2));
    const ProgramRun run = RunGame(dir.path(), {"--levels", "my pack.txt", "--replay", "four.txt",
                                                "--full-speed", "--quit-after-replay"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, "Replay: solved in 26 presses\n");
    // A watch keeps no best; the pack's file is made, the score file left alone.
    EXPECT_EQ(FileBytes(dir.filePath("data/wendeloop/my pack.score")), "1 : 999\r\n2 : 999\r\n");
    EXPECT_EQ(FileBytes(dir.filePath("score")), score);

    std::string bad = WritePack(TwoLevels());
    // The 16 characters of "level: Six first" become "levels: Six", so the line no longer starts
    // with the "level:" key and the error quotes it whole.
    bad.replace(bad.find("level: Six first"), 16, "levels: Six");
    WriteFile(dir.filePath("bad.txt"), bad);
    const ProgramRun refused = RunGame(dir.path(), {"--levels", "bad.txt"});
    EXPECT_EQ(refused.status, 1);
    // Qt may say something of its own first.
    const std::string message =
        "wendeloop: " + QFileInfo(dir.filePath("bad.txt")).absoluteFilePath().toStdString() +
        ": line 5, column 1: expected a level's first line, \"level: TITLE\", found \"levels: "
        "Six\"\n";
    EXPECT_TRUE(refused.errors.ends_with(message)) << refused.errors;
}

}  // namespace
