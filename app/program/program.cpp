/*
 * Ties each menu item and timer to its handler through lambdas that capture a pointer to the App.
 * For per-bar items the lambdas also capture the bar, so both must stay at their addresses while
 * the bindings live. Stale temporaries of the settings file and the record files are cleared
 * together in one call.
 */
#include "app/program/program.h"

#include "alarm/alarm_check.h"
#include "alarm/music_settings.h"
#include "app/model/app.h"
#include "app/program/bar_layout.h"
#include "app/program/startup.h"
#include "appearance/color_sets.h"
#include "appearance/font_and_separator.h"
#include "eventbars/daily_record.h"
#include "eventbars/event_entry.h"
#include "eventbars/scrolling.h"
#include "timebar/time_bar.h"
#include "workplan/work_plan.h"

void removeStaleTemporaries(App& app) {
    app.config.removeStaleTemporaries();
    removeStaleRecordTemporaries(app);
}

void bindProgram(App& app) {
    MainWindow& w = app.window;
    PopupMenuItems& m = w.menu;
    App* a = &app;

    for (EventBar& bar : w.bars())
        bar.menu.countChoice->setAction([a, n = bar.number()] { setBarCount(*a, n); });

    // The time bar items act on the App alone; per-bar items are bound in the loop below.
    m.重新计时->setAction([a] { restartTiming(*a); });
    m.时间条设置滚动步调->setAction([a] { setTimeBarScrollStep(*a); });
    m.时间条设置滚动速度->setAction([a] { setTimeBarScrollSpeed(*a); });
    m.停止滚动->setAction([a] { stopTimeBar(*a); });
    m.停止滚动带记时->setAction([a] { stopTimeBarWithTiming(*a); });
    m.不要时间条->setAction([a] { toggleTimeBarHidden(*a); });

    m.一天工作计划模式->setAction([a] { togglePlanMode(*a); });
    for (EventBar& bar : w.bars()) {
        EventBar* b = &bar;
        bar.menu.设置事件内容->setAction([a, b] { editEventContent(*a, *b); });
        bar.menu.设置滚动步调->setAction([a, b] { setBarScrollStep(*a, *b); });
        bar.menu.设置滚动速度->setAction([a, b] { setBarScrollSpeed(*a, *b); });
        bar.menu.停止滚动->setAction([a, b] { stopBarScrolling(*a, *b); });
    }

    m.换一组颜色吧->setAction([a] { changeColorSet(*a); });
    m.开启音乐报警->setAction([a] { toggleMusicAlarm(*a); });
    m.停止播放->setAction([a] { stopAlarmSound(*a); });
    m.字体加粗->setAction([a] { toggleBoldFont(*a); });
    m.设置宽度->setAction([a] { setWindowWidth(*a); });
    m.每日事件记录->setAction([a] { toggleDailyRecord(*a); });
    m.隐藏分隔线吧->setAction([a] { toggleSeparatorHidden(*a); });
    m.退出程序->setAction([a] { saveSettingsAndExit(*a); });

    w.时钟_时间条滚动.setAction([a] { scrollTimeBar(*a); });
    w.时钟_时间条不滚动.setAction([a] { showClock(*a); });
    w.时钟_时间条不滚动带计时.setAction([a] { showClockWithTiming(*a); });
    // Each bar's timer gets the scroll handler for that bar alone, captured by pointer like the
    // per-bar menu actions.
    for (EventBar& bar : w.bars())
        bar.时钟_事件条.setAction([a, b = &bar] { scrollEventBar(*a, *b); });
    w.时钟_报警.setAction([a] { checkAlarms(*a); });
}
