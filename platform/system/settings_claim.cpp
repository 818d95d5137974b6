/*
 * Picks the settings folder, warns when it cannot be written, and then takes the single-instance
 * lock on it.
 */
#include "platform/system/settings_claim.h"

#include "app/model/settings_folder.h"
#include "platform/text/text_codec.h"

#include <cstdio>

std::optional<ClaimedSettings> claimSettingsFolder(Files& files) {
    const SettingsFolder chosen = chooseSettingsFolder(files);
    const std::string folder = textcodec::gbkToUtf8(chosen.path);
    if (!chosen.writable) {
        const std::string user = chosen.userFolder.empty() ? "(no HOME)" : textcodec::gbkToUtf8(chosen.userFolder);
        std::fprintf(stderr, "orrinvale: neither %s nor %s can be written: the settings will not be kept\n",
                     folder.c_str(), user.c_str());
    }
    InstanceLock lock(chosen.path);
    // Only HeldElsewhere stops the program. An Unavailable lock still lets it run on that folder.
    if (lock.state() == InstanceLock::State::HeldElsewhere) {
        std::fprintf(stderr, "orrinvale: another copy is already running with the settings folder %s\n",
                     folder.c_str());
        return std::nullopt;
    }
    // The lock is moved into the result, so it stays held for as long as the caller keeps it.
    return ClaimedSettings{chosen.path, std::move(lock)};
}
