// help_look.h: the faces of the window's controls and the look of the help text.
#pragma once

#include <QFont>
#include <string>

#include "platform/qt/qt_controls.h"

// Returns the design's face at a pixel height, or a face of about its width.
QFont DesignFont(int pixelHeight);
// Gives a text box the help text's face, colours and line spacing, and shows the text in it.
void ShowHelpText(QtMemo& box, const std::string& text);
