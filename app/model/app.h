#pragma once

#include "app/model/app_state.h"
#include "app/model/config_file.h"
#include "app/model/main_window.h"
#include "app/model/ports.h"

#include <string>
#include <utility>

// Everything a handler works on: the display model, the records, the settings file and the ports.
struct App {
    // The settings file and the daily records live in `settingsFolder` (see settings_folder.h).
    App(Ports p, std::string folder) : ports(p), settingsFolder(std::move(folder)), config(p.files, settingsFolder) {}
    explicit App(Ports p) : App(p, p.files.programFolder()) {}
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Ports ports;
    std::string settingsFolder;
    MainWindow window;
    AppState state;
    ConfigFile config;
};
