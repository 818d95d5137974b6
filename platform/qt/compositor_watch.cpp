/*
 * Tracks whether a compositor runs through a replaceable probe, and keeps the compositor hints on
 * the window and on its window-manager frame. refresh compares the probe's answer with the cached
 * one. The repeating timer, armed by start, calls check, which hints the frame again when it
 * changed and then runs onCheck.
 */
#include "platform/qt/compositor_watch.h"

#include "platform/x11/x11_window.h"

namespace {

constexpr int checkMs = 3000;
constexpr int frameHintDelayMs = 200;

} // namespace

CompositorWatch::CompositorWatch(QWidget& window) : window_(window), probe_([] { return x11::compositorRunning(); }) {
    timer_.setInterval(checkMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { check(); });
}

void CompositorWatch::setProbe(std::function<bool()> probe) {
    probe_ = std::move(probe);
    check();
}

bool CompositorWatch::refresh() {
    // A missing probe counts as no compositor.
    const bool now = probe_ && probe_();
    if (now == present_) return false;
    present_ = now;
    return true;
}

void CompositorWatch::start() {
    if (!timer_.isActive()) timer_.start();
}

void CompositorWatch::check() {
    // A window manager started or restarted later frames the window anew.
    hintFrame();
    if (onCheck) onCheck();
}

void CompositorWatch::hintWindow() {
    if (hinted_) return;
    x11::setCompositorHints(window_);
    hinted_ = true;
    QTimer::singleShot(frameHintDelayMs, &timer_, [this] { hintFrame(); });
}

void CompositorWatch::hintFrame() {
    if (!hinted_) return;
    const unsigned frame = x11::frameOf(window_);
    // A frame differing from the last one hinted, such as one from a restarted window manager,
    // gets the hints again.
    if (frame != hintedFrame_) hintedFrame_ = x11::setCompositorHints(window_);
}
