#pragma once

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

// Lets the changes of a widget reach the screen at most once per period: whatever changes in between waits and
// is painted with the next frame, in its latest state. The model's timers keep their own periods; only the
// repaints (and the window shape that goes out with each) are gathered. A change after a quiet period is
// painted at once, so a lone tick is never held back. With a period of 0 every change is painted as it comes.
class FrameClock {
public:
    explicit FrameClock(QWidget& widget);

    void setPeriod(int ms);

    // A part of the widget changed.
    void changed(const QRect& area);
    // The widget is about to paint (a frame, or a repaint for any other reason): what waits joins it.
    void painting();

private:
    void due();

    QWidget& widget_;
    int period_ = 0;
    QRegion waiting_;
    QTimer timer_;
    QElapsedTimer sinceFrame_;
};
