/*
 * Checks that removeStaleTemporaries registers exactly two name filters, one for the program
 * folder and one for its 每日记 record folder. The first must accept the settings file's own name and
 * the second only date-style record names ending in .ini, each refusing the near misses listed.
 */
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

TEST(StaleTemporaries, CleanupCoversTheSettingsFileAndTheRecordFilesOnly) {
    Harness h;
    removeStaleTemporaries(h.app);
    const auto& cleanups = h.platform.files.temporaryCleanups;
    ASSERT_EQ(cleanups.size(), 2u);

    const auto& settings = cleanups.at("/prog");
    EXPECT_TRUE(settings("配置文件.ini"));
    for (const char* name : {"配置文件.ini.bak", "配置文件", "other.ini", "每日记", "orrinvale"})
        EXPECT_FALSE(settings(name)) << name;

    const auto& records = cleanups.at("/prog/每日记");
    for (const char* name : {"2026年12月11日.ini", "2027年1月1日.ini"})
        EXPECT_TRUE(records(name)) << name;
    for (const char* name :
         {"2026年12月11日.ini.x", "notes.ini", "2026年12月.ini", "年月日.ini", "2026年12月11日", "x2026年1月1日.ini"})
        EXPECT_FALSE(records(name)) << name;
}
