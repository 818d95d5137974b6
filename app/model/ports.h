#pragma once

#include "app/model/date_time.h"
#include "app/model/window_place.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The interfaces the core calls. Every text is a GBK byte string; adapters convert at the edge.

enum class InputKind { Integer, Text };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal input box; the event loop keeps turning while it is open. nullopt on Cancel.
    virtual std::optional<std::string> inputBox(InputKind kind, const std::string& prompt, const std::string& title,
                                                const std::string& initial) = 0;
    virtual void errorMessage(const std::string& text, const std::string& title) = 0;
    // `filter` is "description|pattern". The chosen file's full path, or nullopt.
    virtual std::optional<std::string> openFile(const std::string& title, const std::string& filter) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
    // Milliseconds on a clock that nobody sets and that stands still while the machine sleeps: what the
    // wall clock moved beyond it was skipped, by a suspend or by setting the clock.
    virtual std::int64_t monotonicMs() = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // Plays once in the background; a new MP3 start stops an MP3 that still plays.
    virtual void playMp3(const std::string& path) = 0;
    virtual void playBuiltIn() = 0;
    virtual void stopAll() = 0;
};

// Paths use '/' and are GBK text, like every other text in the core.
class Files {
public:
    virtual ~Files() = default;
    virtual std::string programFolder() = 0;
    // The user's own folder for this program's settings (under XDG_CONFIG_HOME); empty when there is none.
    virtual std::string userSettingsFolder() = 0;
    // Whether new files can be made in an existing folder.
    virtual bool canCreateFilesIn(const std::string& folder) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool createEmpty(const std::string& path) = 0;
    virtual bool createFolder(const std::string& path) = 0;
    // nullopt when the file is missing or cannot be read.
    virtual std::optional<std::string> readAll(const std::string& path) = 0;
    // Replaces the whole file atomically: either the new contents or the old file, never a mix.
    virtual bool replaceAll(const std::string& path, const std::string& contents) = 0;
    // Removes what replaceAll into `folder` left behind when the program was killed between writing and
    // renaming: the temporaries of the files whose names `isOurs` accepts. Safe only while no other copy
    // of the program can be writing into the folder.
    virtual void removeStaleTemporaries(const std::string& folder,
                                        const std::function<bool(const std::string& name)>& isOurs) = 0;
};

class Random {
public:
    virtual ~Random() = default;
    virtual void seedFromTickCount() = 0;
    virtual int uniform(int low, int high) = 0; // inclusive
};

class Screen {
public:
    virtual ~Screen() = default;
    // Every screen of the desktop and the primary one, in design pixels.
    virtual std::vector<ScreenArea> screens() = 0;
    virtual ScreenArea primary() = 0;
};

// What start-up asks of the desktop beyond the display model.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void installTrayIcon(const std::string& tooltip) = 0;
    virtual void makeColorKeyed(std::int32_t keyColor) = 0;
    virtual void popUpMenu() = 0;
    virtual void quit(int exitCode) = 0;
};

struct Ports {
    Dialogs& dialogs;
    Clock& clock;
    Sound& sound;
    Files& files;
    Random& random;
    Screen& screen;
    Shell& shell;
};
