#include "app/model/window_place.h"

#include <algorithm>

namespace {

constexpr long long minSeenWidth = 50;
constexpr long long minSeenHeight = 19;

// In 64 bits: a stored place or width may be anywhere in the 32-bit range.
long long overlap(long long a0, long long aSize, long long b0, long long bSize) {
    return std::max(0LL, std::min(a0 + aSize, b0 + bSize) - std::max(a0, b0));
}

bool shows(const ScreenArea& screen, const ScreenArea& strip) {
    // A strip narrower or lower than the minimum counts as seen when all of it is.
    const long long width = overlap(strip.left, strip.width, screen.left, screen.width);
    const long long height = overlap(strip.top, strip.height, screen.top, screen.height);
    return width >= std::min<long long>(minSeenWidth, strip.width) &&
           height >= std::min<long long>(minSeenHeight, strip.height);
}

// The start nearest `wanted` that keeps [start, start + size) inside the screen's span; the screen's start
// when the strip is larger than the screen.
int nearestInside(int wanted, int size, int screenStart, int screenSize) {
    const long long last = static_cast<long long>(screenStart) + screenSize - size;
    if (last < screenStart) return screenStart;
    return static_cast<int>(std::clamp<long long>(wanted, screenStart, last));
}

} // namespace

WindowPlace placeOnScreens(const ScreenArea& strip, const std::vector<ScreenArea>& screens, const ScreenArea& primary) {
    const WindowPlace stored{strip.left, strip.top};
    // Nothing of a strip without width or height can be seen anywhere: moving it would bring nothing back.
    if (strip.width <= 0 || strip.height <= 0) return stored;
    if (screens.empty() || primary.width <= 0 || primary.height <= 0) return stored;
    for (const ScreenArea& screen : screens)
        if (shows(screen, strip)) return stored;
    return {nearestInside(strip.left, strip.width, primary.left, primary.width),
            nearestInside(strip.top, strip.height, primary.top, primary.height)};
}
