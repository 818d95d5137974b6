/*
 * Tests the time bar at two levels: the text builders timingText, clockText and timingCounts
 * called directly, and the label of a started program driven by the Harness's fake clock and
 * scheduler. The bar has three timers, scrolling, still, and still with timing, and popup items
 * switch among them. app.state keeps the timing start, the step and the saved scrolling period.
 * Tests set the clock before start so the timing start is known, then advance virtual time with
 * run.
 */
#include "tests/core/test_support.h"
#include "timebar/time_bar.h"
#include "timebar/timing_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Builds times on one fixed day; the day parameter lets a case cross midnight.
DateTime at(int hour, int minute, int second, int day = 11) {
    return {2026, 12, day, hour, minute, second};
}

// Goes through wall-clock seconds so a subtraction carries across minutes, hours and days.
DateTime secondsBefore(const DateTime& t, std::int64_t seconds) {
    return fromWallClockSeconds(wallClockSeconds(t) - seconds);
}

// One period for each time-bar timer; a period of 0 means that timer is stopped.
struct Periods {
    int scrolling;
    int still;
    int stillWithTiming;
    bool operator==(const Periods&) const = default;
};

// Snapshots all three periods so a whole mode is checked with one comparison.
Periods periods(const MainWindow& w) {
    return {w.时钟_时间条滚动.period(), w.时钟_时间条不滚动.period(), w.时钟_时间条不滚动带计时.period()};
}

std::ostream& operator<<(std::ostream& os, const Periods& p) {
    return os << "{" << p.scrolling << ", " << p.still << ", " << p.stillWithTiming << "}";
}

} // namespace

TEST(TimingText, ClockTimesAndStartsGiveExactTexts) {
    struct Case {
        DateTime now;
        DateTime start;
        std::string expected;
    };
    const DateTime midnight = at(0, 0, 0, 12);
    // 3725 seconds is one hour and 125 seconds, so the text reads 1小时2分, the whole minutes left
    // after the hours. The clock part joins hours and minutes with an ASCII colon and minutes and
    // seconds with a full-width one.
    const std::vector<Case> cases = {
        {at(9, 5, 7), secondsBefore(at(9, 5, 7), 3725), "09:05：07  共计秒：3725  1小时2分"},
        {at(23, 59, 59), at(23, 0, 0), "23:59：59  共计秒：3599  0小时59分"},
        {midnight, at(23, 0, 0), "00:00：00  共计秒：3600  1小时0分"},
        {at(1, 2, 3), at(1, 2, 3), "01:02：03  共计秒：0  0小时0分"},
        {at(10, 0, 59), at(10, 0, 0), "10:00：59  共计秒：59  0小时0分"},
        {at(10, 1, 0), at(10, 0, 0), "10:01：00  共计秒：60  0小时1分"},
        {at(12, 1, 0), at(10, 0, 0), "12:01：00  共计秒：7260  2小时1分"},
        // The clock set back: the tolerance is added before truncation toward zero, and a negative minute
        // count is not reduced.
        {at(9, 58, 30), at(10, 0, 0), "09:58：30  共计秒：-89  -1小时-2分"},
        {at(9, 59, 59), at(10, 0, 0), "09:59：59  共计秒：0  0小时0分"},
        // Decades of timing saturate at the 32-bit range instead of wrapping.
        {at(8, 0, 0), {1900, 1, 1, 0, 0, 0}, "08:00：00  共计秒：2147483647  596523小时14分"},
        {{1900, 1, 1, 8, 0, 0}, at(10, 0, 0), "08:00：00  共计秒：-2147483648  -596524小时-35791395分"},
    };
    // In the saturated row, 2147483647 seconds is 596523 hours and 847 seconds, shown as 14
    // minutes.
    for (const Case& c : cases)
        EXPECT_EQ(timingText(c.now, c.start), c.expected) << c.expected;
}

// clockText uses ASCII colons throughout and appends the digit it is given after one space.
TEST(TimingText, ClockTextUsesAsciiColonsAndTheDigit) {
    EXPECT_EQ(clockText(at(9, 5, 7), 3), "09:05:07 3");
    EXPECT_EQ(clockText(at(23, 59, 59), 0), "23:59:59 0");
    EXPECT_EQ(clockText(at(10, 10, 10), 9), "10:10:10 9");
}

TEST(TimingText, MinutesBeyondTheHoursOnlyForCountsOfAnHourOrMore) {
    struct Case {
        std::int64_t elapsed;
        TimingCounts expected;
    };
    // Below 3600 the minute count is the whole count of minutes, 59 for 3599; from 3600 on it is
    // what remains after the hours, so 86399 gives 23 and 59. Negative counts gain one second and
    // land at or below zero-truncation: -61 gives -60 seconds, -1 hour and -1 minute, and -3600
    // gives -3599 seconds, -1 hour and -60 minutes.
    const std::vector<Case> cases = {
        {3599, {3599, 0, 59}}, {3600, {3600, 1, 0}}, {86399, {86399, 23, 59}},  {-1, {0, 0, 0}},
        {-60, {-59, -1, -1}},  {-61, {-60, -1, -1}}, {-3600, {-3599, -1, -60}},
    };
    for (const Case& c : cases) {
        const TimingCounts got = timingCounts(c.elapsed);
        EXPECT_EQ(got.seconds, c.expected.seconds) << c.elapsed;
        EXPECT_EQ(got.hours, c.expected.hours) << c.elapsed;
        EXPECT_EQ(got.minutes, c.expected.minutes) << c.elapsed;
    }
}

TEST(TimeBar, ScrollingShowsTheTimingCountedFromStartUp) {
    Harness h;
    // After the first 50 ms tick the label has moved one step, from 600 to 599. Later clock
    // settings make the count 3725 seconds and then, with the clock set back, -89.
    h.platform.clock.set(at(9, 0, 0));
    h.start();
    h.run(50);
    EXPECT_EQ(h.app.window.标签_时间条.text(), "09:00：00  共计秒：0  0小时0分");
    EXPECT_EQ(h.app.window.标签_时间条.left(), 599);

    h.platform.clock.set(at(10, 2, 5));
    h.run(50);
    EXPECT_EQ(h.app.window.标签_时间条.text(), "10:02：05  共计秒：3725  1小时2分");

    h.platform.clock.set(at(8, 58, 30));
    h.run(50);
    EXPECT_EQ(h.app.window.标签_时间条.text(), "08:58：30  共计秒：-89  -1小时-2分");
}

TEST(TimeBar, HiddenAtStartUpStillCountsFromStartUp) {
    Harness h;
    h.seed("不要时间条=真\r\n");
    h.platform.clock.set(at(9, 0, 0));
    h.start();
    // With the time bar hidden all three timers are stopped, yet the timing start is still taken
    // at start-up. A speed of 200 starts the scrolling timer, whose first tick counts the 600
    // seconds since 9:00.
    EXPECT_EQ(periods(h.app.window), (Periods{0, 0, 0}));

    h.platform.clock.set(at(9, 10, 0));
    h.platform.dialogs.answer("200");
    h.app.window.menu.时间条设置滚动速度->run();
    h.run(200);
    EXPECT_EQ(h.app.window.标签_时间条.text(), "09:10：00  共计秒：600  0小时10分");
}

namespace {

// Gives a new second at every reading, so a tick that read the clock twice would mix two times.
class SteppingClock : public Clock {
public:
    // Each reading is one second later than the one before, starting at 9:59:59.
    DateTime now() override {
        ++reads;
        return fromWallClockSeconds(wallClockSeconds(at(9, 59, 59)) + reads - 1);
    }
    std::int64_t monotonicMs() override { return 0; }
    int reads = 0;
};

} // namespace

TEST(TimeBar, EachTickReadsTheClockOnce) {
    FakePlatform p;
    SteppingClock clock;
    // The App is built on the stepping clock and never started; the timing start is set by hand so
    // that only the tick functions read the clock.
    App app(Ports{p.dialogs, clock, p.sound, p.files, p.random, p.screen, p.shell});
    app.state.timingStart = at(9, 0, 0);

    scrollTimeBar(app);
    EXPECT_EQ(clock.reads, 1);
    // One reading at 9:59:59 gives 3599 seconds, and the next tick's reading at 10:00:00 crosses
    // into the first hour.
    EXPECT_EQ(app.window.标签_时间条.text(), "09:59：59  共计秒：3599  0小时59分");
    showClockWithTiming(app);
    EXPECT_EQ(clock.reads, 2);
    EXPECT_EQ(app.window.标签_时间条.text(), "10:00：00  共计秒：3600  1小时0分");
    showClock(app);
    EXPECT_EQ(clock.reads, 3);
    EXPECT_EQ(app.window.标签_时间条.text(), "10:00:01 0");
}

TEST(TimeBar, WrapsOnItsLeftEdgeAlone) {
    struct Case {
        int left;
        int step;
        int expected;
    };
    // A tick first looks at the current left: at 0 or below it jumps back to the window width,
    // 600; otherwise it subtracts the step. So 3 with step 5 becomes -2, and only the next tick,
    // seeing -2, jumps to 600. A negative step moves right, and INT_MAX with step -5 stays at
    // INT_MAX.
    const std::vector<Case> cases = {
        {3, 5, -2},   {-2, 5, 600},   {1, 1, 0},
        {0, 1, 600},  {600, 1, 599},  {10, 0, 10},
        {10, -4, 14}, {-50, -4, 600}, {std::numeric_limits<int>::max(), -5, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        Harness h;
        h.start();
        h.app.state.timeBarStep = c.step;
        h.app.window.标签_时间条.setLeft(c.left);
        scrollTimeBar(h.app);
        EXPECT_EQ(h.app.window.标签_时间条.left(), c.expected) << c.left << " step " << c.step;
    }
}

TEST(TimeBar, StillClockDigitRunsZeroToNineAndResumes) {
    Harness h;
    h.platform.clock.set(at(9, 5, 7));
    h.start();
    // The still clock ticks every 100 ms, and its trailing digit counts the ticks from 0 to 9
    // before starting again, so the eleventh tick shows 0.
    h.app.window.menu.停止滚动->run();
    std::vector<std::string> texts;
    for (int tick = 0; tick < 11; ++tick) {
        h.run(100);
        texts.push_back(h.app.window.标签_时间条.text());
    }
    EXPECT_EQ(texts.front(), "09:05:07 0");
    EXPECT_EQ(texts[9].back(), '9');
    EXPECT_EQ(texts[10].back(), '0');
    for (int tick = 0; tick < 11; ++tick)
        EXPECT_EQ(texts[static_cast<std::size_t>(tick)].back(), '0' + tick % 10) << tick;

    // Leaving the still clock and coming back later goes on from where the digit stood.
    h.app.window.menu.重新计时->run();
    h.run(1000);
    h.app.window.menu.停止滚动->run();
    h.run(100);
    EXPECT_EQ(h.app.window.标签_时间条.text().back(), '1');
}

TEST(TimeBar, StillModesDoNotMoveTheLabel) {
    Harness h;
    h.start();
    h.run(500);
    const int left = h.app.window.标签_时间条.left();
    h.app.window.menu.停止滚动->run();
    h.run(1000);
    h.app.window.menu.停止滚动带记时->run();
    h.run(1000);
    // Neither still mode moves the label from where 500 ms of scrolling left it.
    EXPECT_EQ(h.app.window.标签_时间条.left(), left);
    EXPECT_NE(h.app.window.标签_时间条.text().find("共计秒：1"), std::string::npos);
}

TEST(TimeBar, ModeTransitions) {
    enum class Mode { Scrolling, Still, StillWithTiming };
    enum class Pick { Restart, Stop, StopWithTiming, Speed200, Speed0, SpeedMinus5 };
    struct Case {
        Mode from;
        Pick pick;
        Periods expected;
        bool timingRestarted;
        int saved;
    };
    // Rows follow these rules. 重新计时 always returns to scrolling at 50 and restarts the timing.
    // 停止滚动 switches to the 100 ms still clock and keeps the timing. 停止滚动带记时 switches to still with
    // timing and restarts it. A speed from the box becomes the scrolling and the saved period
    // while a running still timer keeps going. A speed of 0 or below leaves the scrolling timer
    // stopped.
    const std::vector<Case> cases = {
        {Mode::Scrolling, Pick::Restart, {50, 0, 0}, true, 50},
        {Mode::Still, Pick::Restart, {50, 0, 0}, true, 50},
        {Mode::StillWithTiming, Pick::Restart, {50, 0, 0}, true, 50},
        {Mode::Scrolling, Pick::Stop, {0, 100, 0}, false, 50},
        {Mode::Still, Pick::Stop, {0, 100, 0}, false, 50},
        {Mode::StillWithTiming, Pick::Stop, {0, 100, 0}, false, 50},
        {Mode::Scrolling, Pick::StopWithTiming, {0, 0, 100}, true, 50},
        {Mode::Still, Pick::StopWithTiming, {0, 0, 100}, true, 50},
        {Mode::StillWithTiming, Pick::StopWithTiming, {0, 0, 100}, true, 50},
        {Mode::Scrolling, Pick::Speed200, {200, 0, 0}, false, 200},
        {Mode::Still, Pick::Speed200, {200, 100, 0}, false, 200},
        {Mode::StillWithTiming, Pick::Speed200, {200, 0, 100}, false, 200},
        {Mode::Scrolling, Pick::Speed0, {0, 0, 0}, false, 0},
        {Mode::Still, Pick::Speed0, {0, 100, 0}, false, 0},
        {Mode::StillWithTiming, Pick::Speed0, {0, 0, 100}, false, 0},
        {Mode::Scrolling, Pick::SpeedMinus5, {0, 0, 0}, false, -5},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        Harness h;
        h.platform.clock.set(at(9, 0, 0));
        h.start();
        PopupMenuItems& m = h.app.window.menu;
        if (c.from == Mode::Still) m.停止滚动->run();
        if (c.from == Mode::StillWithTiming) m.停止滚动带记时->run();
        // Running 300 ms first puts the timing start in the past; the clock is then moved to
        // 10:00, so a restart shows as a change to that time.
        h.run(300);
        const DateTime before = *h.app.state.timingStart;
        h.platform.clock.set(at(10, 0, 0));
        switch (c.pick) {
        case Pick::Restart:
            m.重新计时->run();
            break;
        case Pick::Stop:
            m.停止滚动->run();
            break;
        case Pick::StopWithTiming:
            m.停止滚动带记时->run();
            break;
        case Pick::Speed200:
            h.platform.dialogs.answer("200");
            m.时间条设置滚动速度->run();
            break;
        case Pick::Speed0:
            h.platform.dialogs.answer("0");
            m.时间条设置滚动速度->run();
            break;
        case Pick::SpeedMinus5:
            h.platform.dialogs.answer("-5");
            m.时间条设置滚动速度->run();
            break;
        }
        EXPECT_EQ(periods(h.app.window), c.expected) << "row " << row;
        EXPECT_EQ(*h.app.state.timingStart, c.timingRestarted ? at(10, 0, 0) : before) << "row " << row;
        EXPECT_EQ(h.app.state.savedTimeBarPeriod, c.saved) << "row " << row;
    }
}

// A saved period of 0 makes 重新计时 scroll at 50, while after -5 the scrolling timer stays at 0;
// either way the saved value keeps what the box gave.
TEST(TimeBar, RestartAfterASpeedOfZeroScrollsAtFifty) {
    Harness h;
    h.start();
    h.platform.dialogs.answer("0");
    h.app.window.menu.时间条设置滚动速度->run();
    h.app.window.menu.重新计时->run();
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 50);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, 0);

    h.platform.dialogs.answer("-5");
    h.app.window.menu.时间条设置滚动速度->run();
    h.app.window.menu.重新计时->run();
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, -5);
}

TEST(TimeBar, SpeedSetInTheStillClockRunsBothTimers) {
    Harness h;
    h.platform.clock.set(at(9, 0, 0));
    h.start();
    Label& label = h.app.window.标签_时间条;
    h.app.window.menu.停止滚动->run();
    h.platform.dialogs.answer("150");
    h.app.window.menu.时间条设置滚动速度->run();
    const int left = label.left();

    // The still clock at 100 ms and the scrolling timer at 150 ms both write the label. At 100 ms
    // the digit 0 shows; at 150 ms the timing text replaces it and the label moves one step; at
    // 200 ms the still clock shows digit 1.
    h.run(100);
    EXPECT_EQ(label.text(), "09:00:00 0");
    EXPECT_EQ(label.left(), left);
    h.run(50);
    EXPECT_EQ(label.text(), "09:00：00  共计秒：0  0小时0分");
    EXPECT_EQ(label.left(), left - 1);
    h.run(50);
    EXPECT_EQ(label.text(), "09:00:00 1");
}

TEST(TimeBar, StepBoxClampsZeroAndAboveHundred) {
    struct Case {
        std::optional<std::string> entry;
        int expected;
    };
    // An entry of 0, an empty entry or a non-number gives 1, values over 100 give 100 and negative
    // values pass unchanged. Cancel keeps the current 9, which is also the box's starting text.
    const std::vector<Case> cases = {
        {"0", 1},   {"1", 1},   {"100", 100}, {"101", 100}, {"99999", 100},
        {"-7", -7}, {"abc", 1}, {"", 1},      {"42", 42},   {std::nullopt, 9},
    };
    for (const Case& c : cases) {
        Harness h;
        h.seed("时钟条滚动步调=9\r\n");
        h.start();
        h.platform.dialogs.answer(c.entry);
        h.app.window.menu.时间条设置滚动步调->run();
        EXPECT_EQ(h.app.state.timeBarStep, c.expected) << c.entry.value_or("<cancel>");

        ASSERT_EQ(h.platform.dialogs.calls.size(), 1u);
        const DialogCall& call = h.platform.dialogs.calls[0];
        EXPECT_EQ(call.kind, InputKind::Integer);
        EXPECT_EQ(call.prompt, "滚动步调=单次滚动值的大小，只能设置为：0<滚动步调<100");
        EXPECT_EQ(call.title, "正在设置时间条滚动步调：");
        EXPECT_EQ(call.initial, "9");
    }
}

TEST(TimeBar, SpeedBoxAlwaysOffersOneHundredAndCancelChangesNothing) {
    Harness h;
    h.seed("时间条滚动速度=70\r\n");
    h.start();
    h.platform.dialogs.cancel();
    h.app.window.menu.时间条设置滚动速度->run();
    // Cancel leaves both the live and the saved period at 70, even though the box offered 100, not
    // the current value.
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 70);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, 70);

    ASSERT_EQ(h.platform.dialogs.calls.size(), 1u);
    const DialogCall& call = h.platform.dialogs.calls[0];
    EXPECT_EQ(call.kind, InputKind::Integer);
    EXPECT_EQ(call.prompt, "正在设置时间条滚动速度：请输入毫秒值  1秒=1000毫秒");
    EXPECT_EQ(call.title, "设置时间条滚动速度当中：");
    EXPECT_EQ(call.initial, "100");

    // A non-number reads as 0, which stops the scrolling timer.
    h.platform.dialogs.answer("abc");
    h.app.window.menu.时间条设置滚动速度->run();
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, 0);
}

TEST(TimeBar, TimersTickWhileTheSpeedBoxIsOpen) {
    Harness h;
    h.start();
    // The answer comes back after 1000 ms of virtual time; only then does the new period of 80
    // replace 50.
    h.platform.dialogs.answer("80", 1000);
    h.app.window.menu.时间条设置滚动速度->run();
    // 20 ticks at 50 ms while the box stood open.
    EXPECT_EQ(h.app.window.标签_时间条.left(), 580);
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 80);
}

TEST(TimeBar, ExitStoresTheLiveScrollingPeriod) {
    Harness h;
    h.start();
    h.app.window.menu.停止滚动->run();
    // Exit stores the scrolling timer's live period, which is 0 after 停止滚动, not the saved 50.
    h.app.window.menu.退出程序->run();
    EXPECT_EQ(h.setting("时间条滚动速度"), "0");
}
