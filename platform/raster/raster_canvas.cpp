// raster_canvas.cpp: the raster canvas's state, rectangles, pictures, copies and changed parts.
#include "platform/raster/raster_canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using Int = long long;

// A box by its corners, right and bottom exclusive, wide enough that no sum of two ints overflows.
struct Box {
    Int left = 0, top = 0, right = 0, bottom = 0;

    Int Width() const { return right - left; }
    Int Height() const { return bottom - top; }
    bool Empty() const { return left >= right || top >= bottom; }
    Box operator&(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    Box Moved(Int dx, Int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

Box Normalised(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Only boxes made of ints or clipped to a canvas come back, so their corners fit in an int.
Rect ToRect(const Box& b) {
    return {static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.right),
            static_cast<int>(b.bottom)};
}

Box BoundsOf(const Raster& raster) { return {0, 0, raster.width, raster.height}; }

// Clips a same-size copy of `take` onto `to` to the pixels that both rasters hold; returns
// whether any are left.
bool ClipCopy(Box& to, Box& take, const Box& sourceBounds, const Box& destBounds) {
    const Box inSource = take & sourceBounds;
    to = to.Moved(inSource.left - take.left, inSource.top - take.top);
    to.right = to.left + inSource.Width();
    to.bottom = to.top + inSource.Height();
    const Box inDest = to & destBounds;
    take = inSource.Moved(inDest.left - to.left, inDest.top - to.top);
    to = inDest;
    return !to.Empty();
}

// Four pixels at a time; the compiler turns the operations on them into vector instructions.
using Pixels4 = Pixel __attribute__((vector_size(16)));
constexpr int kLanes = 4;
// Rows up to this width are copied inline; longer ones by memmove.
constexpr int kShortRow = 64;

Pixels4 Load4(const Pixel* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store4(Pixel* p, const Pixels4& v) { std::memcpy(p, &v, sizeof v); }

// Sets `count` pixels from `dst` on, four at a time.
void FillPixels(Pixel* dst, Int count, Pixel pixel) {
    const Pixels4 four = {pixel, pixel, pixel, pixel};
    Int x = 0;
    for (; x + kLanes <= count; x += kLanes) Store4(dst + x, four);
    for (; x < count; ++x) dst[x] = pixel;
}

// Copies a short row between two rasters; a call to memmove per cell row would cost more than
// the copy itself.
void CopyRow(Pixel* dst, const Pixel* src, int width) {
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) Store4(dst + x, Load4(src + x));
    for (; x < width; ++x) dst[x] = src[x];
}

// Keeps the pixels of `src` that are not transparent, made opaque, and the raster's own where
// `src` is transparent; a mask per pixel settles it without a branch.
void MaskRow(Pixel* dst, const Pixel* src, int width) {
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
        const Pixels4 from = Load4(src + x);
        // All ones where alpha is 1..255, zero where it is 0.
        const Pixels4 shown = -(((from >> 24) + 0xffu) >> 8);
        Store4(dst + x, ((from | kAlphaMask) & shown) | (Load4(dst + x) & ~shown));
    }
    for (; x < width; ++x) {
        if (!IsTransparent(src[x])) dst[x] = src[x] | kAlphaMask;
    }
}

// Copies rows of pixels from `at` on; within one raster the rows go in the order that never
// reads a row already overwritten, and memmove settles overlap within a row.
void CopyRows(Raster& into, const Box& to, const Raster& from, Int atX, Int atY) {
    const bool sameRaster = &into == &from;
    const bool bottomUp = sameRaster && to.top > atY;
    const auto width = static_cast<int>(to.Width());
    const auto height = static_cast<int>(to.Height());
    for (int i = 0; i < height; ++i) {
        const int row = bottomUp ? height - 1 - i : i;
        Pixel* dst = &into.At(static_cast<int>(to.left), static_cast<int>(to.top) + row);
        const Pixel* src = &from.At(static_cast<int>(atX), static_cast<int>(atY) + row);
        if (sameRaster || width > kShortRow) {
            std::memmove(dst, src, static_cast<size_t>(width) * sizeof(Pixel));
        } else {
            CopyRow(dst, src, width);
        }
    }
}

// Lays the rows of a keyed picture over the raster.
void MaskRows(Raster& into, const Box& to, const Raster& from, Int atX, Int atY) {
    const auto width = static_cast<int>(to.Width());
    for (int row = 0; row < to.Height(); ++row) {
        MaskRow(&into.At(static_cast<int>(to.left), static_cast<int>(to.top) + row),
                &from.At(static_cast<int>(atX), static_cast<int>(atY) + row), width);
    }
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Color fill, const PictureRasters* pictures)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), fill_(fill), pictures_(pictures) {}

Raster& RasterCanvas::Image() {
    Realise();
    return raster_;
}

const Raster& RasterCanvas::Image() const {
    Realise();
    return raster_;
}

void RasterCanvas::Realise() const {
    if (!raster_.Empty() || width_ == 0 || height_ == 0) return;
    raster_ = Raster(width_, height_, PixelOf(fill_));
}

void RasterCanvas::SetPenWidth(int width) { penWidth_ = std::max(width, 1); }

void RasterCanvas::SetPenColor(Color color) { penColor_ = color; }

void RasterCanvas::SetBrushClear() { brushClear_ = true; }

void RasterCanvas::SetBrushSolid(Color color) {
    brushClear_ = false;
    brushColor_ = color;
}

void RasterCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Realise();
    if (x1 == x2 || y1 == y2) return;
    const Box box = Normalised(Rect{x1, y1, x2, y2});
    if (!brushClear_) {
        FillBox(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, PixelOf(brushColor_));
    }
    // Each side is a band of the pen's width centred on the box's outermost pixels; an even
    // width's extra pixel lies to the right or below, as with wide lines.
    const Int w = penWidth_;
    const Int o = (w - 1) / 2;
    const Int left = box.left - o, top = box.top - o;
    const Int right = box.right - 1 - o, bottom = box.bottom - 1 - o;
    const Pixel pen = PixelOf(penColor_);
    FillBox(left, top, right + w, top + w, pen);
    FillBox(left, bottom, right + w, bottom + w, pen);
    FillBox(left, top, left + w, bottom + w, pen);
    FillBox(right, top, right + w, bottom + w, pen);
}

void RasterCanvas::FillBox(Int left, Int top, Int right, Int bottom, Pixel pixel) {
    const Box box = Box{left, top, right, bottom} & Box{0, 0, width_, height_};
    if (box.Empty()) return;
    MarkDirty(ToRect(box));
    Pixel* row = &raster_.At(static_cast<int>(box.left), static_cast<int>(box.top));
    for (Int y = box.top; y < box.bottom; ++y, row += width_) FillPixels(row, box.Width(), pixel);
}

void RasterCanvas::FillSpan(int y, int left, int right, Pixel pixel) {
    FillPixels(raster_.Row(y) + left, right - left, pixel);
}

// Cells are drawn far more often than anything else: opaque ones are copied row by row and
// keyed ones masked, four pixels at a time.
void RasterCanvas::Draw(int x, int y, Picture picture) {
    if (pictures_ == nullptr) return;
    const Raster& image = (*pictures_)[static_cast<size_t>(picture)];
    if (image.Empty()) return;
    Realise();
    Box to{x, y, Int{x} + image.width, Int{y} + image.height};
    Box take = BoundsOf(image);
    if (!ClipCopy(to, take, BoundsOf(image), Box{0, 0, width_, height_})) return;
    MarkDirty(ToRect(to));
    if (IsKeyed(image)) {
        MaskRows(raster_, to, image, take.left, take.top);
    } else {
        CopyRows(raster_, to, image, take.left, take.top);
    }
}

void RasterCanvas::CopyRect(const Rect& dest, Canvas& source, const Rect& src) {
    auto* from = dynamic_cast<RasterCanvas*>(&source);
    if (from == nullptr) return;
    Box to = Normalised(dest);
    Box take = Normalised(src);
    if (to.Empty() || take.Empty()) return;
    Realise();
    from->Realise();
    if (to.Width() != take.Width() || to.Height() != take.Height()) {
        ScaledCopy(ToRect(to), *from, ToRect(take));
        return;
    }
    if (!ClipCopy(to, take, BoundsOf(from->raster_), Box{0, 0, width_, height_})) return;
    MarkDirty(ToRect(to));
    CopyRows(raster_, to, from->raster_, take.left, take.top);
}

// Stretches or shrinks by picking, for each destination pixel, the source pixel under its
// centre; where that lies off the source the destination keeps its own pixel.
void RasterCanvas::ScaledCopy(const Rect& to, const RasterCanvas& from, const Rect& take) {
    const Box shown = Box{to.left, to.top, to.right, to.bottom} & Box{0, 0, width_, height_};
    if (shown.Empty()) return;
    MarkDirty(ToRect(shown));
    // A copy within one canvas reads the pixels as they were before it.
    const Raster before = &from == this ? raster_ : Raster();
    const Raster& source = &from == this ? before : from.raster_;
    // The source pixel under the centre of destination pixel i of n, on an axis of `length`.
    const auto pick = [](Int i, Int n, Int start, Int length) {
        return start + static_cast<Int>((static_cast<__int128>(2 * i + 1) * length) / (2 * n));
    };
    const Int toWidth = Int{to.right} - to.left, toHeight = Int{to.bottom} - to.top;
    const Int takeWidth = Int{take.right} - take.left, takeHeight = Int{take.bottom} - take.top;
    for (Int y = shown.top; y < shown.bottom; ++y) {
        const Int sy = pick(y - to.top, toHeight, take.top, takeHeight);
        if (sy < 0 || sy >= source.height) continue;
        Pixel* row = raster_.Row(static_cast<int>(y));
        const Pixel* sourceRow = source.Row(static_cast<int>(sy));
        for (Int x = shown.left; x < shown.right; ++x) {
            const Int sx = pick(x - to.left, toWidth, take.left, takeWidth);
            if (sx >= 0 && sx < source.width) row[x] = sourceRow[sx];
        }
    }
}

std::vector<Rect> RasterCanvas::TakeDirty() { return std::exchange(dirty_, {}); }

void RasterCanvas::MarkDirty(Rect area) {
    area.left = std::max(area.left, 0);
    area.top = std::max(area.top, 0);
    area.right = std::min(area.right, width_);
    area.bottom = std::min(area.bottom, height_);
    if (area.left >= area.right || area.top >= area.bottom) return;
    for (const Rect& rect : dirty_) {
        if (rect.left <= area.left && rect.top <= area.top && rect.right >= area.right &&
            rect.bottom >= area.bottom) {
            return;
        }
    }
    if (dirty_.size() == kMostDirtyRects) {
        Rect all = dirty_.front();
        for (const Rect& rect : dirty_) {
            all = {std::min(all.left, rect.left), std::min(all.top, rect.top),
                   std::max(all.right, rect.right), std::max(all.bottom, rect.bottom)};
        }
        dirty_.assign(1, all);
    }
    dirty_.push_back(area);
}
