/*
 * Picks the folder for the settings file. It uses the program's own folder when files can be
 * created there. Otherwise it uses the user's settings folder, creating any missing parents and
 * giving it the shipped settings file once. When neither works, the program's folder stays chosen
 * with writable false.
 */
#include "app/model/settings_folder.h"

namespace {

// Makes the folder and any missing folders above it.
bool makeFolders(Files& files, const std::string& path) {
    // Starts searching after index 0, so a leading slash is never tried on its own: "/a/b" tries
    // "/a", then "/a/b".
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!files.exists(prefix) && !files.createFolder(prefix)) return false;
        if (slash == std::string::npos) return true;
    }
}

void takeOverShippedSettings(Files& files, const std::string& from, const std::string& to) {
    if (files.exists(to)) return;
    if (const auto shipped = files.readAll(from)) files.replaceAll(to, *shipped);
}

} // namespace

std::string settingsFilePath(const std::string& folder) {
    return folder + "/配置文件.ini";
}

SettingsFolder chooseSettingsFolder(Files& files) {
    SettingsFolder chosen{files.programFolder(), true, files.programFolder(), files.userSettingsFolder()};
    if (files.canCreateFilesIn(chosen.programFolder)) return chosen;
    const std::string& user = chosen.userFolder;
    if (!user.empty() && makeFolders(files, user) && files.canCreateFilesIn(user)) {
        takeOverShippedSettings(files, settingsFilePath(chosen.programFolder), settingsFilePath(user));
        chosen.path = user;
        return chosen;
    }
    chosen.writable = false;
    return chosen;
}
