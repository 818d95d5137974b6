#include "app/program/startup.h"

#include "app/model/app.h"
#include "app/model/settings_table.h"
#include "app/program/bar_layout.h"

namespace {

// Its own step because the speed is read only when the time bar is shown, and both come before the
// hidden flag's action runs.
void restoreTimeBar(App& app) {
    MainWindow& w = app.window;
    const bool hidden = storedFlag(app, Setting::TimeBarHidden);
    w.menu.不要时间条->setChecked(hidden);
    if (!hidden) settingRow(Setting::TimeBarSpeed).setNumber(app, nullptr, storedNumber(app, Setting::TimeBarSpeed));
    // Timing counts from start-up even when the time bar starts hidden, so a time bar shown later
    // never counts from an unset moment.
    app.state.timingStart = app.ports.clock.now();
    w.menu.不要时间条->run();
}

} // namespace

void startUp(App& app) {
    MainWindow& w = app.window;
    AppState& s = app.state;

    s.initializing = true;
    app.ports.random.seedFromTickCount();
    app.ports.shell.installTrayIcon("Orrinvale1.0");
    s.clockTickCounter = 0;
    app.ports.shell.makeColorKeyed(w.backColor());
    app.config.ensureConfigFile();
    restoreSettings(app, StartUpStage::BarCount);
    restoreTimeBar(app);
    restoreSettings(app, StartUpStage::Display);
    fitLabelWidths(app);
    w.标签_时间条.setLeft(w.width());
    // The stored place is read here but taken only at the end: the work plan's action may still change
    // the height the placement needs.
    const std::int32_t storedLeft = storedNumber(app, Setting::WindowLeft);
    const std::int32_t storedTop = storedNumber(app, Setting::WindowTop);
    restoreSettings(app, StartUpStage::Menus);
    const WindowPlace place = placeOnScreens({storedLeft, storedTop, w.width(), w.height()}, app.ports.screen.screens(),
                                             app.ports.screen.primary());
    w.move(place.left, place.top);
    s.initializing = false;
    for (EventBar& bar : w.bars())
        bar.标签_事件条.setLeft(w.width());
    s.windowHeight = w.height();
}

void saveSettingsAndExit(App& app) {
    AppState& s = app.state;
    // A step of 0 is never stored: the time bar's becomes 3, a bar's 1 (and the model keeps the new step).
    if (s.timeBarStep == 0) s.timeBarStep = 3;
    for (EventBar& bar : app.window.bars())
        if (bar.record.scrollStep == 0) bar.record.scrollStep = 1;

    // One replace of the file holds every key, so an exit never leaves half of them written.
    app.config.writeSettings(settingsToSave(app));
    app.ports.shell.quit(0);
}

void showTrayMenu(App& app, int kind) {
    if (kind == 3) app.ports.shell.popUpMenu();
}
