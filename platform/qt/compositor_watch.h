#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Whether a compositing manager runs, asked when the strip starts keying and every few seconds after, since one
// may start or stop at any time. It also keeps the hints that ask a compositor to draw the window as it is on
// the window and on the frame the window manager gives it, which a window manager started later gives anew.
class CompositorWatch {
public:
    explicit CompositorWatch(QWidget& window);

    // By default the X server is asked. Runs a check at once.
    void setProbe(std::function<bool()> probe);

    // The answer of the last refresh.
    bool present() const { return present_; }
    // Asks now; true when the answer changed.
    bool refresh();
    // From now on the window's frame is looked at and onCheck runs every few seconds.
    void start();

    // Sets the hints on the window; from its first show, before it is mapped, which is when the window manager
    // reads them. The frame comes with the map and gets them a little later.
    void hintWindow();

    // Runs at every check, after the frame has been looked at; the owner refreshes when it keys.
    std::function<void()> onCheck;

private:
    void check();
    void hintFrame();

    QWidget& window_;
    std::function<bool()> probe_;
    bool present_ = false;
    QTimer timer_;
    bool hinted_ = false;
    unsigned hintedFrame_ = 0;
};
