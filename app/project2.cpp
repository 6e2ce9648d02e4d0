// project2.cpp: the program's start: the application, its one window, the message loop.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/qt_words.h"
#include "app/screen_fit.h"
#include "game/texts.h"

namespace {

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt takes its own options out of argv; a restart at a smaller scale needs them all.
    const std::vector<std::string> arguments(argv, argv + argc);
    SettleAskedScaleFactor();
    QApplication application(argc, argv);
    FitWindowToScreen(arguments);
    // The player's language, read as any POSIX program reads it.
    SetLanguage(
        LanguageForEnvironment(Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG"), Env("LANGUAGE")));
    // Qt's own words on the command line speak that language too.
    QtWords qtWords;
    QCoreApplication::installTranslator(&qtWords);
    CommandLine commandLine = ReadCommandLine(application);
    TForm1 form1;
    StartCommandLine(std::move(commandLine), form1);
    form1.show();
    // The main window takes the focus at start, as on any desktop; this also holds where no
    // window manager hands it out, so the activation that loads the game's files always comes.
    form1.activateWindow();
    return application.exec();
}
