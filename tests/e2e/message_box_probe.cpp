// message_box_probe.cpp: shows a text in the game's error box, as a reference picture for tests.
#include <QApplication>
#include <stdexcept>

#include "platform/qt/application.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) return 2;
    // A text that already ends in a full stop is shown exactly as given.
    ReportException(std::runtime_error(argv[1]));
    return 0;
}
