/*
 * Checks the choices of keying_policy as plain functions over what the desktop offers. keyingFor
 * picks one of four Keying ways from three inputs: whether the strip is keyed, whether a
 * compositor runs, and whether a wallpaper lies beneath. Per-way functions then fix smoothing, the
 * shape sent, exact pieces, the key's fill and the frame period. Two helpers decide whether a
 * wallpaper image is usable and round the screen ratio to a whole scale.
 */
#include "platform/qt/keying_policy.h"

#include <gtest/gtest.h>

// Runs without a display: the choice of keying is plain logic over what the desktop offers.

namespace {

struct KeyingCase {
    KeyingInputs in;
    Keying keying;
    bool looksForWallpaper;
};

} // namespace

// An unkeyed strip is always Opaque, and a compositor wins whenever keyed. Without a compositor
// the wallpaper decides, and only those two rows look for one.
TEST(KeyingPolicy, TheDesktopDecidesTheWayOfKeying) {
    // keyed, compositor, wallpaper beneath
    const KeyingCase cases[] = {
        {{false, false, false}, Keying::Opaque, false},          {{false, true, false}, Keying::Opaque, false},
        {{false, false, true}, Keying::Opaque, false},           {{true, true, false}, Keying::Composited, false},
        {{true, true, true}, Keying::Composited, false}, // a compositor wins over a painted-in wallpaper
        {{true, false, true}, Keying::WallpaperPaintedIn, true}, {{true, false, false}, Keying::ExactShape, true},
    };
    for (const KeyingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "keyed " << c.in.keyed << ", compositor " << c.in.compositor
                                        << ", wallpaper " << c.in.wallpaperBeneath);
        EXPECT_EQ(keyingFor(c.in), c.keying) << keyingName(keyingFor(c.in));
        EXPECT_EQ(looksForWallpaper(c.in), c.looksForWallpaper);
    }
}

// Only ExactShape sends a bounding shape, cuts exact pieces and repaints on a 100 ms period. Only
// the two ways that need no shape cut, Opaque and Composited, smooth text.
TEST(KeyingPolicy, EachWayOfKeyingPaintsAndShapesItsOwnWay) {
    struct Row {
        Keying keying;
        bool smooth;
        ShapeSent shape;
        bool exactPieces;
        KeyFill fill;
        int framePeriodMs;
    };
    const Row rows[] = {
        {Keying::Opaque, true, ShapeSent::None, false, KeyFill::Black, 0},
        {Keying::Composited, true, ShapeSent::Input, false, KeyFill::Transparent, 0},
        {Keying::WallpaperPaintedIn, false, ShapeSent::Input, false, KeyFill::Wallpaper, 0},
        {Keying::ExactShape, false, ShapeSent::Bounding, true, KeyFill::Transparent, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(keyingName(r.keying));
        EXPECT_EQ(smoothText(r.keying), r.smooth);
        EXPECT_EQ(shapeSent(r.keying), r.shape);
        EXPECT_EQ(exactPieces(r.keying), r.exactPieces);
        EXPECT_EQ(keyFill(r.keying), r.fill);
        EXPECT_EQ(framePeriodMs(r.keying), r.framePeriodMs);
    }
}

// In these rows an image covers only at window size times scale: 1200x270 at scale 2 for 600x135.
// One pixel short in either direction, an empty image or a zero window is refused.
TEST(KeyingPolicy, OnlyAWallpaperCoveringTheWholeWindowAtItsScaleIsUsed) {
    struct Row {
        int imageWidth, imageHeight, windowWidth, windowHeight, scale;
        bool covers;
    };
    const Row rows[] = {
        {600, 135, 600, 135, 1, true},  {1200, 270, 600, 135, 2, true},
        {600, 135, 600, 135, 2, false},                             // read at design size on a scaled screen
        {599, 135, 600, 135, 1, false},                             // cut at the screen's edge
        {600, 134, 600, 135, 1, false}, {0, 0, 600, 135, 1, false}, // nothing published or another window beneath
        {0, 0, 0, 0, 1, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(wallpaperCoversWindow(r.imageWidth, r.imageHeight, r.windowWidth, r.windowHeight, r.scale), r.covers)
            << r.imageWidth << "x" << r.imageHeight << " for " << r.windowWidth << "x" << r.windowHeight << " at "
            << r.scale;
}

// Halves round up (1.5 to 2, 1.25 to 1), and anything below 1, zero included, becomes 1.
TEST(KeyingPolicy, TheScaleIsTheScreensRatioRoundedAndAtLeastOne) {
    const std::pair<double, int> cases[] = {{1.0, 1}, {1.25, 1}, {1.5, 2}, {2.0, 2}, {3.0, 3}, {0.5, 1}, {0.0, 1}};
    for (const auto& [ratio, scale] : cases)
        EXPECT_EQ(deviceScale(ratio), scale) << ratio;
}
