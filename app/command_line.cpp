// command_line.cpp: --help, --version, --replay FILE, --full-speed and --levels FILE.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/form1.h"
#include "game/level_pack.h"
#include "game/texts.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"

namespace {

// Turns the program's arguments into a CommandLine, then applies that to the window. Reading comes
// first: it checks the options, puts a level pack in play, reads the replay script, and ends the
// program through Fail at the first problem. Starting then hands the window the pack's score file
// and the script. The pack takes effect during reading, so only its score path travels in the
// struct.
QString Text(TextId id) { return QString::fromStdString(Tr(id)); }

// Callers rely on this never returning: the code after a failed check runs only when the check
// passed. std::exit does not destroy the callers' local objects.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "wendeloop: " << message << "\n";
    std::exit(EXIT_FAILURE);
}

}  // namespace

CommandLine ReadCommandLine(const QCoreApplication& application) {
    QCoreApplication::setApplicationVersion(QStringLiteral(WENDELOOP_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(Text(TextId::ProgramDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption replay(QStringLiteral("replay"), Text(TextId::OptionReplay),
                                    Text(TextId::OptionReplayValue));
    const QCommandLineOption levels(QStringLiteral("levels"), Text(TextId::OptionLevels),
                                    Text(TextId::OptionReplayValue));
    const QCommandLineOption fullSpeed(QStringLiteral("full-speed"), Text(TextId::OptionFullSpeed));
    QCommandLineOption quit(QStringLiteral("quit-after-replay"));
    quit.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(replay);
    parser.addOption(levels);
    parser.addOption(fullSpeed);
    parser.addOption(quit);
    // Qt would print a refused argument as it came; it may hold a terminal's control sequences.
    if (!parser.parse(QCoreApplication::arguments()))
        Fail(VisibleControls(parser.errorText().toStdString()));
    // parse() above only records the options; process() parses again and carries out --help and
    // --version. A wrong option beside --help has therefore already ended the program with status
    // 1.
    parser.process(application);
    if (!parser.positionalArguments().isEmpty()) {
        Fail(Format(Tr(TextId::UnexpectedArgument),
                    {VisibleControls(parser.positionalArguments().front().toStdString())}));
    }

    CommandLine commandLine;
    commandLine.quitAfterReplay = parser.isSet(quit);
    if (parser.isSet(fullSpeed)) commandLine.pace = WatchPace::FullSpeed;
    if (parser.isSet(levels)) {
        const std::string path = parser.value(levels).toStdString();
        if (const std::optional<std::string> problem = PlayPackFile(path)) Fail(*problem);
        commandLine.packScoreFile = PackScorePath(path);
        // An empty path means "no pack" to StartCommandLine, so letting it through would leave the
        // pack's bests going to the usual score file.
        if (commandLine.packScoreFile.empty()) Fail("no folder for the pack's scores: set HOME");
    }
    if (!parser.isSet(replay)) return commandLine;
    const std::string path = parser.value(replay).toStdString();
    try {
        commandLine.replay = ReadScriptFile(path);
    } catch (const ScriptError& e) {
        Fail(VisibleControls(
                 QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString()) +
             ": " + e.what());
    } catch (const std::exception& e) {
        Fail(MessageText(e.what()));
    }
    // The flag, not the vector, marks a replay, so a script without events still counts. Without
    // --replay the pace and quit settings go unused.
    commandLine.replaying = true;
    return commandLine;
}

void StartCommandLine(CommandLine commandLine, TForm1& form) {
    if (!commandLine.packScoreFile.empty())
        form.session().game().ScoreFile = commandLine.packScoreFile;
    if (!commandLine.replaying) return;
    if (commandLine.quitAfterReplay) {
        // Set before WatchScript, so that a watch ending within that call is reported too. The
        // lambda holds the form by reference, so the form must outlive it.
        form.SetOnWatchEnded([&form] {
            std::cout << form.session().Outcome() << std::endl;
            // Queued, so that it also quits a watch that ends before the event loop runs.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        });
    }
    form.WatchScript(std::move(commandLine.replay), commandLine.pace);
}
