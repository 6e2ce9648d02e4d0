// recording_canvas.h: a canvas that draws nothing and records every call.
#pragma once

#include <vector>

#include "platform/canvas.h"

// One recorded drawing call with the pen and brush in force when it was made.
struct DrawCall {
    enum class Op { Line, Ellipse, Rectangle, Draw, CopyRect };
    Op op;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends, box corners, or picture position in x1, y1
    Picture picture = Picture::Wall;     // for Draw
    Rect dest{}, src{};                  // for CopyRect
    const Canvas* source = nullptr;      // for CopyRect
    int penWidth = 1;
    Color penColor = clBlack;
    bool brushClear = false;
    Color brushColor = clWhite;
};

// Keeps a list of what was drawn, in order; tests read it.
class RecordingCanvas : public Canvas {
public:
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetPenColor(Color color) override { penColor_ = color; }
    void SetBrushClear() override { brushClear_ = true; }
    void SetBrushSolid(Color color) override {
        brushClear_ = false;
        brushColor_ = color;
    }
    void MoveTo(int x, int y) override {
        penX_ = x;
        penY_ = y;
    }
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Draw(int x, int y, Picture picture) override;
    void CopyRect(const Rect& dest, Canvas& source, const Rect& src) override;

    const std::vector<DrawCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // With recording off the canvas only keeps its pen, for long runs.
    void SetRecording(bool on) { recording_ = on; }
    int PenWidth() const { return penWidth_; }
    Color PenColor() const { return penColor_; }
    bool BrushClear() const { return brushClear_; }
    Color BrushColor() const { return brushColor_; }

private:
    DrawCall Make(DrawCall::Op op) const;

    std::vector<DrawCall> calls_;
    bool recording_ = true;
    int penWidth_ = 1;
    Color penColor_ = clBlack;
    bool brushClear_ = false;
    Color brushColor_ = clWhite;
    int penX_ = 0, penY_ = 0;
};
