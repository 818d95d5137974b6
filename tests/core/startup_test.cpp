/*
 * Runs startUp on a fresh Harness for each case, seeding the settings file first, and checks how
 * stored values come back. It covers the defaults of a first start without a file, the words read
 * for bar counts and flags, bar speeds, values taken without range checks, the layout without a
 * time bar, and damaged or unreadable files that must still start.
 */
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

TEST(StartUp, FirstStartWithoutAFile) {
    Harness h;
    h.start();
    const MainWindow& w = h.app.window;
    const AppState& s = h.app.state;

    EXPECT_EQ(h.platform.files.files.at(h.configPath()), "");
    EXPECT_EQ(h.platform.shell.tooltip, "Orrinvale1.0");
    EXPECT_EQ(h.platform.shell.colorKey, 0);
    EXPECT_EQ(h.platform.random.seeds, 1);
    EXPECT_FALSE(s.initializing);

    // The default height of 135 is 21 plus 19 for each of the six bars, with the time bar shown.
    EXPECT_EQ(w.left(), 906);
    EXPECT_EQ(w.top(), 20);
    EXPECT_EQ(w.width(), 600);
    EXPECT_EQ(w.height(), 135);
    EXPECT_EQ(s.windowHeight, 135);
    EXPECT_TRUE(w.bar(6).menu.countChoice->checked());
    EXPECT_FALSE(w.menu.不要时间条->checked());
    EXPECT_EQ(w.时钟_时间条滚动.period(), 50);
    EXPECT_EQ(s.savedTimeBarPeriod, 50);
    EXPECT_TRUE(s.timingStart.has_value());
    // Scrolling labels start at the window's width, 600, so their text enters from the right edge.
    EXPECT_EQ(w.标签_时间条.left(), 600);
    EXPECT_EQ(w.标签_时间条.textColor(), 26367);
    EXPECT_EQ(w.标签_分隔线.backColor(), 6750207);
    EXPECT_EQ(s.separatorColor, 6750207);
    EXPECT_EQ(s.timeBarStep, 1);
    for (const EventBar& bar : w.bars()) {
        EXPECT_EQ(bar.时钟_事件条.period(), 100) << bar.number();
        EXPECT_EQ(bar.record.scrollPeriod, 100);
        EXPECT_EQ(bar.record.scrollStep, 1);
        EXPECT_EQ(bar.标签_事件条.textColor(), 6723840);
        EXPECT_EQ(bar.标签_事件条.text(), "");
        EXPECT_EQ(bar.标签_事件条.left(), 600);
        EXPECT_EQ(bar.标签_事件条.width(), 600);
    }
    EXPECT_FALSE(w.menu.开启音乐报警->checked());
    EXPECT_FALSE(w.menu.每日事件记录->checked());
    EXPECT_FALSE(w.menu.一天工作计划模式->checked());
    EXPECT_FALSE(w.menu.字体加粗->checked());
    EXPECT_EQ(s.musicFilePath, "");
}

TEST(StartUp, StoredBarCountWords) {
    // Only the words 一条 to 六条 pick a count; digits, a bare 三 and an empty value all fall back to
    // six bars.
    const std::pair<const char*, int> cases[] = {{"一条", 1}, {"三条", 3}, {"五条", 5}, {"六条", 6},
                                                 {"3条", 6},  {"3", 6},    {"三", 6},   {"", 6}};
    for (const auto& [word, bars] : cases) {
        Harness h;
        h.seed(std::string("几条事件条=") + word + "\r\n");
        h.start();
        // Three bars, for example, give 21 + 19 × 3 = 78 pixels.
        EXPECT_EQ(h.app.window.height(), 21 + 19 * bars) << word;
        EXPECT_TRUE(h.app.window.bar(bars).menu.countChoice->checked()) << word;
        for (const EventBar& bar : h.app.window.bars())
            EXPECT_EQ(bar.时钟_事件条.period() > 0, bar.number() <= bars) << word << " bar " << bar.number();
    }
}

TEST(StartUp, StoredFlagsCountOnlyTheWordForOn) {
    // Only 真 turns a flag on; "true" and "1" count as off.
    const std::pair<const char*, bool> cases[] = {
        {"真", true}, {"假", false}, {"true", false}, {"1", false}, {"", false}};
    for (const auto& [value, on] : cases) {
        Harness h;
        h.seed(std::string("不要时间条=") + value + "\r\n开启音乐报警=" + value + "\r\n每日事件记录真假=" + value +
               "\r\n");
        h.start();
        EXPECT_EQ(h.app.window.menu.不要时间条->checked(), on) << value;
        EXPECT_EQ(h.app.window.menu.开启音乐报警->checked(), on) << value;
        EXPECT_EQ(h.app.window.menu.每日事件记录->checked(), on) << value;
    }
}

TEST(StartUp, StoredBarSpeeds) {
    // An empty value and "0" both give the default 100, while "00" gives a real 0 and a negative
    // value gives 0. Leading digits are read up to the first other character, and full-width
    // digits count as digits.
    const std::pair<const char*, int> cases[] = {{"0", 100},      {"00", 0}, {"-40", 0},
                                                 {"250abc", 250}, {"", 100}, {"２５０", 250}};
    for (const auto& [value, period] : cases) {
        Harness h;
        h.seed(std::string("事件条2滚动速度=") + value + "\r\n");
        h.start();
        EXPECT_EQ(h.app.window.bar(2).时钟_事件条.period(), period) << value;
        EXPECT_EQ(h.app.window.bar(2).record.scrollPeriod, period) << value;
    }
}

TEST(StartUp, StoredValuesAreAppliedWithoutRangeChecks) {
    Harness h;
    // A width of "abc" reads as 0 and goes to the window and the bar labels alike; zero and
    // negative steps and a negative left edge pass through unchanged.
    h.seed("窗口宽度=abc\r\n事件条3滚动步调=0\r\n时钟条滚动步调=-4\r\n事件条颜色6条同色=0\r\n窗口左边=-50\r\n");
    h.start();
    EXPECT_EQ(h.app.window.width(), 0);
    EXPECT_EQ(h.app.window.bar(1).标签_事件条.width(), 0);
    EXPECT_EQ(h.app.window.bar(3).record.scrollStep, 0);
    EXPECT_EQ(h.app.state.timeBarStep, -4);
    EXPECT_EQ(h.app.window.bar(6).标签_事件条.textColor(), 0);
    EXPECT_EQ(h.app.window.left(), -50);
}

TEST(StartUp, FourBarsWithoutTimeBar) {
    Harness h;
    h.seed("几条事件条=四条\r\n不要时间条=真\r\n");
    h.start();
    const MainWindow& w = h.app.window;
    // Without the time bar the height is 2 + 19 per bar, so four bars give 78. The time bar sits
    // one row above the top at -19, and the bars begin at 2.
    EXPECT_EQ(w.height(), 78);
    EXPECT_EQ(w.标签_时间条.top(), -19);
    EXPECT_EQ(w.标签_分隔线.top(), 0);
    const int tops[] = {2, 21, 40, 59, 78, 97};
    const int* top = tops;
    // Bars past the count keep their 19-pixel spacing, but their timers stay stopped.
    for (const EventBar& bar : w.bars()) {
        EXPECT_EQ(bar.标签_事件条.top(), *top++);
        EXPECT_EQ(bar.时钟_事件条.period() > 0, bar.number() <= 4);
    }
    EXPECT_EQ(w.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, 0);
}

TEST(StartUp, TimeBarSpeedZeroLeavesItStill) {
    Harness h;
    h.seed("时间条滚动速度=0\r\n");
    h.start();
    EXPECT_EQ(h.app.window.时钟_时间条滚动.period(), 0);
    EXPECT_EQ(h.app.state.savedTimeBarPeriod, 0);
}

TEST(StartUp, StoredTimedTextIsShownAsItIs) {
    Harness h;
    // A stored text in time|text form is not taken as an alarm at start-up: it is shown whole and
    // alarmArmed stays 0.
    h.seed("事件条1内容=18:28|会议\r\n");
    h.start();
    EXPECT_EQ(h.app.window.bar(1).标签_事件条.text(), "18:28|会议");
    EXPECT_EQ(h.app.window.bar(1).record.alarmArmed, 0);
    EXPECT_GT(h.app.window.bar(1).时钟_事件条.period(), 0);
}

TEST(StartUp, BadFilesStillStartWithTheRules) {
    std::string binary = "\x00\xFF\xFE\x81";
    binary.push_back('\0');
    const std::string cases[] = {
        binary + "\r\n[Orrinvale]\r\n窗口宽度=700\r\n",
        "garbage\r\n[Orrinvale\r\n==\r\n[Orrinvale]\r\n" + std::string(1 << 20, 'z') + "\r\n窗口宽度=700\r\n",
        "[Orrinvale]\r\n窗口宽度=700\r\n事件条1内容=\xFF\xFF\x81\r\n事件条2滚动速度=99999999999\r\n",
    };
    // Each file mixes the [Orrinvale] section with unreadable bytes, broken lines or oversized
    // values, and its width of 700 must still be read.
    for (const std::string& contents : cases) {
        Harness h;
        h.platform.files.files[h.configPath()] = contents;
        h.start();
        EXPECT_EQ(h.app.window.width(), 700);
    }
    Harness big;
    big.platform.files.files[big.configPath()] = cases[2];
    big.start();
    // A speed too large for 32 bits is held at 2147483647, and the undecodable text is shown byte
    // for byte.
    EXPECT_EQ(big.app.window.bar(2).时钟_事件条.period(), 2147483647);
    EXPECT_EQ(big.app.window.bar(1).标签_事件条.text(), "\xFF\xFF\x81");
}

TEST(StartUp, UnreadableFileGivesDefaultsAndStaysUntouched) {
    Harness h;
    const std::string contents = "[Orrinvale]\r\n窗口宽度=700\r\nMine=1\r\n";
    h.platform.files.files[h.configPath()] = contents;
    // With the file unreadable, start-up uses the defaults, and the exit save must leave the file,
    // its unknown key included, exactly as it was.
    h.platform.files.unreadable.insert(h.configPath());
    h.start();
    EXPECT_EQ(h.app.window.width(), 600);
    saveSettingsAndExit(h.app);
    EXPECT_EQ(h.platform.files.files[h.configPath()], contents);
    EXPECT_EQ(h.platform.shell.exitCode, 0);
}
