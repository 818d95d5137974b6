/*
 * Tests IniText, which parses settings text into sections and keys for value lookups. Its setValue
 * edits change only the bytes of the affected line or append a new line. Each test builds an
 * IniText from raw text, edits it, and compares value results or the exact bytes() output. Cases
 * cover CRLF and LF endings, unterminated last lines, junk and huge lines, name matching, and GBK
 * trail bytes that look like ASCII.
 */
#include "app/text/ini_text.h"

#include <gtest/gtest.h>

// value gives nullopt for a missing key or section, but an empty string for a key that is present
// with nothing after '='.
TEST(IniText, ReadsKeysOfTheNamedSectionOnly) {
    const IniText ini("[Other]\r\nkey=other\r\n[Orrinvale]\r\nkey=mine\r\nempty=\r\n");
    EXPECT_EQ(ini.value("Orrinvale", "key"), "mine");
    EXPECT_EQ(ini.value("Orrinvale", "empty"), "");
    EXPECT_EQ(ini.value("Orrinvale", "missing"), std::nullopt);
    EXPECT_EQ(ini.value("Missing", "key"), std::nullopt);
}

TEST(IniText, ReadsLfFilesAndALastLineWithoutEnd) {
    const IniText ini("[Orrinvale]\nA=1\nB=2");
    EXPECT_EQ(ini.value("Orrinvale", "A"), "1");
    EXPECT_EQ(ini.value("Orrinvale", "B"), "2");
}

// Only A's line is rewritten. Comments, spaces around '=', unparsable lines, LF endings and the
// unterminated last line keep their bytes.
TEST(IniText, ChangingAKeyKeepsEveryOtherByte) {
    const std::string before = "; note\n[Other]\r\nx = 1\r\n\r\n[Orrinvale]\r\nA=1\r\nweird line\r\nB=2\r\n[Tail]\nz=9";
    IniText ini(before);
    ini.setValue("Orrinvale", "A", "100");
    EXPECT_EQ(ini.bytes(), "; note\n[Other]\r\nx = 1\r\n\r\n[Orrinvale]\r\nA=100\r\nweird line\r\nB=2\r\n[Tail]\nz=9");
}

// A new key goes right after the last key line of its section, ahead of the blank line and the
// next header.
TEST(IniText, MissingKeyGoesAfterTheSectionsLastEntry) {
    IniText ini("[Orrinvale]\r\nA=1\r\n\r\n[Next]\r\nB=2\r\n");
    ini.setValue("Orrinvale", "C", "3");
    EXPECT_EQ(ini.bytes(), "[Orrinvale]\r\nA=1\r\nC=3\r\n\r\n[Next]\r\nB=2\r\n");
}

// When the last line has no end, a CRLF is added first so the new section or key starts on its own
// line. Appended lines end in CRLF.
TEST(IniText, MissingSectionIsAppendedEvenAfterALineWithoutEnd) {
    IniText empty;
    empty.setValue("Orrinvale", "A", "1");
    EXPECT_EQ(empty.bytes(), "[Orrinvale]\r\nA=1\r\n");

    IniText unterminated("[Other]\r\nx=1");
    unterminated.setValue("Orrinvale", "A", "");
    EXPECT_EQ(unterminated.bytes(), "[Other]\r\nx=1\r\n[Orrinvale]\r\nA=\r\n");

    IniText sectionAtEnd("[Orrinvale]\r\nA=1");
    sectionAtEnd.setValue("Orrinvale", "B", "2");
    EXPECT_EQ(sectionAtEnd.bytes(), "[Orrinvale]\r\nA=1\r\nB=2\r\n");
}

// CR and LF in a value each become a space, so "\r\n" gives two spaces and the value stays on one
// line without adding a 窗口宽度 key.
TEST(IniText, AValueCannotBreakOutOfItsLine) {
    IniText ini;
    ini.setValue("Orrinvale", "事件条1内容", "a\r\n窗口宽度=5\nb");
    EXPECT_EQ(ini.value("Orrinvale", "窗口宽度"), std::nullopt);
    EXPECT_EQ(ini.value("Orrinvale", "事件条1内容"), "a  窗口宽度=5 b");
}

TEST(IniText, GarbageAndBinaryLinesSurviveEdits) {
    const char raw[] = "\x00\x01\xFF\xFE garbage [ ] = \x81\r\n";
    const std::string junk(raw, sizeof raw - 1);
    const std::string before = junk + "[Orrinvale]\r\n" + std::string(1 << 20, 'x') + "\r\nA=1\r\n";
    IniText ini(before);
    EXPECT_EQ(ini.value("Orrinvale", "A"), "1");
    ini.setValue("Orrinvale", "A", "2");
    ini.setValue("Orrinvale", "B", "3");
    EXPECT_EQ(ini.bytes().substr(0, junk.size()), junk);
    EXPECT_EQ(ini.value("Orrinvale", "A"), "2");
    EXPECT_EQ(ini.value("Orrinvale", "B"), "3");
    // The A edit keeps the same length, so the growth of 5 is exactly "B=3" plus CRLF.
    EXPECT_EQ(ini.bytes().size(), before.size() + 5);
}

// Section and key names match after trimming blanks and ignoring ASCII case. An edit keeps the
// line's own spelling and spacing.
TEST(IniText, NamesIgnoreBlanksAndAsciiCase) {
    IniText ini("[ orrinvale ]\r\n  Key  =v\r\n");
    EXPECT_EQ(ini.value("Orrinvale", "KEY"), "v");
    ini.setValue("Orrinvale", "key", "w");
    EXPECT_EQ(ini.bytes(), "[ orrinvale ]\r\n  Key  =w\r\n");
}

// A last line ending in a bare CR is completed with LF rather than given a second line end, so 真
// keeps its value and no empty line appears.
TEST(IniText, AppendingAfterALastLineEndingInALoneCrKeepsThatValue) {
    IniText ini("[Orrinvale]\r\n字体加粗=真\r");
    ini.setValue("Orrinvale", "事件条1内容", "开会");
    EXPECT_EQ(ini.value("Orrinvale", "字体加粗"), "真");
    EXPECT_EQ(ini.value("Orrinvale", "事件条1内容"), "开会");
    EXPECT_EQ(ini.bytes(), "[Orrinvale]\r\n字体加粗=真\r\n事件条1内容=开会\r\n");

    IniText otherSection("[Other]\r\nx=1\r");
    otherSection.setValue("Orrinvale", "A", "2");
    EXPECT_EQ(otherSection.value("Other", "x"), "1");
    EXPECT_EQ(otherSection.bytes(), "[Other]\r\nx=1\r\n[Orrinvale]\r\nA=2\r\n");
}

TEST(IniText, CaseFoldingNeverTouchesTheTrailByteOfADoubleByteCharacter) {
    // 81 41 and 81 61 are two different characters whose trail bytes happen to be 'A' and 'a'.
    IniText ini("[Orrinvale]\r\n\x81\x41=upper\r\n");
    EXPECT_EQ(ini.value("Orrinvale", "\x81\x41"), "upper");
    EXPECT_EQ(ini.value("Orrinvale", "\x81\x61"), std::nullopt);
    ini.setValue("Orrinvale", "\x81\x61", "lower");
    EXPECT_EQ(ini.value("Orrinvale", "\x81\x41"), "upper");
    EXPECT_EQ(ini.value("Orrinvale", "\x81\x61"), "lower");

    // The same rule applies to section names, while the single-byte key k still matches K.
    const IniText sections("[\x81\x41]\r\nk=upper\r\n");
    EXPECT_EQ(sections.value("\x81\x41", "K"), "upper");
    EXPECT_EQ(sections.value("\x81\x61", "k"), std::nullopt);
}

TEST(IniText, ASectionNameRunsPastATrailByteThatLooksLikeABracket) {
    // 乚 is 81 5D: its trail byte is ']'.
    IniText ini("[乚x]\r\nk=1\r\n[乚]\r\nk=2\r\n");
    // The header 乚x is read whole even though its first character's trail byte is ']'. The edit
    // then changes only the second section.
    EXPECT_EQ(ini.value("乚x", "k"), "1");
    EXPECT_EQ(ini.value("乚", "k"), "2");
    ini.setValue("乚", "k", "3");
    EXPECT_EQ(ini.bytes(), "[乚x]\r\nk=1\r\n[乚]\r\nk=3\r\n");
}
