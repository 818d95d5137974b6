#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace x11 {

// A top-level window's bounding shape as the exact set of its drawn pixels, changed at every scroll step in a way
// the X server can afford.
//
// The server repaints the pixels a shape change uncovers with the clip of the window beneath, and its fill walks
// every rectangle of that clip for every rectangle it fills; with thousands of holes cut by the text, one step
// cost it tens of milliseconds. So the shape is first made empty, which uncovers everything at the price of a
// plain clip, and then set, which only covers. The window's pixels are gone from the screen in between: the
// caller puts its buffer back straight after.
//
// Under a reparenting window manager the shape goes on the manager's frame (when the frame is exactly the
// window's size, as it is for a frameless window) and the window itself stays a plain rectangle: the manager
// would otherwise copy every new shape onto the frame, and the server would clip the window against the frame's
// thousands of rectangles twice more per step. Should the manager put a shape of its own on the frame, or size
// a new frame to fit only after the shape went out, onLost runs and the caller sets the shape again.
class ExactShape : private QAbstractNativeEventFilter {
public:
    explicit ExactShape(QWidget& window);
    ~ExactShape() override;
    ExactShape(const ExactShape&) = delete;
    ExactShape& operator=(const ExactShape&) = delete;

    // False when the window cannot be shaped (not on X11, or not created yet).
    bool set(const QRegion& region);
    // The window and its frame get back their plain rectangle.
    void clear();

    std::function<void()> onLost;

private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    unsigned long frameToShape(unsigned long window, int& dx, int& dy);

    QWidget& window_;
    int shapeEvent_ = -1;
    unsigned long parent_ = 0;
    QSize size_;
    QElapsedTimer lookedUp_;
    unsigned long frame_ = 0;
    unsigned long watched_ = 0;
    unsigned long unsized_ = 0; // a frame not yet the window's size, watched until it is
    int dx_ = 0;
    int dy_ = 0;
    bool ownShaped_ = false;
    bool onFrame_ = false;
    QRect extents_;
};

} // namespace x11
