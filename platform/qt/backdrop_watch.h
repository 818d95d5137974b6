#pragma once

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class DesktopBackdrop;

// What lies beneath the strip: the desktop's pixels under a rectangle of the screen, or a null image when
// something else is there too. By default the X server is asked (DesktopBackdrop) and says when windows or the
// wallpaper change; the owner looks again at most once per event-loop pass, however many windows moved in it.
class BackdropWatch {
public:
    explicit BackdropWatch(QWidget& window);
    ~BackdropWatch();
    BackdropWatch(const BackdropWatch&) = delete;
    BackdropWatch& operator=(const BackdropWatch&) = delete;

    void setProbe(std::function<QImage(const QRect&)> probe);
    // The desktop's pixels under `area` (root coordinates, device pixels); null when unknown.
    QImage under(const QRect& area) const;

    // onDue runs once the event loop gets to it, however often this was called before.
    void schedule() { due_.start(); }
    std::function<void()> onDue;

private:
    std::function<QImage(const QRect&)> probe_;
    std::unique_ptr<DesktopBackdrop> desktop_;
    QTimer due_;
};
