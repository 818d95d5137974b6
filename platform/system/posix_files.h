#pragma once

#include "app/model/ports.h"

// Files on a POSIX file system. Paths arrive as GBK text and are turned into UTF-8 for the system.
class PosixFiles : public Files {
public:
    // The folder of the running executable, as GBK text; "." when it cannot be found.
    std::string programFolder() override;
    // $XDG_CONFIG_HOME/orrinvale, or ~/.config/orrinvale when that is unset or not an absolute path.
    std::string userSettingsFolder() override;
    bool canCreateFilesIn(const std::string& folder) override;
    bool exists(const std::string& path) override;
    bool createEmpty(const std::string& path) override;
    bool createFolder(const std::string& path) override;
    std::optional<std::string> readAll(const std::string& path) override;
    // Writes a temporary file beside the target, syncs it and renames it over the target, keeping the
    // target's permissions. On any failure the temporary file is removed and the old file stays as it was.
    bool replaceAll(const std::string& path, const std::string& contents) override;
    // Only regular files named exactly as replaceAll names its temporaries: "." + name + "." + six letters
    // or digits, where `isOurs` accepts the name.
    void removeStaleTemporaries(const std::string& folder,
                                const std::function<bool(const std::string&)>& isOurs) override;
};
