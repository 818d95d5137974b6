#pragma once

#include <string>

// One running copy per settings folder: an exclusive lock on a file in that folder, held for the whole run.
// The kernel drops the lock however the process ends, so a killed copy never blocks the next start.
class InstanceLock {
public:
    enum class State {
        Held,          // this copy holds the folder
        HeldElsewhere, // another copy runs on this folder
        Unavailable,   // the lock file can be neither made nor opened (a folder nobody can write)
    };

    // `folder` is GBK text like every path of the core.
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }

    static constexpr const char* fileName = ".orrinvale.lock";

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
