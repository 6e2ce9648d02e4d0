// project2.cpp: the program's start: the application, its one window, the message loop.
#include <QApplication>

#include "app/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 form1;
    form1.show();
    return application.exec();
}
