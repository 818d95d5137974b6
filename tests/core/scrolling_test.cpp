/*
 * Tests event-bar scrolling. scrollEventBar moves a label left by its step each tick and wraps it
 * to the window's right edge. The step and speed dialogs set the stored step and the timer period,
 * and stopBarScrolling parks the text. Cases either set left, width and step directly and call the
 * tick function, or run the harness clock so the 100 ms bar timers drive it.
 */
#include "tests/core/test_support.h"

#include "eventbars/scrolling.h"

#include <gtest/gtest.h>

namespace {

struct ScrollFixture : ::testing::Test {
    void SetUp() override { h.start(); }
    Label& bar(int n) { return h.app.window.bar(n).标签_事件条; }
    Harness h;
};

} // namespace

TEST_F(ScrollFixture, WrapsOneTickAfterTheLabelHasLeft) {
    struct Case {
        int left, width, step;
        std::vector<int> lefts; // after each tick
    };
    // A label wraps on the tick after its right edge reaches 0 or below. At left -198 with width
    // 200 it goes to -199, then -200 with its edge at 0, then wraps to 600.
    const Case cases[] = {
        {-198, 200, 1, {-199, -200, 600, 599}},
        {-4, 7, 7, {-11, 600}}, // right edge at 3: moves once more, then wraps
        {0, 0, 1, {600, 599}},  // empty text wraps at once
        {1, 0, 1, {0, 600}},
        {10, 200, -5, {15, 20}}, // a negative step moves right and never wraps on its own
    };
    for (const Case& c : cases) {
        bar(2).setLeft(c.left);
        bar(2).setWidth(c.width);
        h.app.window.bar(2).record.scrollStep = c.step;
        // The same bar is reused, so each case sets left, width and step before its ticks.
        for (int expected : c.lefts) {
            scrollEventBar(h.app, h.app.window.bar(2));
            EXPECT_EQ(bar(2).left(), expected) << c.left << "/" << c.width << "/" << c.step;
        }
    }
}

// The wrap goes to the window width at tick time, 800 here, rather than the 600 default.
TEST_F(ScrollFixture, WrapUsesTheCurrentWindowWidth) {
    h.app.window.setWidth(800);
    bar(1).setLeft(-600);
    scrollEventBar(h.app, h.app.window.bar(1));
    EXPECT_EQ(bar(1).left(), 800);
}

TEST_F(ScrollFixture, TimerDrivesTheBarAtItsPeriod) {
    h.app.window.bar(4).record.scrollStep = 3;
    h.run(1000); // ten ticks at 100 ms
    EXPECT_EQ(bar(4).left(), 600 - 30);
}

TEST_F(ScrollFixture, StepEntries) {
    const std::pair<std::optional<std::string>, int> cases[] = {
        {"0", 1}, {"100", 100}, {"150", 100}, {"-5", -5}, {"abc", 1}, {"", 1}, {"12px", 12}, {std::nullopt, 12}};
    for (const auto& [entry, step] : cases) {
        h.platform.dialogs.answer(entry);
        setBarScrollStep(h.app, h.app.window.bar(3));
        EXPECT_EQ(h.app.window.bar(3).record.scrollStep, step) << entry.value_or("<cancel>");
    }
    const DialogCall& call = h.platform.dialogs.calls.back();
    EXPECT_EQ(call.kind, InputKind::Integer);
    EXPECT_EQ(call.title, "正在设置事件条3滚动步调：");
    EXPECT_EQ(call.prompt, "滚动步调=单次滚动值的大小，只能设置为：0<滚动步调<100");
    EXPECT_EQ(call.initial, "12"); // the current step
}

TEST_F(ScrollFixture, SpeedEntries) {
    h.platform.dialogs.answer("250");
    setBarScrollSpeed(h.app, h.app.window.bar(6));
    EXPECT_EQ(h.app.window.bar(6).时钟_事件条.period(), 250);
    EXPECT_EQ(h.app.window.bar(6).record.scrollPeriod, 250);
    const DialogCall& call = h.platform.dialogs.calls.back();
    EXPECT_EQ(call.title, "设置事件条6滚动速度当中：");
    EXPECT_EQ(call.prompt, "正在设置重要事件条6滚动速度：请输入毫秒值  1秒=1000毫秒");
    EXPECT_EQ(call.initial, "100");

    // Speed 0 stops the timer where the label stands. A negative entry is stored as given, and a
    // cancel keeps it.
    bar(6).setLeft(321);
    h.platform.dialogs.answer("0");
    setBarScrollSpeed(h.app, h.app.window.bar(6));
    EXPECT_EQ(h.app.window.bar(6).时钟_事件条.period(), 0);
    EXPECT_EQ(bar(6).left(), 321); // stopped where it stands
    EXPECT_EQ(h.app.window.bar(6).record.scrollPeriod, 0);

    h.platform.dialogs.answer("-7");
    setBarScrollSpeed(h.app, h.app.window.bar(6));
    EXPECT_EQ(h.app.window.bar(6).record.scrollPeriod, -7);

    h.platform.dialogs.cancel();
    setBarScrollSpeed(h.app, h.app.window.bar(6));
    EXPECT_EQ(h.app.window.bar(6).record.scrollPeriod, -7);
}

// A stop parks the text at left 0 and keeps both the alarm flag and the stored period of 100. A
// later speed of 50 gives two ticks in 100 ms, which moves the label to -2.
TEST_F(ScrollFixture, StopParksTheTextAtTheLeftEdgeAndSpeedRestartsFromThere) {
    h.app.window.bar(1).record.alarmArmed = 1;
    stopBarScrolling(h.app, h.app.window.bar(1));
    EXPECT_EQ(h.app.window.bar(1).时钟_事件条.period(), 0);
    EXPECT_EQ(bar(1).left(), 0);
    EXPECT_EQ(h.app.window.bar(1).record.alarmArmed, 1);
    EXPECT_EQ(h.app.window.bar(1).record.scrollPeriod, 100);
    h.platform.dialogs.answer("50");
    setBarScrollSpeed(h.app, h.app.window.bar(1));
    h.run(100);
    EXPECT_EQ(bar(1).left(), -2);
}

TEST_F(ScrollFixture, BarsKeepScrollingWhileABoxIsOpen) {
    // The second argument keeps the box open for that many milliseconds of harness time, and the
    // bar timers keep running meanwhile.
    h.platform.dialogs.answer("5", 1000);
    setBarScrollStep(h.app, h.app.window.bar(2));
    EXPECT_EQ(bar(2).left(), 590); // ten ticks of the old step while the box was open
    EXPECT_EQ(h.app.window.bar(2).record.scrollStep, 5);
}
