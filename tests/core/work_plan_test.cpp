/*
 * Tests the one-day work plan mode, switched by the 一天工作计划模式 item. Entering sets the mark and
 * opens a text box, then normalises full-width 。 and ： in the answer. A text with neither "*" nor
 * "|" is refused; any other is read into state.planEvents by position. A plan that is read shrinks
 * the strip to 40 pixels, disables the bar-count items and saves the earlier height in
 * state.windowHeight, which leaving later uses to pick the bar count. referenceRead restates the
 * reading rules for a random comparison with readPlan.
 */
#include "tests/core/test_support.h"

#include "alarm/alarm_check.h"
#include "app/model/window_height.h"
#include "app/program/bar_layout.h"
#include "app/text/gbk_text.h"
#include "workplan/plan_parser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Also the text the entry box starts with.
const std::string defaultPlan = "1.8:00|第一件*2.10:00|第二件*3.12:00|第三件";
const std::string formatMessage = "格式不正确，请重新设置";
const std::string formatTitle = "格式不对啊";

// Where entry k (numbered from 1, as the plan numbers them) sits in a table of entries.
std::size_t slot(int k) {
    return static_cast<std::size_t>(k - 1);
}

// What an earlier plan left in entry k: something no test plan writes, so an untouched entry shows.
PlanEvent earlier(int k) {
    // armed alternates with k and the hour is 50 + k, so a test can tell whether any field of an
    // entry was touched.
    return {k % 2, 50 + k, k, "旧" + std::to_string(k)};
}

struct Filled {
    int entry; // 1 to 20
    std::int32_t hour;
    std::int32_t minute;
    std::string text;
};

// numberedPlan(2) is "1.1:11|e1*2.2:12|e2", and numberedEntries(2) lists what those pieces fill.
std::string numberedPlan(int pieces) {
    std::string plan;
    for (int k = 1; k <= pieces; ++k)
        plan += (k > 1 ? "*" : "") + std::to_string(k) + "." + std::to_string(k) + ":" + std::to_string(k + 10) + "|e" +
                std::to_string(k);
    return plan;
}

std::vector<Filled> numberedEntries(int entries) {
    std::vector<Filled> filled;
    for (int k = 1; k <= entries; ++k)
        filled.push_back({k, k, k + 10, "e" + std::to_string(k)});
    return filled;
}

// A started program (six bars with the time bar) whose plan table holds what an earlier plan left.
struct PlanRig {
    PlanRig() {
        h.start();
        for (int k = 1; k <= planEventCount; ++k)
            events()[slot(k)] = earlier(k);
    }

    MenuItem& planItem() { return *h.app.window.menu.一天工作计划模式; }
    std::array<PlanEvent, planEventCount>& events() { return h.app.state.planEvents; }
    std::vector<DialogCall>& calls() { return h.platform.dialogs.calls; }

    void pick(std::optional<std::string> answer) {
        h.platform.dialogs.answer(std::move(answer));
        planItem().run();
    }

    void expectEntries(const std::vector<Filled>& filled, const std::string& context) {
        // Every entry starts from what earlier(k) left, listed entries become armed with their
        // hour, minute and text, and all entries are compared.
        std::array<PlanEvent, planEventCount> expected;
        for (int k = 1; k <= planEventCount; ++k)
            expected[slot(k)] = earlier(k);
        for (const Filled& f : filled)
            expected[slot(f.entry)] = {1, f.hour, f.minute, f.text};
        for (int k = 1; k <= planEventCount; ++k) {
            const PlanEvent& got = events()[slot(k)];
            const PlanEvent& want = expected[slot(k)];
            EXPECT_EQ(got.armed, want.armed) << context << " entry " << k;
            EXPECT_EQ(got.hour, want.hour) << context << " entry " << k;
            EXPECT_EQ(got.minute, want.minute) << context << " entry " << k;
            EXPECT_EQ(got.text, want.text) << context << " entry " << k;
        }
    }

    // The strip as start-up left it: six bars with the time bar, every bar-count item enabled.
    void expectLayoutUntouched(const std::string& context) {
        const MainWindow& w = h.app.window;
        EXPECT_EQ(w.height(), 135) << context;
        EXPECT_EQ(h.app.state.windowHeight, 135) << context;
        for (const EventBar& bar : w.bars()) {
            EXPECT_EQ(bar.menu.countChoice->checked(), bar.number() == 6) << context << " item " << bar.number();
            EXPECT_TRUE(bar.menu.countChoice->enabled()) << context << " item " << bar.number();
        }
    }

    Harness h;
};

// Gives TEST_F bodies PlanRig's harness and helpers, built afresh for each test.
class WorkPlan : public ::testing::Test, public PlanRig {};

// ---- entering: one table of plan texts --------------------------------------------------------------------

enum class Outcome { Entered, Refused };

struct PlanCase {
    std::string plan;
    Outcome outcome;
    std::vector<Filled> filled;
};

// Numbers follow gbk::toInt without range checks: 24 and 60 are kept, signs and a leading space
// are taken, 8点 gives 8, letters give 0, full-width digits count and 1e1 gives 10.
std::vector<PlanCase> planCases() {
    // With "*", the text splits into pieces that fill entries 1, 2 and so on in order; the hour
    // comes after the first "." and the minute after the first ":". Without "*", the whole field
    // before ":" is the hour, so "1.8" reads as 1. Fewer than two numbered pieces, or more than
    // 21, read nothing yet enter. With 21 the last is dropped unread, so numberedPlan(20) + "*坏"
    // enters while numberedPlan(19) + "*坏" is refused.
    std::vector<PlanCase> cases = {
        {defaultPlan, Outcome::Entered, {{1, 8, 0, "第一件"}, {2, 10, 0, "第二件"}, {3, 12, 0, "第三件"}}},
        // "。" and "：" are normalised everywhere, event texts included.
        {"1。8：00|开会*2.9：30|b", Outcome::Entered, {{1, 8, 0, "开会"}, {2, 9, 30, "b"}}},
        {"1.8:00|开会：三楼*2.9:00|b", Outcome::Entered, {{1, 8, 0, "开会:三楼"}, {2, 9, 0, "b"}}},
        // Without "*" the hour field is read whole: «1.8» gives 1.
        {"1。8：00|开会", Outcome::Entered, {{1, 1, 0, "开会"}}},
        {"1.8:00|第一件", Outcome::Entered, {{1, 1, 0, "第一件"}}},
        {"8:00|第一件", Outcome::Entered, {{1, 8, 0, "第一件"}}},
        {"1.8:30:15|a", Outcome::Entered, {{1, 1, 30, "a"}}},
        // The numbers play no part: pieces fill entries by position.
        {"5.8:00|a*9.9:30|b", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 30, "b"}}},
        {"3.8:00|a*3.9:30|b", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 30, "b"}}},
        {".8:00|a*x.9:30|b", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 30, "b"}}},
        // Empty pieces leave their entries alone.
        {"1.8:00|a**3.9:00|c", Outcome::Entered, {{1, 8, 0, "a"}, {3, 9, 0, "c"}}},
        {"*2.9:00|b", Outcome::Entered, {{2, 9, 0, "b"}}},
        {"**", Outcome::Entered, {}},
        // One piece after splitting at "*": nothing is read, the mode is entered all the same.
        {"1.8:00|a*", Outcome::Entered, {}},
        {"*", Outcome::Entered, {}},
        {numberedPlan(2), Outcome::Entered, numberedEntries(2)},
        {numberedPlan(20), Outcome::Entered, numberedEntries(20)},
        {numberedPlan(21), Outcome::Entered, numberedEntries(20)},
        // The 21st piece is not read, so not even a broken one refuses the plan.
        {numberedPlan(20) + "*坏", Outcome::Entered, numberedEntries(20)},
        {numberedPlan(20) + "*坏*", Outcome::Entered, numberedEntries(20)},
        {numberedPlan(22), Outcome::Entered, {}},
        {numberedPlan(21) + "*坏", Outcome::Entered, {}},
        // Later separators end a field; the rest is dropped.
        {"1.8:00|a|b*2.9:00|c", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 0, "c"}}},
        {"1.8:30:15|a*2.9:00|c", Outcome::Entered, {{1, 8, 30, "a"}, {2, 9, 0, "c"}}},
        {"1.2.8:00|a*2.9:00|c", Outcome::Entered, {{1, 2, 0, "a"}, {2, 9, 0, "c"}}},
        // The number rule, without a range check.
        {"1.24:00|a*2.9:60|b", Outcome::Entered, {{1, 24, 0, "a"}, {2, 9, 60, "b"}}},
        {"1.08:05|a*2.8点:30分|b", Outcome::Entered, {{1, 8, 5, "a"}, {2, 8, 30, "b"}}},
        {"1.ab:cd|a*2.-3:+4|b", Outcome::Entered, {{1, 0, 0, "a"}, {2, -3, 4, "b"}}},
        {"1.８:３０|a*2. 9:1e1|b", Outcome::Entered, {{1, 8, 30, "a"}, {2, 9, 10, "b"}}},
        {"1.8::30|a*2.9:00|b", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 0, "b"}}},
        // An empty field between two separators is a field: the event text is empty, not missing.
        {"1.8:00||b*2.9:00|c", Outcome::Entered, {{1, 8, 0, ""}, {2, 9, 0, "c"}}},
        // 亅 is 81 7C: its trail byte is no separator.
        {"1.8:00|亅a*2.9:00|b亅", Outcome::Entered, {{1, 8, 0, "亅a"}, {2, 9, 0, "b亅"}}},

        // The format gate: neither "*" nor "|".
        {"明天再说", Outcome::Refused, {}},
        {"", Outcome::Refused, {}},
        {"8:00亅开会", Outcome::Refused, {}},
        // A chosen piece that cannot be read in full refuses the whole plan, earlier good pieces included.
        {"a*b", Outcome::Refused, {}},
        {"1.8:00|*2.9:00|b", Outcome::Refused, {}},
        {"1.8:00|a*2.9:00", Outcome::Refused, {}},
        {"1.8|a*2.9:00|b", Outcome::Refused, {}},
        {"1.8:|a*2.9:00|b", Outcome::Refused, {}},
        {"8:00|a*9.10:00|b", Outcome::Refused, {}},
        {"1.:00|a*2.9:00|b", Outcome::Refused, {}},
        {"1．8:00|a*2.9:00|b", Outcome::Refused, {}},
        {"|a*2.9:00|b", Outcome::Refused, {}},
        {"1.8:00|a*2.9:00|b*3.10|c", Outcome::Refused, {}},
        {numberedPlan(19) + "*坏", Outcome::Refused, {}},
        {"8|a", Outcome::Refused, {}},
        {"8:|a", Outcome::Refused, {}},
        {"8:00|", Outcome::Refused, {}},
        {"|", Outcome::Refused, {}},
    };
    return cases;
}

TEST_F(WorkPlan, EntryDialog) {
    pick(std::nullopt);
    // Cancel still leaves one recorded input box, a text box starting from defaultPlan.
    ASSERT_EQ(calls().size(), 1u);
    const DialogCall& box = calls()[0];
    EXPECT_EQ(box.type, DialogCall::Type::Input);
    EXPECT_EQ(box.kind, InputKind::Text);
    EXPECT_EQ(box.title, "请按格式设置一天的事件");
    EXPECT_EQ(box.initial, defaultPlan);
    EXPECT_EQ(box.prompt, "最多支持20个事件：格式一定要如下：\r\n1.8:00|第一件*2.10:00|第二件*3.12:00|第三件……\r\n"
                          "事与事之间用*符分割，时间与事件内容用|符分割");
}

TEST(WorkPlanTable, PlanTextsToEntriesAndLayout) {
    for (const PlanCase& c : planCases()) {
        PlanRig t;
        MainWindow& w = t.h.app.window;
        // Bar 1's text and left edge are set first, so any change made by entering would show.
        w.bar(1).标签_事件条.setText("旧文");
        w.bar(1).标签_事件条.setLeft(123);
        w.bar(4).时钟_事件条.setPeriod(0); // a stopped bar stays stopped: entering performs no bar-count action
        t.h.app.state.windowHeight = 7;    // stale, so only a save on entering gives 135
        t.pick(c.plan);
        const std::string context = "plan [" + c.plan.substr(0, 60) + "]";

        t.expectEntries(c.filled, context);
        EXPECT_EQ(w.bar(1).标签_事件条.text(), "旧文") << context;
        EXPECT_EQ(w.bar(1).标签_事件条.left(), 123) << context;
        for (const EventBar& bar : w.bars())
            EXPECT_EQ(bar.时钟_事件条.period(), bar.number() == 4 ? 0 : 100) << context << " bar " << bar.number();

        // An entered plan leaves only item 1 checked, every item disabled, the strip at 40 and the
        // saved height at 135; a refused one adds an error box and keeps the stale 7.
        if (c.outcome == Outcome::Entered) {
            EXPECT_EQ(t.calls().size(), 1u) << context;
            EXPECT_TRUE(t.planItem().checked()) << context;
            EXPECT_EQ(w.height(), 40) << context;
            EXPECT_EQ(t.h.app.state.windowHeight, 135) << context;
            for (const EventBar& bar : w.bars()) {
                EXPECT_EQ(bar.menu.countChoice->checked(), bar.number() == 1) << context << " item " << bar.number();
                EXPECT_FALSE(bar.menu.countChoice->enabled()) << context << " item " << bar.number();
            }
        } else {
            ASSERT_EQ(t.calls().size(), 2u) << context;
            EXPECT_EQ(t.calls()[1].type, DialogCall::Type::Error) << context;
            EXPECT_EQ(t.calls()[1].prompt, formatMessage) << context;
            EXPECT_EQ(t.calls()[1].title, formatTitle) << context;
            EXPECT_FALSE(t.planItem().checked()) << context;
            EXPECT_EQ(t.h.app.state.windowHeight, 7) << context;
            // Puts back the height start-up saved, so expectLayoutUntouched can check the rest.
            t.h.app.state.windowHeight = 135;
            t.expectLayoutUntouched(context);
        }
    }
}

TEST_F(WorkPlan, TimeBarHiddenStillGivesFortyPixels) {
    // Hiding the time bar leaves six bars at 2 + 19 × 6 = 116; entering still gives 40, which is 2
    // + 19 × 2, and saves 116.
    h.app.window.menu.不要时间条->run();
    ASSERT_EQ(h.app.window.height(), 116);
    pick(defaultPlan);
    EXPECT_EQ(h.app.window.height(), 40);
    EXPECT_EQ(h.app.state.windowHeight, 116);
}

TEST_F(WorkPlan, CancelKeepsTheMarkAndChangesNothingElse) {
    // The mark is set before the box opens, so Cancel leaves the item checked with no plan read
    // and no change to the layout.
    pick(std::nullopt);
    EXPECT_TRUE(planItem().checked());
    EXPECT_EQ(calls().size(), 1u);
    expectLayoutUntouched("cancel");
    expectEntries({}, "cancel");

    // Picking the item again leaves the mode, which puts back the six bars saved by start-up.
    planItem().run();
    EXPECT_FALSE(planItem().checked());
    EXPECT_EQ(calls().size(), 1u);
    expectLayoutUntouched("leave after cancel");
}

TEST_F(WorkPlan, TheMarkIsSetWhileTheBoxIsOpen) {
    std::optional<bool> markWhileOpen;
    // whileOpen runs while the fake box stands open, which lets the test read the mark at that
    // moment.
    h.platform.dialogs.whileOpen = [&] { markWhileOpen = planItem().checked(); };
    pick(defaultPlan);
    EXPECT_EQ(markWhileOpen, true);
}

TEST_F(WorkPlan, AShorterSecondPlanLeavesLaterEntriesAsTheyWere) {
    pick(defaultPlan);
    planItem().run(); // leave: the table stays as it is
    expectEntries({{1, 8, 0, "第一件"}, {2, 10, 0, "第二件"}, {3, 12, 0, "第三件"}}, "after leaving");

    // Entry 3 (index 2) is disarmed as if it had fired; the two-piece plan must leave it and entry
    // 4 as they are.
    events()[2].armed = 0; // entry 3 has fired meanwhile
    pick("1.7:00|x*2.7:30|y");
    EXPECT_EQ(events()[0].text, "x");
    EXPECT_EQ(events()[1].hour, 7);
    EXPECT_EQ(events()[1].minute, 30);
    EXPECT_EQ(events()[2].armed, 0);
    EXPECT_EQ(events()[2].hour, 12);
    EXPECT_EQ(events()[2].text, "第三件");
    EXPECT_EQ(events()[3].text, earlier(4).text);
}

// ---- leaving ------------------------------------------------------------------------------------------------

TEST(WorkPlanLeaving, SavedHeightSelectsTheBarCount) {
    struct Case {
        int windowHeight;
        int shown; // bar count performed with the time bar shown, 0 for none
        int hidden;
    };
    // Leaving maps the saved height back to a count: 21 + 19n with the time bar shown, or 2 + 19n
    // with it hidden, gives n. So 78 gives 3 shown and 4 hidden. A height on neither line, such as
    // 192, 41, 0 or -40, and also 21 shown or 135 hidden, performs no count.
    const Case cases[] = {{21, 0, 1},  {40, 1, 2},  {59, 2, 3}, {78, 3, 4}, {97, 4, 5}, {116, 5, 6},
                          {135, 6, 0}, {192, 0, 0}, {41, 0, 0}, {0, 0, 0},  {-40, 0, 0}};
    for (const Case& c : cases) {
        for (const bool hidden : {false, true}) {
            const int bars = hidden ? c.hidden : c.shown;
            const std::string context =
                "windowHeight " + std::to_string(c.windowHeight) + (hidden ? " hidden" : " shown");
            Harness h;
            h.seed("事件条2滚动速度=250\r\n");
            h.start();
            MainWindow& w = h.app.window;
            h.platform.dialogs.answer(defaultPlan);
            w.menu.一天工作计划模式->run();
            ASSERT_EQ(w.height(), 40);
            w.bar(2).时钟_事件条.setPeriod(70); // set from the menu; a bar-count action reads the file again
            w.menu.不要时间条->setChecked(hidden);
            h.app.state.windowHeight = c.windowHeight;
            // Every label is moved off its place, so the test sees that leaving puts each back at
            // 600 whether or not a count is performed.
            for (EventBar& bar : w.bars())
                bar.标签_事件条.setLeft(-17 * bar.number());
            // The bar count is put back by the item's own action, whatever that is bound to.
            std::vector<int> performed;
            // Each count item's action is replaced by one that records its number and then calls
            // setBarCount, so the test sees which item leaving runs.
            for (EventBar& bar : w.bars())
                bar.menu.countChoice->setAction([&h, &performed, n = bar.number()] {
                    performed.push_back(n);
                    setBarCount(h.app, n);
                });

            w.menu.一天工作计划模式->run();

            EXPECT_EQ(performed, bars ? std::vector<int>{bars} : std::vector<int>{}) << context;

            EXPECT_FALSE(w.menu.一天工作计划模式->checked()) << context;
            EXPECT_EQ(h.platform.dialogs.calls.size(), 1u) << context;
            for (const EventBar& bar : w.bars()) {
                EXPECT_TRUE(bar.menu.countChoice->enabled()) << context << " item " << bar.number();
                EXPECT_EQ(bar.标签_事件条.left(), 600) << context << " bar " << bar.number();
                // When no count is performed, item 1 stays the checked one, as entering left it.
                EXPECT_EQ(bar.menu.countChoice->checked(), bar.number() == (bars ? bars : 1))
                    << context << " item " << bar.number();
            }
            if (bars) {
                EXPECT_EQ(w.height(), windowHeightFor(bars, hidden)) << context;
                EXPECT_EQ(h.app.state.windowHeight, w.height()) << context;
                // A performed count reads the file again and gives bar 2 its stored 250 when bar 2
                // is among the bars shown; without a count, the 70 set by hand remains.
                EXPECT_EQ(w.bar(2).时钟_事件条.period(), bars >= 2 ? 250 : 0) << context;
                for (const EventBar& bar : w.bars())
                    EXPECT_EQ(bar.时钟_事件条.period() > 0, bar.number() <= bars) << context << " bar " << bar.number();
            } else {
                EXPECT_EQ(w.height(), 40) << context;
                EXPECT_EQ(h.app.state.windowHeight, c.windowHeight) << context;
                EXPECT_EQ(w.bar(2).时钟_事件条.period(), 70) << context;
            }
        }
    }
}

// ---- start-up -----------------------------------------------------------------------------------------------

TEST(WorkPlanStartUp, TheBoxComesUpDuringStartUpWhileTheAlarmCheckTicks) {
    Harness h;
    h.seed("一天工作计划模式=真\r\n几条事件条=三条\r\n窗口左边=120\r\n窗口顶边=700\r\n");
    int alarmTicks = 0;
    // The alarm timer's action is wrapped to count its ticks while it still runs checkAlarms.
    h.app.window.时钟_报警.setAction([&] {
        ++alarmTicks;
        checkAlarms(h.app);
    });
    struct Seen {
        bool initializing;
        bool marked;
        int left, top, height, ticks;
    };
    std::optional<Seen> seen;
    h.platform.dialogs.whileOpen = [&] {
        const MainWindow& w = h.app.window;
        seen = Seen{
            h.app.state.initializing, w.menu.一天工作计划模式->checked(), w.left(), w.top(), w.height(), alarmTicks};
    };
    h.platform.dialogs.answer(defaultPlan, 3000);
    h.start();

    ASSERT_TRUE(seen.has_value());
    // While the box is open, start-up has not finished: initializing is still true, the stored
    // three-bar height of 78 is in place and the window is not yet at 120,700.
    EXPECT_TRUE(seen->initializing);
    EXPECT_TRUE(seen->marked);
    EXPECT_NE(std::make_pair(seen->left, seen->top), std::make_pair(120, 700)); // not yet at its stored place
    EXPECT_EQ(seen->height, 78);
    EXPECT_EQ(seen->ticks, 10); // 3000 ms at 300 ms

    const MainWindow& w = h.app.window;
    EXPECT_FALSE(h.app.state.initializing);
    EXPECT_EQ(std::make_pair(w.left(), w.top()), std::make_pair(120, 700));
    EXPECT_TRUE(w.menu.一天工作计划模式->checked());
    EXPECT_EQ(w.height(), 40);
    // A start in the mode records 40 as the saved height, not the stored 78.
    EXPECT_EQ(h.app.state.windowHeight, 40);
    EXPECT_EQ(h.app.state.planEvents[1].text, "第二件");
    for (const EventBar& bar : w.bars())
        EXPECT_FALSE(bar.menu.countChoice->enabled());
}

TEST(WorkPlanStartUp, LeavingAfterAStartInTheModePerformsOneBarOrTwoWithoutTheTimeBar) {
    for (const bool hidden : {false, true}) {
        Harness h;
        h.seed(std::string("一天工作计划模式=真\r\n几条事件条=五条\r\n不要时间条=") + (hidden ? "真" : "假") + "\r\n");
        h.platform.dialogs.answer(defaultPlan);
        h.start();
        MainWindow& w = h.app.window;
        ASSERT_EQ(w.height(), 40);

        w.menu.一天工作计划模式->run();

        // The saved 40 is one bar with the time bar shown or two without it: 21 + 19 × 1, or 2 +
        // 19 × 2.
        const int bars = hidden ? 2 : 1;
        EXPECT_FALSE(w.menu.一天工作计划模式->checked()) << hidden;
        EXPECT_EQ(w.height(), 40) << hidden;
        for (const EventBar& bar : w.bars()) {
            EXPECT_EQ(bar.menu.countChoice->checked(), bar.number() == bars) << hidden << " item " << bar.number();
            EXPECT_TRUE(bar.menu.countChoice->enabled()) << hidden << " item " << bar.number();
            EXPECT_EQ(bar.时钟_事件条.period() > 0, bar.number() <= bars) << hidden << " bar " << bar.number();
        }
    }
}

TEST(WorkPlanStartUp, CancelAtStartUpKeepsTheModeTickedWithTheStoredLayout) {
    Harness h;
    h.seed("一天工作计划模式=真\r\n几条事件条=三条\r\n");
    h.start(); // an empty script answers Cancel
    const MainWindow& w = h.app.window;
    EXPECT_EQ(h.platform.dialogs.calls.size(), 1u);
    EXPECT_TRUE(w.menu.一天工作计划模式->checked());
    // Cancel at start-up keeps the mark but does not shrink the strip or disable the stored
    // three-bar layout.
    EXPECT_EQ(w.height(), 78);
    EXPECT_TRUE(w.bar(3).menu.countChoice->checked());
    EXPECT_TRUE(w.bar(3).menu.countChoice->enabled());
}

TEST(WorkPlanStartUp, AMalformedPlanAtStartUpLeavesTheModeOff) {
    Harness h;
    h.seed("一天工作计划模式=真\r\n几条事件条=三条\r\n");
    h.platform.dialogs.answer("明天再说");
    h.start();
    ASSERT_EQ(h.platform.dialogs.calls.size(), 2u);
    EXPECT_EQ(h.platform.dialogs.calls[1].prompt, formatMessage);
    EXPECT_FALSE(h.app.window.menu.一天工作计划模式->checked());
    // A refused plan at start-up turns the mode off and keeps the stored three bars at 78 pixels.
    EXPECT_EQ(h.app.window.height(), 78);
}

TEST(WorkPlanStartUp, ModeOffShowsNoBox) {
    Harness h;
    h.seed("一天工作计划模式=假\r\n几条事件条=二条\r\n");
    h.start();
    EXPECT_TRUE(h.platform.dialogs.calls.empty());
    // With the mode off no box opens, and 二条 gives 21 + 19 × 2 = 59.
    EXPECT_EQ(h.app.window.height(), 59);
    EXPECT_TRUE(h.app.window.bar(2).menu.countChoice->checked());
}

// ---- bad input ----------------------------------------------------------------------------------------------

TEST_F(WorkPlan, BadInputIsReadByTheRules) {
    // A GBK lead byte takes the byte after it along, so a separator right after one no longer
    // splits. Before the only "*", the text becomes a single unnumbered piece whose hour "1.8"
    // reads as 1.
    const std::string megabyte(1 << 20, 'x');
    std::string manyPieces = numberedPlan(1);
    for (int k = 2; k <= 10000; ++k)
        manyPieces += "*1.8:00|a";
    struct Case {
        std::string name;
        std::string plan;
        Outcome outcome;
        std::vector<Filled> filled;
    };
    // A megabyte of 9s as the hour is held at 2147483647. A megabyte of "*" or 10 000 pieces reads
    // no pieces and enters. A megabyte of "|" has no "*", and its single piece fails, so it is
    // refused.
    const Case cases[] = {
        {"1 MB event text",
         "1.8:00|" + megabyte + "*2.9:00|b",
         Outcome::Entered,
         {{1, 8, 0, megabyte}, {2, 9, 0, "b"}}},
        {"1 MB hour",
         "1." + std::string(1 << 20, '9') + ":00|a*2.9:00|b",
         Outcome::Entered,
         {{1, 2147483647, 0, "a"}, {2, 9, 0, "b"}}},
        {"1 MB without separators", megabyte, Outcome::Refused, {}},
        {"1 MB of asterisks", std::string(1 << 20, '*'), Outcome::Entered, {}},
        {"1 MB of bars", std::string(1 << 20, '|'), Outcome::Refused, {}},
        {"10 000 pieces", manyPieces, Outcome::Entered, {}},
        // Bytes that are no GBK lead byte are single characters and stay in the text as they are.
        {"invalid bytes",
         "1.8:00|\xFF\x80\x7F*2.9:00|\x80",
         Outcome::Entered,
         {{1, 8, 0, "\xFF\x80\x7F"}, {2, 9, 0, "\x80"}}},
        {"lone lead byte at the end", "1.8:00|a*2.9:00|b\x81", Outcome::Entered, {{1, 8, 0, "a"}, {2, 9, 0, "b\x81"}}},
        {"lone lead byte alone", "\x81", Outcome::Refused, {}},
        // A lead byte takes the next byte with it, separator or not.
        {"lead byte before a bar", "1.8:00\x81|a*2.9:00|b", Outcome::Refused, {}},
        {"lead byte before the only asterisk", "1.8:00|a\x81*2.9:00|b", Outcome::Entered, {{1, 1, 0, "a\x81*2.9:00"}}},
        {"nul bytes",
         std::string("1.8:00|a\0b*2.9:00|c", 19),
         Outcome::Entered,
         {{1, 8, 0, std::string("a\0b", 3)}, {2, 9, 0, "c"}}},
    };
    for (const Case& c : cases) {
        // The table and the call log are reset for each case because all cases share the fixture's
        // one program.
        for (int k = 1; k <= planEventCount; ++k)
            events()[slot(k)] = earlier(k);
        calls().clear();
        pick(c.plan);
        expectEntries(c.filled, c.name);
        EXPECT_EQ(planItem().checked(), c.outcome == Outcome::Entered) << c.name;
        EXPECT_EQ(calls().size(), c.outcome == Outcome::Entered ? 1u : 2u) << c.name;
        EXPECT_EQ(h.app.window.height(), c.outcome == Outcome::Entered ? 40 : 135) << c.name;
        if (planItem().checked()) planItem().run(); // back to six bars for the next case
        expectLayoutUntouched(c.name + ", after leaving");
    }
}

// The rules read as plainly as they are written, with whole-text splits, to hold the parser to.
std::optional<PlanPieces> referenceRead(const std::string& text) {
    // A text counts as numbered exactly when it contains "*", found in a GBK-aware way.
    const bool numbered = gbk::contains(text, "*");
    std::vector<std::string> pieces = numbered ? gbk::split(text, "*") : std::vector<std::string>{text};
    // Fewer than two or more than 21 numbered pieces give an empty result, not nullopt, so the
    // mode is entered with nothing filled.
    if (numbered && (pieces.size() < 2 || pieces.size() > 21)) return PlanPieces{};
    // Only the first 20 pieces are read, so a 21st is never checked.
    if (pieces.size() > 20) pieces.resize(20);
    PlanPieces read;
    for (const std::string& piece : pieces) {
        // An empty numbered piece keeps an empty slot, leaving its entry as it was.
        if (numbered && piece.empty()) {
            read.emplace_back();
            continue;
        }
        const auto bar = gbk::split(piece, "|");
        // A piece without a "|", without a ":" in its time, or, when numbered, without a "."
        // before the hour makes the whole plan nullopt.
        if (bar.size() < 2) return std::nullopt;
        const auto colon = gbk::split(bar[0], ":");
        if (colon.size() < 2) return std::nullopt;
        std::string hour = colon[0];
        if (numbered) {
            const auto dot = gbk::split(colon[0], ".");
            if (dot.size() < 2) return std::nullopt;
            // Only the field right after each first separator counts, so "1.8:30:15" gives hour 8
            // and minute 30.
            hour = dot[1];
        }
        read.push_back(PlanPiece{gbk::toInt(hour), gbk::toInt(colon[1]), bar[1]});
    }
    return read;
}

TEST(WorkPlanFuzz, RandomTextsFollowThePlainRules) {
    const std::vector<std::string> tokens = {"*", "|",  ":",  ".",  "。", "：", "．",   "1",    "8",    "30", " ",
                                             "a", "字", "亅", "皘", "-",  "e",  "\x81", "\xFF", "\x80", "",   "**"};
    // A fixed seed makes every failing text repeat on the next run.
    std::mt19937 random(20261211);
    for (int round = 0; round < 600; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        for (int i = 0; i < length; ++i)
            text += tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random)];
        // readPlan is held to the reference on the normalised text, while the menu item gets the
        // raw text, so the item's own normalising is checked as well.
        const std::string plan = normalisePlan(text);
        const auto expected = referenceRead(plan);
        ASSERT_EQ(readPlan(plan), expected) << "[" << text << "]";

        Harness h;
        h.start();
        for (int k = 1; k <= planEventCount; ++k)
            h.app.state.planEvents[slot(k)] = earlier(k);
        h.platform.dialogs.answer(text);
        h.app.window.menu.一天工作计划模式->run();

        // The gate alone refuses a text with neither separator; past it, the plan is entered
        // exactly when the reference reads it.
        const bool gate = !gbk::contains(plan, "*") && !gbk::contains(plan, "|");
        const bool entered = !gate && expected.has_value();
        EXPECT_EQ(h.app.window.menu.一天工作计划模式->checked(), entered) << "[" << text << "]";
        EXPECT_EQ(h.app.window.height(), entered ? 40 : 135) << "[" << text << "]";
        for (int k = 1; k <= planEventCount; ++k) {
            const PlanEvent& got = h.app.state.planEvents[slot(k)];
            // An entry is filled only when the plan was entered, the reference read that many
            // pieces and the piece for that entry is not empty.
            const bool filled = entered && static_cast<std::size_t>(k) <= expected->size() && (*expected)[slot(k)];
            if (filled) {
                const PlanPiece& piece = *(*expected)[slot(k)];
                EXPECT_EQ(got.armed, 1) << "[" << text << "] entry " << k;
                EXPECT_EQ(got.hour, piece.hour) << "[" << text << "] entry " << k;
                EXPECT_EQ(got.minute, piece.minute) << "[" << text << "] entry " << k;
                EXPECT_EQ(got.text, piece.text) << "[" << text << "] entry " << k;
            } else {
                EXPECT_EQ(got.text, earlier(k).text) << "[" << text << "] entry " << k;
                EXPECT_EQ(got.armed, earlier(k).armed) << "[" << text << "] entry " << k;
            }
        }
    }
}

} // namespace

// ---- with the alarm check -----------------------------------------------------------------------------------

TEST(WorkPlanAlarms, EntriesTakeBarOneInTurn) {
    Harness h; // the clock starts at 9:00:00
    h.start();
    MainWindow& w = h.app.window;
    w.bar(1).标签_事件条.setText("旧文");
    h.platform.dialogs.answer("1.9:01|先开会*2.9:02|再写报告");
    w.menu.一天工作计划模式->run();
    ASSERT_EQ(w.height(), 40);

    // After 59 s the clock reads 9:00:59, short of 9:01. One more second reaches it, so bar 1
    // takes the first entry's text and that entry is disarmed.
    h.run(59 * 1000);
    EXPECT_EQ(w.bar(1).标签_事件条.text(), "旧文");
    h.run(1000);
    EXPECT_EQ(w.bar(1).标签_事件条.text(), "先开会");
    EXPECT_EQ(h.app.state.planEvents[0].armed, 0);
    h.run(500);
    EXPECT_LT(w.bar(1).标签_事件条.left(), w.width()); // entering from the right edge
    // Another minute reaches 9:02, and the second entry replaces the first on the same bar.
    h.run(60 * 1000);
    EXPECT_EQ(w.bar(1).标签_事件条.text(), "再写报告");
    EXPECT_EQ(h.app.state.planEvents[1].armed, 0);
}

TEST(WorkPlanAlarms, AnEntryFiresWhileTheStartUpBoxIsOpen) {
    Harness h;
    h.seed("一天工作计划模式=真\r\n");
    // Entry 1 is armed for 9:00 before start-up, so the alarm timer fires it during the second the
    // box stands open; the answered plan then replaces it, armed again with text a.
    h.app.state.planEvents[0] = {1, 9, 0, "早会"}; // the clock starts at 9:00:00
    std::string barOneWhileOpen;
    h.platform.dialogs.whileOpen = [&] { barOneWhileOpen = h.app.window.bar(1).标签_事件条.text(); };
    h.platform.dialogs.answer("1.10:00|a*2.11:00|b", 1000);
    h.start();
    EXPECT_EQ(barOneWhileOpen, "早会");
    EXPECT_EQ(h.app.state.planEvents[0].text, "a");
    EXPECT_EQ(h.app.state.planEvents[0].armed, 1);
}
