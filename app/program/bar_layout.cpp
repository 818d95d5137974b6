/*
 * Menu handlers that reshape the strip: the bar count, hiding the time bar, the width, and the
 * daily record mark. Where the height changes, it comes from windowHeightFor and is copied into
 * state.windowHeight. The toggles flip their mark only outside start-up, when it has already been
 * restored from the file.
 */
#include "app/program/bar_layout.h"

#include "app/model/app.h"
#include "app/model/bar_table.h"
#include "app/model/settings_table.h"
#include "app/model/window_height.h"
#include "app/text/gbk_text.h"

namespace {

constexpr int minimumWidth = 350;

// Hiding the time bar moves every row up one row height, leaving the time bar above the window's
// top and the separator at 0.
void layOutTops(App& app, bool timeBarHidden) {
    const int shift = timeBarHidden ? -rowHeight : 0;
    MainWindow& w = app.window;
    w.标签_时间条.setTop(shift);
    w.标签_分隔线.setTop(rowHeight + shift);
    int top = rowHeight + separatorHeight + shift;
    for (EventBar& bar : w.bars()) {
        bar.标签_事件条.setTop(top);
        top += rowHeight;
    }
}

} // namespace

void setBarCount(App& app, int n) {
    MainWindow& w = app.window;
    w.setHeight(windowHeightFor(n, w.menu.不要时间条->checked()));
    app.state.windowHeight = w.height();
    for (EventBar& bar : w.bars())
        bar.menu.countChoice->setChecked(bar.number() == n);
    const SettingRow& speedRow = settingRow(Setting::BarSpeed);
    for (EventBar& bar : w.bars()) {
        // Bars numbered above n get period 0; with n = 3, bars 4 to 6 stop.
        if (bar.number() > n) {
            bar.时钟_事件条.setPeriod(0);
            continue;
        }
        // A stored 0 would stop a bar that is meant to show, so it reads as the fallback as well.
        const std::string speed = app.config.readSetting(settingKey(Setting::BarSpeed, bar));
        bar.时钟_事件条.setPeriod(speed == "0" ? speedRow.fallback : numberOr(speed, speedRow.fallback));
        bar.record.scrollPeriod = bar.时钟_事件条.period();
    }
}

void toggleTimeBarHidden(App& app) {
    MainWindow& w = app.window;
    MenuItem& item = *w.menu.不要时间条;
    if (!app.state.initializing) item.flip();
    if (item.checked()) {
        // The period is kept before all three time bar timers are stopped, so showing the bar
        // again restarts scrolling at that period.
        app.state.savedTimeBarPeriod = w.时钟_时间条滚动.period();
        w.时钟_时间条滚动.setPeriod(0);
        w.时钟_时间条不滚动.setPeriod(0);
        w.时钟_时间条不滚动带计时.setPeriod(0);
    } else {
        w.时钟_时间条滚动.setPeriod(app.state.savedTimeBarPeriod);
    }
    layOutTops(app, item.checked());
    // The height counts the bar count stored in the file, not the currently checked choice.
    w.setHeight(windowHeightFor(storedBarCount(app), item.checked()));
    app.state.windowHeight = w.height();
}

void setWindowWidth(App& app) {
    const int screenWidth = app.ports.screen.primary().width;
    const auto entry = app.ports.dialogs.inputBox(InputKind::Integer, "正在设置宽度：宽度要大于350",
                                                  "设置窗口宽度当中：", gbk::fromInt(screenWidth));
    if (!entry) return;
    const int entered = gbk::leadingInteger(*entry);
    // Example with a 1920-wide primary screen: 200 becomes 350 and 3000 becomes 1920.
    const int width = entered < minimumWidth ? minimumWidth : (entered > screenWidth ? screenWidth : entered);
    app.window.setWidth(width);
    fitLabelWidths(app);
}

void fitLabelWidths(App& app) {
    MainWindow& w = app.window;
    w.标签_时间条.setWidth(timeBarWidth);
    w.标签_分隔线.setWidth(w.width());
    for (EventBar& bar : w.bars())
        bar.标签_事件条.setWidth(w.width());
}

void toggleDailyRecord(App& app) {
    if (!app.state.initializing) app.window.menu.每日事件记录->flip();
}
