#pragma once

#include "app/model/date_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// One entry of the one-day work plan.
struct PlanEvent {
    int armed = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::string text;
};

constexpr int planEventCount = 20;

// The one program-wide record.
struct AppState {
    bool initializing = false;
    std::int32_t savedTimeBarPeriod = 0;
    std::int32_t timeBarStep = 0;
    std::optional<DateTime> timingStart;
    std::int32_t clockTickCounter = 0;
    std::int32_t separatorColor = 0;
    std::int32_t windowHeight = 0;
    std::string musicFilePath;
    std::array<PlanEvent, planEventCount> planEvents;
    // Both clocks at the previous alarm check, to find minutes the wall clock jumped over.
    struct ClockReading {
        std::int64_t wallSeconds = 0;
        std::int64_t monotonicMs = 0;
    };
    std::optional<ClockReading> lastAlarmCheck;
};
