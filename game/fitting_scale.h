// fitting_scale.h: the scale factor at which the window fits the screen with its pixels sharp.
#pragma once

#include <limits>

#include "game/geometry.h"

// The smallest factor the window ever shrinks to; below it the board's cells are unreadable.
inline constexpr double kSmallestScaleFactor = 0.5;
// The largest factor a player may ask for: no screen holds the window larger (8 × 681 pixels is
// more than an 8K screen's height), and far beyond it the screen's size in the window's own
// pixels rounds to nothing, so the window could no longer be fitted to it.
inline constexpr double kLargestScaleFactor = 8;

// Returns the factor to draw at for one that a player asked for: 1 for a factor that is not a
// positive finite number, and otherwise the nearest from kSmallestScaleFactor to
// kLargestScaleFactor.
constexpr double UsableScaleFactor(double asked) {
    if (!(asked > 0) || asked > std::numeric_limits<double>::max()) return 1;
    if (asked < kSmallestScaleFactor) return kSmallestScaleFactor;
    return asked < kLargestScaleFactor ? asked : kLargestScaleFactor;
}

// Returns whether the window's client area drawn at factor, with a frame of frameWidth ×
// frameHeight around it, fits in an area of availableWidth × availableHeight; all in device
// pixels.
constexpr bool WindowFitsAt(int availableWidth, int availableHeight, double factor, int frameWidth,
                            int frameHeight) {
    return kSurfaceWidth * factor + frameWidth <= availableWidth &&
           kSurfaceHeight * factor + frameHeight <= availableHeight;
}

// Returns the scale factor for the window on a screen whose free area (without panels) is
// availableWidth × availableHeight device pixels, where the desktop scales by desktopFactor and
// a window's frame takes frameWidth × frameHeight device pixels. smallestFactor is the least a
// front end can draw at: Qt's widgets break below 1, a browser's canvas does not.
//
// The desktop's own factor is kept whenever the window fits at it. Otherwise the window shrinks
// to the largest of these, down to smallestFactor, that fits: the whole and half steps below the
// desktop's factor down to 1, which draw every game pixel as a block of one or two screen pixels,
// then 0.75 and 0.5, which leave out one pixel row and column in four, or every other, but still
// never blend two colours. When none fits, the window takes the smallest of them and runs off the
// screen. An area of no size (nothing known about the screen) keeps the desktop's factor, and a
// factor that is not a positive finite number counts as 1.
constexpr double FittingScaleFactor(int availableWidth, int availableHeight, double desktopFactor,
                                    int frameWidth = 0, int frameHeight = 0,
                                    double smallestFactor = kSmallestScaleFactor) {
    if (!(desktopFactor > 0) || desktopFactor > std::numeric_limits<double>::max())
        desktopFactor = 1;
    if (availableWidth <= 0 || availableHeight <= 0) return desktopFactor;
    double factor = desktopFactor;
    const auto fits = [&](double f) {
        return WindowFitsAt(availableWidth, availableHeight, f, frameWidth, frameHeight);
    };
    const auto tryFactor = [&](double f) {
        if (f >= desktopFactor || f < smallestFactor || fits(factor)) return;
        factor = f;
    };
    // Half steps strictly below the desktop's factor, largest first; no screen needs more
    // than a few dozen.
    const double limit = desktopFactor < 32 ? desktopFactor * 2 : 64;
    int halves = static_cast<int>(limit);
    if (halves == limit) --halves;
    for (; halves >= 2; --halves) tryFactor(halves / 2.0);
    tryFactor(0.75);
    tryFactor(kSmallestScaleFactor);
    return factor;
}

// Returns the scale at which the web page shows its stage of stageWidth × stageHeight window
// pixels in an area of availableWidth × availableHeight CSS pixels, on a screen of
// devicePixelRatio device pixels a CSS pixel. A browser's window is the player's to size, so
// the stage grows with it, by whole or half device pixels a window pixel while it fits, and
// every pixel of the board stays a sharp block; only an area too small for one device pixel a
// window pixel shrinks it, each device pixel then taking the nearest window pixel. A ratio that
// is not positive counts as 1.
constexpr double PageStageScale(double availableWidth, double availableHeight, double stageWidth,
                                double stageHeight, double devicePixelRatio) {
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const double across = availableWidth / stageWidth;
    const double down = availableHeight / stageHeight;
    double devicePixels = (across < down ? across : down) * ratio;
    if (devicePixels >= 1)
        devicePixels = static_cast<double>(static_cast<long long>(devicePixels * 2)) / 2;
    return devicePixels / ratio;
}
