#include "platform/qt/strip_shape.h"

#include "platform/x11/x11_window.h"

#include <QBackingStore>
#include <QWindow>

StripShape::StripShape(QWidget& window) : window_(window), exact_(window) {
    exact_.onLost = [this] {
        set_ = false;
        dirty_ = true;
        if (onLost) onLost();
    };
}

void StripShape::send(QRegion shape, ShapeSent kind) {
    dirty_ = false;
    if (kind == ShapeSent::None || (set_ && shape == applied_)) return;
    applied_ = std::move(shape);
    set_ = true;
    ++updates_;
    if (kind == ShapeSent::Bounding)
        refill_ = exact_.set(applied_);
    else
        x11::setShape(window_, x11::ShapeKind::Input, &applied_);
}

void StripShape::reset() {
    dirty_ = true;
    set_ = false;
    if (window_.testAttribute(Qt::WA_WState_Created)) {
        exact_.clear();
        x11::setShape(window_, x11::ShapeKind::Input, nullptr);
    }
}

void StripShape::refill() {
    // The exact shape was set by way of an empty one, which took every pixel off the screen: the whole
    // buffer goes back at once rather than after the X server's expose. A window not exposed yet is painted
    // whole when it is.
    QBackingStore* store = window_.backingStore();
    QWindow* handle = window_.windowHandle();
    if (refill_ && store && handle && handle->isExposed()) {
        // The shape is in device pixels, the backing store takes the widget's own.
        const QRect device = applied_.boundingRect();
        const int s = deviceScale(window_.devicePixelRatioF());
        store->flush(QRegion(device.left() / s, device.top() / s, device.width() / s + 2, device.height() / s + 2),
                     handle);
    }
    refill_ = false;
}
