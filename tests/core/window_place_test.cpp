/*
 * Tests placeOnScreens, which leaves a strip where it is while one screen shows at least 50 by 19
 * pixels of it, or all of a smaller strip. Otherwise it moves the strip into the primary screen's
 * bounds, one axis at a time. The last test checks that startUp places the stored position this
 * way.
 */
#include "app/model/window_place.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// left is the primary screen; right sits beside it and is shorter.
const ScreenArea left{0, 0, 1920, 1080};
const ScreenArea right{1920, 0, 1280, 1024};

struct PlaceCase {
    const char* what;
    ScreenArea strip;
    std::vector<ScreenArea> screens;
    WindowPlace expected;
};

} // namespace

TEST(WindowPlace, PlacesTheScreensShowAreKeptOthersComeWhollyOntoThePrimary) {
    // At 1870,1061 exactly 50 × 19 shows (1920 - 1870 and 1080 - 1061), so the strip stays. At
    // 1871 only 49 shows, and left becomes 1920 - 600 = 1320 with top unchanged. A strip wider
    // than the screen goes to 0, and the 32-bit extremes clamp to 1320 and 0.
    const std::vector<PlaceCase> cases = {
        {"the default place", {906, 20, 600, 135}, {left}, {906, 20}},
        {"a dragged place", {120, 700, 600, 135}, {left}, {120, 700}},
        {"half off the right edge", {1600, 900, 600, 135}, {left}, {1600, 900}},
        {"just 50 x 19 seen at the bottom right", {1870, 1061, 600, 135}, {left}, {1870, 1061}},
        {"49 wide seen", {1871, 500, 600, 135}, {left}, {1320, 500}},
        {"18 high seen", {500, 1062, 600, 135}, {left}, {500, 945}},
        {"far right and below", {5000, 3000, 600, 135}, {left}, {1320, 945}},
        {"far left", {-4000, 20, 600, 135}, {left}, {0, 20}},
        {"above the top", {300, -500, 600, 135}, {left}, {300, 0}},
        {"on a second screen", {2500, 600, 600, 135}, {left, right}, {2500, 600}},
        {"on a screen since unplugged", {2500, 600, 600, 135}, {left}, {1320, 600}},
        {"across two screens, 50 x 19 on neither", {1890, 1061, 600, 135}, {left, right}, {1320, 945}},
        {"wider than the screen", {-9000, 20, 2500, 135}, {left}, {0, 20}},
        {"a narrow strip wholly seen", {1900, 20, 20, 135}, {left}, {1900, 20}},
        {"the 32-bit edge", {INT_MAX, INT_MIN, 600, 135}, {left}, {1320, 0}},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(placeOnScreens(c.strip, c.screens, c.screens.front()), c.expected) << c.what;
}

TEST(WindowPlace, AStripWithoutPixelsOrADesktopWithoutScreensKeepsItsPlace) {
    // A zero-width strip, or a desktop with no screens, keeps its position unchanged.
    EXPECT_EQ(placeOnScreens({-50, 20, 0, 135}, {left}, left), (WindowPlace{-50, 20}));
    EXPECT_EQ(placeOnScreens({5000, 3000, 600, 135}, {}, ScreenArea{}), (WindowPlace{5000, 3000}));
}

TEST(WindowPlace, StartUpBringsAStripNoScreenShowsOntoThePrimaryScreen) {
    Harness h;
    h.platform.screen.areas = {{0, 0, 1280, 800}, {-1920, 0, 1920, 1080}};
    h.seed("窗口左边=5000\r\n窗口顶边=3000\r\n");
    h.start();
    // 5000,3000 lies on neither screen, so it is clamped into the 1280 × 800 primary: 1280 - 600 =
    // 680 and 800 - 135 = 665.
    EXPECT_EQ(h.app.window.left(), 680);
    EXPECT_EQ(h.app.window.top(), 665);
    EXPECT_EQ(h.setting("窗口左边"), "5000") << "the stored place itself is kept until exit writes the real one";

    Harness onSecond;
    onSecond.platform.screen.areas = {{0, 0, 1280, 800}, {-1920, 0, 1920, 1080}};
    onSecond.seed("窗口左边=-1500\r\n窗口顶边=900\r\n");
    onSecond.start();
    // -1500,900 lies on the screen to the left, which shows it, so it stays.
    EXPECT_EQ(onSecond.app.window.left(), -1500);
    EXPECT_EQ(onSecond.app.window.top(), 900);
}
