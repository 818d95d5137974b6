#include "platform/qt/qt_screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Qt gives screens in device-independent pixels, which are the strip's design pixels.
ScreenArea areaOf(const QScreen& screen) {
    const QRect r = screen.geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

std::vector<ScreenArea> QtScreen::screens() {
    std::vector<ScreenArea> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(areaOf(*screen));
    return areas;
}

ScreenArea QtScreen::primary() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? areaOf(*screen) : ScreenArea{};
}
