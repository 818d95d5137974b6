#include "alarm/alarm_check.h"

#include "app/model/app.h"

#include <algorithm>

namespace {

constexpr std::int64_t minutesPerDay = 24 * 60;

// A wall clock that runs ahead of the monotonic clock by more than this has skipped minutes.
constexpr std::int64_t jumpThresholdMs = 60'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The wall-clock minutes this check answers for: (first, last], counted in minutes since the epoch.
// Normally just the current minute; after a jump forward every minute the checks never saw.
struct DueMinutes {
    std::int64_t first;
    std::int64_t last;

    bool contains(std::int32_t hour, std::int32_t minute) const {
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
        if (last - first >= minutesPerDay) return true;
        const std::int64_t lastOfDay = ((last % minutesPerDay) + minutesPerDay) % minutesPerDay;
        const std::int64_t back = ((lastOfDay - (hour * 60 + minute)) % minutesPerDay + minutesPerDay) % minutesPerDay;
        return back < last - first;
    }
};

DueMinutes dueMinutes(AppState& state, Clock& clock) {
    const std::int64_t wall = wallClockSeconds(clock.now());
    const std::int64_t monotonic = clock.monotonicMs();
    const std::int64_t minute = floorDiv(wall, 60);
    DueMinutes due{minute - 1, minute};
    if (const auto& last = state.lastAlarmCheck) {
        const std::int64_t skippedMs = (wall - last->wallSeconds) * 1000 - (monotonic - last->monotonicMs);
        // A clock set back answers only for its current minute: nothing fires twice.
        if (skippedMs > jumpThresholdMs) due.first = std::min(due.first, floorDiv(last->wallSeconds, 60));
    }
    state.lastAlarmCheck = AppState::ClockReading{wall, monotonic};
    return due;
}

} // namespace

void checkAlarms(App& app) {
    const DueMinutes due = dueMinutes(app.state, app.ports.clock);
    MainWindow& w = app.window;

    if (!w.menu.一天工作计划模式->checked()) {
        for (EventBar& bar : w.bars()) {
            BarSlot& slot = bar.record;
            if (slot.alarmArmed != 1 || !due.contains(slot.alarmHour, slot.alarmMinute)) continue;
            slot.alarmArmed = 0;
            playAlarmSound(app);
            // The entry that armed the alarm already parked the text beyond the right edge.
            bar.时钟_事件条.setPeriod(slot.scrollPeriod);
        }
        return;
    }

    // In the plan mode the per-bar alarms stay armed and wait for the mode to end.
    for (PlanEvent& event : app.state.planEvents) {
        if (event.armed != 1 || !due.contains(event.hour, event.minute)) continue;
        event.armed = 0;
        playAlarmSound(app);
        EventBar& first = w.bars().first();
        first.时钟_事件条.setPeriod(first.record.scrollPeriod);
        first.标签_事件条.setText(event.text);
        first.标签_事件条.setLeft(w.width());
    }
}

void playAlarmSound(App& app) {
    if (!app.window.menu.开启音乐报警->checked()) return;
    if (!app.state.musicFilePath.empty())
        app.ports.sound.playMp3(app.state.musicFilePath);
    else
        app.ports.sound.playBuiltIn();
}
