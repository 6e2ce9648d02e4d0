// project2.cpp: the program's start: the application, its one window, the message loop.
#include <QApplication>

#include "app/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    // The main window takes the focus at start, as on any desktop; this also holds where no
    // window manager hands it out, so the activation that loads the game's files always comes.
    form1.activateWindow();
    return application.exec();
}
