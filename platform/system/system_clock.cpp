#include "platform/system/system_clock.h"

#include <ctime>
#include <time.h>

DateTime SystemClock::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::int64_t SystemClock::monotonicMs() {
    // CLOCK_MONOTONIC, not CLOCK_BOOTTIME: it must not count the time the machine slept.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}
