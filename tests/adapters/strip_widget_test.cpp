/*
 * Checks StripWidget, the window that paints a MainWindow model's labels as a strip on the
 * desktop. The widget paints the labels, makes the key colour transparent and sends the window an
 * X shape. The fixture sets up the model, then injects probes for the compositor and for what lies
 * beneath, so the results do not depend on the desktop running the tests. Tests read the painted
 * image through grab(), the applied shape and its update count, or a screen grab over a magenta
 * window placed beneath. LabelSprite, which renders one label's text and its ink region, is tested
 * on its own at the end.
 */
#include "app/model/main_window.h"
#include "platform/qt/strip_widget.h"
#include "tests/adapters/qt_test_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <map>

namespace {

constexpr int separatorColor = colorValue(255, 255, 102);
constexpr int timeBarColor = colorValue(255, 102, 0);
constexpr int barColor = colorValue(0, 153, 102);

// Turns a packed model colour into the opaque QRgb that grabbed pixels are compared against.
QRgb rgbOf(int packed) {
    const Color c = Color::fromPacked(packed);
    return qRgb(c.red, c.green, c.blue);
}

// The strip as start-up leaves it on a first start, with texts on some bars.
struct StripFixture : ::testing::Test {
    StripFixture() {
        model.setHeight(135);
        model.move(100, 300);
        // Colours and texts are set before the widget exists, so its first paint already shows
        // them.
        model.标签_时间条.setTextColor(timeBarColor);
        model.标签_分隔线.setBackColor(separatorColor);
        model.bar(1).标签_事件条.setTextColor(barColor);
        copyBarTextColor(model);
        model.标签_时间条.setText("12:34:56");
        model.bar(1).标签_事件条.setText("今天开会");
        strip = std::make_unique<StripWidget>(model);
        // The probe reads the member each time it is called; a test changes the member and then
        // installs the probe again so the widget checks it anew.
        strip->setCompositorProbe([this] { return compositor; });
        // Whatever the desktop running the tests has, the strip sees only `wallpaper` beneath it.
        strip->setBackdropProbe(
            [this](const QRect& area) { return wallpaper.isNull() ? QImage() : wallpaper.copy(area); });
        // Packed colour 0 becomes the key: text or background in exactly that colour is not shown.
        // A colour one step away, such as (1, 0, 0), still shows.
        strip->makeColorKeyed(0);
    }

    // Opaque pixels of the label's row, counted by colour.
    std::map<QRgb, int> colorsIn(const QImage& image, const Label& label) {
        std::map<QRgb, int> counts;
        // Rows are clamped to the image, so a label lying partly outside it is counted only where
        // it is painted.
        for (int y = std::max(0, label.top()); y < label.top() + label.height() && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Transparent pixels and black ones are skipped. OR-ing in full alpha counts one
                // colour once whatever its alpha, so 0x80009966 counts as 0xFF009966.
                if (qAlpha(p) != 0 && (p & 0xFFFFFF) != 0) ++counts[p | 0xFF000000];
            }
        return counts;
    }

    // Converted to ARGB32 so that pixel() carries the alpha that tells painted from transparent.
    QImage grab() { return strip->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

    // A plain magenta window beneath the strip stands for whatever lies under it on a desktop.
    static bool showBeneath(QWidget& beneath) {
        beneath.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        beneath.setAttribute(Qt::WA_ShowWithoutActivating);
        beneath.setStyleSheet(QStringLiteral("background: #ff00ff"));
        // The strip is at 100,300 and 600 wide by 135 high, so this window reaches 20 pixels past
        // it to the left and top, and 40 and 45 pixels past it to the right and bottom.
        beneath.setGeometry(80, 280, 660, 200);
        beneath.show();
        return QTest::qWaitForWindowExposed(&beneath);
    }

    // Waits until no shape has gone out for a while: the window manager may put a shape of its own on its
    // frame once after mapping, and the strip answers with its own again.
    void settle() {
        int seen = strip->shapeUpdates();
        // The loop ends after six quiet checks in a row, 600 ms with no new shape, or after 60
        // checks, about six seconds, whichever comes first.
        for (int quiet = 0, i = 0; quiet < 6 && i < 60; ++i) {
            QTest::qWait(100);
            quiet = seen == strip->shapeUpdates() ? quiet + 1 : 0;
            seen = strip->shapeUpdates();
        }
    }

    // False means no compositor, which puts the strip in ExactShape keying. A null wallpaper makes
    // the backdrop probe return a null image, which means nothing is painted in.
    bool compositor = false;
    QImage wallpaper;
    MainWindow model;
    // Declared after model, so the widget is destroyed before the model it shows.
    std::unique_ptr<StripWidget> strip;
};

} // namespace

TEST_F(StripFixture, PaintsTextInItsColourAndTheSeparatorAsATwoPixelLine) {
    const QImage image = grab();
    ASSERT_EQ(image.size(), QSize(600, 135));

    const auto bar = colorsIn(image, model.bar(1).标签_事件条);
    // A single colour shows there is no antialiasing, which would add blended edge pixels.
    ASSERT_EQ(bar.size(), 1u) << "without a compositor text is drawn in its one colour, no smoothing";
    EXPECT_EQ(bar.begin()->first, rgbOf(barColor));
    EXPECT_GT(bar.begin()->second, 40);
    EXPECT_EQ(colorsIn(image, model.标签_时间条).begin()->first, rgbOf(timeBarColor));

    for (int x = 0; x < 600; ++x) {
        // The separator fills rows 19 and 20 across all 600 columns, and rows 18 and 21 stay
        // transparent.
        ASSERT_EQ(image.pixel(x, 19) | 0xFF000000, rgbOf(separatorColor)) << x;
        ASSERT_EQ(image.pixel(x, 20) | 0xFF000000, rgbOf(separatorColor)) << x;
    }
    EXPECT_EQ(qAlpha(image.pixel(5, 18)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 21)), 0);
    EXPECT_TRUE(colorsIn(image, model.bar(2).标签_事件条).empty()) << "an empty black bar shows nothing";
}

TEST_F(StripFixture, OnlyTheKeyColourIsTransparent) {
    model.bar(2).标签_事件条.setText("可见");
    model.bar(2).标签_事件条.setTextColor(colorValue(1, 0, 0));
    model.bar(3).标签_事件条.setText("不见");
    model.bar(3).标签_事件条.setTextColor(0);
    model.bar(4).标签_事件条.setBackColor(colorValue(0, 0, 1));
    const QImage image = grab();
    EXPECT_EQ(colorsIn(image, model.bar(2).标签_事件条).begin()->first, qRgb(1, 0, 0));
    EXPECT_TRUE(colorsIn(image, model.bar(3).标签_事件条).empty());
    const auto background = colorsIn(image, model.bar(4).标签_事件条);
    ASSERT_EQ(background.size(), 1u);
    // Background colour (0, 0, 1) is not the key, so all 600 × 19 = 11400 pixels of bar 4's row
    // show.
    EXPECT_EQ(background.begin()->second, 600 * 19);
}

TEST_F(StripFixture, ShapeHoldsExactlyTheDrawnPixels) {
    strip->show();
    // The shape is applied only after the window is shown and mapped, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return !strip->appliedShape().isEmpty(); }));
    EXPECT_EQ(strip->keying(), Keying::ExactShape);
    const QImage image = grab();
    const QRegion& shape = strip->appliedShape();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool drawn = qAlpha(image.pixel(x, y)) != 0;
            // The check is made pixel by pixel both ways: every drawn pixel is inside the shape
            // and every transparent one is outside it.
            ASSERT_EQ(shape.contains(QPoint(x, y)), drawn) << x << "," << y;
        }
}

TEST_F(StripFixture, ShapeFollowsAMovedLabelAndLabelsMovedTogetherMakeOneUpdate) {
    strip->show();
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > 0; }));
    // Settling first keeps any shape the window manager provokes after mapping out of the count
    // below.
    settle();
    // Rows 21 to 39 are bar 1's row.
    const QRegion before = strip->appliedShape() & QRect(0, 21, 600, 19);
    const int updates = strip->shapeUpdates();
    for (EventBar& bar : model.bars()) {
        bar.标签_事件条.setText("滚动");
        bar.标签_事件条.setLeft(200);
    }
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > updates; }));
    QTest::qWait(50);
    // The 50 ms wait would catch a second update; changing all bars in a row must give exactly
    // one.
    EXPECT_EQ(strip->shapeUpdates(), updates + 1);

    const int updatesMoved = strip->shapeUpdates();
    model.bar(1).标签_事件条.setLeft(190);
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > updatesMoved; }));
    const QRegion bar1 = strip->appliedShape() & QRect(0, 21, 600, 19);
    model.bar(1).标签_事件条.setLeft(180);
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > updatesMoved + 1; }));
    // Moving the label 10 pixels left moves the same shape 10 pixels left.
    EXPECT_EQ(strip->appliedShape() & QRect(0, 21, 600, 19), bar1.translated(-10, 0));
    EXPECT_NE(before, bar1);
}

TEST_F(StripFixture, WithACompositorTheInputShapeIsAFewRectanglesCoveringTheText) {
    compositor = true;
    strip->setCompositorProbe([this] { return compositor; });
    EXPECT_EQ(strip->keying(), Keying::Composited);
    strip->show();
    ASSERT_TRUE(waitFor([&] { return !strip->appliedShape().isEmpty(); }));
    const QRegion& shape = strip->appliedShape();
    // With a compositor the shape only routes input, so a few rectangles around the text are
    // enough.
    EXPECT_LE(shape.rectCount(), 6);
    const QImage image = grab();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                ASSERT_TRUE(shape.contains(QPoint(x, y))) << x << "," << y;
            }
    EXPECT_FALSE(shape.contains(QPoint(300, 60))) << "empty bars let clicks through";
}

TEST_F(StripFixture, TheDesktopShowsThroughWhereTheStripIsBlack) {
    QWidget beneath;
    ASSERT_TRUE(showBeneath(beneath));
    strip->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    strip->raise();

    QScreen* screen = QGuiApplication::primaryScreen();
    QImage shot;
    const bool shown = waitFor([&] {
        // The grab covers the strip's place on the screen. Compositing is asynchronous, so the
        // test waits until both the separator and the magenta in an empty bar are visible.
        shot = screen->grabWindow(0, 100, 300, 600, 135).toImage().convertToFormat(QImage::Format_RGB32);
        return shot.pixel(5, 19) == rgbOf(separatorColor) && shot.pixel(300, 60) == qRgb(255, 0, 255);
    });
    ASSERT_TRUE(shown) << "separator and the window beneath are seen";
    int text = 0;
    for (int y = 21; y < 40; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb p = shot.pixel(x, y);
            // In bar 1's row any black pixel would be the key colour showing instead of the
            // desktop.
            ASSERT_TRUE(p == qRgb(255, 0, 255) || p == rgbOf(barColor)) << "no black at " << x << "," << y;
            text += p == rgbOf(barColor);
        }
    EXPECT_GT(text, 40);
}

TEST_F(StripFixture, ALabelMovedTwiceWithinAFrameIsShownAtItsLastPlaceWithItsShape) {
    QWidget beneath;
    ASSERT_TRUE(showBeneath(beneath));
    // The label starts at 210, so the move to 200 below is a change after the window has settled.
    model.bar(1).标签_事件条.setLeft(210);
    strip->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    strip->raise();
    settle();

    // After a quiet while a tick goes out at once.
    const int quiet = strip->shapeUpdates();
    model.bar(1).标签_事件条.setLeft(200);
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > quiet; }));
    const QRect row(0, model.bar(1).标签_事件条.top(), 600, model.bar(1).标签_事件条.height());
    const QRegion at200 = strip->appliedShape() & row;
    ASSERT_FALSE(at200.isEmpty());

    // A tick right after a frame waits for the next one; a second tick joins it.
    const int updates = strip->shapeUpdates();
    model.bar(1).标签_事件条.setLeft(190);
    // After 20 ms no update has gone out, because the first move is held for the next frame.
    QTest::qWait(20);
    EXPECT_EQ(strip->shapeUpdates(), updates) << "the first move waited for the frame";
    model.bar(1).标签_事件条.setLeft(180);
    ASSERT_TRUE(waitFor([&] { return strip->shapeUpdates() > updates; }));
    QTest::qWait(150);
    EXPECT_EQ(strip->shapeUpdates(), updates + 1) << "both moves went out in one frame";
    // Both moves, from 200 to 190 and then to 180, add up to a shift of 20 pixels left.
    EXPECT_EQ(strip->appliedShape() & row, at200.translated(-20, 0));

    // On the screen: the text exactly where the shape is, the window beneath everywhere else in the row.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRegion shape = strip->appliedShape();
    QString mismatch;
    const bool shown = waitFor([&] {
        const QImage shot = screen->grabWindow(0, 100, 300, 600, 135).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = 0; x < 600; ++x) {
                // Text colour inside the shape and magenta outside it; any other colour at any
                // point keeps the wait going.
                const QRgb expected = shape.contains(QPoint(x, y)) ? rgbOf(barColor) : qRgb(255, 0, 255);
                if (shot.pixel(x, y) != expected) {
                    mismatch = QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(shot.pixel(x, y), 0, 16);
                    return false;
                }
            }
        return true;
    });
    EXPECT_TRUE(shown) << mismatch.toStdString();
}

// Vertical stripes of three colours, seven pixels wide: a picture in which any shift shows.
QImage stripedWallpaper() {
    // The stripe index is (x / 7) % 3, so x = 20 gives index 2, blue. The pattern repeats every 21
    // pixels, so any shift that is not a multiple of 21 changes some pixels.
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 7) % 3]);
    return image;
}

TEST_F(StripFixture, OverTheBareDesktopTheWallpaperIsPaintedInAndOnlyTheInputShapeFollowsTheText) {
    strip->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    // More than 20 rectangles marks the exact shape, taken before any wallpaper is provided.
    ASSERT_TRUE(waitFor([&] { return strip->appliedShape().rectCount() > 20; })) << "the exact shape first";
    wallpaper = stripedWallpaper();
    strip->setBackdropProbe([this](const QRect& area) { return wallpaper.copy(area); });
    ASSERT_TRUE(strip->paintsBackdrop());
    EXPECT_EQ(strip->keying(), Keying::WallpaperPaintedIn);

    // Two places, so the painted wallpaper has to follow the window; 333,41 plus 600 × 135 stays
    // inside the 1920 × 1080 picture.
    for (const QPoint place : {QPoint(100, 300), QPoint(333, 41)}) {
        model.move(place.x(), place.y());
        ASSERT_TRUE(waitFor([&] { return strip->pos() == place; }));
        QApplication::processEvents();
        const QImage shot = grab();
        // Bar 6 is empty: the wallpaper exactly as it is under the strip's place on the screen.
        for (int y = 116; y < 135; ++y)
            for (int x = 0; x < 600; ++x)
                ASSERT_EQ(shot.pixel(x, y) | 0xFF000000, wallpaper.pixel(place.x() + x, place.y() + y))
                    << x << "," << y << " at " << place.x() << "," << place.y();
        // Bar 1 shows its text over the wallpaper, and nothing else.
        const Label& bar = model.bar(1).标签_事件条;
        int text = 0;
        for (int y = bar.top(); y < bar.top() + bar.height(); ++y)
            for (int x = 0; x < 600; ++x) {
                const QRgb p = shot.pixel(x, y) | 0xFF000000;
                // Each pixel is either the text colour or the wallpaper pixel at the strip's
                // screen position plus x and y.
                ASSERT_TRUE(p == rgbOf(barColor) || p == wallpaper.pixel(place.x() + x, place.y() + y))
                    << x << "," << y;
                text += p == rgbOf(barColor);
            }
        EXPECT_GT(text, 40);
    }
    // Clicks still reach the desktop away from the text.
    EXPECT_LT(strip->appliedShape().rectCount(), 20);
    // 300,125 lies in empty bar 6.
    EXPECT_FALSE(strip->appliedShape().contains(QPoint(300, 125)));

    // Something else comes beneath: the exact shape is back and nothing is painted in.
    strip->setBackdropProbe([](const QRect&) { return QImage(); });
    EXPECT_FALSE(strip->paintsBackdrop());
    EXPECT_EQ(strip->keying(), Keying::ExactShape);
    ASSERT_TRUE(waitFor([&] { return strip->appliedShape().rectCount() > 20; }));
    const QImage shot = grab();
    EXPECT_EQ(qAlpha(shot.pixel(300, 125)), 0);
}

TEST_F(StripFixture, DraggingMovesTheStripAndTheModel) {
    strip->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
    ASSERT_TRUE(waitFor([&] { return strip->pos() == QPoint(100, 300); }));
    const QPointF local(5, 20);
    const QPointF start = QPointF(strip->mapToGlobal(local.toPoint()));
    // The events are sent straight to the widget: a press at local 5,20, then a move and a release
    // 40 right and 25 down. The model goes from 100,300 to 140,325.
    QMouseEvent press(QEvent::MouseButtonPress, local, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip.get(), &press);
    QMouseEvent move(QEvent::MouseMove, local, start + QPointF(40, 25), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip.get(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, start + QPointF(40, 25), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(strip.get(), &release);
    ASSERT_TRUE(waitFor([&] { return model.left() == 140 && model.top() == 325; }))
        << model.left() << "," << model.top();
    EXPECT_EQ(strip->pos(), QPoint(140, 325));
}

TEST_F(StripFixture, ModelGeometryReachesTheWindow) {
    model.setWidth(400);
    model.setHeight(78);
    model.move(50, 60);
    // Checked with no wait, so the geometry reaches the window as soon as the model changes.
    EXPECT_EQ(strip->geometry(), QRect(50, 60, 400, 78));
    model.setWidth(0);
    // A width of 0 is raised to 1.
    EXPECT_EQ(strip->width(), 1) << "an X window is at least one pixel wide";
}

TEST(LabelSprite, AVeryLongTextIsCutAtTheSpritesWidth) {
    const QString text = QString(500000, QChar(u'事'));
    // 500000 characters are cut at maxWidth. An empty text gives a null image.
    const LabelSprite sprite = LabelSprite::render(text, stripFont(false, false), qRgb(0, 255, 0), 19);
    EXPECT_EQ(sprite.image.width(), LabelSprite::maxWidth);
    EXPECT_FALSE(sprite.ink.isEmpty());
    EXPECT_TRUE(LabelSprite::render(QString(), stripFont(false, false), qRgb(0, 255, 0), 19).image.isNull());
}

// On a screen scaled by 2 the text is drawn at twice the resolution, not stretched: the glyphs span about
// twice as many device pixels, and the shape pieces are in device pixels.
TEST(LabelSprite, AScaledSpriteIsDrawnAtTheScreensResolution) {
    const QString text = QStringLiteral("事件 12:34");
    const LabelSprite one = LabelSprite::render(text, stripFont(false, false), qRgb(0, 255, 0), 19, 1);
    const LabelSprite two = LabelSprite::render(text, stripFont(false, false), qRgb(0, 255, 0), 19, 2);
    // At scale 2 the image has twice the pixels in each direction, and the row height of 19
    // becomes 38 device rows.
    EXPECT_EQ(two.image.size(), one.image.size() * 2);
    EXPECT_EQ(two.image.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.runs.boundingRect().height(), 38);
    const QRect inkOne = one.ink.boundingRect();
    const QRect inkTwo = two.ink.boundingRect();
    // The ink may differ by a pixel or two from an exact doubling, because glyphs are drawn again
    // at the new size.
    EXPECT_NEAR(inkTwo.height(), 2 * inkOne.height(), 2);
    EXPECT_NEAR(inkTwo.width(), 2 * inkOne.width(), 3);
    // A stretched copy would have exactly as many rectangles, each doubled; drawn text has finer steps.
    EXPECT_GT(two.ink.rectCount(), one.ink.rectCount());
}
