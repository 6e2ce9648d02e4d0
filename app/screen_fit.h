// screen_fit.h: at start, shrinks the window's scale factor when the desktop's would not fit.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

// Returns the factor to draw at for a QT_SCALE_FACTOR of `text`, read as Qt reads it: 1 for a
// text that is no positive finite number, and a huge one cut down to the largest factor.
double AskedScaleFactor(const QByteArray& text);
// Puts the factor to draw at into QT_SCALE_FACTOR where it says anything else; runs before the
// application is made, which is when Qt reads it.
void SettleAskedScaleFactor();

// Restarts the program with a smaller QT_SCALE_FACTOR when the window, with its frame, would not
// fit the primary screen's free area at the desktop's factor; returns when it fits, when it was
// restarted once already, on a platform without a screen, or when the restart fails. arguments
// are the program's command line as it came, before Qt took out its own options.
void FitWindowToScreen(const std::vector<std::string>& arguments);
