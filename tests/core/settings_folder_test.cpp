/*
 * Checks where chooseSettingsFolder puts the settings on a fake platform. When "/prog" can be
 * written, they stay beside the program. Otherwise it makes a folder under the user's config
 * directory, copying a settings file shipped beside the program only while the user has none
 * there. When neither place can be written, it falls back to the program folder marked not
 * writable. The chosen path then goes to an App, which startOn brings up with every timer on the
 * scheduler's virtual time.
 */
#include "tests/core/test_support.h"

#include "app/model/settings_folder.h"
#include "eventbars/event_entry.h"

#include <gtest/gtest.h>

namespace {

// The folder chooseSettingsFolder must return once "/prog" is read-only; the settings file and the
// daily record folder are looked for under it.
const std::string userFolder = "/home/u/.config/orrinvale";

// Brings a program up on `folder` the way main does, timers on the platform's virtual time.
void startOn(App& app, FakePlatform& platform) {
    bindProgram(app);
    // Each timer gets its backend from the fake scheduler before startUp, so timers started during
    // start-up move only with virtual time.
    forEachTimer(app.window, [&platform](Timer& t) { t.bind(platform.scheduler.backendFor(t)); });
    startUp(app);
}

struct Installed : ::testing::Test {
    // Installed where the user cannot write; ~/.config does not exist yet.
    void SetUp() override { files().readOnly.insert("/prog"); }
    MemoryFiles& files() { return platform.files; }
    FakePlatform platform;
};

} // namespace

TEST(SettingsFolder, AProgramFolderTheUserCanWriteKeepsTheSettingsBesideTheProgram) {
    // A fresh FakePlatform marks nothing read-only, so the program folder is chosen.
    FakePlatform platform;
    const SettingsFolder chosen = chooseSettingsFolder(platform.files);
    EXPECT_EQ(chosen.path, "/prog");
    EXPECT_TRUE(chosen.writable);
    EXPECT_FALSE(platform.files.exists("/home/u/.config")) << "nothing is made in the user's folders";
}

TEST_F(Installed, TheUsersFolderIsMadeAndHoldsTheSettingsAndTheDailyRecord) {
    const SettingsFolder chosen = chooseSettingsFolder(files());
    ASSERT_EQ(chosen.path, userFolder);
    EXPECT_TRUE(chosen.writable);

    App app(platform.ports(), chosen.path);
    startOn(app, platform);
    EXPECT_EQ(files().files.at(userFolder + "/配置文件.ini"), "") << "created empty at the first start";

    platform.dialogs.answer("开会");
    // The dialog script supplies the bar texts; turning the daily record on between them is what
    // makes the exit save leave a 每日记 folder under the user's folder.
    editEventContent(app, app.window.bar(2));
    app.window.menu.每日事件记录->setChecked(true);
    platform.dialogs.answer("午饭");
    editEventContent(app, app.window.bar(3));
    saveSettingsAndExit(app);

    EXPECT_EQ(app.config.readSetting("事件条2内容"), "开会");
    EXPECT_EQ(IniFile(files(), userFolder + "/配置文件.ini", "Orrinvale").read("窗口宽度"), "600");
    EXPECT_TRUE(files().folders.count(userFolder + "/每日记"));
    EXPECT_EQ(files().files.count("/prog/配置文件.ini"), 0u);
}

TEST_F(Installed, ASettingsFileShippedBesideTheProgramIsTakenOverOnce) {
    const std::string shipped = "[Orrinvale]\r\n几条事件条=三条\r\n事件条1内容=出厂\r\n";
    files().files["/prog/配置文件.ini"] = shipped;
    // The first choice copies the shipped file byte for byte into the newly made user folder.
    chooseSettingsFolder(files());
    EXPECT_EQ(files().files.at(userFolder + "/配置文件.ini"), shipped);

    // The user's own file is never replaced by the shipped one again.
    files().files[userFolder + "/配置文件.ini"] = "[Orrinvale]\r\n事件条1内容=我的\r\n";
    chooseSettingsFolder(files());
    EXPECT_EQ(files().files.at(userFolder + "/配置文件.ini"), "[Orrinvale]\r\n事件条1内容=我的\r\n");
}

TEST_F(Installed, NeitherPlaceWritableRunsFromTheProgramFolderAndSaysSo) {
    struct Case {
        const char* name;
        std::string userFolder;
        std::set<std::string> readOnly;
    };
    const Case cases[] = {
        {"home read-only", userFolder, {"/prog", "/home/u"}},
        {"no home at all", "", {"/prog"}},
    };
    for (const Case& c : cases) {
        // Each case builds its own FakePlatform, so its readOnly set replaces the fixture's
        // instead of adding to it.
        FakePlatform p;
        p.files.userFolder = c.userFolder;
        p.files.readOnly = c.readOnly;
        // A width of 700 read from here shows that start-up takes its settings from the program
        // folder even when it cannot write there.
        p.files.files["/prog/配置文件.ini"] = "[Orrinvale]\r\n窗口宽度=700\r\n";
        const SettingsFolder chosen = chooseSettingsFolder(p.files);
        EXPECT_FALSE(chosen.writable) << c.name;
        EXPECT_EQ(chosen.path, "/prog") << c.name;
        EXPECT_EQ(chosen.programFolder, "/prog") << c.name;
        EXPECT_EQ(chosen.userFolder, c.userFolder) << c.name;

        // The strip still comes up, with what it can read.
        App app(p.ports(), chosen.path);
        startOn(app, p);
        EXPECT_EQ(app.window.width(), 700) << c.name;
    }
}
