#include "platform/qt/font_mapping.h"

#include <sys/mman.h>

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

// The program's resident pages of mapped files (font files among them, the heap not) in KiB, or -1 when
// it cannot be read. The heap comes and goes by megabytes while a text is drawn, so it would blur the count.
long residentFileKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return -1;
    long kib = -1;
    char line[256];
    while (kib < 0 && std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "RssFile: %ld kB", &kib) != 1) kib = -1;
    std::fclose(status);
    return kib;
}

// Resident file pages right after the last release, or the fewest since.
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
    const long resident = residentFileKiB();
    if (resident >= 0 && residentAfterRelease >= 0) {
        // Pages the kernel took back since lower the mark, so growth is counted from the lowest point.
        residentAfterRelease = std::min(residentAfterRelease, resident);
        if (resident - residentAfterRelease <= growthWorthReleasingKiB) return;
    }
    releaseMappedFontPages();
    residentAfterRelease = residentFileKiB();
}
