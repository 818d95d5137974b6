/*
 * Tests editEventContent, which reads an entry from an input dialog for one event bar and applies
 * it to that bar's label, alarm fields, timer, settings key and daily record file. A Harness
 * supplies scripted dialog answers, a clock and an in-memory file system. Each test queues an
 * answer, calls the entry routine, and then checks the bar, the dialog call log and the stored
 * files. A table test covers plain entries, timed "hour:minute|text" entries and refused forms.
 * Fixture tests cover the default text offered, cancelling, isolation between bars, cancelling an
 * alarm, failed writes, and very large or malformed input.
 */
#include "tests/core/test_support.h"

#include "app/text/ini_text.h"
#include "eventbars/event_entry.h"

#include <gtest/gtest.h>

namespace {

// The daily record file the entry routine writes when daily recording is on. Tests that expect no
// recording check that this path stays absent.
const std::string recordPath = "/prog/每日记/2026年12月11日.ini";

struct EntryFixture : ::testing::Test {
    void SetUp() override { h.start(); }
    // The event label of bar n, which is the widget whose text, width and left edge the entry
    // routine changes.
    Label& label(int n) { return h.app.window.bar(n).标签_事件条; }
    // The answer is queued before the call because editEventContent takes the next scripted answer
    // when it opens its input box.
    void enter(int n, const std::string& entry) {
        h.platform.dialogs.answer(entry);
        editEventContent(h.app, h.app.window.bar(n));
    }
    Harness h;
};

} // namespace

// Time pieces are split on ':' by the gbk split rule, and each field is read by the number rule.
// "18:" and "18" give one field and are refused, and an empty piece gives no field. ":30" gives
// two fields, so it is armed at hour 0. "18::30" reads its empty middle field as minute 0. Values
// are not range-checked, so 25:00 and -3:99 are kept.
TEST(EventEntry, EntryForms) {
    struct Case {
        std::string entry;
        bool refused;
        // Hour and minute start at 7:7, so an expected 7,7 means a plain or refused entry left
        // them untouched.
        int armed, hour, minute;
        std::string text; // shown and stored
        int width;        // 321 is the width the label had before
        int period;       // the bar's timer: 0 for a waiting bar
    };
    // Timed entries keep width 321 and stop the timer. Plain entries resize the label at ten per
    // byte: the eight-byte escaped entry gives 80 and the empty one gives 0. Full-width digits and
    // colons fold to ASCII. "8.9:5点" reads 8 and 5 because the number rule truncates and stops at
    // the first non-number character. Only the text between the first and second '|' is kept.
    const Case cases[] = {
        {"开会", false, 0, 7, 7, "开会", 40, 100},
        {"开会：三楼", false, 0, 7, 7, "开会:三楼", 90, 100},
        {"", false, 0, 7, 7, "", 0, 100},
        {"18:28|重要事件第一件", false, 1, 18, 28, "重要事件第一件", 321, 0},
        {"18：28|开会", false, 1, 18, 28, "开会", 321, 0},
        {"8:5|x", false, 1, 8, 5, "x", 321, 0},
        {"08:05|x", false, 1, 8, 5, "x", 321, 0},
        {"８:０５|x", false, 1, 8, 5, "x", 321, 0},
        {"１８：２８|x", false, 1, 18, 28, "x", 321, 0},
        {"8.9:5点|x", false, 1, 8, 5, "x", 321, 0},
        {"18:28:59|x", false, 1, 18, 28, "x", 321, 0},
        {"18:28|a|b", false, 1, 18, 28, "a", 321, 0},
        {"18:28||b", false, 1, 18, 28, "", 321, 0},
        {"18:28|", false, 1, 18, 28, "", 321, 0},
        {"9:30|开会：三楼", false, 1, 9, 30, "开会:三楼", 321, 0},
        {":30|x", false, 1, 0, 30, "x", 321, 0},
        {"ab:cd|x", false, 1, 0, 0, "x", 321, 0},
        {"25:00|x", false, 1, 25, 0, "x", 321, 0},
        {"-3:99|x", false, 1, -3, 99, "x", 321, 0},
        // A byte inside a double-byte character is no separator: 亅 is 81 7C.
        {"18:28\x81|x", false, 0, 7, 7, "18:28\x81|x", 80, 100},
        {"|text", true, 0, 7, 7, "旧事件", 321, 100},
        {"18|text", true, 0, 7, 7, "旧事件", 321, 100},
        {"18:|text", true, 0, 7, 7, "旧事件", 321, 100},
        {"18：|text", true, 0, 7, 7, "旧事件", 321, 100},
        {"18::30|text", false, 1, 18, 0, "text", 321, 0},
        {"|", true, 0, 7, 7, "旧事件", 321, 100},
    };
    // Each case builds its own Harness so that settings, files and dialog logs from earlier cases
    // cannot leak in.
    for (const Case& c : cases) {
        Harness h;
        // Seeds an old text and turns daily recording on, so accepted entries must write the
        // record file and refused ones must keep 旧事件.
        h.seed("事件条1内容=旧事件\r\n每日事件记录真假=真\r\n");
        h.start();
        Label& label = h.app.window.bar(1).标签_事件条;
        // Left 123 and width 321 are marker values. A refusal keeps both, an accepted entry moves
        // left to 600, and only plain entries change the width.
        label.setLeft(123);
        label.setWidth(321);
        h.app.window.bar(1).record.alarmHour = 7;
        h.app.window.bar(1).record.alarmMinute = 7;
        // Snapshot of the settings file, used to show that a refused entry writes nothing.
        const std::string configBefore = h.platform.files.files.at(h.configPath());

        h.platform.dialogs.answer(c.entry);
        editEventContent(h.app, h.app.window.bar(1));

        const BarSlot& slot = h.app.window.bar(1).record;
        EXPECT_EQ(slot.alarmArmed, c.armed) << c.entry;
        EXPECT_EQ(slot.alarmHour, c.hour) << c.entry;
        EXPECT_EQ(slot.alarmMinute, c.minute) << c.entry;
        EXPECT_EQ(label.text(), c.text) << c.entry;
        EXPECT_EQ(label.width(), c.width) << c.entry;
        EXPECT_EQ(h.app.window.bar(1).时钟_事件条.period(), c.period) << c.entry;
        const auto& calls = h.platform.dialogs.calls;
        if (c.refused) {
            // A refusal logs the input box and then one error box, so the second logged call
            // carries the error prompt and title.
            ASSERT_EQ(calls.size(), 2u) << c.entry;
            EXPECT_EQ(calls[1].type, DialogCall::Type::Error);
            EXPECT_EQ(calls[1].prompt, "格式不正确，请重新设置");
            EXPECT_EQ(calls[1].title, "格式不对啊");
            EXPECT_EQ(label.left(), 123) << c.entry;
            EXPECT_EQ(h.platform.files.files.at(h.configPath()), configBefore) << c.entry;
            EXPECT_EQ(h.platform.files.files.count(recordPath), 0u) << c.entry;
        } else {
            EXPECT_EQ(calls.size(), 1u) << c.entry;
            // An accepted entry restarts the label at the right edge, 600 being the default window
            // width.
            EXPECT_EQ(label.left(), 600) << c.entry;
            EXPECT_EQ(h.setting("事件条1内容"), c.text) << c.entry;
            // The record holds the text as shown, under the minute of entry.
            const auto recorded =
                IniText(h.platform.files.files.at(recordPath)).value("每日记：2026年12月11日", "9：0");
            EXPECT_EQ(recorded.value_or(""), c.text) << c.entry;
            // An empty text leaves no record key at all rather than an empty value.
            EXPECT_EQ(recorded.has_value(), !c.text.empty()) << c.entry;
        }
    }
}

// The first box offers the sample timed entry as its initial text. Once bar 3 waits on its alarm,
// its label holds only 开会, and that is what the second box offers.
TEST_F(EntryFixture, BoxOffersTheDefaultEntryThenTheTextAlone) {
    enter(3, "9:30|开会");
    enter(3, "9:30|开会");
    const auto& calls = h.platform.dialogs.calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, InputKind::Text);
    EXPECT_EQ(calls[0].title, "设置事件3内容当中：");
    EXPECT_EQ(calls[0].prompt, "正在设置事件3的内容：请输入要滚动的内容  二种格式请参考\r\n"
                               "不报警格式：重要事件第三件\r\n"
                               "定时滚动及报警格式：18:28|重要事件第三件");
    EXPECT_EQ(calls[0].initial, "18:28|重要事件第三件");
    // A waiting bar holds only its event text, so the time is not offered again.
    EXPECT_EQ(calls[1].initial, "开会");
}

TEST_F(EntryFixture, CancelChangesNothing) {
    enter(2, "9:30|开会");
    const std::string config = h.platform.files.files.at(h.configPath());
    label(2).setLeft(55);
    h.platform.dialogs.cancel();
    editEventContent(h.app, h.app.window.bar(2));
    EXPECT_EQ(label(2).text(), "开会");
    EXPECT_EQ(label(2).left(), 55);
    EXPECT_EQ(h.app.window.bar(2).record.alarmArmed, 1);
    EXPECT_EQ(h.platform.files.files.at(h.configPath()), config);
}

// Bar n gets minute 0n and text 事n, so any write to the wrong bar or key shows up as a mismatched
// number.
TEST_F(EntryFixture, EachBarWritesOnlyItsOwnStateAndKey) {
    for (const EventBar& bar : h.app.window.bars())
        enter(bar.number(), "9:0" + std::to_string(bar.number()) + "|事" + std::to_string(bar.number()));
    for (const EventBar& bar : h.app.window.bars()) {
        EXPECT_EQ(bar.标签_事件条.text(), "事" + std::to_string(bar.number()));
        EXPECT_EQ(bar.record.alarmMinute, bar.number());
        EXPECT_EQ(h.setting("事件条" + std::to_string(bar.number()) + "内容"), "事" + std::to_string(bar.number()));
    }
}

// The timed entry stops bar 2's timer, and the plain entry then clears its alarm. Two minutes of
// run time with music switched on produce no sound. The label stays at 600 because the timer stays
// stopped.
TEST_F(EntryFixture, PlainEntryOnAWaitingBarCancelsItsAlarmAndLeavesItStill) {
    h.platform.sound.events.clear();
    h.app.window.menu.开启音乐报警->setChecked(true);
    enter(2, "9:01|开会");
    enter(2, "改期");
    h.run(120'000);
    EXPECT_EQ(h.app.window.bar(2).record.alarmArmed, 0);
    EXPECT_EQ(h.app.window.bar(2).时钟_事件条.period(), 0);
    EXPECT_EQ(label(2).left(), 600);
    EXPECT_TRUE(h.platform.sound.events.empty());
}

// A bar that was scrolling keeps its 100 ms timer, so one second of ticks at step 1 moves the
// label from 600 to 590.
TEST_F(EntryFixture, PlainEntryOnAScrollingBarComesInFromTheRight) {
    enter(4, "开会");
    h.run(1000);
    EXPECT_EQ(label(4).left(), 590);
}

TEST_F(EntryFixture, LaterTimedEntryReplacesTheTime) {
    enter(1, "9:30|a");
    enter(1, "10:15|b");
    EXPECT_EQ(h.app.window.bar(1).record.alarmHour, 10);
    EXPECT_EQ(h.app.window.bar(1).record.alarmMinute, 15);
}

// With daily recording not switched on, neither the record directory nor the record file may be
// created.
TEST_F(EntryFixture, RecordOffTouchesNoRecordFile) {
    enter(1, "开会");
    enter(2, "9:30|开会");
    EXPECT_FALSE(h.platform.files.exists("/prog/每日记"));
    EXPECT_EQ(h.platform.files.files.count(recordPath), 0u);
}

// The label text, alarm flag and stopped timer are applied even when the settings and record
// writes fail.
TEST_F(EntryFixture, FailedWritesLeaveTheDisplayStateStanding) {
    h.app.window.menu.每日事件记录->setChecked(true);
    h.platform.files.failWrites = true;
    enter(5, "9:30|开会");
    EXPECT_EQ(label(5).text(), "开会");
    EXPECT_EQ(h.app.window.bar(5).record.alarmArmed, 1);
    EXPECT_EQ(h.app.window.bar(5).时钟_事件条.period(), 0);
}

// Oversized, non-GBK, control-character and embedded-NUL entries are applied byte for byte. Only a
// time piece without a colon-separated field pair is refused.
TEST_F(EntryFixture, BadInputBreaksNoRule) {
    h.app.window.menu.每日事件记录->setChecked(true);
    struct Case {
        std::string entry;
        bool refused;
        int armed;
        std::string text;
    };
    const std::string big(100 * 1024, 'x');
    const std::string bigChinese = [] {
        std::string s;
        while (s.size() < 100 * 1024)
            s += "开会";
        return s;
    }();
    // "\x01:\x02" splits into two non-numeric fields that read as 0, so it is armed like "ab:cd".
    // The NUL case builds its strings with explicit lengths so the bytes after the NUL survive.
    const Case cases[] = {
        {big, false, 0, big},
        {"9:30|" + bigChinese, false, 1, bigChinese},
        {bigChinese + "|" + big, true, 0, ""}, // no colon in the time piece
        {"\xFF\xFF\x80\x80", false, 0, "\xFF\xFF\x80\x80"},
        {"9:30|\xFF\xFE\x80", false, 1, "\xFF\xFE\x80"},
        {"9:30|a\r\nb\t\x01\x7F", false, 1, "a\r\nb\t\x01\x7F"},
        {"\x01:\x02|x", false, 1, "x"},
        {"9:30|abc\x81", false, 1, "abc\x81"},
        {"abc\x81", false, 0, "abc\x81"},
        {"\x81", false, 0, "\x81"},
        {std::string("9:30|a\0b", 8), false, 1, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        // The fixture reuses bar 1 across cases, so the alarm flag and text are reset before each
        // entry.
        h.app.window.bar(1).record.alarmArmed = 0;
        label(1).setText("旧");
        enter(1, c.entry);
        // Only the first 20 bytes label a failure, which keeps the messages for the 100 KB cases
        // short.
        const std::string shown = c.entry.substr(0, 20);
        EXPECT_EQ(h.platform.dialogs.calls.back().type == DialogCall::Type::Error, c.refused) << shown;
        EXPECT_EQ(h.app.window.bar(1).record.alarmArmed, c.armed) << shown;
        EXPECT_EQ(label(1).text(), c.refused ? "旧" : c.text) << shown;
    }
    // A plain entry of 100 KB is sized by the width rule.
    enter(2, big);
    // 102400 bytes at ten units per byte give 1024000, with no cap applied.
    EXPECT_EQ(label(2).width(), 1024000);
    EXPECT_EQ(h.setting("事件条2内容"), big);
}

// A settings file whose last line ends in a bare CR must keep that key readable after an append.
// This is checked both in the running app and in a second start that reads the written file.
TEST(EventEntry, WritingAfterASettingsFileEndingInALoneCrKeepsTheBoldSetting) {
    Harness h;
    h.seed("字体加粗=真\r");
    h.start();
    h.platform.dialogs.answer("开会");
    editEventContent(h.app, h.app.window.bar(1));
    EXPECT_EQ(h.setting("字体加粗"), "真");
    EXPECT_EQ(h.setting("事件条1内容"), "开会");

    Harness next;
    next.platform.files.files = h.platform.files.files;
    next.start();
    EXPECT_TRUE(next.app.window.menu.字体加粗->checked());
}
