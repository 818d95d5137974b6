/*
 * Tests how the window is laid out around the event-bar count and the time bar: window height,
 * which bar timers run, how stored speeds apply, hiding and showing the time bar, width entry and
 * the daily record tick. Most tests seed settings text into a Harness and start it. They then run
 * menu items or program functions and read the window back.
 */
#include "tests/core/test_support.h"

#include "app/model/window_height.h"
#include "app/program/bar_layout.h"
#include "eventbars/scrolling.h"

#include <gtest/gtest.h>

// Height grows 19 pixels per bar, from 21 + 19 = 40 for one bar. Hiding the time bar takes off
// another 19, so six bars give 135 shown and 116 hidden.
TEST(BarLayout, HeightTable) {
    struct HeightCase {
        int bars;
        int shown;
        int hidden;
    };
    const HeightCase cases[] = {{1, 40, 21}, {2, 59, 40}, {3, 78, 59}, {4, 97, 78}, {5, 116, 97}, {6, 135, 116}};
    for (const HeightCase& c : cases) {
        EXPECT_EQ(windowHeightFor(c.bars, false), c.shown);
        EXPECT_EQ(windowHeightFor(c.bars, true), c.hidden);
    }
}

// Choosing 3条 from bar 3 sets the height and its stored copy to 78, and ticks only bar 3's count
// item. Bar 3 runs at its stored 300 and bars 4 to 6, now hidden, stop.
TEST(BarLayout, BarCountItems) {
    Harness h;
    h.seed("事件条2滚动速度=0\r\n事件条3滚动速度=300\r\n");
    h.start();
    h.app.window.bar(3).menu.countChoice->run(); // 3条
    const MainWindow& w = h.app.window;
    EXPECT_EQ(w.height(), 78);
    EXPECT_EQ(h.app.state.windowHeight, 78);
    for (const EventBar& bar : w.bars())
        EXPECT_EQ(bar.menu.countChoice->checked(), bar.number() == 3);
    const int periods[] = {100, 100, 300, 0, 0, 0};
    const int* period = periods;
    for (const EventBar& bar : w.bars())
        EXPECT_EQ(bar.时钟_事件条.period(), *period++) << bar.number();
}

// The count choice reloads speeds from the file, so the 300 just entered for bar 2 does not
// survive. With nothing stored, bar 2 gets 100 in both its timer and its record.
TEST(BarLayout, ChosenCountTakesSpeedsFromTheFileNotFromTheMenu) {
    Harness h;
    h.start();
    h.platform.dialogs.answer("300");
    setBarScrollSpeed(h.app, h.app.window.bar(2));
    h.app.window.bar(4).menu.countChoice->run(); // 4条
    EXPECT_EQ(h.app.window.bar(2).时钟_事件条.period(), 100);
    EXPECT_EQ(h.app.window.bar(2).record.scrollPeriod, 100);
}

// Both "00" and "-40" stop bar 1 at start-up, leaving its timer and its stored period at 0.
TEST(BarLayout, SpeedsThatStopABar) {
    for (const char* speed : {"00", "-40"}) {
        Harness h;
        h.seed(std::string("事件条1滚动速度=") + speed + "\r\n");
        h.start();
        EXPECT_EQ(h.app.window.bar(1).时钟_事件条.period(), 0) << speed;
        EXPECT_EQ(h.app.window.bar(1).record.scrollPeriod, 0) << speed;
    }
}

// After two bars are chosen, hiding the time bar gives 116, the six-bar height without the time
// bar. Bar 3 stays stopped and bar 1 moves up to top 2.
TEST(BarLayout, HidingTheTimeBarFollowsTheStoredCount) {
    Harness h;
    h.start(); // nothing stored: six bars
    h.app.window.bar(2).menu.countChoice->run();
    EXPECT_EQ(h.app.window.height(), 59);
    h.app.window.menu.不要时间条->run();
    EXPECT_EQ(h.app.window.height(), 116);
    EXPECT_EQ(h.app.window.bar(3).时钟_事件条.period(), 0);
    EXPECT_EQ(h.app.window.bar(1).标签_事件条.top(), 2);
}

// Hiding stops the scrolling timer and moves the time bar label to top -19. Showing it again
// brings back period 80 and left 123, so hiding keeps both.
TEST(BarLayout, ShowingTheTimeBarAgainReturnsToScrolling) {
    Harness h;
    h.start();
    MainWindow& w = h.app.window;
    w.时钟_时间条滚动.setPeriod(80);
    w.标签_时间条.setLeft(123);
    w.menu.不要时间条->run();
    EXPECT_TRUE(w.menu.不要时间条->checked());
    EXPECT_EQ(w.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(w.标签_时间条.top(), -19);
    w.menu.不要时间条->run();
    EXPECT_FALSE(w.menu.不要时间条->checked());
    EXPECT_EQ(w.时钟_时间条滚动.period(), 80);
    EXPECT_EQ(w.标签_时间条.left(), 123);
    EXPECT_EQ(w.标签_时间条.top(), 0);
    EXPECT_EQ(w.height(), 135);
}

// When the time bar starts hidden, showing it again leaves both time bar timers at period zero.
TEST(BarLayout, HiddenAtStartUpShowsNoTimerWhenShownAgain) {
    Harness h;
    h.seed("不要时间条=真\r\n");
    h.start();
    h.app.window.menu.不要时间条->run();
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(h.app.window.时钟_时间条不滚动.period(), 0);
}

TEST(BarLayout, HidingStopsTheStillTimersAndShowingLeavesThemStopped) {
    Harness h;
    h.start();
    MainWindow& w = h.app.window;
    w.时钟_时间条滚动.setPeriod(0);
    w.时钟_时间条不滚动.setPeriod(100);
    w.menu.不要时间条->run();
    EXPECT_EQ(w.时钟_时间条不滚动.period(), 0);
    w.menu.不要时间条->run();
    EXPECT_EQ(w.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(w.时钟_时间条不滚动.period(), 0);
}

// Entries are clamped to 350 through 1920, and unreadable or negative ones give 350. Cancel leaves
// the width as it was, here 1920 from the entry before. Full-width digits, a full-width space and
// a full-width plus are read, but a full-width minus gives 350.
TEST(BarLayout, WidthEntries) {
    const std::pair<std::optional<std::string>, int> cases[] = {
        {"200", 350},
        {"350", 350},
        {"800", 800},
        {"5000", 1920},
        {"abc", 350},
        {"-5", 350},
        {"99999999999", 1920},
        {std::nullopt, 1920},
        // Full-width digits, as a Chinese input method types them, count as digits.
        {"８００", 800},
        {"　９００", 900},
        {"＋７００", 700},
        {"－８００", 350}};
    Harness h;
    h.start();
    for (const auto& [entry, width] : cases) {
        h.app.window.bar(2).标签_事件条.setWidth(40); // a plain entry's text width, undone by a new width
        h.platform.dialogs.answer(entry);
        setWindowWidth(h.app);
        EXPECT_EQ(h.app.window.width(), width) << entry.value_or("<cancel>");
        if (!entry) continue;
        EXPECT_EQ(h.app.window.bar(2).标签_事件条.width(), width);
        EXPECT_EQ(h.app.window.标签_分隔线.width(), width);
        // The time bar label keeps width 350 whatever the window width.
        EXPECT_EQ(h.app.window.标签_时间条.width(), 350);
    }
    const DialogCall& call = h.platform.dialogs.calls.back();
    EXPECT_EQ(call.prompt, "正在设置宽度：宽度要大于350");
    EXPECT_EQ(call.title, "设置窗口宽度当中：");
    EXPECT_EQ(call.initial, "1920");
    EXPECT_EQ(h.app.window.left(), 906);
}

TEST(BarLayout, DailyRecordToggleFlipsOnlyOutsideStartUp) {
    Harness h;
    h.seed("每日事件记录真假=真\r\n");
    h.start();
    MenuItem& item = *h.app.window.menu.每日事件记录;
    EXPECT_TRUE(item.checked());
    item.run();
    EXPECT_FALSE(item.checked());
    item.run();
    EXPECT_TRUE(item.checked());
}
