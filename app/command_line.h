// command_line.h: the program's options, read by Qt's conventions.
#pragma once

#include <string>
#include <vector>

#include "game/session.h"

class QCoreApplication;
class TForm1;

// What the command line asks for; nothing at all when it is empty.
struct CommandLine {
    // The script of --replay, read and parsed, and the pace it plays at.
    std::vector<ScriptEvent> replay;
    WatchPace pace = WatchPace::Paced;
    bool replaying = false;
    // For tests: print the words the band shows and quit once the replay ends.
    bool quitAfterReplay = false;
    // Where the bests of the pack of --levels, which is in play already, are kept; empty for
    // the twenty levels and their score file.
    std::string packScoreFile;
};

// Reads the options. --help and --version print and end the program, as does an unknown
// option; a --replay file that cannot be read or holds a malformed line ends it with a message
// on standard error and status 1, and so does a --levels file that cannot be played. The pack
// of --levels is put in play here.
CommandLine ReadCommandLine(const QCoreApplication& application);
// Starts what the command line asks of the window.
void StartCommandLine(CommandLine commandLine, TForm1& form);
