/*
 * Supplies the desktop pixels beneath the window through a replaceable probe. Change notices are
 * merged into one onDue call per event-loop pass by a zero-interval single-shot timer, which each
 * further start only re-arms.
 */
#include "platform/qt/backdrop_watch.h"

#include "platform/x11/desktop_backdrop.h"
#include "platform/x11/x11_window.h"

BackdropWatch::BackdropWatch(QWidget& window) {
    due_.setSingleShot(true);
    due_.setInterval(0);
    QObject::connect(&due_, &QTimer::timeout, &due_, [this] {
        if (onDue) onDue();
    });
    // Without X11 no probe is set, so under returns a null image until setProbe installs one.
    if (x11::available()) {
        desktop_ = std::make_unique<DesktopBackdrop>();
        desktop_->onChanged = [this] { schedule(); };
        probe_ = [this, &window](const QRect& area) {
            // Before the window exists there is nothing beneath it to look at.
            if (!window.testAttribute(Qt::WA_WState_Created)) return QImage();
            return desktop_->under(static_cast<unsigned>(window.winId()), area);
        };
    }
}

BackdropWatch::~BackdropWatch() = default;

void BackdropWatch::setProbe(std::function<QImage(const QRect&)> probe) {
    probe_ = std::move(probe);
}

QImage BackdropWatch::under(const QRect& area) const {
    return probe_ ? probe_(area) : QImage();
}
