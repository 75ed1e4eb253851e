// The hold that one running service keeps on its state folder, so that a second one on the same folder refuses to
// start rather than write the same database and logs beside it. The operating system lets go when the process ends,
// however it ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace brn::localplas {

class StateLock {
public:
    StateLock() = default;
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

    // Takes the lock file in `folder`, making it (for this user alone) when it is missing. False, with the reason,
    // when another process holds it or it cannot be opened.
    bool take(const std::filesystem::path& folder, std::string& error);
    void release();

private:
    static constexpr std::intptr_t no_handle = -1;

    // The system's own part: the file opened and held, or no_handle, with `busy` set when another process holds it
    // and the reason in `error` otherwise.
    static std::intptr_t hold(const std::filesystem::path& path, bool& busy, std::string& error);
    static void let_go(std::intptr_t handle);

    std::intptr_t handle_ = no_handle;
};

constexpr const char* state_lock_file = "service.lock";

}  // namespace brn::localplas
