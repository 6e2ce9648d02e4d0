// raster_shapes.cpp: the raster canvas's lines and ellipses, row by row in exact integers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "platform/raster/raster_canvas.h"

namespace {

using Int = long long;
using Wide = __int128;
using UWide = unsigned __int128;

// Pens wider than this draw as this wide: far wider than any canvas, and small enough for the
// sums below to stay in range.
constexpr Int kWidestPen = 1 << 16;
// Wide lines with an end farther out than this are first cut down to the canvas's surroundings.
constexpr Int kFarthestEnd = 1 << 26;

template <typename T>
T FloorDiv(T a, T b) {
    T q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

template <typename T>
T CeilDiv(T a, T b) {
    return -FloorDiv<T>(-a, b);
}

// The largest s with s * s <= q.
Int SquareRootFloor(Int q) {
    auto s = static_cast<Int>(std::sqrt(static_cast<double>(q)));
    while (s > 0 && s * s > q) --s;
    while ((s + 1) * (s + 1) <= q) ++s;
    return s;
}

Int SquareRootFloor(Wide q) {
    auto s = static_cast<Wide>(std::sqrt(static_cast<double>(q)));
    while (s > 0 && s * s > q) --s;
    while ((s + 1) * (s + 1) <= q) ++s;
    return static_cast<Int>(s);
}

// A span of columns, both ends included; empty when lo > hi.
struct Span {
    Int lo = 1;
    Int hi = 0;

    bool Empty() const { return lo > hi; }
    void Join(const Span& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
        } else {
            lo = std::min(lo, o.lo);
            hi = std::max(hi, o.hi);
        }
    }
};

// floor((n + s * j) / d) for the rows j = 0, 1, ..., stepped without a division; d > 0.
class FloorStepper {
  public:
    FloorStepper() = default;
    FloorStepper(Int n, Int s, Int d)
        : q_(FloorDiv(n, d)), r_(n - q_ * d), dq_(FloorDiv(s, d)), dr_(s - dq_ * d), d_(d) {}
    Int Value() const { return q_; }
    void Step() {
        q_ += dq_;
        r_ += dr_;
        if (r_ >= d_) {
            r_ -= d_;
            ++q_;
        }
    }

  private:
    Int q_ = 0, r_ = 0, dq_ = 0, dr_ = 0, d_ = 1;
};

// The columns x with a <= k x <= b on one row, where a and b move by s from row to row.
class LinearRange {
  public:
    LinearRange(Int k, Int a, Int b, Int s) {
        if (k < 0) {
            k = -k;
            std::swap(a, b);
            a = -a;
            b = -b;
            s = -s;
        }
        k_ = k;
        a_ = a;
        b_ = b;
        s_ = s;
        if (k > 0) {
            lo_ = FloorStepper(a + k - 1, s, k);
            hi_ = FloorStepper(b, s, k);
        }
    }
    // Narrows a span to this row's columns.
    void Clip(Span& span) const {
        if (k_ == 0) {
            if (a_ > 0 || b_ < 0) span = Span{};
            return;
        }
        span.lo = std::max(span.lo, lo_.Value());
        span.hi = std::min(span.hi, hi_.Value());
    }
    // Moves on to the next row.
    void Step() {
        a_ += s_;
        b_ += s_;
        lo_.Step();
        hi_.Step();
    }

  private:
    Int k_ = 0, a_ = 0, b_ = 0, s_ = 0;
    FloorStepper lo_, hi_;
};

// Cuts the segment to a box by its parameter range; returns false when none of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lo, double hiX,
                 double hiY) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - lo, hiX - x1, y1 - lo, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    const double sx = x1, sy = y1;
    x1 = sx + t0 * dx, y1 = sy + t0 * dy;
    x2 = sx + t1 * dx, y2 = sy + t1 * dy;
    return true;
}

// The rows of the ellipse inscribed in a box w × h, as the doubled offset from the centre of the
// farthest pixel centre in each: offsets count in half pixels, so that every centre falls on a
// whole number.
class EllipseRows {
  public:
    EllipseRows(Int w, Int h)
        : w_(w),
          hh_(static_cast<Unsigned>(std::max<Int>(h, 0)) *
              static_cast<Unsigned>(std::max<Int>(h, 0))),
          ww_(static_cast<Unsigned>(std::max<Int>(w, 0)) *
              static_cast<Unsigned>(std::max<Int>(w, 0))),
          scale_(h > 0 ? static_cast<double>(w) / static_cast<double>(h) : 0),
          empty_(w <= 0 || h <= 0) {}

    // Returns the half span of the row whose centre lies dy (doubled) from the box's; -1 when
    // the row holds no pixel centre.
    Int HalfSpan(Int dy) const {
        const auto ady = static_cast<Unsigned>(std::abs(dy));
        if (empty_ || ady * ady >= hh_) return -1;
        const Unsigned rest = hh_ - ady * ady;
        // The centre (dx, dy) lies inside when dx² h² <= w² (h² - dy²).
        const UWide room = static_cast<UWide>(ww_) * rest;
        const auto fits = [&](Int dx) {
            const auto adx = static_cast<Unsigned>(dx);
            return static_cast<UWide>(adx * adx) * hh_ <= room;
        };
        auto m = std::min(static_cast<Int>(scale_ * std::sqrt(static_cast<double>(rest))), w_ - 1);
        // Centres sit at odd offsets in a box of even width, at even ones in an odd one.
        if (((m ^ (w_ - 1)) & 1) != 0) --m;
        while (m + 2 <= w_ - 1 && fits(m + 2)) m += 2;
        while (m >= 0 && !fits(m)) m -= 2;
        return m < 0 ? -1 : m;
    }

  private:
    using Unsigned = unsigned long long;

    Int w_;
    Unsigned hh_, ww_;
    double scale_;
    bool empty_;
};

// The pixels a thin pen steps through, by step: step k has gone k along the line's longer
// axis and Minor(k) along the other, rounding halves up.
class LineSteps {
  public:
    LineSteps(int x1, int y1, int x2, int y2)
        : x1_(x1),
          y1_(y1),
          dx_(std::abs(Int{x2} - x1)),
          dy_(std::abs(Int{y2} - y1)),
          sx_(x1 < x2 ? 1 : -1),
          sy_(y1 < y2 ? 1 : -1),
          alongX_(dx_ >= dy_),
          major_(alongX_ ? dx_ : dy_),
          minor_(alongX_ ? dy_ : dx_) {}

    // Returns how far step k has gone along x and along y.
    std::pair<Int, Int> At(Int k) const {
        return alongX_ ? std::pair{k, Minor(k)} : std::pair{Minor(k), k};
    }

    // Finds the first and last steps on a canvas of the given size; false when none is.
    bool OnCanvas(Int width, Int height, Int& first, Int& last) const {
        if (major_ == 0 || width == 0 || height == 0) return false;
        const auto [majorLo, majorHi] =
            alongX_ ? Within(x1_, sx_, width) : Within(y1_, sy_, height);
        const auto [minorLo, minorHi] =
            alongX_ ? Within(y1_, sy_, height) : Within(x1_, sx_, width);
        first = std::max<Int>(0, majorLo);
        last = std::min(major_ - 1, majorHi);
        if (minor_ == 0) return minorLo <= 0 && minorHi >= 0 && first <= last;
        // Minor(k) >= minorLo and Minor(k) <= minorHi, solved for k.
        const Wide twiceMajor = Wide{2} * major_, twiceMinor = Wide{2} * minor_;
        first = std::max(
            first, static_cast<Int>(CeilDiv<Wide>(twiceMajor * minorLo - major_, twiceMinor)));
        last = std::min(last, static_cast<Int>(FloorDiv<Wide>(
                                  twiceMajor * (minorHi + 1) - major_ - 1, twiceMinor)));
        return first <= last;
    }

  private:
    Int Minor(Int k) const {
        return static_cast<Int>(FloorDiv<Wide>(Wide{2} * minor_ * k + major_, Wide{2} * major_));
    }
    // The counts of steps whose coordinate c0 + s * steps lies within 0..size-1.
    static std::pair<Int, Int> Within(Int c0, Int s, Int size) {
        return s > 0 ? std::pair{-c0, size - 1 - c0} : std::pair{c0 - (size - 1), c0};
    }

    Int x1_, y1_, dx_, dy_, sx_, sy_;
    bool alongX_;
    Int major_, minor_;
};

// Cuts a line whose ends lie far off the canvas down to the canvas and a margin round it, so
// that the sums of a capsule stay in range; returns false when none of it comes near. The
// rounded ends may shift the line by a fraction of a pixel, which only lines longer than any
// screen ever see.
bool BringEndsNear(Int (&ends)[4], Int margin, Int width, Int height) {
    if (std::none_of(ends, ends + 4, [](Int c) { return std::abs(c) > kFarthestEnd; })) {
        return true;
    }
    double x1 = static_cast<double>(ends[0]), y1 = static_cast<double>(ends[1]);
    double x2 = static_cast<double>(ends[2]), y2 = static_cast<double>(ends[3]);
    const auto m = static_cast<double>(margin);
    if (!ClipSegment(x1, y1, x2, y2, -m, static_cast<double>(width) + m,
                     static_cast<double>(height) + m)) {
        return false;
    }
    ends[0] = std::llround(x1), ends[1] = std::llround(y1);
    ends[2] = std::llround(x2), ends[3] = std::llround(y2);
    return true;
}

// The pixel centres within w of the segment from a to b, all in doubled coordinates, where a
// pixel (x, y) has its centre at (2x, 2y): the union of a band along the segment and a disc
// round each end.
class Capsule {
  public:
    Capsule(Int ax, Int ay, Int bx, Int by, Int w)
        : ax_(ax),
          ay_(ay),
          bx_(bx),
          by_(by),
          w_(w),
          dx_(bx - ax),
          dy_(by - ay),
          length2_(dx_ * dx_ + dy_ * dy_),
          reach_(SquareRootFloor(static_cast<Wide>(w) * w * length2_)) {}

    // Returns the first and the last row that the capsule touches.
    Int Top() const { return CeilDiv(std::min(ay_, by_) - w_, Int{2}); }
    Int Bottom() const { return FloorDiv(std::max(ay_, by_) + w_, Int{2}); }
    // Returns the columns that it touches.
    Span Columns() const {
        return {CeilDiv(std::min(ax_, bx_) - w_, Int{2}),
                FloorDiv(std::max(ax_, bx_) + w_, Int{2})};
    }

    // The capsule's spans row after row. In the band, the dot product of a centre's offset
    // from a with b - a lies within 0..|b - a|² and the cross product within ±w|b - a|; on one
    // row both are linear in x and move by a fixed amount from row to row.
    class Rows {
      public:
        Rows(const Capsule& c, Int top)
            : c_(c),
              y_(top),
              along_(2 * c.dx_, c.ax_ * c.dx_ - (2 * top - c.ay_) * c.dy_,
                     c.ax_ * c.dx_ - (2 * top - c.ay_) * c.dy_ + c.length2_, -2 * c.dy_),
              across_(2 * c.dy_, c.ax_ * c.dy_ + (2 * top - c.ay_) * c.dx_ - c.reach_,
                      c.ax_ * c.dy_ + (2 * top - c.ay_) * c.dx_ + c.reach_, 2 * c.dx_) {}
        // Returns the span of the next row, unbounded by any canvas.
        Span Next() {
            Span span;
            if (c_.length2_ > 0) {
                Span band{std::numeric_limits<Int>::min() / 2, std::numeric_limits<Int>::max() / 2};
                along_.Clip(band);
                across_.Clip(band);
                span.Join(band);
                along_.Step();
                across_.Step();
            }
            span.Join(c_.EndSpan(c_.ax_, c_.ay_, y_));
            span.Join(c_.EndSpan(c_.bx_, c_.by_, y_));
            ++y_;
            return span;
        }

      private:
        const Capsule& c_;
        Int y_;
        LinearRange along_, across_;
    };
    // Starts the rows at `top`.
    Rows RowsFrom(Int top) const { return Rows(*this, top); }

  private:
    // The disc round a doubled centre (cx, cy), on row y.
    Span EndSpan(Int cx, Int cy, Int y) const {
        const Int off = 2 * y - cy;
        if (std::abs(off) > w_) return Span{};
        const Int s = SquareRootFloor(w_ * w_ - off * off);
        return Span{CeilDiv(cx - s, Int{2}), FloorDiv(cx + s, Int{2})};
    }

    Int ax_, ay_, bx_, by_, w_, dx_, dy_, length2_, reach_;
};

}  // namespace

void RasterCanvas::LineTo(int x, int y) {
    Realise();
    if (penWidth_ == 1) {
        ThinLine(penX_, penY_, x, y);
    } else {
        WideLine(penX_, penY_, x, y);
    }
    MoveTo(x, y);
}

// Steps from the first point towards the second and stops before it, as a thin pen does. The
// stepping's error term depends only on how far it has come, so a line that runs off the canvas
// starts at its first pixel on it, with the term it would have had there, and stops at its last.
void RasterCanvas::ThinLine(int x1, int y1, int x2, int y2) {
    const Int dx = std::abs(Int{x2} - x1), sx = x1 < x2 ? 1 : -1;
    const Int dy = std::abs(Int{y2} - y1), sy = y1 < y2 ? 1 : -1;
    const LineSteps steps(x1, y1, x2, y2);
    Int first = 0, last = 0;
    if (!steps.OnCanvas(width_, height_, first, last)) return;
    const auto [i, j] = steps.At(first);
    const auto [iLast, jLast] = steps.At(last);
    auto x = static_cast<int>(x1 + sx * i), y = static_cast<int>(y1 + sy * j);
    const auto xEnd = static_cast<int>(x1 + sx * iLast), yEnd = static_cast<int>(y1 + sy * jLast);
    MarkDirty(
        Rect{std::min(x, xEnd), std::min(y, yEnd), std::max(x, xEnd) + 1, std::max(y, yEnd) + 1});
    Int err = static_cast<Int>(Wide{dx} * (j + 1) - Wide{dy} * (i + 1));
    const Pixel pen = PixelOf(penColor_);
    Pixel* pixels = raster_.pixels.data();
    auto at = static_cast<std::ptrdiff_t>(y) * width_ + x;
    const std::ptrdiff_t stepY = sy * width_;
    for (Int n = last - first + 1; n > 0; --n) {
        pixels[at] = pen;
        const Int e2 = 2 * err;
        if (e2 >= -dy) {
            err -= dy;
            at += sx;
        }
        if (e2 <= dx) {
            err += dx;
            at += stepY;
        }
    }
}

// A wide pen paints every pixel whose centre lies within half its width of the segment, which
// gives round ends. An odd width is centred on the pixels of the line's ends, an even one on
// their bottom-right corners, so that a band of width w covers exactly w rows or columns.
// Coordinates are doubled to keep the half pixels whole.
void RasterCanvas::WideLine(int x1, int y1, int x2, int y2) {
    const Int w = std::min<Int>(penWidth_, kWidestPen);
    Int ends[4] = {x1, y1, x2, y2};
    if (!BringEndsNear(ends, w + 2, width_, height_)) return;
    const Int even = w % 2 == 0 ? 1 : 0;
    const Capsule capsule(2 * ends[0] + even, 2 * ends[1] + even, 2 * ends[2] + even,
                          2 * ends[3] + even, w);
    const Int top = std::max<Int>(capsule.Top(), 0);
    const Int bottom = std::min<Int>(capsule.Bottom(), height_ - 1);
    const Span columns = capsule.Columns();
    const Int left = std::max<Int>(columns.lo, 0), right = std::min<Int>(columns.hi, width_ - 1);
    if (top > bottom || left > right) return;
    MarkDirty(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right) + 1,
                   static_cast<int>(bottom) + 1});
    Capsule::Rows rows = capsule.RowsFrom(top);
    const Pixel pen = PixelOf(penColor_);
    for (Int y = top; y <= bottom; ++y) {
        Span span = rows.Next();
        span.lo = std::max(span.lo, left);
        span.hi = std::min(span.hi, right);
        if (!span.Empty()) {
            FillSpan(static_cast<int>(y), static_cast<int>(span.lo), static_cast<int>(span.hi) + 1,
                     pen);
        }
    }
}

// The ellipse is every pixel whose centre lies in the ellipse inscribed in the box, so it never
// leaves the box. The pen paints what is not inside the ellipse shrunk by the pen's width on
// each side; every pixel next to the outside is the pen's too, which keeps a thin outline
// closed where the two ellipses run close, and is all that a thin pen paints. The brush fills
// the rest.
void RasterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Realise();
    if (x1 == x2 || y1 == y2) return;
    const Int left = std::min(x1, x2), right = std::max(x1, x2);
    const Int top = std::min(y1, y2), bottom = std::max(y1, y2);
    MarkDirty(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom)});
    const Int first = std::max<Int>(top, 0), last = std::min<Int>(bottom, height_) - 1;
    if (first > last || width_ == 0) return;
    const Int pen = std::min<Int>(penWidth_, kWidestPen);
    const EllipseRows outer(right - left, bottom - top);
    const EllipseRows inner(right - left - 2 * pen, bottom - top - 2 * pen);
    const Int centreX = left + right - 1, centreY = top + bottom - 1;  // doubled
    // The outer half spans of the shown rows and of one row above and below them.
    const Int spanTop = std::max(first - 1, top), spanBottom = std::min(last + 1, bottom - 1);
    std::vector<Int> spans(static_cast<size_t>(spanBottom - spanTop + 1));
    for (Int y = spanTop; y <= spanBottom; ++y) {
        spans[static_cast<size_t>(y - spanTop)] = outer.HalfSpan(2 * y - centreY);
    }
    const auto spanOf = [&](Int y) { return spans[static_cast<size_t>(y - spanTop)]; };
    const Pixel penPixel = PixelOf(penColor_), brushPixel = PixelOf(brushColor_);
    const auto fill = [&](Int y, Int lo, Int hi, Pixel pixel) {
        lo = std::max<Int>(lo, 0);
        hi = std::min<Int>(hi, width_ - 1);
        if (lo <= hi) {
            FillSpan(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi) + 1, pixel);
        }
    };
    for (Int y = first; y <= last; ++y) {
        const Int span = spanOf(y);
        if (span < 0) continue;
        Int hollow = -1;
        if (y > top && y < bottom - 1) {
            hollow = std::min({span - 2, spanOf(y - 1), spanOf(y + 1)});
            if (pen > 1) hollow = std::min(hollow, inner.HalfSpan(2 * y - centreY));
        }
        if (hollow < 0) {
            fill(y, (centreX - span) / 2, (centreX + span) / 2, penPixel);
            continue;
        }
        fill(y, (centreX - span) / 2, (centreX - hollow) / 2 - 1, penPixel);
        fill(y, (centreX + hollow) / 2 + 1, (centreX + span) / 2, penPixel);
        if (!brushClear_) fill(y, (centreX - hollow) / 2, (centreX + hollow) / 2, brushPixel);
    }
}
