/*
 * Tests model behaviour that needs little or no app setup. This covers Timer period rules driven
 * by a VirtualScheduler, the main window's default geometry and popup menu tree, copying bar text
 * colour to every bar, and which tray clicks open the menu.
 */
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

TEST(TimerSemantics, PeriodRules) {
    VirtualScheduler scheduler;
    Timer timer;
    int ticks = 0;
    timer.setAction([&] { ++ticks; });
    timer.bind(scheduler.backendFor(timer));

    // Period 100 set at time 0 ticks at 100 and 200 by time 250. Setting 100 again keeps the
    // deadline at 300. Setting 70 at 300 fires at 370. A negative period is stored as 0 and stops
    // the ticks.
    timer.setPeriod(100);
    scheduler.advance(250);
    EXPECT_EQ(ticks, 2);

    // The same period changes nothing: the tick due at 300 still comes at 300.
    timer.setPeriod(100);
    scheduler.advance(50);
    EXPECT_EQ(ticks, 3);

    // Another positive period restarts the countdown from now (300).
    timer.setPeriod(70);
    scheduler.advance(69);
    EXPECT_EQ(ticks, 3);
    scheduler.advance(1);
    EXPECT_EQ(ticks, 4);

    timer.setPeriod(-5);
    EXPECT_EQ(timer.period(), 0);
    scheduler.advance(1000);
    EXPECT_EQ(ticks, 4);
}

// Re-setting the same period every 30 ms never restarts the countdown, so 300 ms give exactly the
// ticks at 100, 200 and 300.
TEST(TimerSemantics, RepeatedSameSettingNeverDelaysATick) {
    VirtualScheduler scheduler;
    Timer timer;
    int ticks = 0;
    timer.setAction([&] { ++ticks; });
    timer.bind(scheduler.backendFor(timer));
    timer.setPeriod(100);
    for (int i = 0; i < 10; ++i) {
        scheduler.advance(30);
        timer.setPeriod(100);
    }
    EXPECT_EQ(ticks, 3);
}

TEST(DisplayModel, DesignGeometry) {
    MainWindow w;
    EXPECT_EQ(w.width(), 600);
    EXPECT_EQ(w.标签_时间条.width(), 350);
    EXPECT_EQ(w.标签_分隔线.top(), 19);
    EXPECT_EQ(w.标签_分隔线.height(), 2);
    EXPECT_EQ(w.标签_分隔线.backColor(), 0);
    // The first bar sits at 21, just below the separator at 19 with height 2. Each following bar
    // is 19 lower, and every bar starts with its timer stopped.
    int top = 21;
    for (const EventBar& bar : w.bars()) {
        EXPECT_EQ(bar.标签_事件条.top(), top);
        EXPECT_EQ(bar.标签_事件条.width(), 600);
        EXPECT_EQ(bar.时钟_事件条.period(), 0);
        top += 19;
    }
    EXPECT_EQ(w.时钟_报警.period(), 300);
}

namespace {

// Lists the tree depth-first with two spaces of indent per level and marks check items. One string
// compare then checks captions, order and item kinds together.
std::string describe(const MenuItem& item, int depth = 0) {
    std::string out;
    for (const auto& child : item.children()) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + child->caption();
        if (child->kind() == MenuKind::Check) out += " [check]";
        out += "\n";
        out += describe(*child, depth + 1);
    }
    return out;
}

} // namespace

TEST(DisplayModel, PopupMenuTreeInDesignOrder) {
    MainWindow w;
    std::string expected = "几条事件条\n";
    for (const EventBar& bar : w.bars())
        expected += "  " + std::to_string(bar.number()) + "条 [check]\n";
    expected +=
        "时间条\n  重新计时\n  设置滚动步调\n  设置滚动速度\n  停止滚动\n  停止滚动带记时\n  不要时间条 [check]\n";
    // Only bar 1's menu has the 一天工作计划模式 check item and the longer stop caption. "-" captions
    // appear as their own lines.
    expected += "事件条1\n  一天工作计划模式 [check]\n  设置事件内容\n  设置滚动步调\n  设置滚动速度\n"
                "  停止滚动（文本不要长否则显示不全哦）\n";
    for (const EventBar& bar : w.bars())
        if (!bar.isFirst())
            expected += "事件条" + std::to_string(bar.number()) +
                        "\n  设置事件内容\n  设置滚动步调\n  设置滚动速度\n  停止滚动\n";
    expected += "-\n换一组颜色吧\n-\n开启音乐报警 [check]\n停止播放\n-\n其它功能\n"
                "  字体加粗 [check]\n  设置宽度\n  每日事件记录 [check]\n  隐藏分隔线吧 [check]\n  退出程序\n";
    EXPECT_EQ(describe(w.popupMenu), expected);
}

TEST(DisplayModel, CopyBarTextColorReachesHiddenBars) {
    MainWindow w;
    w.bar(1).标签_事件条.setTextColor(12345);
    // The colour set on bar 1 must reach every bar in bars(), not only those in use.
    copyBarTextColor(w);
    for (const EventBar& bar : w.bars())
        EXPECT_EQ(bar.标签_事件条.textColor(), 12345);
}

TEST(TrayMenu, OnlyARightClickOpensTheMenu) {
    Harness h;
    h.start();
    // Codes 1 and 2 open nothing, and only code 3 pops up the menu.
    showTrayMenu(h.app, 1);
    showTrayMenu(h.app, 2);
    EXPECT_EQ(h.platform.shell.menuPopups, 0);
    showTrayMenu(h.app, 3);
    EXPECT_EQ(h.platform.shell.menuPopups, 1);
}
