/*
 * Checks how PosixFiles picks and tests the per-user settings folder and how InstanceLock allows
 * one holder per folder. The tests change the real process environment and file permissions, so
 * ScopedEnv puts each variable back when its scope ends. Paths go into these classes as GBK and
 * come out as GBK, so each test converts to and from the UTF-8 that the file system and TempFolder
 * use.
 */
#include "platform/system/instance_lock.h"
#include "platform/system/posix_files.h"
#include "platform/text/text_codec.h"
#include "tests/adapters/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable (or clears it for nullopt) for one scope.
class ScopedEnv {
public:
    // The old value is read before anything is changed, so the destructor can restore it; an unset
    // variable stays unset.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, after the original had already done so.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(PosixFilesSettings, UserFolderFollowsXdgConfigHomeElseHome) {
    struct Case {
        std::optional<std::string> configHome, home;
        std::string folder; // UTF-8
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and falls back to HOME/.config; with
    // neither variable set the folder is the empty string.
    const Case cases[] = {
        {"/cfg/我的", "/home/u", "/cfg/我的/orrinvale"},
        {std::nullopt, "/home/u", "/home/u/.config/orrinvale"},
        {"", "/home/u", "/home/u/.config/orrinvale"},
        {"relative/cfg", "/home/u", "/home/u/.config/orrinvale"}, // only absolute paths count
        {std::nullopt, std::nullopt, ""},
    };
    PosixFiles files;
    for (const Case& c : cases) {
        // The two guards are rebuilt on each pass, so every case starts from the environment the
        // test found.
        ScopedEnv configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(textcodec::gbkToUtf8(files.userSettingsFolder()), c.folder) << c.configHome.value_or("(unset)");
    }
}

TEST(PosixFilesSettings, CanCreateFilesOnlyWhereTheFolderIsWritable) {
    TempFolder dir;
    PosixFiles files;
    EXPECT_TRUE(files.canCreateFilesIn(textcodec::utf8ToGbk(dir.path())));
    EXPECT_FALSE(files.canCreateFilesIn(textcodec::utf8ToGbk(dir.path() + "/missing")));
    if (geteuid() != 0) { // root writes everywhere
        // 0555 removes write permission; 0755 gives it back so the folder can be removed
        // afterwards.
        chmod(dir.path().c_str(), 0555);
        EXPECT_FALSE(files.canCreateFilesIn(textcodec::utf8ToGbk(dir.path())));
        chmod(dir.path().c_str(), 0755);
    }
}

TEST(PosixFilesLock, OneHolderPerFolderAndTheLockGoesWithItsHolder) {
    TempFolder a, b;
    const std::string folderA = textcodec::utf8ToGbk(a.path()), folderB = textcodec::utf8ToGbk(b.path());
    {
        InstanceLock first(folderA);
        EXPECT_EQ(first.state(), InstanceLock::State::Held);
        // The second lock is a temporary that is destroyed at the end of the statement, so it
        // never stays a holder.
        EXPECT_EQ(InstanceLock(folderA).state(), InstanceLock::State::HeldElsewhere);
        EXPECT_EQ(InstanceLock(folderB).state(), InstanceLock::State::Held) << "other folders run side by side";

        InstanceLock moved(std::move(first));
        EXPECT_EQ(InstanceLock(folderA).state(), InstanceLock::State::HeldElsewhere) << "a move keeps the lock";
    }
    // Both first and moved are gone by now, so the folder is free again.
    EXPECT_EQ(InstanceLock(folderA).state(), InstanceLock::State::Held);
    EXPECT_EQ(InstanceLock(folderA + "/missing").state(), InstanceLock::State::Unavailable);
}
