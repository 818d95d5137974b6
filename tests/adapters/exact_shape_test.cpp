#include "platform/x11/exact_shape.h"
#include "platform/x11/x11_window.h"
#include "tests/adapters/qt_test_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

Display* display() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

bool boundingShaped(Window window) {
    int shaped = 0;
    int clipShaped = 0;
    int x = 0;
    int y = 0;
    int xc = 0;
    int yc = 0;
    unsigned w = 0;
    unsigned h = 0;
    unsigned wc = 0;
    unsigned hc = 0;
    XShapeQueryExtents(display(), window, &shaped, &x, &y, &w, &h, &clipShaped, &xc, &yc, &wc, &hc);
    return shaped != 0;
}

} // namespace

// A window manager that reparents the strip into a frame and sizes the frame only afterwards (openbox's new
// frame is 1x1 for a moment): the shape sent meanwhile sits on the strip itself, and moves onto the frame
// once the frame fits, so the manager is not left copying every scroll step's shape onto it.
TEST(ExactShape, MovesOntoAFrameThatComesToFitTheWindowOnlyAfterTheShapeWasSent) {
    QWidget strip;
    // Out of the test desktop's window manager's hands: the test plays the manager.
    strip.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    strip.setGeometry(40, 40, 200, 40);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    const auto window = static_cast<Window>(strip.winId());

    Display* dpy = display();
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    const Window frame = XCreateWindow(dpy, DefaultRootWindow(dpy), 40, 40, 1, 1, 0, CopyFromParent, InputOutput,
                                       nullptr, CWOverrideRedirect, &unmanaged);
    XMapWindow(dpy, frame);
    XReparentWindow(dpy, window, frame, 0, 0);
    XSync(dpy, False);
    ASSERT_TRUE(waitFor([&] { return x11::frameOf(strip) == frame; }));

    const QRegion text(QRect(10, 10, 50, 20));
    x11::ExactShape shape(strip);
    shape.onLost = [&] { shape.set(text); };
    ASSERT_TRUE(shape.set(text));
    XSync(dpy, False);
    EXPECT_TRUE(boundingShaped(window)) << "a frame that does not fit the window carries no shape";
    EXPECT_FALSE(boundingShaped(frame));

    XResizeWindow(dpy, frame, 200, 40);
    XSync(dpy, False);
    EXPECT_TRUE(waitFor([&] { return boundingShaped(frame) && !boundingShaped(window); }));

    XReparentWindow(dpy, window, DefaultRootWindow(dpy), 40, 40);
    XDestroyWindow(dpy, frame);
    XSync(dpy, False);
}
