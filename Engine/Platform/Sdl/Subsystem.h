// Keeps one of SDL's subsystems running. SDL counts its users, so each object that needs one holds its own.
#pragma once

#include <cstdint>

namespace eng {

class SdlSubsystem {
public:
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool running() const { return running_; }

private:
    uint32_t flags_;
    bool running_ = false;
};

}  // namespace eng
