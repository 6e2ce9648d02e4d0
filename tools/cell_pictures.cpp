// cell_pictures.cpp: the walls, blocks, star, door, figures and button, as pixel art.
#include "tools/cell_pictures.h"

#include <cmath>
#include <numbers>

#include "tools/pixel_art.h"

namespace {

// The brick colours shared by the three wall faces.
constexpr QRgb kMortar = 0xffb8ab98;
constexpr QRgb kMortarShade = 0xff8f8373;
constexpr QRgb kBrick = 0xffa44a34;
constexpr QRgb kBrickLight = 0xffc8694a;
constexpr QRgb kBrickDark = 0xff7a3424;

// Bricks are 9 x 4 grid pixels with a line of mortar; every other row is shifted half a brick
// so that neighbouring wall cells join without a seam.
void PaintBricks(QImage& grid) {
    grid.fill(kMortar);
    for (int row = 0; row < 4; ++row) {
        const int top = row * 5;
        const int shift = row % 2 == 0 ? 0 : 5;
        for (int left = shift - 10; left < kGrid; left += 10) {
            FillRect(grid, left, top, 9, 4, kBrick);
            FillRect(grid, left, top, 9, 1, kBrickLight);
            FillRect(grid, left, top + 3, 9, 1, kBrickDark);
            FillRect(grid, left + 8, top + 1, 1, 3, kBrickDark);
            FillRect(grid, left, top + 4, 9, 1, kMortarShade);
        }
    }
}

QImage PaintWall() {
    QImage grid = Blank(kMortar);
    PaintBricks(grid);
    return grid;
}

// The variant face: one brick worn dark and a crack running through two others.
QImage PaintWall2() {
    QImage grid = PaintWall();
    FillRect(grid, 10, 5, 8, 3, 0xff6e2e20);
    FillRect(grid, 10, 5, 8, 1, 0xff8c3e2c);
    FillRect(grid, 10, 5, 2, 1, kMortar);
    Plot(grid, 10, 6, kMortar);
    constexpr QRgb kCrack = 0xff3a1810;
    const int crack[][2] = {{3, 10}, {4, 11}, {4, 12}, {5, 13}, {6, 15}, {6, 16}, {7, 17}, {6, 18}};
    for (const auto& [x, y] : crack) Plot(grid, x, y, kCrack);
    return grid;
}

// The rare face: ivy creeping down over the bricks.
QImage PaintWall3() {
    QImage grid = PaintWall();
    constexpr QRgb kStem = 0xff2f5a1c;
    constexpr QRgb kLeaf = 0xff4f9a2a;
    constexpr QRgb kLeafLight = 0xff8fd05a;
    for (int y = 0; y < 14; ++y) Plot(grid, 12 + (y / 3) % 2, y, kStem);
    const int leaves[][2] = {{9, 1}, {14, 3}, {10, 6}, {15, 8}, {11, 11}, {14, 13}};
    for (const auto& [x, y] : leaves) {
        FillRect(grid, x, y, 3, 2, kLeaf);
        Plot(grid, x, y, kLeafLight);
        Plot(grid, x + 1, y + 2, kStem);
    }
    return grid;
}

// A square tile with a bevel and a sign; the block stands out, the anti-block sinks in.
QImage PaintTile(QRgb face, QRgb light, QRgb dark, QRgb sign, bool raised) {
    QImage grid = Blank(face);
    const QRgb top = raised ? light : dark;
    const QRgb bottom = raised ? dark : light;
    for (int i = 0; i < 2; ++i) {
        FillRect(grid, i, i, kGrid - 2 * i, 1, top);
        FillRect(grid, i, i, 1, kGrid - 2 * i, top);
        FillRect(grid, i, kGrid - 1 - i, kGrid - 2 * i, 1, bottom);
        FillRect(grid, kGrid - 1 - i, i, 1, kGrid - 2 * i, bottom);
    }
    FillRect(grid, 5, 9, 10, 2, sign);
    if (raised) FillRect(grid, 9, 5, 2, 10, sign);
    return grid;
}

QImage PaintBlock() { return PaintTile(0xff9cc4ec, 0xffdceeff, 0xff4a78a8, 0xff1c2a50, true); }

QImage PaintAntiBlock() { return PaintTile(0xff1c2a50, 0xff4a78a8, 0xff0a1028, 0xff9cc4ec, false); }

// A five-pointed star, lit from the top left.
QImage PaintStar() {
    QImage grid = Blank(kKey);
    constexpr double kCx = 9.5, kCy = 10.3, kOuter = 9.0, kInner = 3.9;
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            const double dx = x + 0.5 - kCx, dy = y + 0.5 - kCy;
            // The star's edge in polar form: the radius falls linearly from a point to a notch.
            const double angle = std::atan2(dx, -dy);
            const double sector = 2 * std::numbers::pi / 5;
            const double t = std::abs(std::remainder(angle, sector)) / (sector / 2);
            const double edge = kOuter * kInner / (kInner + (kOuter - kInner) * t);
            if (std::hypot(dx, dy) > edge) continue;
            grid.setPixel(x, y, dx + dy < -2 ? 0xfffff6a0 : dx + dy > 5 ? 0xffe0a010 : 0xffffd820);
        }
    }
    Outline(grid, 0xff804000);
    return grid;
}

// A closed wooden door: arched top, planks, iron bands and a keyhole.
QImage PaintDoor() {
    QImage grid = Blank(kKey);
    for (int y = 1; y < 19; ++y) {
        for (int x = 2; x < 18; ++x) {
            const double dx = x + 0.5 - 10, dy = y + 0.5 - 9;
            if (y < 9 && dx * dx + dy * dy > 64) continue;
            const bool seam = x == 5 || x == 9 || x == 13;
            grid.setPixel(x, y, seam ? 0xff5e3614 : x % 4 == 0 ? 0xffb07038 : 0xff955a28);
        }
    }
    for (int band : {6, 14}) {
        FillRect(grid, 2, band, 16, 2, 0xff5a5a66);
        FillRect(grid, 2, band, 16, 1, 0xff8a8a99);
        for (int x = 3; x < 18; x += 4) Plot(grid, x, band + 1, 0xffc8c8d8);
    }
    FillRect(grid, 14, 9, 2, 3, 0xffe0b030);
    Plot(grid, 14, 10, 0xff101010);
    Plot(grid, 14, 11, 0xff101010);
    Outline(grid, 0xff3a200a);
    return grid;
}

// The figure that the player steers.
constexpr PixelRows kFigure = {
    "....................",  //
    "......oooooooo......",  //
    ".....obbbbbbbbo.....",  //
    "....obllbbbbbbbo....",  //
    "....oblbbbbbbbbo....",  //
    "....obbwwbbwwbbo....",  //
    "....obbwkbbwkbbo....",  //
    "....obbbbbbbbbbo....",  //
    "....obbkbbbbkbbo....",  //
    "....obbbkkkkbbbo....",  //
    ".....obbbbbbbbo.....",  //
    "....oooobbbboooo....",  //
    "...odbbbbbbbbbbdo...",  //
    "..obdobbbbbbbbodbo..",  //
    "..obdobbbbbbbbodbo..",  //
    "..ollobbbbbbbbollo..",  //
    "...oooobbbbbbbooo...",  //
    ".....obbboobbbo.....",  //
    "....oddddoodddddo...",  //
    "....oooooooooooo....",  //
};

QImage PaintFigure(QRgb line, QRgb body, QRgb light, QRgb dark) {
    return FromRows(kFigure, {{'o', line},
                              {'b', body},
                              {'l', light},
                              {'d', dark},
                              {'w', 0xffffffff},
                              {'k', 0xff101010}});
}

// The replayed figure is the player's past self come back as a ghost: the same head and face,
// but hands raised, no feet, and a tail that fades where the legs were. Players who cannot tell
// orange from green know it by that outline and by its pale body, far lighter than the orange.
constexpr PixelRows kGhost = {
    "....................",  //
    "......oooooooo......",  //
    ".....obbbbbbbbo.....",  //
    "....obllbbbbbbbo....",  //
    "....oblbbbbbbbbo....",  //
    "....obbwwbbwwbbo....",  //
    "....obbwkbbwkbbo....",  //
    "....obbbbbbbbbbo....",  //
    "....obbkbbbbkbbo....",  //
    "..o.obbbkkkkbbbo.o..",  //
    ".obo.obbbbbbbbo.obo.",  //
    ".olbobbbbbbbbbbobbo.",  //
    "..obbbbbbbbbbbbbbo..",  //
    "...oolbbbbbbbbbdo...",  //
    "....olbbbbbbbbbdo...",  //
    ".....flbbbbbbbddf...",  //
    "......fbbbbbbbddf...",  //
    ".......ffbbbbbddfff.",  //
    ".........ffbbddfbdf.",  //
    "...........fffffff..",  //
};

QImage PaintGhost() {
    return FromRows(kGhost, {{'o', 0xff2e9442},
                             {'f', 0xff68c078},
                             {'b', 0xffd8fadc},
                             {'l', 0xffffffff},
                             {'d', 0xffa8e2b0},
                             {'w', 0xffffffff},
                             {'k', 0xff101010}});
}

// A big red push button on a grey base plate, seen from the side.
QImage PaintButton() {
    QImage grid = Blank(kKey);
    for (int y = 8; y < 15; ++y) {
        for (int x = 3; x < 17; ++x) {
            const double dx = x + 0.5 - 10, dy = y + 0.5 - 15;
            if (dx * dx + dy * dy > 42) continue;
            grid.setPixel(x, y, dx < -1 && dy < -3.5 ? 0xffff9c9c : 0xffdc2020);
        }
    }
    FillRect(grid, 7, 9, 2, 1, 0xffffe0e0);
    FillRect(grid, 2, 15, 16, 3, 0xff8c8c96);
    FillRect(grid, 2, 15, 16, 1, 0xffc8c8d2);
    FillRect(grid, 2, 17, 16, 1, 0xff5a5a64);
    Outline(grid, 0xff202028);
    return grid;
}

QImage PaintGrid(Picture picture) {
    switch (picture) {
        case Picture::Wall:
            return PaintWall();
        case Picture::Wall2:
            return PaintWall2();
        case Picture::Wall3:
            return PaintWall3();
        case Picture::Block:
            return PaintBlock();
        case Picture::AntiBlock:
            return PaintAntiBlock();
        case Picture::Star:
            return PaintStar();
        case Picture::Door:
            return PaintDoor();
        case Picture::Orange:
            return PaintFigure(0xff5a2800, 0xffff8c00, 0xffffc878, 0xffc85a00);
        case Picture::Green:
            return PaintGhost();
        case Picture::Button:
            return PaintButton();
    }
    return Blank(kKey);
}

}  // namespace

QImage PaintPicture(Picture picture) { return Enlarge(PaintGrid(picture)); }
