// canvas.h: the one small drawing interface that the game draws through.
#pragma once

#include "platform/color.h"
#include "platform/picture.h"

// A rectangle by its corners; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A surface to draw on with a pen and a brush, like a window's or a picture's canvas.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Sets the width of later lines and outlines, in pixels.
    virtual void SetPenWidth(int width) = 0;
    // Sets the colour of later lines and outlines.
    virtual void SetPenColor(Color color) = 0;
    // Makes later ellipses and rectangles hollow.
    virtual void SetBrushClear() = 0;
    // Makes later ellipses and rectangles filled with a colour.
    virtual void SetBrushSolid(Color color) = 0;
    // Moves the pen to a point without drawing.
    virtual void MoveTo(int x, int y) = 0;
    // Draws a line from the pen's point to (x, y) and leaves the pen there.
    virtual void LineTo(int x, int y) = 0;
    // Draws the ellipse inscribed in the box of two corners given in any order; clipped.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Draws the rectangle spanned by two corners given in any order; clipped.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Draws a picture in its own size with its top-left corner at (x, y); an empty one draws nothing.
    virtual void Draw(int x, int y, Picture picture) = 0;
    // Copies the source rectangle of another canvas onto the destination rectangle.
    virtual void CopyRect(const Rect& dest, Canvas& source, const Rect& src) = 0;
};
