/*
 * Tests the 开启音乐报警 menu item. Switching it on reuses the path stored in 音乐文件地址, or asks for an mp3
 * file and stores the answer at once. Switching it off reads and writes nothing. Alarms then play
 * the chosen file, or a built-in sound when no path is set. The fixture runs the item as a menu
 * click would and counts logged dialogs to tell when the file box appeared.
 */
#include "tests/core/test_support.h"

#include "alarm/music_settings.h"
#include "eventbars/event_entry.h"

#include <gtest/gtest.h>

namespace {

struct MusicFixture : ::testing::Test {
    void SetUp() override { h.start(); }
    MenuItem& item() { return *h.app.window.menu.开启音乐报警; }
    // Toggles the check item through its menu action, the same path a click takes.
    void pick() { item().run(); }
    size_t dialogsShown() const { return h.platform.dialogs.calls.size(); }
    Harness h;
};

} // namespace

TEST_F(MusicFixture, FirstSwitchOnAsksAndStoresThePathAtOnce) {
    h.platform.dialogs.answer("/home/u/音乐/a.mp3");
    pick();
    ASSERT_EQ(dialogsShown(), 1u);
    const DialogCall& call = h.platform.dialogs.calls[0];
    EXPECT_EQ(call.type, DialogCall::Type::OpenFile);
    EXPECT_EQ(call.title, "请选择音乐文件：");
    EXPECT_EQ(call.prompt, "音乐文件（*.mp3）|*.mp3");
    EXPECT_TRUE(item().checked());
    EXPECT_EQ(h.app.state.musicFilePath, "/home/u/音乐/a.mp3");
    EXPECT_EQ(h.setting("音乐文件地址"), "/home/u/音乐/a.mp3");

    // The 8:00 alarm, with the clock set to 8:00, fires within one 300 ms alarm-timer tick and
    // plays the chosen file.
    h.platform.dialogs.answer("8:00|x");
    editEventContent(h.app, h.app.window.bar(1));
    h.platform.clock.set({2026, 12, 11, 8, 0, 0});
    h.run(300);
    EXPECT_EQ(h.platform.sound.events, std::vector<std::string>{"mp3:/home/u/音乐/a.mp3"});
}

TEST_F(MusicFixture, CancelLeavesItOnWithTheBuiltInSound) {
    h.platform.dialogs.cancel();
    pick();
    EXPECT_TRUE(item().checked());
    EXPECT_EQ(h.app.state.musicFilePath, "");
    EXPECT_EQ(h.setting("音乐文件地址"), "");

    h.platform.dialogs.answer("9:00|x");
    editEventContent(h.app, h.app.window.bar(1));
    h.run(300);
    EXPECT_EQ(h.platform.sound.events, std::vector<std::string>{"builtin"});

    // Turning the item off and on again with an empty stored path opens the file box again. That
    // makes three dialogs counting the entry box.
    pick(); // off
    h.platform.dialogs.cancel();
    pick(); // on: asks again
    EXPECT_EQ(dialogsShown(), 3u);
}

// The key is read anew at each switch-on, so a value changed while the item was off takes effect
// at the next switch-on.
TEST_F(MusicFixture, StoredPathIsReadAnewAndNeverCleared) {
    h.app.config.writeSetting("音乐文件地址", "/a.mp3");
    pick();
    EXPECT_EQ(dialogsShown(), 0u);
    EXPECT_EQ(h.app.state.musicFilePath, "/a.mp3");

    h.app.config.writeSetting("音乐文件地址", "/b.mp3");
    pick(); // off: nothing read, nothing written
    EXPECT_FALSE(item().checked());
    EXPECT_EQ(h.app.state.musicFilePath, "/a.mp3");
    EXPECT_EQ(h.setting("音乐文件地址"), "/b.mp3");
    pick();
    EXPECT_EQ(h.app.state.musicFilePath, "/b.mp3");

    // Clearing the key brings the dialog back.
    h.app.config.writeSetting("音乐文件地址", "");
    pick();
    h.platform.dialogs.answer("/c.mp3");
    pick();
    // Only this last switch-on, with the key empty, showed a dialog.
    EXPECT_EQ(dialogsShown(), 1u);
    EXPECT_EQ(h.setting("音乐文件地址"), "/c.mp3");
}

TEST_F(MusicFixture, IgnoresInitializing) {
    h.app.config.writeSetting("音乐文件地址", "/a.mp3");
    h.app.state.initializing = true;
    pick();
    EXPECT_TRUE(item().checked());
}

// The chosen path stays in app state when the write fails, so the exit save can still store it.
TEST_F(MusicFixture, FailedWriteKeepsTheChosenPathForExit) {
    h.platform.files.failWrites = true;
    h.platform.dialogs.answer("/a.mp3");
    pick();
    EXPECT_EQ(h.app.state.musicFilePath, "/a.mp3");
}

// After the alarm has played, 停止播放 sends a single stop to the sound backend. The item stays
// checked, and bar 1 keeps scrolling at 100.
TEST_F(MusicFixture, StopSilencesAndChangesNothingElse) {
    item().setChecked(true);
    h.platform.dialogs.answer("9:00|x");
    editEventContent(h.app, h.app.window.bar(1));
    h.run(300);
    h.app.window.menu.停止播放->run();
    EXPECT_EQ(h.platform.sound.events, (std::vector<std::string>{"builtin", "stop"}));
    EXPECT_TRUE(item().checked());
    EXPECT_EQ(h.app.window.bar(1).时钟_事件条.period(), 100);
}
