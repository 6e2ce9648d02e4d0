// cell_pictures.h: the ten cell pictures, drawn in code so that they can be remade and changed.
#pragma once

#include <QImage>

#include "platform/picture.h"

// Returns one picture at the cell's size, 40 x 40; a transparent one has the key colour around it.
QImage PaintPicture(Picture picture);
