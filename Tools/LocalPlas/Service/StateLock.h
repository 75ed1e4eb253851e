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
    std::intptr_t handle_ = -1;
};

constexpr const char* state_lock_file = "service.lock";

}  // namespace brn::localplas
