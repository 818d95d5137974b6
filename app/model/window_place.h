#pragma once

#include <vector>

// A rectangle of the desktop in design pixels: a screen, or the strip at a place.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlace {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPlace&) const = default;
};

// The place the strip comes up at. A stored place stays exactly as it is while some screen shows at least
// 50 x 19 pixels of the strip there (enough to see a line and grab it); a place no screen shows (a monitor
// since unplugged) would leave the strip out of reach, so it then comes up wholly on the primary screen, as
// near the stored place as fits. With no screen known the stored place is kept.
WindowPlace placeOnScreens(const ScreenArea& strip, const std::vector<ScreenArea>& screens, const ScreenArea& primary);
