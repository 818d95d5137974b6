#include "platform/x11/exact_shape.h"

#include "platform/x11/x11_window.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdint>
#include <vector>

namespace x11 {

namespace {

Display* display() {
    auto* app = qGuiApp;
    auto* x = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->display() : nullptr;
}

Window parentOf(Display* dpy, Window window, Window& root) {
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    return parent;
}

// The protocol's ShapeNotify event as it comes off the wire.
struct ShapeNotifyEvent {
    std::uint8_t type;
    std::uint8_t kind;
    std::uint16_t sequence;
    std::uint32_t window;
    std::int16_t x;
    std::int16_t y;
    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t time;
    std::uint8_t shaped;
};

struct ReparentNotifyEvent {
    std::uint8_t type;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
    std::uint32_t parent;
};

struct ConfigureNotifyEvent {
    std::uint8_t type;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

std::vector<XRectangle> rectanglesOf(const QRegion& region) {
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()), static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    return rects;
}

} // namespace

ExactShape::ExactShape(QWidget& window) : window_(window) {
    Display* dpy = display();
    int event = 0;
    int error = 0;
    if (!dpy || !XShapeQueryExtension(dpy, &event, &error)) return;
    shapeEvent_ = event + ShapeNotify;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

ExactShape::~ExactShape() {
    if (shapeEvent_ >= 0 && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The root's child that holds the window, when it is exactly the window's size: the window manager's frame
// around a frameless window. Looked up again when the window is reparented or resized, and once a second
// while no frame fits (a manager may size or replace its frame in ways no event here tells), which keeps the
// usual scroll step at one round trip.
unsigned long ExactShape::frameToShape(unsigned long window, int& dx, int& dy) {
    Display* dpy = display();
    Window root = None;
    const Window parent = parentOf(dpy, window, root);
    if (parent == None || parent == root) {
        parent_ = None;
        frame_ = None;
        unsized_ = None;
        return None;
    }
    if (parent != parent_ || window_.size() != size_ || (frame_ == None && lookedUp_.hasExpired(1000))) {
        lookedUp_.start();
        parent_ = parent;
        size_ = window_.size();
        frame_ = None;
        const Window top = x11::frameOf(window_);
        // A manager may reparent the window into a frame it sizes only a moment later (openbox's is 1x1 at
        // first): the frame is watched, before it is measured so that no resize in between goes unheard, and
        // looked at again when it changes.
        if (top != None && top != unsized_) XSelectInput(dpy, top, StructureNotifyMask);
        unsized_ = top;
        XWindowAttributes frame{};
        XWindowAttributes own{};
        Window child = None;
        if (top != None && XGetWindowAttributes(dpy, top, &frame) && XGetWindowAttributes(dpy, window, &own) &&
            frame.width == own.width && frame.height == own.height &&
            XTranslateCoordinates(dpy, window, top, 0, 0, &dx_, &dy_, &child))
            frame_ = top;
        if (frame_ != None) {
            // It fits: watching its size stops, so dragging the strip sends nothing extra.
            XSelectInput(dpy, frame_, NoEventMask);
            unsized_ = None;
            if (frame_ != watched_ && shapeEvent_ >= 0) {
                XShapeSelectInput(dpy, frame_, ShapeNotifyMask);
                watched_ = frame_;
            }
        }
    }
    dx = dx_;
    dy = dy_;
    return frame_;
}

bool ExactShape::set(const QRegion& region) {
    Display* dpy = display();
    if (!dpy || !window_.testAttribute(Qt::WA_WState_Created)) return false;
    const auto id = static_cast<Window>(window_.winId());
    std::vector<XRectangle> rects = rectanglesOf(region);
    int dx = 0;
    int dy = 0;
    const Window frame = frameToShape(id, dx, dy);
    // No other client sees the window while it is empty, nor clicks it with fake input as test tools do.
    XGrabServer(dpy);
    if (frame == None) {
        XShapeCombineRectangles(dpy, id, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, YXBanded);
        XShapeCombineRectangles(dpy, id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet,
                                YXBanded);
        ownShaped_ = true;
        onFrame_ = false;
    } else {
        if (ownShaped_) XShapeCombineMask(dpy, id, ShapeBounding, 0, 0, None, ShapeSet);
        ownShaped_ = false;
        onFrame_ = true;
        extents_ = region.boundingRect().translated(dx, dy);
        XShapeCombineRectangles(dpy, frame, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, YXBanded);
        XShapeCombineRectangles(dpy, frame, ShapeBounding, dx, dy, rects.data(), static_cast<int>(rects.size()),
                                ShapeSet, YXBanded);
    }
    XUngrabServer(dpy);
    XFlush(dpy);
    return true;
}

void ExactShape::clear() {
    Display* dpy = display();
    if (!dpy || !window_.testAttribute(Qt::WA_WState_Created)) return;
    const auto id = static_cast<Window>(window_.winId());
    int dx = 0;
    int dy = 0;
    const Window frame = frameToShape(id, dx, dy);
    XShapeCombineMask(dpy, id, ShapeBounding, 0, 0, None, ShapeSet);
    if (frame != None) XShapeCombineMask(dpy, frame, ShapeBounding, 0, 0, None, ShapeSet);
    ownShaped_ = false;
    onFrame_ = false;
    XFlush(dpy);
}

bool ExactShape::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !message) return false;
    // A window manager that comes (or restarts) puts the strip into a frame of its own: the shape moves there
    // at once rather than with the next scroll step.
    const auto* reparent = static_cast<const ReparentNotifyEvent*>(message);
    if ((reparent->type & 0x7f) == ReparentNotify && window_.testAttribute(Qt::WA_WState_Created) &&
        reparent->window == static_cast<std::uint32_t>(window_.winId())) {
        if (onLost) onLost();
        return false;
    }
    const auto* configure = static_cast<const ConfigureNotifyEvent*>(message);
    if ((configure->type & 0x7f) == ConfigureNotify && unsized_ != None && configure->window == unsized_) {
        parent_ = None; // looked up again at the next shape
        if (onLost) onLost();
        return false;
    }
    if (watched_ == None) return false;
    const auto* event = static_cast<const ShapeNotifyEvent*>(message);
    if ((event->type & 0x7f) != shapeEvent_ || event->window != watched_ || event->kind != ShapeBounding) return false;
    // Our own requests leave the frame empty or with our extents; anything else is the window manager's.
    const QRect extents(event->x, event->y, event->width, event->height);
    const bool ours = event->shaped && (extents.isEmpty() || extents == extents_);
    if (!ours && onFrame_ && onLost) onLost();
    return false;
}

} // namespace x11
