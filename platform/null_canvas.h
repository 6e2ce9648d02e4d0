// null_canvas.h: a canvas that draws nothing, for running the rules where nobody looks.
#pragma once

#include "platform/canvas.h"

// Takes every drawing call and keeps nothing.
class NullCanvas final : public Canvas {
  public:
    void SetPenWidth(int) override {}
    void SetPenColor(Color) override {}
    void SetBrushClear() override {}
    void SetBrushSolid(Color) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Draw(int, int, Picture) override {}
    void CopyRect(const Rect&, Canvas&, const Rect&) override {}
};
