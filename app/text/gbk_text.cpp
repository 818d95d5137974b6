/*
 * Byte-level helpers for GBK/GB18030 text. Searching, splitting and replacing step over whole
 * characters via charLength, so a match never starts inside a multi-byte character. Full-width
 * characters under one lead byte, and the full-width space, are folded to ASCII before numbers are
 * read. toInt reads a decimal number with fraction and exponent by counting digits, truncating
 * toward zero and saturating to 32 bits; leadingInteger reads only a sign and digits.
 */
#include "app/text/gbk_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace gbk {

namespace {

bool isLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool isDigitByte(unsigned char c) {
    return c >= 0x30 && c <= 0x39;
}
bool isSpaceByte(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

// Example: a lead byte followed by a non-digit gives 2. A lead byte that is the last byte gives 1,
// as does any byte below 0x81.
std::size_t charLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (!isLeadByte(lead) || pos + 1 >= text.size()) return 1;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    // GB18030 four-byte form: lead, digit, lead, digit.
    if (isDigitByte(second) && pos + 3 < text.size() && isLeadByte(static_cast<unsigned char>(text[pos + 2])) &&
        isDigitByte(static_cast<unsigned char>(text[pos + 3])))
        return 4;
    return 2;
}

std::size_t find(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) return std::string_view::npos;
    // Stepping by charLength means the needle is tried only at character starts; an empty needle
    // finds nothing.
    for (std::size_t pos = from; pos < text.size(); pos += charLength(text, pos)) {
        if (text.compare(pos, needle.size(), needle) == 0) return pos;
    }
    return std::string_view::npos;
}

bool contains(std::string_view text, std::string_view needle) {
    return find(text, needle) != std::string_view::npos;
}

std::vector<std::string> split(std::string_view text, std::string_view separator, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splitting stops at maxFields and the rest of the text is dropped. A trailing separator adds
    // no empty field, so "a,b," gives two fields and empty text gives none.
    while (start < text.size() && fields.size() < maxFields) {
        const std::size_t hit = find(text, separator, start);
        if (hit == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            break;
        }
        fields.emplace_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    return fields;
}

std::string field(std::string_view text, std::string_view separator, std::size_t index) {
    std::size_t start = 0;
    // Walks the fields without storing them. An index past the last field gives an empty string,
    // as does the empty field after a trailing separator.
    for (std::size_t n = 0; start < text.size(); ++n) {
        const std::size_t hit = find(text, separator, start);
        const std::size_t end = hit == std::string_view::npos ? text.size() : hit;
        if (n == index) return std::string(text.substr(start, end - start));
        if (hit == std::string_view::npos) break;
        start = hit + separator.size();
    }
    return {};
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // An empty `from` is never found, so the text comes back unchanged.
    for (std::size_t hit = find(text, from); hit != std::string_view::npos; hit = find(text, from, start)) {
        out.append(text.substr(start, hit - start));
        out.append(to);
        start = hit + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string foldFullWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLength(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (len == 2) {
            const auto trail = static_cast<unsigned char>(text[pos + 1]);
            // Only two-byte characters are folded: a trail of 0xA1 to 0xFE under lead 0xA3 drops
            // 0x80 to become one ASCII byte.
            if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
                out.push_back(static_cast<char>(trail - 0x80)); // A3A1 '!' ... A3FE '~'
                pos += 2;
                continue;
            }
            if (lead == 0xA1 && trail == 0xA1) {
                out.push_back(' ');
                pos += 2;
                continue;
            }
        }
        out.append(text.substr(pos, len));
        pos += len;
    }
    return out;
}

namespace {

// The longest leading decimal number of folded text, as its digits (integer and fraction part run
// together, leading zeros dropped) and the power of ten that scales them.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long exponent = 0;
};

// Example: "  -12.50e1" gives negative true, digits "1250" and exponent -2 + 1 = -1, which is
// -125.0.
DecimalNumber scanNumber(const std::string& text) {
    DecimalNumber number;
    std::size_t pos = 0;
    while (pos < text.size() && isSpaceByte(static_cast<unsigned char>(text[pos])))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.negative = text[pos++] == '-';
    std::size_t count = 0;
    for (; pos < text.size() && isDigitByte(static_cast<unsigned char>(text[pos])); ++pos, ++count)
        number.digits.push_back(text[pos]);
    if (pos < text.size() && text[pos] == '.') {
        std::size_t after = pos + 1;
        std::size_t fraction = 0;
        for (; after < text.size() && isDigitByte(static_cast<unsigned char>(text[after])); ++after, ++fraction)
            number.digits.push_back(text[after]);
        // The point is taken only when a digit stands on at least one side of it: "5." and ".5"
        // are numbers, "." alone is not.
        if (count + fraction > 0) {
            count += fraction;
            pos = after;
            number.exponent = -static_cast<long long>(fraction);
        }
    }
    // With no digit at all the result is the empty default, which toInt reads as 0; an exponent is
    // never read on its own.
    if (count == 0) return {};
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t after = pos + 1;
        bool negativeExponent = false;
        if (after < text.size() && (text[after] == '+' || text[after] == '-')) negativeExponent = text[after++] == '-';
        long long exponent = 0;
        // Far beyond any text's length: a larger exponent cannot change which side of the range it lands.
        constexpr long long exponentLimit = 1'000'000'000'000'000LL;
        for (; after < text.size() && isDigitByte(static_cast<unsigned char>(text[after])); ++after)
            exponent = std::min(exponent * 10 + (text[after] - '0'), exponentLimit);
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    // Dropping leading zeros keeps digits.size() + exponent equal to the count of integer digits.
    // For example, "0.05" leaves "5" with exponent -2, so toInt sees -1 and gives 0.
    const std::size_t firstNonZero = number.digits.find_first_not_of('0');
    number.digits.erase(0, firstNonZero == std::string::npos ? number.digits.size() : firstNonZero);
    return number;
}

} // namespace

// Decimal digits are counted, never converted to binary first, so «1.00000000000» is exactly 1.
std::int32_t toInt(std::string_view raw) {
    const DecimalNumber number = scanNumber(foldFullWidth(raw));
    if (number.digits.empty()) return 0;
    // Example: "12.7" gives digits "127" and exponent -1, so 2 integer digits and the result 12;
    // fractions are cut toward zero.
    const long long integerDigits = static_cast<long long>(number.digits.size()) + number.exponent;
    if (integerDigits <= 0) return 0;
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // More than 10 integer digits exceed any 32-bit value, so the sign picks the limit. Ten digits
    // can still overflow and are clamped below.
    if (integerDigits > 10) return number.negative ? min : max;
    // Digits beyond the stored ones count as zeros: "1e3" has digits "1" and 4 integer digits,
    // giving 1000.
    long long magnitude = 0;
    // integerDigits is 1 to 10 here.
    for (std::size_t i = 0; i < static_cast<std::size_t>(integerDigits); ++i)
        magnitude = magnitude * 10 + (i < number.digits.size() ? number.digits[i] - '0' : 0);
    const long long value = number.negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<long long>(value, min, max));
}

std::int32_t saturate(double value) {
    // NaN gives 0, values at or past either limit give that limit, and the rest are truncated
    // toward zero.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(value));
}

std::int32_t leadingInteger(std::string_view raw) {
    const std::string text = foldFullWidth(raw);
    std::size_t pos = 0;
    while (pos < text.size() && isSpaceByte(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && isDigitByte(static_cast<unsigned char>(text[pos])); ++pos)
        value = std::min(value * 10 + (text[pos] - '0'), 1LL << 40);
    return saturate(static_cast<double>(negative ? -value : value));
}

std::string fromInt(long long value) {
    return std::to_string(value);
}

} // namespace gbk
