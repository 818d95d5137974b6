#include "app/model/event_bar.h"

// The one table of the bars: each bar's number and the Chinese word for it, top to bottom.
EventBars::EventBars()
    : bars_{EventBar(1, "一"), EventBar(2, "二"), EventBar(3, "三"),
            EventBar(4, "四"), EventBar(5, "五"), EventBar(6, "六")} {}

EventBar& EventBars::byNumber(int number) {
    return bars_.at(static_cast<std::size_t>(number - 1));
}

const EventBar& EventBars::byNumber(int number) const {
    return bars_.at(static_cast<std::size_t>(number - 1));
}
