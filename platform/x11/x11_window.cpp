#include "platform/x11/x11_window.h"

#include "platform/x11/atoms.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11 {

namespace {

QNativeInterface::QX11Application* native() {
    auto* app = qGuiApp;
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

int screenNumber() {
    auto* x = native();
    if (!x || !x->display()) return 0;
    return static_cast<int>(DefaultScreen(x->display()));
}

} // namespace

bool available() {
    auto* x = native();
    return x && x->connection() && x->display();
}

void setSkipTaskbarAndPager(QWidget& window) {
    auto* x = native();
    if (!x || !x->connection()) return;
    xcb_connection_t* c = x->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};

    // Keep whatever states are already set (Qt adds "above" for a window that stays on top).
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(xcb_get_property_reply(c, cookie, nullptr),
                                                                          &std::free);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (xcb_atom_t a : wanted)
        if (a != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

void setNoBackground(QWidget& window) {
    auto* x = native();
    if (!x || !x->connection()) return;
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(x->connection(), static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(x->connection());
}

unsigned frameOf(QWidget& window) {
    auto* x = native();
    if (!x || !x->connection() || !window.testAttribute(Qt::WA_WState_Created)) return 0;
    xcb_connection_t* c = x->connection();
    xcb_window_t current = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t own = current;
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> reply(
            xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr), &std::free);
        if (!reply || reply->parent == XCB_NONE) return 0;
        if (reply->parent == reply->root) return current == own ? 0 : current;
        current = reply->parent;
    }
}

unsigned setCompositorHints(QWidget& window) {
    auto* x = native();
    if (!x || !x->connection()) return 0;
    xcb_connection_t* c = x->connection();
    const std::uint32_t opaque = 0xFFFFFFFF;
    const std::uint32_t noShadow = 0;
    const xcb_atom_t opacity = atom(c, "_NET_WM_WINDOW_OPACITY");
    const xcb_atom_t shadow = atom(c, "_COMPTON_SHADOW");
    const unsigned frame = frameOf(window);
    for (const xcb_window_t id : {static_cast<xcb_window_t>(window.winId()), static_cast<xcb_window_t>(frame)}) {
        if (id == XCB_NONE) continue;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, opacity, XCB_ATOM_CARDINAL, 32, 1, &opaque);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, shadow, XCB_ATOM_CARDINAL, 32, 1, &noShadow);
    }
    xcb_flush(c);
    return frame;
}

bool compositorRunning() {
    auto* x = native();
    if (!x || !x->connection()) return false;
    xcb_connection_t* c = x->connection();
    // Asked every few seconds: the atom is looked up once.
    static const xcb_atom_t selection = [c] {
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber());
        return atom(c, name.constData());
    }();
    if (selection == XCB_ATOM_NONE) return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
    return reply && reply->owner != XCB_NONE;
}

std::optional<QPoint> rootPosition(QWidget& window) {
    auto* x = native();
    if (!x || !x->connection() || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    xcb_connection_t* c = x->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr), &std::free);
    if (!reply) return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

void setShape(QWidget& window, ShapeKind kind, const QRegion* region) {
    auto* x = native();
    if (!x || !x->display()) return;
    Display* d = x->display();
    const auto id = static_cast<Window>(window.winId());
    const int shapeKind = kind == ShapeKind::Bounding ? ShapeBounding : ShapeInput;
    if (!region) {
        XShapeCombineMask(d, id, shapeKind, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(static_cast<std::size_t>(region->rectCount()));
        for (const QRect& r : *region)
            rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                             static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
        XShapeCombineRectangles(d, id, shapeKind, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet,
                                YXBanded);
    }
    XFlush(d);
}

} // namespace x11
