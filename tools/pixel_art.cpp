// pixel_art.cpp: grid helpers for the cell pictures.
#include "tools/pixel_art.h"

#include <stdexcept>
#include <string>

QImage Blank(QRgb fill) {
    // RGB32 pixels read back with alpha 0xff, so comparing them with kKey, itself opaque, works.
    QImage grid(kGrid, kGrid, QImage::Format_RGB32);
    grid.fill(fill);
    return grid;
}

QImage FromRows(const PixelRows& rows, Palette palette) {
    QImage grid = Blank(kKey);
    for (int y = 0; y < kGrid; ++y) {
        const std::string_view row = rows[static_cast<size_t>(y)];
        // A row of the wrong length is a slip in the drawing; say where it is.
        if (row.size() != kGrid) throw std::logic_error("row " + std::to_string(y) + " length");
        for (int x = 0; x < kGrid; ++x) {
            if (row[static_cast<size_t>(x)] == '.') continue;
            bool found = false;
            // The loop runs on after a match, so a character listed twice takes its last colour.
            for (const auto& [c, colour] : palette) {
                if (c != row[static_cast<size_t>(x)]) continue;
                grid.setPixel(x, y, colour);
                found = true;
            }
            if (!found) throw std::logic_error(std::string("no colour for ") + row[x]);
        }
    }
    return grid;
}

void Outline(QImage& grid, QRgb colour) {
    // Neighbours are read from this copy, which keeps its pixels when grid is written; reading
    // grid itself would let each new outline pixel spread the outline right and down.
    const QImage before = grid;
    auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kGrid && y < kGrid && before.pixel(x, y) != kKey;
    };
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            if (before.pixel(x, y) != kKey) continue;
            if (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)) {
                grid.setPixel(x, y, colour);
            }
        }
    }
}

QImage Enlarge(const QImage& grid) {
    // Fast scaling blends nothing, so key pixels stay exactly kKey; smoothing would leave mixed
    // colours around the figure.
    return grid.scaled(kGrid * kScale, kGrid * kScale, Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
}

void Plot(QImage& grid, int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < kGrid && y < kGrid) grid.setPixel(x, y, colour);
}

void FillRect(QImage& grid, int x, int y, int w, int h, QRgb colour) {
    // Plot clips what overhangs: x = 18 with w = 5 paints columns 18 and 19. A size of zero or
    // less paints nothing.
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) Plot(grid, x + dx, y + dy, colour);
    }
}
