#pragma once

#include "platform/x11/exact_shape.h"
#include "platform/qt/keying_policy.h"

#include <QRegion>
#include <QWidget>

#include <functional>

// The shape the strip last gave the X server, and the sending of a new one: only when it differs from the one the
// window has, as an input shape or as the exact bounding shape the way of keying asks for. Regions are in device
// pixels.
class StripShape {
public:
    explicit StripShape(QWidget& window);

    // Something that shows in the shape changed: the next send composes it again.
    void invalidate() { dirty_ = true; }
    bool dirty() const { return dirty_; }

    // Sends `shape` unless it is the one the window has already. Clears the change.
    void send(QRegion shape, ShapeSent kind);
    // The window and its frame get back their plain rectangles; the next send sets the shape whatever it is.
    void reset();
    // After an exact shape went out, puts the window's buffer back on the screen.
    void refill();

    const QRegion& applied() const { return applied_; }
    int updates() const { return updates_; }

    // The window manager put a shape of its own on the frame: the owner sends its shape again and refills.
    std::function<void()> onLost;

private:
    QWidget& window_;
    bool dirty_ = true;
    bool set_ = false;
    QRegion applied_;
    int updates_ = 0;
    bool refill_ = false;
    x11::ExactShape exact_;
};
