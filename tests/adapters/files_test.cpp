/*
 * Tests PosixFiles and textcodec on a real temporary folder. Paths reach PosixFiles as GBK, while
 * files on disk carry UTF-8 names, so each test converts with textcodec on the way in and reads
 * the result back directly. replaceAll writes a temporary beside the target and renames it over
 * the target: permissions and symlinks must survive, and a failed write must leave the old
 * content. removeStaleTemporaries deletes what a killed write left behind. Failure is forced with
 * RLIMIT_FSIZE in two ways: in-process with SIGXFSZ ignored, so the write returns an error, and in
 * a forked child with SIGXFSZ at its default, so the child dies mid-write.
 */
#include "platform/system/posix_files.h"
#include "platform/text/text_codec.h"
#include "tests/adapters/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A missing file reads as an empty string, because the failed stream supplies no bytes.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 07777 mask keeps the permission bits together with setuid, setgid and sticky. A failed stat
// leaves the zeroed struct, so a missing file gives 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

const std::string configName = "配置文件.ini"; // GBK bytes in this program

} // namespace

TEST(PosixFiles, ReplaceAllWritesUnderTheUtf8NameAndKeepsPermissions) {
    TempFolder dir;
    PosixFiles files;
    // The same file named two ways: gbkPath is what the core passes in, and diskPath is its real
    // UTF-8 name, read directly by slurp.
    const std::string gbkPath = textcodec::utf8ToGbk(dir.path()) + "/" + configName;
    const std::string diskPath = dir.path() + "/" + textcodec::gbkToUtf8(configName);

    ASSERT_TRUE(files.replaceAll(gbkPath, "first\r\n"));
    EXPECT_EQ(slurp(diskPath), "first\r\n");
    EXPECT_EQ(diskPath, dir.path() + "/\xE9\x85\x8D\xE7\xBD\xAE\xE6\x96\x87\xE4\xBB\xB6.ini");

    // This mode is set between the writes and must survive the second replaceAll, which puts a new
    // file in place by renaming.
    chmod(diskPath.c_str(), 0640);
    ASSERT_TRUE(files.replaceAll(gbkPath, "second\r\n"));
    EXPECT_EQ(slurp(diskPath), "second\r\n");
    EXPECT_EQ(modeOf(diskPath), 0640u);
    EXPECT_EQ(dir.entries().size(), 1u) << "no temporary file is left beside the settings";
}

TEST(PosixFiles, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempFolder dir;
    PosixFiles files;
    const std::string path = dir.path() + "/settings.ini";
    ASSERT_TRUE(files.replaceAll(path, "old contents"));

    // A file size limit makes the write fail part way, as a full disk would (and works for root too).
    struct rlimit saved {};
    // Both the limit and the SIGXFSZ handler are restored right after the write, so later tests
    // run unaffected. The 12-byte old content fits under 16 bytes; the 4096-byte new content does
    // not.
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = files.replaceAll(path, std::string(4096, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(slurp(path), "old contents");
    // Neither the old content nor the file list changed: the partial temporary was removed.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"settings.ini"});
}

TEST(PosixFiles, ReplaceIntoAMissingFolderFails) {
    PosixFiles files;
    EXPECT_FALSE(files.replaceAll("/tmp/orrinvale-no-such-folder-xyz/a.ini", "x"));
}

TEST(PosixFiles, ReplacingThroughALinkKeepsTheLink) {
    TempFolder dir;
    PosixFiles files;
    const std::string real = dir.path() + "/real.ini";
    const std::string link = dir.path() + "/link.ini";
    ASSERT_TRUE(files.replaceAll(real, "a"));
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    // Writing through the link must replace its target. Renaming a temporary onto the link's own
    // path would turn the link into a plain file.
    ASSERT_TRUE(files.replaceAll(link, "b"));
    struct stat st {};
    lstat(link.c_str(), &st);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(slurp(real), "b");
}

TEST(PosixFiles, CreateEmptyNeverTruncatesAndReadAllReportsMissing) {
    TempFolder dir;
    PosixFiles files;
    const std::string path = dir.path() + "/a.ini";
    EXPECT_FALSE(files.readAll(path).has_value());
    EXPECT_FALSE(files.exists(path));
    ASSERT_TRUE(files.createEmpty(path));
    EXPECT_EQ(files.readAll(path), std::string());
    ASSERT_TRUE(files.replaceAll(path, "keep"));
    // createEmpty on an existing file still reports success and keeps "keep". Likewise
    // createFolder on an existing folder returns true.
    EXPECT_TRUE(files.createEmpty(path));
    EXPECT_EQ(files.readAll(path), std::string("keep"));
    EXPECT_TRUE(files.createFolder(dir.path() + "/每日记"));
    EXPECT_TRUE(files.createFolder(dir.path() + "/每日记"));
    EXPECT_TRUE(files.exists(dir.path() + "/每日记"));
}

TEST(PosixFiles, ProgramFolderIsTheExecutablesFolder) {
    char buffer[4096];
    // readlink does not null-terminate, so the string is built from exactly n bytes.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    std::string exe(buffer, static_cast<std::size_t>(n));
    PosixFiles files;
    // programFolder returns GBK with no trailing slash, so it is converted before comparing to the
    // part of the path before the last '/'.
    EXPECT_EQ(textcodec::gbkToUtf8(files.programFolder()), exe.substr(0, exe.rfind('/')));
}

TEST(TextCodec, RoundTripsEveryKindOfText) {
    struct Case {
        const char* what;
        std::string gbk;
        std::string utf8;
    };
    // Each case is checked in both directions, so the codec must be exact both ways.
    const std::vector<Case> cases = {
        {"ascii", "abc 123", "abc 123"},
        {"gbk", "事件条1内容",
         "\xE4\xBA\x8B\xE4\xBB\xB6\xE6\x9D\xA1"
         "1\xE5\x86\x85\xE5\xAE\xB9"},
        {"full width", "\xA3\xB1\xA3\xB2", "\xEF\xBC\x91\xEF\xBC\x92"},
        // U+1F600 is beyond GBK: its four-byte GB18030 form, never "?".
        {"beyond gbk", "\x94\x39\xFC\x36", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textcodec::gbkToUtf8(c.gbk), c.utf8) << c.what;
        EXPECT_EQ(textcodec::utf8ToGbk(c.utf8), c.gbk) << c.what;
    }
}

TEST(TextCodec, InvalidBytesOnEitherSideComeBackUnchanged) {
    // Truncated or malformed GBK must pass through UTF-8 and back byte for byte, never becoming
    // '?'.
    const std::vector<std::string> badGbk = {"\x81", "a\x80z", "\xFF\xFF", "\x81\x20x", "事\xFE"};
    for (const std::string& s : badGbk) {
        const std::string utf8 = textcodec::gbkToUtf8(s);
        EXPECT_EQ(textcodec::utf8ToGbk(utf8), s);
        EXPECT_EQ(utf8.find('?'), std::string::npos);
    }
    // Malformed UTF-8 must likewise survive the trip through GBK unchanged.
    const std::vector<std::string> badUtf8 = {"\xC3", "dir\xB0\xC5\xD6\xC3", "\xE4\xBA", "ok\xFF"};
    for (const std::string& s : badUtf8)
        EXPECT_EQ(textcodec::gbkToUtf8(textcodec::utf8ToGbk(s)), s);
}

// In these cases a stale temporary is "." + name + "." + exactly six letters or digits, is a
// regular file, and has a name the predicate accepts. A folder and a dangling link with matching
// names are kept.
TEST(PosixFiles, RemovesOnlyTheStaleTemporariesOfFilesNamedAsOurs) {
    TempFolder dir;
    PosixFiles files;
    const std::string utf8Config = textcodec::gbkToUtf8(configName);
    const auto make = [&dir](const std::string& name) { std::ofstream(dir.path() + "/" + name) << "x"; };
    const std::vector<std::string> stale = {"." + utf8Config + ".Ab12Z9", "." + utf8Config + ".000000"};
    const std::vector<std::string> kept = {
        utf8Config,                       // the file itself
        "." + utf8Config + ".Ab12Z",      // five places
        "." + utf8Config + ".Ab12Z99",    // seven places
        "." + utf8Config + ".Ab-2Z9",     // not a letter or digit
        ".other.ini.Ab12Z9",              // someone else's file
        "." + utf8Config + ".bak.Ab12Z9", // another name
        utf8Config + ".Ab12Z9",           // no leading point
    };
    for (const auto& name : stale)
        make(name);
    for (const auto& name : kept)
        make(name);
    ASSERT_EQ(mkdir((dir.path() + "/." + utf8Config + ".Folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink("/nonexistent", (dir.path() + "/." + utf8Config + ".Link00").c_str()), 0);

    std::vector<std::string> asked;
    // The folder goes in as GBK, and the predicate accepts only the settings file's own name.
    files.removeStaleTemporaries(textcodec::utf8ToGbk(dir.path()), [&asked](const std::string& name) {
        asked.push_back(name);
        return name == configName;
    });

    auto left = dir.entries();
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("." + utf8Config + ".Folder");
    expected.push_back("." + utf8Config + ".Link00");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // Names reach the predicate as GBK, like every text of the core.
    EXPECT_NE(std::find(asked.begin(), asked.end(), configName), asked.end());
}

TEST(PosixFiles, ATemporaryLeftByAKilledWriteIsFoundByTheCleanup) {
    TempFolder dir;
    PosixFiles files;
    const std::string path = textcodec::utf8ToGbk(dir.path()) + "/" + configName;
    ASSERT_TRUE(files.replaceAll(path, "old"));
    // A write killed between its temporary and its rename: the child stops itself inside write().
    const pid_t child = fork();
    if (child == 0) {
        struct rlimit limit {};
        // A zeroed core limit keeps the killed child from dumping core.
        setrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max = 1; // the write beyond one byte raises SIGXFSZ and kills the child
        std::signal(SIGXFSZ, SIG_DFL);
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the child's static destructors and gtest's teardown; it is reached only if
        // the write did not kill the child.
        files.replaceAll(path, "a much longer new content");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The old file and the orphaned temporary.
    ASSERT_EQ(dir.entries().size(), 2u);

    files.removeStaleTemporaries(textcodec::utf8ToGbk(dir.path()),
                                 [](const std::string& name) { return name == configName; });
    EXPECT_EQ(dir.entries(), std::vector<std::string>{textcodec::gbkToUtf8(configName)});
    EXPECT_EQ(slurp(dir.path() + "/" + textcodec::gbkToUtf8(configName)), "old");
}
