#pragma once

#include "app/model/main_window.h"
#include "platform/qt/backdrop_watch.h"
#include "platform/qt/compositor_watch.h"
#include "platform/qt/frame_clock.h"
#include "platform/qt/keying_policy.h"
#include "platform/qt/sprite_cache.h"
#include "platform/qt/strip_shape.h"

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// The strip on screen: one frameless, always-on-top tool window that paints the model's labels itself and is
// dragged by them.
//
// Colour key: pixels of the key colour are not seen and let clicks through. Which of the ways of keying is in
// use (keying_policy.h) follows from what CompositorWatch and BackdropWatch report; the labels' text comes from
// the SpriteCache. Every shape is built from pieces each label computes when its text changes, moved with the
// label, and sent at most once per event-loop pass; the exact one at most once per frame, with the labels'
// repaints.
class StripWidget : public QWidget, private LabelObserver, private WindowObserver {
public:
    explicit StripWidget(MainWindow& model);
    ~StripWidget() override;

    // Start-up's step: from now on pixels of `key` are transparent. Before it the strip is opaque.
    void makeColorKeyed(std::int32_t key);

    // The way of keying in use now.
    Keying keying() const;
    // Whether a compositor runs; by default the screen is asked now and every few seconds.
    void setCompositorProbe(std::function<bool()> probe);

    // What lies beneath the window: the desktop's pixels under a rectangle of the screen, or a null image
    // when something else is there too. By default the X server is asked whenever windows or the
    // wallpaper change.
    void setBackdropProbe(std::function<QImage(const QRect&)> probe);
    // Whether the strip paints the wallpaper into its key-coloured pixels (no compositor, only the desktop
    // beneath).
    bool paintsBackdrop() const { return keying() == Keying::WallpaperPaintedIn; }

    // The region last given to the window, in device pixels: its exact bounding shape without a compositor,
    // else its input shape.
    const QRegion& appliedShape() const { return shape_.applied(); }
    int shapeUpdates() const { return shape_.updates(); }

    // Runs when the window is closed from the keyboard or by the window manager.
    std::function<void()> onClosed;
    // Runs when the right button is released on a visible pixel of the strip.
    std::function<void()> onRightClick;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void labelChanged(const Label& label) override;
    void windowGeometryChanged() override;

    int indexOf(const Label& label) const;
    QRect visibleRect(const Label& label) const;
    const LabelSprite& spriteFor(std::size_t index);
    bool isKey(std::int32_t color) const;
    // Device pixels per design pixel on the strip's screen: the model is in design pixels, the X server's
    // shapes and the wallpaper are in device pixels.
    int scale() const;
    QRect toDevice(const QRect& r) const;
    QRegion composeShape();
    void applyShape();
    void compositorChecked();
    void takePlaceFromServer();
    void checkBackdrop();
    void paintKey(QPainter& p, const QRect& r);
    void syncGeometry();

    MainWindow& model_;
    std::array<Label*, MainWindow::labelCount> labels_;
    SpriteCache sprites_;
    std::array<QRect, MainWindow::labelCount> shownRects_;

    bool keyed_ = false;
    std::int32_t key_ = 0;
    CompositorWatch compositor_{*this};
    BackdropWatch beneath_{*this};
    // The wallpaper under the window, in device pixels, while it is painted in; null otherwise.
    QImage backdrop_;

    StripShape shape_{*this};
    FrameClock frame_{*this};

    bool statesSet_ = false;
    QTimer placeCheck_;
    bool dragging_ = false;
    QPoint dragOffset_;
};
