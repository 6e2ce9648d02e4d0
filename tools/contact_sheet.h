// contact_sheet.h: an enlarged overview of the cell pictures, for looking at them.
#pragma once

#include <QImage>

// Returns a sheet with every picture as drawn and laid on floor with its key colour left out,
// and a patch of the wall faces side by side to show how they join.
QImage ContactSheet();
