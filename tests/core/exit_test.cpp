/*
 * Tests saveSettingsAndExit, which writes every setting from the live window and app state into
 * the program's section of the settings file and then exits with code 0. Tests seed a settings
 * file, change state after start, and save. They then compare the whole file, read single keys
 * back, or start a second Harness on the written files to see the values restored.
 */
#include "tests/core/test_support.h"

#include "app/program/bar_layout.h"
#include "eventbars/scrolling.h"

#include <gtest/gtest.h>

namespace {

// The exact key order expected in the section after a save. values[] in the first test lines up
// with it index by index.
const char* const exitOrder[] = {
    "几条事件条",      "时间条滚动速度",   "不要时间条",       "字体加粗",          "事件条1滚动速度",
    "事件条2滚动速度", "事件条3滚动速度",  "事件条4滚动速度",  "事件条5滚动速度",   "事件条6滚动速度",
    "事件条1内容",     "事件条2内容",      "事件条3内容",      "事件条4内容",       "事件条5内容",
    "事件条6内容",     "时间条颜色",       "分隔线颜色",       "事件条颜色6条同色", "开启音乐报警",
    "音乐文件地址",    "每日事件记录真假", "一天工作计划模式", "时钟条滚动步调",    "事件条1滚动步调",
    "事件条2滚动步调", "事件条3滚动步调",  "事件条4滚动步调",  "事件条5滚动步调",   "事件条6滚动步调",
    "窗口宽度",        "窗口左边",         "窗口顶边"};

} // namespace

TEST(Exit, WritesAllKeysInOrderFromTheLiveState) {
    Harness h;
    // An unknown key inside the section and a whole other section are added so the test can show
    // that both survive the rewrite in place.
    h.seed("Unknown=stays\r\n");
    h.platform.files.files[h.configPath()] += "[Other]\r\nx=1\r\n";
    h.start();
    h.app.window.bar(3).标签_事件条.setText("开会");
    h.app.window.move(120, 700);
    h.app.state.musicFilePath = "/音乐/a.mp3";
    saveSettingsAndExit(h.app);

    // All values are defaults except bar 3's text, the window position and the music path set
    // above. The header and the unknown key stay first, and the other section stays last.
    std::string expected = "[Orrinvale]\r\nUnknown=stays\r\n";
    const std::string values[] = {
        "六条", "50",   "假", "假", "100", "100",   "100",     "100",     "100", "100",         "",
        "",     "开会", "",   "",   "",    "26367", "6750207", "6723840", "假",  "/音乐/a.mp3", "假",
        "假",   "1",    "1",  "1",  "1",   "1",     "1",       "1",       "600", "120",         "700"};
    for (std::size_t i = 0; i < std::size(exitOrder); ++i)
        expected += std::string(exitOrder[i]) + "=" + values[i] + "\r\n";
    expected += "[Other]\r\nx=1\r\n";
    EXPECT_EQ(h.platform.files.files[h.configPath()], expected);
    EXPECT_EQ(h.platform.shell.exitCode, 0);
}

TEST(Exit, StoresWhatTheWindowIsDoingNow) {
    Harness h;
    h.seed("事件条4滚动步调=0\r\n时钟条滚动步调=0\r\n不要时间条=真\r\n");
    h.start();
    h.app.window.bar(2).menu.countChoice->run(); // 2条
    stopBarScrolling(h.app, h.app.window.bar(1));
    saveSettingsAndExit(h.app);
    // Picking 2条 leaves bar 3 beyond the bar count, so it stores speed 0. Bar 1 stores 0 after
    // being stopped, and the dropped time bar stores speed 0. Seeded steps of 0 come back as the
    // steps in use: 1 for bar 4 and 3 for the clock bar.
    EXPECT_EQ(h.setting("几条事件条"), "二条");
    EXPECT_EQ(h.setting("时间条滚动速度"), "0");
    EXPECT_EQ(h.setting("事件条1滚动速度"), "0");
    EXPECT_EQ(h.setting("事件条3滚动速度"), "0");
    EXPECT_EQ(h.setting("事件条4滚动步调"), "1");
    EXPECT_EQ(h.setting("时钟条滚动步调"), "3");
    EXPECT_EQ(h.setting("不要时间条"), "真");
}

// With no bar-count item checked, the save skips that key, so the seeded 三条 survives.
TEST(Exit, NoBarCountKeyWithoutACheckedBarCountItem) {
    Harness h;
    h.seed("几条事件条=三条\r\n");
    h.start();
    for (EventBar& bar : h.app.window.bars())
        bar.menu.countChoice->setChecked(false);
    saveSettingsAndExit(h.app);
    EXPECT_EQ(h.setting("几条事件条"), "三条"); // left as it was
}

TEST(Exit, NextStartRestoresWhatWasStored) {
    Harness first;
    first.seed("几条事件条=四条\r\n");
    first.start();
    first.app.window.move(120, 700);
    first.app.window.bar(2).标签_事件条.setText("复盘");
    stopBarScrolling(first.app, first.app.window.bar(5));
    saveSettingsAndExit(first.app);

    Harness second;
    second.platform.files.files = first.platform.files.files;
    second.start();
    EXPECT_EQ(second.app.window.left(), 120);
    EXPECT_EQ(second.app.window.top(), 700);
    // 97 is 21 for the time bar and separator plus 19 for each of the four bars.
    EXPECT_EQ(second.app.window.height(), 97);
    EXPECT_EQ(second.app.window.bar(2).标签_事件条.text(), "复盘");
    EXPECT_EQ(second.app.window.bar(5).时钟_事件条.period(), 0); // beyond the four bars
    // A bar stopped at exit stores 0, which the next start reads as the default speed.
    second.app.window.bar(6).menu.countChoice->run();
    EXPECT_EQ(second.app.window.bar(5).时钟_事件条.period(), 100);
}

// The file stays empty when writes fail, but the exit still runs with code 0.
TEST(Exit, AFailedWriteStillEnds) {
    Harness h;
    h.start();
    h.platform.files.failWrites = true;
    saveSettingsAndExit(h.app);
    EXPECT_EQ(h.platform.files.files[h.configPath()], "");
    EXPECT_EQ(h.platform.shell.exitCode, 0);
}
