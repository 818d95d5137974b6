/*
 * Tests the gbk text helpers. Splitting, finding and replacing step over whole GBK and GB18030
 * characters, so a separator byte inside a multi-byte character never matches. Full-width folding
 * is checked, along with two number readers. toInt reads a leading decimal number with fraction
 * and exponent, truncates its exact value toward zero, and clamps it to the int32 range.
 * leadingInteger reads only a sign and a run of digits.
 */
#include "app/text/gbk_text.h"

#include <gtest/gtest.h>

#include <limits>

using gbk::split;

// Empty text gives no fields and a trailing separator adds none. A leading or doubled separator
// yields an empty field.
TEST(GbkText, SplitFollowsTheFieldRules) {
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a*b", {"a", "b"}},
        {"a*", {"a"}},     // a trailing separator adds no field
        {"*a", {"", "a"}}, // a leading one does
        {"a**b", {"a", "", "b"}},
        {"*", {""}},
        {"**", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(split(c.text, "*"), c.fields) << c.text;
}

TEST(GbkText, SeparatorsNeverMatchInsideADoubleByteCharacter) {
    // 亅 is GBK 81 7C: its second byte is the ASCII vertical bar.
    const std::string withHiddenBar = "\x81\x7C"
                                      "a|b";
    // Offset 3 is counted in bytes: two for the double-byte character and one for 'a'.
    EXPECT_EQ(gbk::find(withHiddenBar, "|"), 3u);
    EXPECT_EQ(split(withHiddenBar, "|"), (std::vector<std::string>{"\x81\x7C"
                                                                   "a",
                                                                   "b"}));
    EXPECT_EQ(gbk::replaceAll("时间：1", "：", ":"), "时间:1");
    EXPECT_FALSE(gbk::contains("\x81\x7C", "|"));
}

TEST(GbkText, FourByteSequencesAreOneCharacter) {
    // A GB18030 four-byte character whose third byte could otherwise pair up with what follows.
    const std::string four = "\x81\x30\x81\x30";
    // charLength at offset 0 spans all four bytes, so the '|' after them is found at byte 4.
    EXPECT_EQ(gbk::charLength(four, 0), 4u);
    EXPECT_EQ(split(four + "|x", "|"), (std::vector<std::string>{four, "x"}));
}

TEST(GbkText, LoneLeadByteAtTheEndIsOneCharacter) {
    const std::string text = "ab\x81";
    // A lead byte with nothing after it counts as one byte, so the length never reaches past the
    // end of the text.
    EXPECT_EQ(gbk::charLength(text, 2), 1u);
    EXPECT_EQ(split(text, "|"), (std::vector<std::string>{text}));
}

TEST(GbkText, NumberRule) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Leading blanks, full-width ones included, are skipped, and full-width digits and minus fold.
    // Reading stops where the number can no longer continue, so 250ms gives 250, 1e gives 1 and .5
    // gives 0. Example of the last case: 1 with 400 zeros, then .5, times 10^-398 is 100.000…005,
    // which truncates to 100.
    const Case cases[] = {
        {"250", 250},
        {"250ms", 250},
        {"２５０", 250},
        {"3.9", 3},
        {"-3.9", -3},
        {"abc", 0},
        {"", 0},
        {"  42", 42},
        {"　７", 7},
        {"+5", 5},
        {"1e3", 1000},
        {"1e", 1},
        {"8点", 8},
        {"-40", -40},
        {".5", 0},
        {"００", 0},
        {"－５", -5},
        {"1.8", 1},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {"1e400", std::numeric_limits<std::int32_t>::max()},
        {std::string(5000, '9'), std::numeric_limits<std::int32_t>::max()},
        {"1" + std::string(400, '0') + ".5e-398", 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gbk::toInt(c.text), c.value) << c.text.substr(0, 40);
}

// Values chosen where a rounded binary result would land one off the true truncated value.
TEST(GbkText, NumberRuleTruncatesTheExactValue) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // 0.999… with twenty nines gives 0 and 2147483647.999… stays at max, exactly as truncation of
    // the written value requires. Exponents move the decimal point exactly, so 4.35e2 is 435 and
    // 999999e-6 is 0. "0." followed by 5000 zeros and "1", times e5001, is exactly 1.
    const Case cases[] = {
        {"1.00000000000", 1},
        {"2.00000000000", 2},
        {"-2147483648.00000000000", min},
        {"2147483647.00000000000000000000", max},
        {"2147483647.99999999999999999999", max},
        {"-2147483647.9999999999", -2147483647},
        {"0.99999999999999999999", 0},
        {"-0.99999999999999999999", 0},
        {"2.99999999999999999999999", 2},
        {"1000000e-6", 1},
        {"999999e-6", 0},
        {"0.000001e6", 1},
        {"0.29e2", 29},
        {"4.35e2", 435},
        {"1.1e1", 11},
        {"123456789e-8", 1},
        {"12345678900000000000000e-14", 123456789},
        {"0e999999999999999999", 0},
        {"0.0000e-5", 0},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1e9", 1000000000},
        {"1e10", max},
        {"-1e10", min},
        {"2147483648", max},
        {"-2147483649", min},
        {"5.", 5},
        {"-.5", 0},
        {"1e+2", 100},
        {"1e-", 1},
        {"１．００００００００００００", 1},
        {"00000000000000000000007", 7},
        {"0." + std::string(5000, '0') + "1e5001", 1},
        {"1" + std::string(5000, '0') + "e-5000", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gbk::toInt(c.text), c.value) << c.text.substr(0, 40);
}

// Every integer written with trailing zeros after the point, or scaled by an exponent, reads as itself.
TEST(GbkText, NumberRuleReadsIntegersInEveryWrittenForm) {
    // Samples include both int32 extremes. With k from 1 to 20, each sample n is written as n.000…
    // with k zeros and as n followed by k zeros and e-k. For example, 255 becomes 255.000 and
    // 255000e-3.
    const std::int64_t samples[] = {0,   1,   2,    3,     7,         9,           10,         99,
                                    100, 255, 1000, 65535, 16777215,  123456789,   2147483646, 2147483647,
                                    -1,  -2,  -9,   -255,  -16777216, -2147483647, -2147483648};
    for (const std::int64_t n : samples) {
        for (int zeros = 1; zeros <= 20; ++zeros) {
            const std::string text = std::to_string(n) + "." + std::string(static_cast<std::size_t>(zeros), '0');
            EXPECT_EQ(gbk::toInt(text), n) << text;
            const std::string scaled =
                std::to_string(n) + std::string(static_cast<std::size_t>(zeros), '0') + "e-" + std::to_string(zeros);
            EXPECT_EQ(gbk::toInt(scaled), n) << scaled;
        }
    }
}

TEST(GbkText, IntegerInputTakesSignAndDigitsOnly) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Only sign and digits are read, so 1e3 gives 1 and 3.9 gives 3. Leading blanks are skipped,
    // full-width digits and minus still count, and values beyond int32 clamp.
    const Case cases[] = {{"800", 800},
                          {"12px", 12},
                          {"abc", 0},
                          {"", 0},
                          {"-5", -5},
                          {" 7", 7},
                          {"3.9", 3},
                          {"８００", 800},
                          {"－１２", -12},
                          {"1e3", 1},
                          {"99999999999", std::numeric_limits<std::int32_t>::max()},
                          {"-99999999999", std::numeric_limits<std::int32_t>::min()}};
    for (const Case& c : cases)
        EXPECT_EQ(gbk::leadingInteger(c.text), c.value) << c.text;
}

TEST(GbkText, FullWidthFoldingLeavesOtherCharactersAlone) {
    // The full-width colon and bar fold to ASCII while 事 is left alone.
    EXPECT_EQ(gbk::foldFullWidth("１８：２８｜事"), "18:28|事");
    EXPECT_EQ(gbk::foldFullWidth("\xA3"), "\xA3"); // lone lead byte kept
}
