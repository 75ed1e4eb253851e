// Finds Sony pads among the HID devices, on a thread of its own, and keeps them open until they are unplugged.
// Its mutex is always taken before a pad's.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Platform/Win32/SonyPad.h"

namespace eng {

class HidPadScanner {
public:
    HidPadScanner();
    ~HidPadScanner();

    // Of the pad that changed last; of equals, the one found first.
    std::optional<PadInput> latest_reading() const;
    void rumble(float low, float high);

private:
    void run();
    void remove_ended_pads();
    void open_if_new(const std::wstring& path);

    mutable std::mutex lock_;
    std::vector<std::unique_ptr<SonyPad>> pads_;
    std::atomic<bool> stop_ = false;
    Handle wake_;
    std::thread thread_;
};

}  // namespace eng
