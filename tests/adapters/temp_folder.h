#pragma once

#include <dirent.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder under /tmp for one test, removed with whatever the test left in it.
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/orrinvale-adapters-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        DIR* dir = opendir(path_.c_str());
        while (dirent* e = readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
        closedir(dir);
        return names;
    }

private:
    std::string path_;
};
