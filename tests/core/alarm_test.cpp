#include "tests/core/test_support.h"

#include "alarm/alarm_check.h"
#include "eventbars/event_entry.h"
#include "eventbars/scrolling.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a probe at every start, so a test can see the state at the moment each sound starts.
class ProbeSound : public Sound {
public:
    void playMp3(const std::string& path) override { started("mp3:" + path); }
    void playBuiltIn() override { started("builtin"); }
    void stopAll() override { events.push_back("stop"); }
    void started(const std::string& what) {
        events.push_back(what);
        if (probe) probe();
    }
    std::vector<std::string> events;
    std::function<void()> probe;
};

struct AlarmFixture : ::testing::Test {
    AlarmFixture() : app(Ports{p.dialogs, p.clock, sound, p.files, p.random, p.screen, p.shell}) {
        bindProgram(app);
        forEachTimer(app.window, [this](Timer& t) { t.bind(p.scheduler.backendFor(t)); });
    }
    void SetUp() override {
        startUp(app);
        app.window.menu.开启音乐报警->setChecked(true);
        // The alarm timer ticks at every multiple of 300 ms of virtual time; 9:29:58 falls at 0.
        p.clock.set({2026, 12, 11, 9, 29, 58});
    }
    void enter(int n, const std::string& entry) {
        p.dialogs.answer(entry);
        editEventContent(app, app.window.bar(n));
    }
    void run(std::int64_t ms) { p.scheduler.advance(ms); }
    Timer& timer(int n) { return app.window.bar(n).时钟_事件条; }
    // For runs over virtual days: only the alarm check keeps ticking.
    void stillEverythingButTheAlarmCheck() {
        forEachTimer(app.window, [this](Timer& t) {
            if (&t != &app.window.时钟_报警) t.setPeriod(0);
        });
    }

    FakePlatform p;
    ProbeSound sound;
    App app;
};

} // namespace

TEST_F(AlarmFixture, FiresAtTheFirstCheckOfTheMinuteAndOnlyOnce) {
    enter(2, "9:30|开会");
    std::int64_t firedAt = -1;
    sound.probe = [&] { firedAt = p.scheduler.nowMs(); };
    run(1999);
    EXPECT_TRUE(sound.events.empty());
    EXPECT_EQ(timer(2).period(), 0);
    EXPECT_EQ(app.window.bar(2).标签_事件条.left(), 600);
    run(300);
    // 9:30:00 begins at 2000 ms; the first check after it is at 2100.
    EXPECT_EQ(firedAt, 2100);
    EXPECT_EQ(app.window.bar(2).record.alarmArmed, 0);
    EXPECT_EQ(timer(2).period(), 100);

    run(3 * 60'000);
    EXPECT_EQ(sound.events, std::vector<std::string>{"builtin"});
    EXPECT_LT(app.window.bar(2).标签_事件条.left(), 600); // scrolling in from the right
}

TEST_F(AlarmFixture, TwoBarsInOneMinuteFireInBarOrderEachSoundBeforeItsRestart) {
    app.window.bar(1).record.scrollPeriod = 150;
    app.window.bar(2).record.scrollPeriod = 250;
    enter(2, "9:30|b");
    enter(1, "9:30|a");
    std::vector<std::pair<int, int>> periodsAtEachSound;
    sound.probe = [&] { periodsAtEachSound.emplace_back(timer(1).period(), timer(2).period()); };
    run(2400);
    EXPECT_EQ(periodsAtEachSound, (std::vector<std::pair<int, int>>{{0, 0}, {150, 0}}));
    EXPECT_EQ(timer(2).period(), 250);
}

TEST_F(AlarmFixture, BarBeyondTheBarCountStillFires) {
    app.window.bar(2).menu.countChoice->run(); // two bars
    enter(5, "9:30|藏起来的");
    EXPECT_EQ(timer(5).period(), 0);
    run(2400);
    EXPECT_EQ(sound.events, std::vector<std::string>{"builtin"});
    EXPECT_EQ(timer(5).period(), 100);
}

TEST_F(AlarmFixture, BarWithPeriodZeroPlaysAndStaysStill) {
    app.window.bar(3).record.scrollPeriod = 0;
    enter(3, "9:30|x");
    run(2400);
    EXPECT_EQ(sound.events, std::vector<std::string>{"builtin"});
    EXPECT_EQ(app.window.bar(3).record.alarmArmed, 0);
    EXPECT_EQ(timer(3).period(), 0);
    run(1000);
    EXPECT_EQ(app.window.bar(3).标签_事件条.left(), 600);
}

TEST_F(AlarmFixture, WhichSoundPlays) {
    app.window.menu.开启音乐报警->setChecked(false);
    enter(1, "9:30|静");
    run(2400);
    EXPECT_TRUE(sound.events.empty());
    EXPECT_EQ(timer(1).period(), 100); // starts silently

    app.window.menu.开启音乐报警->setChecked(true);
    app.state.musicFilePath = "/音乐/a.mp3";
    enter(1, "9:31|响");
    run(60'000);
    EXPECT_EQ(sound.events, std::vector<std::string>{"mp3:/音乐/a.mp3"});
}

TEST_F(AlarmFixture, OutOfRangeTimesNeverFire) {
    enter(1, "25:00|x");
    enter(2, "9:60|x");
    enter(3, "-1:30|x");
    stillEverythingButTheAlarmCheck();
    run(26LL * 3600 * 1000);
    EXPECT_TRUE(sound.events.empty());
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(app.window.bar(n).record.alarmArmed, 1);
}

TEST_F(AlarmFixture, AlarmArmedAfterItsMinuteFiresTheNextDay) {
    enter(1, "9:28|x");
    stillEverythingButTheAlarmCheck();
    run(60'000);
    EXPECT_TRUE(sound.events.empty());
    run(24LL * 3600 * 1000);
    EXPECT_EQ(sound.events, std::vector<std::string>{"builtin"});
}

TEST_F(AlarmFixture, FiresWhileAnInputBoxIsOpen) {
    enter(1, "9:30|x");
    p.dialogs.answer("另一件", 5000);
    p.dialogs.whileOpen = [&] { EXPECT_EQ(sound.events, std::vector<std::string>{"builtin"}); };
    editEventContent(app, app.window.bar(2));
    EXPECT_EQ(timer(1).period(), 100);
}

TEST_F(AlarmFixture, PlanBranchFiresEntriesInOrderAndLeavesBarAlarmsArmed) {
    enter(2, "9:30|条");
    app.window.menu.一天工作计划模式->setChecked(true);
    auto& plan = app.state.planEvents;
    plan[0] = {1, 9, 30, "第一件"};
    plan[4] = {1, 9, 30, "第二件"};
    plan[7] = {1, 10, 0, "第三件"};
    plan[9] = {0, 9, 30, "不响"};
    app.window.bar(1).record.scrollPeriod = 120;
    app.window.bar(1).标签_事件条.setLeft(-40);
    run(2400);
    EXPECT_EQ(sound.events, (std::vector<std::string>{"builtin", "builtin"}));
    EXPECT_EQ(app.window.bar(1).标签_事件条.text(), "第二件");
    EXPECT_EQ(app.window.bar(1).标签_事件条.left(), 600 - 2); // re-entered from the right at 2100, two ticks since
    EXPECT_EQ(app.window.bar(1).标签_事件条.width(), 600);
    EXPECT_EQ(timer(1).period(), 120);
    EXPECT_EQ(plan[0].armed, 0);
    EXPECT_EQ(plan[4].armed, 0);
    EXPECT_EQ(plan[7].armed, 1);
    EXPECT_EQ(app.window.bar(2).record.alarmArmed, 1);
    EXPECT_EQ(timer(2).period(), 0);

    // Out of the mode the waiting bar fires at the next check of its minute; the plan waits in turn.
    app.window.menu.一天工作计划模式->setChecked(false);
    run(300);
    EXPECT_EQ(app.window.bar(2).record.alarmArmed, 0);
    EXPECT_EQ(timer(2).period(), 100);
    run(40 * 60'000);
    EXPECT_EQ(plan[7].armed, 1);
    EXPECT_EQ(sound.events.size(), 3u);
}

// The wall clock jumps while the timers' time stands still: a suspend, or the clock set forward.
TEST_F(AlarmFixture, AlarmsInMinutesTheClockJumpedOverFireAtOnceInBarOrder) {
    enter(3, "10:30|later");
    enter(2, "9:31|b");
    enter(1, "9:45|a");
    enter(4, "10:00|now");
    run(300); // a check at 9:29:58
    std::vector<std::pair<int, std::int64_t>> fired;
    sound.probe = [&] {
        for (const EventBar& bar : app.window.bars())
            if (bar.record.alarmArmed == 0 && bar.时钟_事件条.period() == 0)
                fired.emplace_back(bar.number(), p.scheduler.nowMs());
    };
    p.clock.set({2026, 12, 11, 10, 0, 10});
    run(300);
    EXPECT_EQ(fired, (std::vector<std::pair<int, std::int64_t>>{{1, 600}, {2, 600}, {4, 600}}));
    EXPECT_EQ(app.window.bar(3).record.alarmArmed, 1);
    EXPECT_EQ(timer(3).period(), 0);
    for (int n : {1, 2, 4})
        EXPECT_EQ(timer(n).period(), 100) << n;

    // Each fired once; the one beyond the jump fires at its own minute.
    run(31 * 60'000);
    EXPECT_EQ(sound.events.size(), 4u);
    EXPECT_EQ(app.window.bar(3).record.alarmArmed, 0);
}

TEST_F(AlarmFixture, AJumpAcrossMidnightCoversTheMinutesOnBothSides) {
    p.clock.set({2026, 12, 11, 23, 58, 58});
    enter(1, "23:59|a");
    enter(2, "0:00|b");
    enter(3, "0:30|c");
    enter(4, "1:00|d");
    enter(5, "23:57|e"); // passed today: it waits for tomorrow
    run(300);
    p.clock.set({2026, 12, 12, 0, 45, 0});
    run(300);
    EXPECT_EQ(sound.events.size(), 3u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(app.window.bar(n).record.alarmArmed, 0) << n;
    EXPECT_EQ(app.window.bar(4).record.alarmArmed, 1);
    EXPECT_EQ(app.window.bar(5).record.alarmArmed, 1);
    stillEverythingButTheAlarmCheck();
    run(16 * 60'000);
    EXPECT_EQ(app.window.bar(4).record.alarmArmed, 0);
    EXPECT_EQ(sound.events.size(), 4u);
}

TEST_F(AlarmFixture, AJumpOfAWholeDayFiresEveryPlanEntryThatCanFireInEntryOrder) {
    app.window.menu.一天工作计划模式->setChecked(true);
    auto& plan = app.state.planEvents;
    plan[0] = {1, 8, 0, "第一件"};
    plan[3] = {1, 23, 59, "第二件"};
    plan[6] = {1, 9, 29, "第三件"};
    plan[9] = {1, 24, 0, "永不"};
    plan[12] = {1, 9, 30, "第四件"};
    plan[19] = {1, 0, 0, "最后一件"};
    p.clock.set({2026, 12, 11, 8, 30, 0});
    run(300);
    std::vector<std::string> shown;
    sound.probe = [&] { shown.push_back(app.window.bar(1).标签_事件条.text()); };
    p.clock.set({2026, 12, 12, 8, 30, 0});
    run(300);
    // Each sound starts before its entry's text goes up, so the probe sees the previous one.
    EXPECT_EQ(sound.events.size(), 5u);
    EXPECT_EQ(app.window.bar(1).标签_事件条.text(), "最后一件");
    EXPECT_EQ(shown, (std::vector<std::string>{"", "第一件", "第二件", "第三件", "第四件"}));
    EXPECT_EQ(plan[9].armed, 1);
    stillEverythingButTheAlarmCheck();
    run(2 * 86'400'000LL);
    EXPECT_EQ(sound.events.size(), 5u);
}

TEST_F(AlarmFixture, AClockSetBackFiresNothingTwiceAndArmsNothing) {
    enter(1, "9:30|a");
    enter(2, "9:20|b"); // passed today
    run(2400);
    ASSERT_EQ(sound.events.size(), 1u);
    run(60'000);
    p.clock.set({2026, 12, 11, 9, 10, 0});
    run(300);
    EXPECT_EQ(sound.events.size(), 1u);
    stillEverythingButTheAlarmCheck();
    // Back at 9:20 the waiting bar 2 fires at its minute as always; bar 1 does not fire again at 9:30.
    run(30 * 60'000);
    EXPECT_EQ(sound.events.size(), 2u);
    EXPECT_EQ(app.window.bar(1).record.alarmArmed, 0);
    EXPECT_EQ(app.window.bar(2).record.alarmArmed, 0);

    // Forward again, past 9:30 and beyond: nothing was armed by going back and forth.
    p.clock.set({2026, 12, 11, 11, 0, 0});
    run(300);
    EXPECT_EQ(sound.events.size(), 2u);
}

TEST_F(AlarmFixture, AWallClockThatOnlyKeepsPaceSkipsNothing) {
    enter(1, "9:29|a"); // its minute is now: it fires at the next check as always
    enter(2, "9:28|b"); // passed: waits for tomorrow
    run(300);
    EXPECT_EQ(sound.events.size(), 1u);
    // Under a minute ahead of the timers: a corrected clock, not a jump.
    p.clock.set({2026, 12, 11, 9, 30, 55});
    run(300);
    stillEverythingButTheAlarmCheck();
    run(10 * 60'000);
    EXPECT_EQ(sound.events.size(), 1u);
    EXPECT_EQ(app.window.bar(2).record.alarmArmed, 1);
}
