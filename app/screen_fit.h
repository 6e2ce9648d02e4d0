// screen_fit.h: at start, shrinks the window's scale factor when the desktop's would not fit.
#pragma once

#include <string>
#include <vector>

// Restarts the program with a smaller QT_SCALE_FACTOR when the window, with its frame, would not
// fit the primary screen's free area at the desktop's factor; returns when it fits, when it was
// restarted once already, on a platform without a screen, or when the restart fails. arguments
// are the program's command line as it came, before Qt took out its own options.
void FitWindowToScreen(const std::vector<std::string>& arguments);
