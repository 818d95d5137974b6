/*
 * Tests the colour-set table, the packed colour form, the separator line's hide and recolour
 * rules, and the bold flag, driving the application's menu items. Colour-set tests either read the
 * table through colorSet or run 换一组颜色吧 with a scripted or recording random source, then check
 * every label. Separator and bold tests start a Harness from seeded settings text and run menu
 * items in order. They then check the labels, app.state and what 退出程序 writes back.
 */
#include "app/model/color.h"
#include "appearance/color_sets.h"
#include "appearance/font_and_separator.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Lets expected rows be written as red, green, blue. The test below expects rgb(255, 102, 0) to be
// 26367, which is 255 + 102 × 256.
constexpr std::int32_t rgb(int r, int g, int b) {
    return packedColor(r, g, b);
}

// Returns set k's three colours in column order: time bar text, separator, event bar text. As a
// tuple, a whole row can be compared at once or used as a map key.
std::tuple<std::int32_t, std::int32_t, std::int32_t> colouring(int k) {
    const ColorSet& s = colorSet(k);
    return {s.timeBarText, s.separator, s.eventBarText};
}

// Draws from a fixed-seed generator and remembers every draw and the range asked for.
class RecordingRandom : public Random {
public:
    // Does nothing, so no reseeding disturbs the inner generator's sequence of draws.
    void seedFromTickCount() override {}
    // Records the range before drawing, so the test can show that only 1 to 52 was ever asked for.
    // It keeps each draw so the set a pick chose can be read back.
    int uniform(int low, int high) override {
        ranges.insert({low, high});
        draws.push_back(inner.uniform(low, high));
        return draws.back();
    }
    FakeRandom inner;
    std::set<std::pair<int, int>> ranges;
    std::vector<int> draws;
};

// Queues k as the next scripted random answer, then runs the recolour item, which takes it as the
// set number.
void pickSet(Harness& h, int k) {
    h.platform.random.script.push_back(k);
    h.app.window.menu.换一组颜色吧->run();
}

} // namespace

// Groups set numbers by their full colouring. If 52 sets form 45 distinct colourings there are
// seven duplicates, and the second check pins which seven pairs they are.
TEST(ColorSets, TableRepeatsExactlyTheSevenKnownPairs) {
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::vector<int>> byColouring;
    for (int k = 1; k <= colorSetCount; ++k)
        byColouring[colouring(k)].push_back(k);
    EXPECT_EQ(byColouring.size(), 45u);

    std::set<std::vector<int>> repeats;
    for (const auto& [c, sets] : byColouring)
        if (sets.size() > 1) repeats.insert(sets);
    const std::set<std::vector<int>> expected = {{4, 26}, {5, 28}, {7, 24}, {8, 27}, {10, 37}, {18, 23}, {20, 36}};
    EXPECT_EQ(repeats, expected);
}

TEST(Color, PacksAsRedPlusGreenAndBlueShiftedAndUnpacksTheLowThreeBytes) {
    struct Case {
        Color color;
        std::int32_t packed;
    };
    // Each packed value is red + green × 256 + blue × 65536. For example, {0, 153, 102} gives
    // 39168 + 6684672 = 6723840.
    const Case cases[] = {{{255, 102, 0}, 26367}, {{255, 255, 102}, 6750207}, {{0, 153, 102}, 6723840}, {{1, 0, 0}, 1},
                          {{0, 0, 0}, 0},         {{255, 255, 255}, 0xFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.packed(), c.packed) << c.packed;
        EXPECT_EQ(Color::fromPacked(c.packed), c.color) << c.packed;
    }
    // Bits above blue are no part of the colour.
    EXPECT_EQ(Color::fromPacked(0x7F000000 | 26367), (Color{255, 102, 0}));
    // -1 has every bit set, so only its low three bytes count and it unpacks to white.
    EXPECT_EQ(Color::fromPacked(-1), (Color{255, 255, 255}));
}

TEST(ColorSets, RowsHoldTheirColoursAsRedPlusGreenAndBlueShifted) {
    EXPECT_EQ(rgb(255, 102, 0), 26367);
    // Set 1 is the first start's colouring.
    EXPECT_EQ(colouring(1), std::make_tuple(26367, 6750207, 6723840));
    EXPECT_EQ(colouring(2), std::make_tuple(rgb(255, 153, 153), rgb(153, 102, 153), rgb(255, 204, 204)));
    EXPECT_EQ(colouring(29), std::make_tuple(rgb(102, 102, 102), rgb(255, 102, 0), rgb(51, 51, 51)));
    EXPECT_EQ(colouring(46), std::make_tuple(rgb(102, 153, 204), rgb(0, 102, 153), rgb(1, 0, 0)));
    EXPECT_EQ(colouring(52), std::make_tuple(rgb(102, 204, 255), rgb(255, 255, 255), rgb(204, 255, 255)));

    // The visible black 1, 0, 0 is where the table puts it; 0, 0, 0 (the transparent key) is nowhere.
    std::set<std::pair<int, int>> blacks;
    // Scans all three colours of every set: none may equal transparentColor. Each use of rgb(1, 0,
    // 0) is recorded with its column: 0 is the time bar, 1 the separator, 2 the event bar.
    for (int k = 1; k <= colorSetCount; ++k) {
        const ColorSet& s = colorSet(k);
        for (int column = 0; column < 3; ++column) {
            const std::int32_t c = column == 0 ? s.timeBarText : column == 1 ? s.separator : s.eventBarText;
            EXPECT_NE(c, transparentColor) << k;
            if (c == rgb(1, 0, 0)) blacks.insert({k, column});
        }
    }
    EXPECT_EQ(blacks, (std::set<std::pair<int, int>>{{8, 1}, {27, 1}, {46, 2}}));
}

// Builds the App by hand to put in RecordingRandom, then picks 3000 times. After each pick every
// label must carry the drawn set's colours, including the bars hidden by the two-bar choice.
TEST(ColorSets, EverySetComesUpAndIsAppliedToEveryBar) {
    FakePlatform p;
    RecordingRandom random;
    App app(Ports{p.dialogs, p.clock, p.sound, p.files, random, p.screen, p.shell});
    bindProgram(app);
    MainWindow& w = app.window;
    // Only two bars shown: the others take the colour all the same.
    w.bar(2).menu.countChoice->run();

    std::set<int> seen;
    for (int pick = 0; pick < 3000; ++pick) {
        w.menu.换一组颜色吧->run();
        const int k = random.draws.back();
        seen.insert(k);
        const ColorSet& s = colorSet(k);
        ASSERT_EQ(w.标签_时间条.textColor(), s.timeBarText) << k;
        ASSERT_EQ(w.标签_分隔线.backColor(), s.separator) << k;
        ASSERT_EQ(app.state.separatorColor, s.separator) << k;
        for (const EventBar& bar : w.bars())
            ASSERT_EQ(bar.标签_事件条.textColor(), s.eventBarText) << k << " bar " << bar.number();
    }
    // Every draw asked for 1 to 52, and 3000 draws reached all 52 sets, both ends included.
    EXPECT_EQ(random.ranges, (std::set<std::pair<int, int>>{{1, 52}}));
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 52);
}

// Starting from bold, a recolour must leave these unchanged: the weight, the 隐藏分隔线吧 tick, the time
// bar's left, the separator's top of 19, and the file write count.
TEST(ColorSets, RecolouringTouchesNothingElse) {
    Harness h;
    h.seed("字体加粗=真\r\n");
    h.start();
    MainWindow& w = h.app.window;
    const int left = w.标签_时间条.left();
    // If the count is the same after the pick, recolouring wrote nothing to any file.
    const int writes = h.platform.files.writes;
    pickSet(h, 30);
    EXPECT_TRUE(w.标签_时间条.bold());
    EXPECT_TRUE(w.menu.字体加粗->checked());
    EXPECT_FALSE(w.menu.隐藏分隔线吧->checked());
    EXPECT_EQ(w.标签_时间条.left(), left);
    EXPECT_EQ(w.标签_分隔线.top(), 19);
    EXPECT_EQ(h.platform.files.writes, writes);
}

// Each Action runs one step, then gives the separator label's expected back colour, the stored
// separatorColor and the expected tick. A separator of 0 means hidden, since 0 is the transparent
// colour.
TEST(Separator, HideShowAndRecolourSequences) {
    enum class Step { Toggle, Pick };
    struct Action {
        Step step;
        int set; // for Pick
        std::int32_t separator;
        std::int32_t separatorColor;
        bool ticked;
    };
    // The separator colour at a fresh start, which is set 1's separator.
    const std::int32_t start = 6750207;
    const std::int32_t set3 = colorSet(3).separator;
    const std::int32_t set9 = colorSet(9).separator;
    struct Sequence {
        const char* name;
        const char* seed;
        std::vector<Action> actions;
    };
    // In the second sequence, hiding keeps the colour in state, and a pick while hidden sets state
    // to 0, so unhiding has nothing to restore. Only a later pick while shown brings a colour
    // back, and hiding then keeps it.
    const std::vector<Sequence> sequences = {
        {"tick and untick restore the colour",
         "",
         {{Step::Toggle, 0, 0, start, true}, {Step::Toggle, 0, start, start, false}}},
        {"a set picked while hidden keeps it hidden and forgets the colour",
         "",
         {{Step::Toggle, 0, 0, start, true},
          {Step::Pick, 3, 0, 0, true},
          {Step::Toggle, 0, 0, 0, false},
          {Step::Toggle, 0, 0, 0, true},
          {Step::Toggle, 0, 0, 0, false},
          {Step::Pick, 9, set9, set9, false},
          {Step::Toggle, 0, 0, set9, true},
          {Step::Toggle, 0, set9, set9, false}}},
        {"a set picked while shown",
         "",
         {{Step::Pick, 3, set3, set3, false}, {Step::Toggle, 0, 0, set3, true}, {Step::Toggle, 0, set3, set3, false}}},
        {"1, 0, 0 is a colour of its own, not the hidden state",
         "",
         {{Step::Pick, 8, 1, 1, false}, {Step::Toggle, 0, 0, 1, true}, {Step::Toggle, 0, 1, 1, false}}},
        {"stored hidden at the last exit",
         "分隔线颜色=0\r\n",
         {{Step::Toggle, 0, 0, 0, true}, {Step::Toggle, 0, 0, 0, false}, {Step::Pick, 3, set3, set3, false}}},
    };
    // Each sequence gets a fresh Harness so nothing carries over. Each one starts with the line
    // shown, even when the seed stored colour 0.
    for (const Sequence& seq : sequences) {
        Harness h;
        h.seed(seq.seed);
        h.start();
        MainWindow& w = h.app.window;
        EXPECT_FALSE(w.menu.隐藏分隔线吧->checked()) << seq.name;
        int index = 0;
        for (const Action& a : seq.actions) {
            ++index;
            if (a.step == Step::Toggle)
                w.menu.隐藏分隔线吧->run();
            else
                pickSet(h, a.set);
            EXPECT_EQ(w.标签_分隔线.backColor(), a.separator) << seq.name << ", step " << index;
            EXPECT_EQ(h.app.state.separatorColor, a.separatorColor) << seq.name << ", step " << index;
            EXPECT_EQ(w.menu.隐藏分隔线吧->checked(), a.ticked) << seq.name << ", step " << index;
            // The line keeps its place and its two pixels; the bars below never move.
            EXPECT_EQ(w.标签_分隔线.top(), 19);
            EXPECT_EQ(w.标签_分隔线.height(), 2);
            EXPECT_EQ(w.bar(1).标签_事件条.top(), 21);
        }
    }
}

// Leaving while hidden stores separator colour 0, and the 隐藏分隔线吧 key reads back empty, so the
// hidden state survives only as that colour.
TEST(Separator, ExitWhileHiddenStoresTheTransparentColour) {
    Harness h;
    h.start();
    h.app.window.menu.隐藏分隔线吧->run();
    h.app.window.menu.退出程序->run();
    EXPECT_EQ(h.setting("分隔线颜色"), "0");
    EXPECT_EQ(h.setting("隐藏分隔线吧"), "");
}

// Only the exact value 真 starts bold. 假, 1, true, a doubled 真, an empty value and a missing key
// all start regular, matching isOn in the settings tests.
TEST(BoldFont, StoredFlagDecidesTheStartingWeight) {
    struct Case {
        const char* seed;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"字体加粗=真\r\n", true},
        {"字体加粗=假\r\n", false},
        {"字体加粗=1\r\n", false},
        {"字体加粗=true\r\n", false},
        {"字体加粗=真真\r\n", false},
        {"字体加粗=\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        Harness h;
        // Bars 3 to 6 hidden: they take the weight all the same.
        h.seed(std::string(c.seed) + "几条事件条=二条\r\n");
        h.start();
        const MainWindow& w = h.app.window;
        EXPECT_EQ(w.menu.字体加粗->checked(), c.bold) << c.seed;
        EXPECT_EQ(w.标签_时间条.bold(), c.bold) << c.seed;
        for (const EventBar& bar : h.app.window.bars())
            EXPECT_EQ(bar.标签_事件条.bold(), c.bold) << c.seed << " bar " << bar.number();
        // The separator label never takes bold, whatever the flag.
        EXPECT_FALSE(w.标签_分隔线.bold());
    }
}

// The seven labels are the time bar plus the six event bars, checked together by allBold. Each run
// flips both the tick and the weight.
TEST(BoldFont, EachPickFlipsAllSevenTextLabelsAndExitStoresIt) {
    Harness h;
    h.start();
    MainWindow& w = h.app.window;
    const auto allBold = [&w](bool on) {
        bool all = w.标签_时间条.bold() == on;
        for (const EventBar& bar : w.bars())
            all = all && bar.标签_事件条.bold() == on;
        return all;
    };
    w.menu.字体加粗->run();
    EXPECT_TRUE(w.menu.字体加粗->checked());
    EXPECT_TRUE(allBold(true));
    EXPECT_FALSE(w.标签_分隔线.bold());
    w.menu.字体加粗->run();
    EXPECT_FALSE(w.menu.字体加粗->checked());
    EXPECT_TRUE(allBold(false));

    w.menu.字体加粗->run();
    w.menu.退出程序->run();
    EXPECT_EQ(h.setting("字体加粗"), "真");

    // A second harness, seeded bold and then unticked once, must store 假, so exit writes the
    // current tick rather than the value it read.
    Harness again;
    again.seed("字体加粗=真\r\n");
    again.start();
    again.app.window.menu.字体加粗->run();
    again.app.window.menu.退出程序->run();
    EXPECT_EQ(again.setting("字体加粗"), "假");
}
