// One open DualShock 4 or DualSense, with a thread that keeps its latest reading.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Engine/Core/Win32/Handle.h"
#include "Engine/Platform/SonyReports.h"

namespace eng {

class SonyPad {
public:
    struct Latest {
        PadInput reading;
        uint64_t changed_at_ms = 0;
    };

    // Null when the device is no such pad or cannot be opened.
    static std::unique_ptr<SonyPad> open(const std::wstring& path);

    SonyPad(std::wstring path, Handle device, size_t input_length, const SonyReportWriter& writer);
    ~SonyPad();

    const std::wstring& path() const { return path_; }
    PadKind kind() const { return writer_.kind; }
    bool ended() const { return stop_; }  // a read failed: it was unplugged
    Latest latest() const;

    // Best effort; holds the caller for 50 ms at most.
    void rumble(float low, float high);

private:
    void read_reports();
    void store(const PadInput& reading);

    std::wstring path_;
    Handle device_;
    size_t input_length_;
    SonyReportWriter writer_;

    mutable std::mutex lock_;
    Latest latest_;

    std::atomic<bool> stop_ = false;
    std::thread reader_;
};

}  // namespace eng
