#include "platform/qt/frame_clock.h"

#include <algorithm>

FrameClock::FrameClock(QWidget& widget) : widget_(widget) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &widget_, [this] { due(); });
}

void FrameClock::setPeriod(int ms) {
    period_ = std::max(ms, 0);
    if (period_ == 0) due();
}

void FrameClock::changed(const QRect& area) {
    if (area.isEmpty()) return;
    if (period_ == 0) {
        widget_.update(area);
        return;
    }
    waiting_ += area;
    if (timer_.isActive()) return;
    // Changes of one event-loop pass (timers that fire together) still make one frame: the repaint is posted
    // and runs after them.
    const qint64 since = sinceFrame_.isValid() ? sinceFrame_.elapsed() : period_;
    timer_.start(static_cast<int>(std::max<qint64>(period_ - since, 0)));
}

void FrameClock::due() {
    timer_.stop();
    if (!waiting_.isEmpty()) widget_.update(waiting_);
    waiting_ = QRegion();
}

void FrameClock::painting() {
    // Inside the widget's update request the region joins the paint that is about to run.
    if (!waiting_.isEmpty()) widget_.update(waiting_);
    waiting_ = QRegion();
    timer_.stop();
    sinceFrame_.restart();
}
