// minimal.cpp: the smallest page built as the game's page is, which paints its canvas once; the
// benchmarks weigh the game's page against it.
#include <emscripten/emscripten.h>

#include <vector>

#include "platform/raster/raster.h"

namespace {

// The game's surface size: this page stands apart from the game, so it keeps its own copy.
constexpr int kCanvasWidth = 1009;
constexpr int kCanvasHeight = 681;

// clang-format off
EM_JS(void, JsPaint, (const void* pixels, int width, int height), {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    document.getElementById('board').getContext('2d').putImageData(
        new ImageData(data, width, height), 0, 0);
    window.wendeloop.firstPaint = performance.now();
    window.wendeloop.done();
});
// clang-format on

}  // namespace

int main() {
    const Raster surface(kCanvasWidth, kCanvasHeight, PixelOf(clBtnFace));
    JsPaint(surface.pixels.data(), surface.width, surface.height);
    return 0;
}
