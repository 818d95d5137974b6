// The text-to-number rule against two exact oracles: texts built around a known integer part, and any
// text read by a second, independent reading (a regular expression and decimal string shifting).
#include "app/text/gbk_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

namespace {

constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();

void require(bool condition) {
    if (!condition) std::abort();
}

std::int32_t clamp(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, min, max));
}

// sign, integer digits of |n|, a point, fraction digits, all scaled by an exponent that moves the point
// back where it was: the exact value is n plus a fraction below one, so it truncates to n.
void builtAroundAnInteger(FuzzedDataProvider& input) {
    const long long n = input.ConsumeIntegralInRange<long long>(-99'999'999'999LL, 99'999'999'999LL);
    std::string fraction = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 30));
    for (char& c : fraction)
        c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
    const int shift = input.ConsumeIntegralInRange<int>(-25, 25);
    const bool fullWidth = input.ConsumeBool();
    const std::string tail = input.ConsumeRandomLengthString(8);

    std::string digits = std::to_string(n < 0 ? -n : n) + fraction;
    long long point = static_cast<long long>(std::to_string(n < 0 ? -n : n).size());
    // Writing the number with its point moved by `shift` and the exponent -shift keeps its value.
    point += shift;
    if (point < 0) digits.insert(0, static_cast<std::size_t>(-point), '0'), point = 0;
    if (point > static_cast<long long>(digits.size()))
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    std::string text = (n < 0 ? "-" : "") + digits.substr(0, static_cast<std::size_t>(point)) + "." +
                       digits.substr(static_cast<std::size_t>(point)) + "e" + std::to_string(-shift);
    if (fullWidth) {
        std::string wide;
        for (const char c : text) {
            wide.push_back('\xA3');
            wide.push_back(static_cast<char>(static_cast<unsigned char>(c) + 0x80));
        }
        text = wide;
    }
    // A tail that cannot continue the number: it starts with something no number part can be.
    if (!tail.empty() && std::string("0123456789eE+-.\xA3").find(tail[0]) == std::string::npos) text += tail;
    require(gbk::toInt(text) == clamp(n));
}

// The same rule read a second way: the folded text matched by a regular expression, the value found by
// moving the decimal point in the digit string.
std::int32_t referenceReading(const std::string& raw) {
    static const std::regex number("^[ \\t\\n\\v\\f\\r]*([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?");
    const std::string text = gbk::foldFullWidth(raw);
    std::smatch m;
    if (!std::regex_search(text, m, number)) return 0;
    const std::string whole = m[2].str();
    const std::string fraction = m[3].str();
    if (whole.empty() && fraction.empty()) return 0;
    long long exponent = 0;
    if (m[4].matched) {
        const std::string e = m[4].str();
        const bool negative = e[0] == '-';
        const std::string digits =
            e.find_first_not_of("+-") == std::string::npos ? "0" : e.substr(e.find_first_not_of("+-"));
        const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
        exponent = significant.size() > 12 ? 1'000'000'000'000LL : (significant.empty() ? 0 : std::stoll(significant));
        if (negative) exponent = -exponent;
    }
    std::string digits = whole + fraction;
    long long point = static_cast<long long>(whole.size()) + exponent;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    point -= static_cast<long long>(first);
    digits.erase(0, first);
    if (point <= 0) return 0;
    const bool negative = m[1].str() == "-";
    if (point > 10) return negative ? min : max;
    std::string integer = digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(point), digits.size()));
    integer.append(static_cast<std::size_t>(point) - integer.size(), '0');
    const long long magnitude = std::stoll(integer);
    return clamp(negative ? -magnitude : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeBool()) {
        builtAroundAnInteger(input);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    // The regular expression recurses per character; long texts are left to the first oracle.
    if (text.size() > 200) return 0;
    require(gbk::toInt(text) == referenceReading(text));
    return 0;
}
