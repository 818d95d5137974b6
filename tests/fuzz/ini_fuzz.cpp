// Any bytes as an INI file; one key set in one section; then the key reads back, every other key keeps
// its value, and the edit touched at most one line's value or added lines without moving a byte of the rest.
#include "app/text/gbk_text.h"
#include "app/text/ini_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A name the file can hold on one line and find again: no line break, no "=", no lone lead byte at the
// end (it would take the "=" or "]" after it), no "]" of its own in a section name, no comment or section
// opener in front of a key.
bool writableName(const std::string& name, bool section) {
    if (name.find_first_of("\r\n=") != std::string::npos) return false;
    std::size_t pos = 0;
    while (pos < name.size()) {
        const std::size_t length = gbk::charLength(name, pos);
        const auto c = static_cast<unsigned char>(name[pos]);
        if (length == 1 && c >= 0x81 && c <= 0xFE) return false;
        if (section && length == 1 && c == ']') return false;
        pos += length;
    }
    if (section) return true;
    const std::size_t first = name.find_first_not_of(" \t");
    return first == std::string::npos || (name[first] != ';' && name[first] != '[');
}

std::string oneLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    return value;
}

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool ourSection = input.ConsumeBool();
    const std::string section = ourSection ? "Orrinvale" : input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string otherKey = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRemainingBytesAsString();

    IniText ini(file);
    const auto otherBefore = ini.value(section, otherKey);
    (void)ini.value(section, key);
    if (!writableName(section, true) || !writableName(key, false)) {
        ini.setValue(section, key, value); // must not crash, whatever it does
        return 0;
    }
    const std::string before = ini.bytes();
    ini.setValue(section, key, value);
    const std::string& after = ini.bytes();

    require(ini.value(section, key) == oneLine(value));
    const auto otherAfter = ini.value(section, otherKey);
    if (otherAfter != otherBefore) require(IniText("[s]\r\n" + key + "=1\r\n").value("s", otherKey).has_value());

    // Everything outside the edit keeps its bytes and order: the bytes taken out lie within one line.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string removed = before.substr(prefix, before.size() - prefix - suffix);
    require(removed.find('\n') == std::string::npos);
    return 0;
}
