/*
 * Implements the core's file operations with POSIX calls, turning each GBK path into UTF-8 for the
 * system and system paths back into GBK. replaceAll writes a hidden temporary beside the real file
 * (after following a link to it), copies the permission bits, syncs it, renames it over the target
 * and syncs the folder, so an interruption leaves either the old or the new contents.
 * removeStaleTemporaries finds leftovers of an interrupted replace by the same naming scheme.
 * Descriptor owns each open descriptor, so every early return closes it.
 */
#include "platform/system/posix_files.h"

#include "platform/text/text_codec.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string systemPath(const std::string& gbkPath) {
    return textcodec::gbkToUtf8(gbkPath);
}

// Everything before the last slash: "a" gives ".", "/a" gives "/", "/x/a" gives "/x".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Owns a file descriptor and closes it when destroyed. close() can be called earlier so that the
// caller learns whether closing succeeded.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Calling it again, or destroying it afterwards, does nothing and reports success.
    bool close() {
        if (fd_ < 0) return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

// write may take fewer bytes than asked. The loop goes on until all bytes are written, retries
// after a signal interrupts it, and fails on any other error.
bool writeAll(int fd, const std::string& contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A link to the settings file stays a link: the file it points to is the one replaced.
std::string resolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // realpath follows the whole chain of links. A link it cannot resolve is returned as it is,
    // and the rename then replaces the link itself.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// The umask can only be read by setting it, so it is set to zero and put straight back. With a
// mask of 022 a new file gets 0644.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file is replaced through ".name.XXXXXX" beside it; mkostemp fills the six places with letters and digits.
constexpr std::size_t uniquePlaces = 6;

// Folder "/x" and name "s.ini" give "/x/.s.ini.XXXXXX". The root folder gives "/.s.ini.XXXXXX",
// not a doubled slash.
std::string temporaryTemplate(const std::string& folder, const std::string& name) {
    return (folder == "/" ? "" : folder) + "/." + name + "." + std::string(uniquePlaces, 'X');
}

// The name of the file a temporary was made for, or nullopt when `name` is not a temporary's name.
std::optional<std::string> temporaryTarget(const std::string& name) {
    // ".s.ini.Ab3xYz" (13 characters) has '.' at index 6 and six letters or digits after it. It
    // yields substr(1, 5) = "s.ini". The minimum length of 9 leaves at least one character of
    // name.
    if (name.size() < 3 + uniquePlaces || name.front() != '.' || name[name.size() - uniquePlaces - 1] != '.')
        return std::nullopt;
    for (std::size_t i = name.size() - uniquePlaces; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    return name.substr(1, name.size() - uniquePlaces - 2);
}

// Syncs the folder so the rename itself reaches the disk, not only the file's data. A folder that
// cannot be opened is skipped silently.
void syncFolder(const std::string& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

} // namespace

std::string PosixFiles::programFolder() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    return textcodec::utf8ToGbk(folderOf(std::string(buffer, static_cast<std::size_t>(n))));
}

std::string PosixFiles::userSettingsFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') return textcodec::utf8ToGbk(configHome) + "/orrinvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return textcodec::utf8ToGbk(home) + "/.config/orrinvale";
    // Neither an absolute XDG_CONFIG_HOME nor an absolute HOME: the result is empty text.
    return {};
}

bool PosixFiles::canCreateFilesIn(const std::string& folder) {
    // Making a file needs both write and search permission on the folder; access checks them for
    // the real user ID.
    return ::access(systemPath(folder).c_str(), W_OK | X_OK) == 0;
}

bool PosixFiles::exists(const std::string& path) {
    struct stat st {};
    return ::stat(systemPath(path).c_str(), &st) == 0;
}

bool PosixFiles::createEmpty(const std::string& path) {
    // Never truncates: a file that appeared meanwhile keeps its contents.
    Descriptor fd(::open(systemPath(path).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    // A failing close counts as failure too.
    return fd.valid() && fd.close();
}

bool PosixFiles::createFolder(const std::string& path) {
    // A name that already exists counts as success. mkdir reports EEXIST whatever kind of entry
    // holds the name.
    return ::mkdir(systemPath(path).c_str(), 0777) == 0 || errno == EEXIST;
}

std::optional<std::string> PosixFiles::readAll(const std::string& path) {
    Descriptor fd(::open(systemPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    std::string contents;
    char buffer[65536];
    // Reads 64 KiB blocks until end of file and retries interrupted reads. Any other read error
    // gives nullopt, never partial contents.
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    return contents;
}

bool PosixFiles::replaceAll(const std::string& path, const std::string& contents) {
    const std::string target = resolveLink(systemPath(path));
    // The temporary goes in the folder of the real file, because rename only replaces a name
    // within one file system.
    const std::string folder = folderOf(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = temporaryTemplate(folder, name);

    // mkostemp rewrites the six X's of temp in place, so temp afterwards names the created file
    // for rename and unlink.
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) return false;
    struct stat old {};
    // An existing target keeps all its mode bits (07777), including setuid, setgid and sticky. A
    // new one gets 0666 less the umask.
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    // The fsync comes before the rename, so the new contents are on disk before the name points to
    // them.
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), contents) && ::fsync(fd.get()) == 0;
    // Short-circuiting means a failed close or write never reaches rename.
    if (!fd.close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

void PosixFiles::removeStaleTemporaries(const std::string& folder,
                                        const std::function<bool(const std::string&)>& isOurs) {
    // closedir is the deleter, so the directory is closed on every return.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(systemPath(folder).c_str()), ::closedir);
    if (!dir) return;
    // Names are gathered first and removed after the scan. Whether readdir still reports entries
    // removed during it is unspecified.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        const auto target = temporaryTarget(name);
        // The target is handed to isOurs as GBK, the form the core names its files in.
        if (!target || !isOurs(textcodec::utf8ToGbk(*target))) continue;
        struct stat st {};
        // Only plain files: a folder or a link that happens to bear such a name is not ours.
        if (::fstatat(::dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            stale.push_back(name);
    }
    // Failed removals are ignored; a temporary that stays is found again on a later call.
    for (const std::string& name : stale)
        ::unlinkat(::dirfd(dir.get()), name.c_str(), 0);
}
