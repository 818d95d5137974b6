/*
 * Out-of-line members of the test doubles: the scripted dialogs log every call and then consume
 * the next scripted answer, the in-memory files refuse a create or write whose parent folder is
 * unknown or read-only, and the random source hands out scripted numbers before falling back to
 * its seeded engine.
 */
#include "platform/fake/fake_ports.h"

std::optional<std::string> ScriptedDialogs::next() {
    if (script_.empty()) return std::nullopt;
    const Answer a = script_.front();
    script_.pop_front();
    // Think time runs before whileOpen, so the hook sees the state after that virtual time has
    // run.
    if (a.thinkMs > 0) scheduler_.advance(a.thinkMs);
    if (whileOpen) whileOpen();
    return a.text;
}

std::optional<std::string> ScriptedDialogs::inputBox(InputKind kind, const std::string& prompt,
                                                     const std::string& title, const std::string& initial) {
    calls.push_back({DialogCall::Type::Input, kind, prompt, title, initial});
    return next();
}

void ScriptedDialogs::errorMessage(const std::string& text, const std::string& title) {
    calls.push_back({DialogCall::Type::Error, InputKind::Text, text, title, {}});
    // An error box also consumes a scripted answer, so a test must queue one per error box or
    // later answers shift onto the wrong boxes.
    next();
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& title, const std::string& filter) {
    calls.push_back({DialogCall::Type::OpenFile, InputKind::Text, filter, title, {}});
    return next();
}

bool MemoryFiles::parentWritable(const std::string& path) const {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    const std::string parent = path.substr(0, slash);
    // A parent must be a known folder that is not read-only: "/prog/a.ini" passes, while "/x" has
    // parent "" and fails.
    return folders.count(parent) > 0 && readOnly.count(parent) == 0;
}

bool MemoryFiles::canCreateFilesIn(const std::string& path) {
    return !failWrites && folders.count(path) > 0 && readOnly.count(path) == 0;
}

bool MemoryFiles::createEmpty(const std::string& path) {
    if (failWrites || !parentWritable(path)) return false;
    // emplace leaves an existing file's contents as they are.
    files.emplace(path, std::string());
    return true;
}

bool MemoryFiles::createFolder(const std::string& path) {
    if (failWrites || !parentWritable(path) || files.count(path)) return false;
    folders.insert(path);
    return true;
}

std::optional<std::string> MemoryFiles::readAll(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end() || unreadable.count(path)) return std::nullopt;
    return it->second;
}

bool MemoryFiles::replaceAll(const std::string& path, const std::string& contents) {
    if (failWrites || !parentWritable(path)) return false;
    files[path] = contents;
    ++writes;
    return true;
}

int FakeRandom::uniform(int low, int high) {
    if (!script.empty()) {
        const int v = script.front();
        script.pop_front();
        return v;
    }
    return std::uniform_int_distribution<int>(low, high)(engine);
}
