// bench_world.cpp: the benchmarks' game on images, its recorder and the direct painter.
#include "bench/bench_world.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/geometry.h"
#include "game/rules.h"

namespace {

// The corners may come in either order, and the right and bottom edges lie outside the box. QRect
// built from two points counts both as inside, hence the minus one: (10, 7) and (2, 3) give
// columns 2 to 9 and rows 3 to 6, 8 by 4 pixels.
QRect BoxOf(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

QRect ToQRect(const Rect& r) { return BoxOf(r.left, r.top, r.right, r.bottom); }

// Sets the painter's pen and brush as the call had them.
void UsePenOf(QPainter& painter, const DrawCall& call) {
    const Qt::PenCapStyle cap = call.penWidth > 1 ? Qt::RoundCap : Qt::FlatCap;
    painter.setPen(QPen(ToQColor(call.penColor), call.penWidth, Qt::SolidLine, cap));
    painter.setBrush(call.brushClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(call.brushColor)));
}

// The pictures as the floor draws them, in Qt's own formats: opaque ones RGB32, keyed ones
// premultiplied with the key colour clear.
const std::array<QImage, kPictureCount>& FloorPictures() {
    // The conversion runs on the first call only, so later draws pay for a lookup and not for a
    // change of format.
    static const std::array<QImage, kPictureCount> images = [] {
        std::array<QImage, kPictureCount> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const Raster& raster = SharedPictures().Rasters()[i];
            // An empty raster leaves a null image in its slot, which keeps every other picture at
            // its own index.
            if (raster.Empty()) continue;
            // Keyed pixels are all zero, which reads the same as premultiplied.
            const QImage view(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width,
                              raster.height, QImage::Format_RGBA8888_Premultiplied);
            // The view only borrows the raster's memory; converting to another format gives the
            // stored image pixels of its own.
            made[i] = view.convertToFormat(IsKeyed(raster) ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
        }
        return made;
    }();
    return images;
}

void PaintCall(QPainter& painter, const DrawCall& call, const QImage& achter) {
    switch (call.op) {
        case DrawCall::Op::Line:
            UsePenOf(painter, call);
            painter.drawLine(call.x1, call.y1, call.x2, call.y2);
            break;
        case DrawCall::Op::Ellipse:
            UsePenOf(painter, call);
            // A one-pixel outline reaches one pixel past the rectangle's width and height. For a
            // box over columns 2 to 9 the width goes from 8 to 7, and the outline again ends on
            // column 9.
            painter.drawEllipse(BoxOf(call.x1, call.y1, call.x2, call.y2).adjusted(0, 0, -1, -1));
            break;
        case DrawCall::Op::Rectangle:
            UsePenOf(painter, call);
            painter.drawRect(BoxOf(call.x1, call.y1, call.x2, call.y2).adjusted(0, 0, -1, -1));
            break;
        case DrawCall::Op::Draw:
            painter.drawImage(QPoint(call.x1, call.y1),
                              FloorPictures()[static_cast<size_t>(call.picture)]);
            break;
        case DrawCall::Op::CopyRect:
            // Source mode overwrites the target without blending. The default mode must come back
            // afterwards, because keyed pictures rely on blending to leave the target visible
            // through their clear pixels.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(ToQRect(call.dest), achter, ToQRect(call.src));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
    }
}

}  // namespace

// The caller may assign to the returned string, but only before the first use of SharedPictures(),
// which reads it once.
std::string& AssetsDir() {
    static std::string dir = [] {
        const char* env = std::getenv("WENDELOOP_ASSETS");
        return std::string(env != nullptr ? env : "assets");
    }();
    return dir;
}

const PictureSet& SharedPictures() {
    static const PictureSet pictures = [] {
        PictureSet set;
        set.LoadAll(AssetsDir());
        return set;
    }();
    return pictures;
}

// The surfaces and controls are declared before the game, so they are already built when its Ui is
// put together from them.
World::World()
    : form_(kSurfaceWidth, kSurfaceHeight, clBtnFace, &SharedPictures()),
      achter_(kSurfaceWidth, kSurfaceHeight, clWhite, &SharedPictures()),
      game_(Ui{form_, achter_, label_, list_, memo_, timer_}) {
    form_.SetBrushSolid(clBtnFace);
    std::vector<std::string> lines;
    for (int i = 1; i <= kLevelCount; ++i) lines.push_back(std::to_string(i) + " : 999999");
    list_.SetLines(lines);
    list_.SetSavingEnabled(false);
    for (int i = 1; i <= kLevelCount; ++i) game_.state.BestScores[i] = 999999;
}

void World::StartLevel(int level) {
    list_.Select(level - 1);
    ListBox1Click(game_);
    Ticks(kFirstKeyTick);
}

// The clock is checked before each event, so a handler that stops it ends the loop early and
// `count` is only an upper bound.
void World::Ticks(int count) {
    for (int i = 0; i < count && timer_.Enabled(); ++i) Timer1Timer(game_);
}

Recorded Record(World& world, const std::function<void(Game&)>& handler) {
    RecordingCanvas form;
    RecordingCanvas achter;
    form.SetBrushSolid(clBtnFace);
    MemoryLabel label;
    MemoryListBox list;
    list.SetLines(world.list().Lines());
    list.Select(world.list().ItemIndex());
    list.SetSavingEnabled(false);
    MemoryMemo memo;
    MemoryTimer timer;
    timer.SetEnabled(world.game().ui.timer1.Enabled());
    Game copy(Ui{form, achter, label, list, memo, timer});
    // The random generator is part of the state, so the copy draws the same random numbers as the
    // world would.
    copy.state = world.state();
    handler(copy);
    return Recorded{form.Calls(), achter.Calls()};
}

QImage FloorImage(const ImageCanvas& canvas) {
    return canvas.Image().convertToFormat(QImage::Format_RGB32);
}

// Calls run in recorded order, later ones over earlier ones. The target is not cleared first, so a
// repeated replay paints over the previous result.
void PaintDirect(QImage& target, const std::vector<DrawCall>& calls, const QImage& achter) {
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawCall& call : calls) PaintCall(painter, call, achter);
}
