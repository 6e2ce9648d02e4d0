// minimal_window.cpp: a plain Qt Widgets window with a list, a text box and a label.
//
// The floor that the game's window is measured against: the same controls, nothing drawn.
// With --timer it runs an empty 40 ms timer. With WENDELOOP_FIRST_PAINT set it prints
// "first-paint NS" at its first paint, as the game does.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/geometry.h"

namespace {

class Window : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        static bool enabled = std::getenv("WENDELOOP_FIRST_PAINT") != nullptr;
        if (!enabled) return;
        enabled = false;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("first-paint %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(kSurfaceWidth, kSurfaceHeight);
    auto* list = new QListWidget(&window);
    list->setGeometry(912, 40, 81, 513);
    for (int i = 1; i <= kLevelCount; ++i) list->addItem(QString("%1 : 999999").arg(i));
    auto* text = new QTextEdit(&window);
    text->setGeometry(56, 64, 793, 561);
    text->setPlainText("A few lines of help text.\n\nAnd one more.");
    auto* label = new QLabel("0", &window);
    label->move(912, 608);
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    if (argc > 1 && std::strcmp(argv[1], "--timer") == 0) timer.start(40);
    window.show();
    return app.exec();
}
