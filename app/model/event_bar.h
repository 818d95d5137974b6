#pragma once

#include "app/model/bar_table.h"
#include "app/model/label.h"
#include "app/model/menu_item.h"
#include "app/model/model_timer.h"

#include <array>
#include <cstdint>

// One record per event bar. The live scrolling state is the bar's timer period, not scrollPeriod.
struct BarSlot {
    std::int32_t scrollStep = 0;
    std::int32_t scrollPeriod = 0;
    int alarmArmed = 0;
    std::int32_t alarmHour = 0;
    std::int32_t alarmMinute = 0;
};

// Handles on one bar's items of the PopupMenu; the tree itself is MainWindow::popupMenu.
struct BarMenuItems {
    MenuItem* countChoice = nullptr; // "N条" under 几条事件条: show this bar and those above it
    MenuItem* submenu = nullptr;     // "事件条N"
    MenuItem* 设置事件内容 = nullptr;
    MenuItem* 设置滚动步调 = nullptr;
    MenuItem* 设置滚动速度 = nullptr;
    MenuItem* 停止滚动 = nullptr;
};

// Everything one event bar is: the six bars never differ in logic, only in these constants.
struct EventBar {
    EventBar(int number, const char* chineseDigit) : constants(makeBarConstants(number, chineseDigit)) {}
    EventBar(const EventBar&) = delete;
    EventBar& operator=(const EventBar&) = delete;

    int number() const { return constants.number; }
    bool isFirst() const { return constants.number == 1; }

    const BarConstants constants;
    Label 标签_事件条; // 标签_事件条N
    Timer 时钟_事件条; // 时钟_事件条N
    BarSlot record;
    BarMenuItems menu;
};

// The event bars, top to bottom; a range for loops and the one place that finds a bar by its number.
class EventBars {
public:
    EventBars();
    EventBars(const EventBars&) = delete;
    EventBars& operator=(const EventBars&) = delete;

    EventBar& byNumber(int number);
    const EventBar& byNumber(int number) const;

    EventBar& first() { return bars_.front(); }
    const EventBar& first() const { return bars_.front(); }
    EventBar& last() { return bars_.back(); }
    const EventBar& last() const { return bars_.back(); }

    auto begin() { return bars_.begin(); }
    auto end() { return bars_.end(); }
    auto begin() const { return bars_.begin(); }
    auto end() const { return bars_.end(); }
    static constexpr std::size_t size() { return count; }

private:
    static constexpr std::size_t count = 6;
    std::array<EventBar, count> bars_;
};
