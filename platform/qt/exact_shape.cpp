#include "exact_shape.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace x11 {

namespace {

Display* display() {
    auto* app = qGuiApp;
    auto* x = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->display() : nullptr;
}

Window parentOf(Display* d, Window window, Window& root) {
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count)) return None;
    if (children) XFree(children);
    return parent;
}

// Where the window manager's frame around the strip is; looked up again only when the strip is reparented or
// resized, which keeps the usual scroll step at one round trip.
struct Frame {
    Window window = None;
    Window parent = None;
    int width = 0;
    int height = 0;
    Window frame = None;
    int dx = 0;
    int dy = 0;
};

// The root's child that holds `window`, when it is exactly the window's size: the window manager's frame
// around a frameless window, whose shape the manager keeps as a copy of ours. None when there is none.
Window findFrame(Display* d, Window window, Window parent, Window root, int& dx, int& dy) {
    Window top = parent;
    for (;;) {
        Window up = parentOf(d, top, root);
        if (up == None) return None;
        if (up == root) break;
        top = up;
    }
    XWindowAttributes frame{};
    XWindowAttributes own{};
    if (!XGetWindowAttributes(d, top, &frame) || !XGetWindowAttributes(d, window, &own)) return None;
    if (frame.width != own.width || frame.height != own.height) return None;
    Window child = None;
    if (!XTranslateCoordinates(d, window, top, 0, 0, &dx, &dy, &child)) return None;
    return top;
}

Window frameOf(Display* d, Window window, const QSize& size, int& dx, int& dy) {
    static Frame known;
    Window root = None;
    const Window parent = parentOf(d, window, root);
    if (parent == None || parent == root) return None;
    if (known.window != window || known.parent != parent || known.width != size.width() ||
        known.height != size.height()) {
        known = {window, parent, size.width(), size.height(), None, 0, 0};
        known.frame = findFrame(d, window, parent, root, known.dx, known.dy);
    }
    dx = known.dx;
    dy = known.dy;
    return known.frame;
}

} // namespace

bool setExactShape(QWidget& window, const QRegion& region) {
    Display* d = display();
    if (!d || !window.testAttribute(Qt::WA_WState_Created)) return false;
    const auto id = static_cast<Window>(window.winId());
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()), static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    int dx = 0;
    int dy = 0;
    const Window frame = frameOf(d, id, window.size(), dx, dy);
    XShapeCombineRectangles(d, frame != None ? frame : id, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, YXBanded);
    XShapeCombineRectangles(d, id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet,
                            YXBanded);
    if (frame != None) XShapeCombineShape(d, frame, ShapeBounding, dx, dy, id, ShapeBounding, ShapeSet);
    XFlush(d);
    return true;
}

} // namespace x11
