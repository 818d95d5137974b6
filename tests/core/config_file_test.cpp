/*
 * Tests ConfigFile over MemoryFiles rooted at /prog, with settings in 配置文件.ini under the
 * [Orrinvale] section. It covers creation only when the file is missing, a fresh read on each
 * call, no overwrite after a failed read or write, and ordered batch writes. The last test covers
 * numberOr and isOn, which turn stored text into values.
 */
#include "app/model/config_file.h"
#include "platform/fake/fake_ports.h"

#include <gtest/gtest.h>

namespace {

struct ConfigFixture : ::testing::Test {
    MemoryFiles files;
    ConfigFile config{files, "/prog"};
    const std::string path = "/prog/配置文件.ini";
};

} // namespace

TEST_F(ConfigFixture, EnsureCreatesAnEmptyFileOnceAndNeverTouchesAnExistingOne) {
    config.ensureConfigFile();
    ASSERT_TRUE(files.files.count(path));
    EXPECT_EQ(files.files[path], "");
    files.files[path] = "[Orrinvale]\r\nA=1\r\n";
    config.ensureConfigFile();
    EXPECT_EQ(files.files[path], "[Orrinvale]\r\nA=1\r\n");
}

TEST_F(ConfigFixture, ReadsAfreshEveryTime) {
    EXPECT_EQ(config.readSetting("A"), "");
    files.files[path] = "[Orrinvale]\r\nA=1\r\n";
    EXPECT_EQ(config.readSetting("A"), "1");
    files.files[path] = "[Orrinvale]\r\nA=2\r\n";
    EXPECT_EQ(config.readSetting("A"), "2");
}

TEST_F(ConfigFixture, AFileThatCannotBeReadIsNeverOverwritten) {
    files.files[path] = "[Orrinvale]\r\nA=1\r\nUnknown=keep me\r\n";
    files.unreadable.insert(path);
    EXPECT_EQ(config.readSetting("A"), "");
    config.writeSetting("A", "2");
    EXPECT_EQ(files.files[path], "[Orrinvale]\r\nA=1\r\nUnknown=keep me\r\n");
}

TEST_F(ConfigFixture, AFailedWriteLeavesTheOldFile) {
    files.files[path] = "[Orrinvale]\r\nA=1\r\n";
    files.failWrites = true;
    config.writeSetting("A", "2");
    EXPECT_EQ(files.files[path], "[Orrinvale]\r\nA=1\r\n");
}

// A repeated key keeps its first position but takes the last value, so B=3 comes before A=1. The
// whole batch costs exactly one write.
TEST_F(ConfigFixture, BatchWriteKeepsOrderInOneReplace) {
    config.writeSettings({{"B", "2"}, {"A", "1"}, {"B", "3"}});
    EXPECT_EQ(files.files[path], "[Orrinvale]\r\nB=3\r\nA=1\r\n");
    EXPECT_EQ(files.writes, 1);
}

// numberOr uses the default only for an empty value. Text that is not a number gives 0, not the
// default. isOn accepts only the exact 真, so a trailing space fails.
TEST(SettingValues, DefaultsApplyOnlyToEmptyValues) {
    EXPECT_EQ(numberOr("", 50), 50);
    EXPECT_EQ(numberOr("abc", 50), 0);
    EXPECT_EQ(numberOr("0", 50), 0);
    EXPECT_TRUE(isOn("真"));
    for (const char* off : {"假", "", "true", "1", "真 "})
        EXPECT_FALSE(isOn(off)) << off;
}
