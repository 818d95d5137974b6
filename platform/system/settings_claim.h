#pragma once

#include "app/model/ports.h"
#include "platform/system/instance_lock.h"

#include <optional>
#include <string>

// The settings folder of this run and its lock, held until the program ends.
struct ClaimedSettings {
    std::string folder; // GBK
    InstanceLock lock;
};

// Chooses the settings folder and takes its lock. Says so on standard error when neither the program's
// folder nor the user's settings folder can be written (the program then runs on what it can read), and
// returns nullopt, after a line naming the folder, when another copy already runs on it.
std::optional<ClaimedSettings> claimSettingsFolder(Files& files);
