#pragma once

#include <QRegion>
#include <QWidget>

#include <optional>

// What the strip needs from X11 beyond what Qt offers. Every call does nothing off X11.
namespace x11 {

bool available();

// Keeps the window out of the taskbar and the pager. Qt's tool window type alone does not: panels still
// list it. Must be called before the window is first shown; the window manager reads the state at map.
void setSkipTaskbarAndPager(QWidget& window);

// The X server paints nothing into the window's newly exposed parts: the strip paints them itself
// straight after, and a background fill of every piece a shape change uncovers costs the server dearly.
void setNoBackground(QWidget& window);

// Asks compositing managers to draw the window as it is: fully opaque where it paints, even while it is
// not the active window (_NET_WM_WINDOW_OPACITY, which picom's inactive dimming yields to), and without a
// shadow (_COMPTON_SHADOW), which would outline the whole invisible rectangle. picom reads the shadow hint
// on the top-level window, which under a reparenting window manager is the manager's frame: it is set
// there too. Returns that frame (0 while there is none), so the caller can set the hints again when the
// window has been given another.
unsigned setCompositorHints(QWidget& window);
// The window manager's frame around the window: its ancestor just below the root; 0 while it has none.
unsigned frameOf(QWidget& window);

// Whether a compositing manager owns the screen's _NET_WM_CM_Sn selection.
bool compositorRunning();

// Where the X server has the window's top-left corner, in root (device) pixels; nullopt off X11.
std::optional<QPoint> rootPosition(QWidget& window);

enum class ShapeKind { Bounding, Input };

// Sets a window's shape to `region` (the region's rectangles are banded as the X server wants them, so
// it need not sort them), or back to the plain rectangle when `region` is null.
void setShape(QWidget& window, ShapeKind kind, const QRegion* region);

} // namespace x11
