// screen_fit.cpp: picks the factor that fits the primary screen and restarts the program with it.
#include "app/screen_fit.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "game/session.h"

namespace {

// Set in the restarted program, which then never restarts again, whatever its screen says.
constexpr char kRestartedVariable[] = "WENDELOOP_SCALE_FITTED";
// Qt multiplies the factor the platform reports for the screen by this one.
constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";
// A window manager's title bar and borders, in pixels at the platform's own factor. The frame
// is not known before the window shows, so this is a fair guess at the usual desktops.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 40;
// Qt's widgets paint in the wrong places below a factor of 1, so the window shrinks no further.
constexpr double kSmallestQtFactor = 1;

// Returns the factor the player or the launcher asked Qt for, 1 when none.
double AskedFactor() { return AskedScaleFactor(qgetenv(kScaleVariable)); }

// Replaces this process by the program with the same command line; returns only on failure.
void Restart(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    execv(program.constData(), argv.data());
}

}  // namespace

double AskedScaleFactor(const QByteArray& text) {
    bool ok = false;
    const double asked = text.toDouble(&ok);
    return ok ? UsableScaleFactor(asked) : 1;
}

void SettleAskedScaleFactor() {
    if (!qEnvironmentVariableIsSet(kScaleVariable)) return;
    const QByteArray text = qgetenv(kScaleVariable);
    bool ok = false;
    const double asked = text.toDouble(&ok);
    const double usable = AskedScaleFactor(text);
    // Qt would draw at 0, a negative factor or infinity, and at a huge one past any screen.
    if (!ok || asked != usable) qputenv(kScaleVariable, QByteArray::number(usable, 'g', 10));
}

void FitWindowToScreen(const std::vector<std::string>& arguments) {
    if (qEnvironmentVariableIsSet(kRestartedVariable)) {
        qunsetenv(kRestartedVariable);
        return;
    }
    // The offscreen platform's screen is a made-up one, and the tools that use it measure the
    // window as designed.
    const QString platform = QGuiApplication::platformName();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || platform == "offscreen" || platform == "minimal") return;
    const double desktop = screen->devicePixelRatio();
    const QRect room = screen->availableGeometry();
    // The frame is drawn by the window manager at the platform's factor, which leaves out ours.
    const double platformFactor = desktop / AskedFactor();
    const double fitted = FittingScaleFactor(
        static_cast<int>(std::lround(room.width() * desktop)),
        static_cast<int>(std::lround(room.height() * desktop)), desktop,
        static_cast<int>(std::lround(kFrameWidth * platformFactor)),
        static_cast<int>(std::lround(kFrameHeight * platformFactor)), kSmallestQtFactor);
    if (fitted == desktop) return;
    qputenv(kRestartedVariable, "1");
    qputenv(kScaleVariable, QByteArray::number(fitted / platformFactor, 'g', 10));
    Restart(arguments);
    // Without a restart the window keeps the desktop's factor, as any program would.
    qunsetenv(kRestartedVariable);
}
