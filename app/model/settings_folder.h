#pragma once

#include "app/model/ports.h"

#include <string>

// Where 配置文件.ini and 每日记/ live. The program's own folder when files can be made there (a copy
// unpacked into a folder of the user's, or the build folder); otherwise the user's settings folder, made
// when missing, which takes over a settings file shipped beside the program the first time it is used.
struct SettingsFolder {
    std::string path;
    // False when neither place can be written: the settings are read from `path` (the program's folder)
    // and nothing the user changes is kept.
    bool writable = true;
    std::string programFolder;
    std::string userFolder;
};

SettingsFolder chooseSettingsFolder(Files& files);

// 配置文件.ini inside a settings folder.
std::string settingsFilePath(const std::string& folder);
