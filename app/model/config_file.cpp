/*
 * IniFile reads and edits one section of an INI file through the Files port and parses it with
 * IniText. ConfigFile ties an IniFile to the settings file in the settings folder and adds
 * start-up housekeeping. The free helpers turn stored texts into numbers and flags.
 */
#include "app/model/config_file.h"

#include "app/text/gbk_text.h"
#include "app/text/ini_text.h"

std::string IniFile::read(const std::string& key) const {
    const auto contents = files_.readAll(path_);
    if (!contents) return {};
    return IniText(*contents).value(section_, key).value_or(std::string());
}

bool IniFile::write(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto contents = files_.readAll(path_);
    // A missing file starts from empty contents, but a file that exists and still reads as nullopt
    // makes the write fail, so it is never overwritten.
    if (!contents) {
        if (files_.exists(path_)) return false;
        contents.emplace();
    }
    IniText text(std::move(*contents));
    for (const auto& [key, value] : entries)
        text.setValue(section_, key, value);
    return files_.replaceAll(path_, text.bytes());
}

namespace {
const char* const configFileName = "配置文件.ini";
}

ConfigFile::ConfigFile(Files& files, const std::string& settingsFolder)
    : folder_(settingsFolder), ini_(files, settingsFolder + "/" + configFileName, "Orrinvale") {}

void ConfigFile::removeStaleTemporaries() {
    ini_.files().removeStaleTemporaries(folder_, [](const std::string& name) { return name == configFileName; });
}

void ConfigFile::ensureConfigFile() {
    Files& files = ini_.files();
    if (!files.exists(ini_.path())) files.createEmpty(ini_.path());
}

std::int32_t numberOr(const std::string& value, std::int32_t fallback) {
    return value.empty() ? fallback : gbk::toInt(value);
}

// Only the exact flag text "真" counts as on; any other text, the empty one included, reads as off.
bool isOn(const std::string& flag) {
    return flag == "真";
}

const char* flagText(bool on) {
    return on ? "真" : "假";
}
