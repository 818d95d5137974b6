#pragma once

#include <QRegion>
#include <QWidget>

namespace x11 {

// Sets a top-level window's bounding shape to `region`, the exact set of its drawn pixels, so that the X server
// repaints what the change uncovers cheaply.
//
// The server repaints the uncovered pixels of the windows beneath with their clip, and its fill walks every
// rectangle of that clip for every rectangle it fills: with thousands of holes cut by the strip's text, one
// scroll step cost it tens of milliseconds. So the window (and the window manager's frame around it, whose
// shape the manager copies from ours) is first made empty, which uncovers everything at the price of a plain
// clip, and then given its new shape, which only covers. The window's pixels are gone from the screen between
// the two requests: the caller puts its contents back straight after (`StripWidget` flushes its buffer).
//
// Returns false when the window cannot be shaped this way (not on X11, or not created yet).
bool setExactShape(QWidget& window, const QRegion& region);

} // namespace x11
