/*
 * Turns plain desktop facts into a Keying mode and maps each mode to what follows from it: text
 * smoothing, the shape sent, the fill of key-coloured pixels and the frame period. Each is a pure
 * function, testable without a display.
 */
#include "platform/qt/keying_policy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int exactFrameMs = 100;

} // namespace

Keying keyingFor(const KeyingInputs& in) {
    // Order matters: an unkeyed strip stays opaque whatever the desktop, and a compositor wins
    // over a wallpaper beneath.
    if (!in.keyed) return Keying::Opaque;
    if (in.compositor) return Keying::Composited;
    return in.wallpaperBeneath ? Keying::WallpaperPaintedIn : Keying::ExactShape;
}

bool looksForWallpaper(const KeyingInputs& in) {
    return in.keyed && !in.compositor;
}

bool wallpaperCoversWindow(int imageWidth, int imageHeight, int windowWidth, int windowHeight, int scale) {
    // Sizes must match exactly at device scale: a 400x20 window at scale 2 needs an 800x40 image,
    // and an empty image never covers.
    return imageWidth > 0 && imageHeight > 0 && imageWidth == windowWidth * scale &&
           imageHeight == windowHeight * scale;
}

int deviceScale(double devicePixelRatio) {
    // Ratios round to the nearest integer and never go below 1: 1.5 gives 2, and 0.4 gives 1.
    return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

bool smoothText(Keying k) {
    return k == Keying::Opaque || k == Keying::Composited;
}

ShapeSent shapeSent(Keying k) {
    switch (k) {
    case Keying::Opaque:
        return ShapeSent::None;
    case Keying::Composited:
    case Keying::WallpaperPaintedIn:
        return ShapeSent::Input;
    case Keying::ExactShape:
        return ShapeSent::Bounding;
    }
    return ShapeSent::None;
}

bool exactPieces(Keying k) {
    return k == Keying::ExactShape;
}

KeyFill keyFill(Keying k) {
    switch (k) {
    case Keying::Opaque:
        return KeyFill::Black;
    case Keying::WallpaperPaintedIn:
        return KeyFill::Wallpaper;
    case Keying::Composited:
    case Keying::ExactShape:
        return KeyFill::Transparent;
    }
    return KeyFill::Black;
}

int framePeriodMs(Keying k) {
    return k == Keying::ExactShape ? exactFrameMs : 0;
}

const char* keyingName(Keying k) {
    switch (k) {
    case Keying::Opaque:
        return "opaque";
    case Keying::Composited:
        return "composited";
    case Keying::WallpaperPaintedIn:
        return "wallpaper painted in";
    case Keying::ExactShape:
        return "exact shape";
    }
    return "?";
}
