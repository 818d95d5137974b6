/*
 * Converts between DateTime and a count of seconds since 1970-01-01 with the std::chrono civil
 * calendar, applying no time zone, so the fields round-trip as plain wall-clock values.
 */
#include "app/model/date_time.h"

#include <chrono>

namespace chrono = std::chrono;

std::int64_t wallClockSeconds(const DateTime& t) {
    // A day past the month's end counts on into the next month, as the calendar types define it.
    const chrono::sys_days date = chrono::year{t.year} / chrono::month{static_cast<unsigned>(t.month)} /
                                  chrono::day{static_cast<unsigned>(t.day)};
    const chrono::sys_seconds moment =
        date + chrono::hours{t.hour} + chrono::minutes{t.minute} + chrono::seconds{t.second};
    return moment.time_since_epoch().count();
}

DateTime fromWallClockSeconds(std::int64_t seconds) {
    const chrono::sys_seconds moment{chrono::seconds{seconds}};
    // floor, not truncation, so a negative count lands on the day before and keeps a non-negative
    // time of day: -1 gives 1969-12-31 23:59:59.
    const chrono::sys_days date = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day ymd{date};
    const chrono::hh_mm_ss time{moment - date};
    DateTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(time.hours().count());
    t.minute = static_cast<int>(time.minutes().count());
    t.second = static_cast<int>(time.seconds().count());
    return t;
}
