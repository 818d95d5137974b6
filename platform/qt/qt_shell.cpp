#include "platform/qt/qt_shell.h"

#include "platform/qt/popup_menu.h"
#include "platform/qt/status_notifier.h"
#include "platform/qt/strip_widget.h"
#include "platform/text/qt_text.h"

#include <QApplication>
#include <QCursor>

#include <cstdio>

namespace {

constexpr int trayCheckMs = 2000;

} // namespace

QIcon trayIconImage() {
    return QIcon(QStringLiteral(":/orrinvale/tray_icon.png"));
}

int trayEventKind(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return 1;
    case QSystemTrayIcon::DoubleClick:
        return 2;
    case QSystemTrayIcon::Context:
        return 3;
    default:
        return 0;
    }
}

QtShell::QtShell() : trayProbe_([] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
    trayCheck_.setInterval(trayCheckMs);
    QObject::connect(&trayCheck_, &QTimer::timeout, &trayCheck_, [this] { checkTray(); });
}

QtShell::~QtShell() {
    if (strip_) strip_->onRightClick = nullptr;
}

void QtShell::attach(StripWidget& strip, QtPopupMenu& menu, std::function<void(int)> onTrayEvent) {
    strip_ = &strip;
    menu_ = &menu;
    onTrayEvent_ = std::move(onTrayEvent);
    strip.onRightClick = [this] {
        if (stripOpensMenu_) popUpMenu();
    };
}

void QtShell::setTrayProbe(std::function<bool()> probe) {
    trayProbe_ = std::move(probe);
    if (tray_) checkTray();
}

void QtShell::checkTray() {
    stripOpensMenu_ = !(trayProbe_ && trayProbe_());
    if (stripOpensMenu_ && !toldNoTray_) {
        toldNoTray_ = true;
        std::fputs("orrinvale: no system tray found; a right click on the strip opens the menu.\n", stderr);
        std::fflush(stderr);
    }
}

void QtShell::installTrayIcon(const std::string& tooltip) {
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>(trayIconImage());
        QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             const int kind = trayEventKind(reason);
                             if (kind != 0 && onTrayEvent_) onTrayEvent_(kind);
                         });
        // A status-notifier host shows the menu the item publishes and never passes the right click on.
        // An XEmbed tray must not get it: Qt would pop it up on a right click as well as the program.
        if (menu_ && statusNotifierHostRunning()) tray_->setContextMenu(&menu_->menu());
    }
    tray_->setToolTip(fromGbk(tooltip));
    tray_->show();
    // Qt docks the icon by itself when a tray appears later; the strip's right click follows.
    checkTray();
    trayCheck_.start();
}

void QtShell::makeColorKeyed(std::int32_t keyColor) {
    if (strip_) strip_->makeColorKeyed(keyColor);
}

void QtShell::popUpMenu() {
    if (!menu_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
    menu_->popUp(QCursor::pos());
}

void QtShell::quit(int exitCode) {
    quitCode_ = exitCode;
    QCoreApplication::exit(exitCode);
}
