#include "platform/qt/font_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

bool isFontFile(std::string_view path) {
    for (const std::string_view suffix : {".ttf", ".ttc", ".otf", ".otc", ".TTF", ".TTC", ".OTF", ".OTC"})
        if (path.size() > suffix.size() && path.substr(path.size() - suffix.size()) == suffix) return true;
    return false;
}

constexpr long growthWorthReleasingKiB = 1024;

// The program's resident memory in KiB, or -1 when it cannot be read.
long residentKiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (statm == nullptr) return -1;
    long sizePages = 0;
    long residentPages = -1;
    const bool read = std::fscanf(statm, "%ld %ld", &sizePages, &residentPages) == 2;
    std::fclose(statm);
    if (!read) return -1;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory right after the last release, or the lowest since; the font pages are global to the process, and so
// is this.
long residentAfterRelease = -1;

} // namespace

void releaseMappedFontPages() {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) return;
    char line[4096];
    while (std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3 || pathAt == 0) continue;
        std::string_view path(line + pathAt);
        while (!path.empty() && (path.back() == '\n' || path.back() == ' '))
            path.remove_suffix(1);
        if (perms[1] == 'w' || !isFontFile(path)) continue;
        // A read-only mapping holds no page of its own, so nothing is lost: the file's pages stay cached.
        // The address comes from the kernel's text, so it can only be made a pointer from an integer.
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED); // NOLINT(performance-no-int-to-ptr)
    }
    std::fclose(maps);
}

void releaseMappedFontPagesAfterGrowth() {
    const long resident = residentKiB();
    if (resident >= 0 && residentAfterRelease >= 0) {
        // Memory freed since (large images, a closed dialog) lowers the mark, so growth is counted from the
        // lowest point and a new line's pages are never hidden by what was freed.
        residentAfterRelease = std::min(residentAfterRelease, resident);
        if (resident - residentAfterRelease <= growthWorthReleasingKiB) return;
    }
    releaseMappedFontPages();
    residentAfterRelease = residentKiB();
}
