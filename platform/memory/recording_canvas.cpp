// recording_canvas.cpp: the canvas that records.
#include "platform/memory/recording_canvas.h"

// Copies the pen and brush by value, so later changes leave recorded calls alone; the caller fills
// in the coordinates.
DrawCall RecordingCanvas::Make(DrawCall::Op op) const {
    DrawCall call{op};
    call.penWidth = penWidth_;
    call.penColor = penColor_;
    call.brushClear = brushClear_;
    call.brushColor = brushColor_;
    return call;
}

// With recording off only the pen moves: a long run makes millions of these calls.
void RecordingCanvas::LineTo(int x, int y) {
    if (recording_) {
        DrawCall call = Make(DrawCall::Op::Line);
        // A line starts where the last MoveTo or LineTo ended: after MoveTo(2, 3), LineTo(5, 3)
        // records (2, 3) to (5, 3), and the next line starts at (5, 3).
        call.x1 = penX_;
        call.y1 = penY_;
        call.x2 = x;
        call.y2 = y;
        calls_.push_back(call);
    }
    // Outside the recording check, so the first line after recording resumes starts at the right
    // point.
    penX_ = x;
    penY_ = y;
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!recording_) return;
    DrawCall call = Make(DrawCall::Op::Ellipse);
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
    calls_.push_back(call);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!recording_) return;
    DrawCall call = Make(DrawCall::Op::Rectangle);
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
    calls_.push_back(call);
}

void RecordingCanvas::Draw(int x, int y, Picture picture) {
    if (!recording_) return;
    DrawCall call = Make(DrawCall::Op::Draw);
    call.x1 = x, call.y1 = y;
    call.picture = picture;
    calls_.push_back(call);
}

void RecordingCanvas::CopyRect(const Rect& dest, Canvas& source, const Rect& src) {
    if (!recording_) return;
    DrawCall call = Make(DrawCall::Op::CopyRect);
    call.dest = dest;
    call.src = src;
    // Only the address is kept: the source must outlive any use of it through the record, which
    // holds none of its content.
    call.source = &source;
    calls_.push_back(call);
}
