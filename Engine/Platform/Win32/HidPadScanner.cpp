// Lists the HID devices every two seconds.
#include "Engine/Platform/Win32/HidPadScanner.h"

// The HID headers declare their functions without C linkage.
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Platform/PadReadings.h"

namespace eng {
namespace {

constexpr DWORD scan_interval_ms = 2000;

// Asks twice: the first call has no buffer and only reports the size needed, the second fills a
// buffer of that size. Empty if either yields nothing.
std::wstring interface_path(HDEVINFO devices, SP_DEVICE_INTERFACE_DATA& device) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(devices, &device, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
    std::vector<std::byte> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // The size of the fixed structure, not of the buffer with the path behind it; the call fails
    // with any other value.
    detail->cbSize = sizeof *detail;
    if (!SetupDiGetDeviceInterfaceDetailW(devices, &device, detail, size, nullptr, nullptr)) return {};
    return detail->DevicePath;
}

// Enumerating can take a while on a machine with many devices, so a stopping scanner leaves it early.
std::vector<std::wstring> hid_device_paths(const std::atomic<bool>& stop) {
    GUID hid_class;
    HidD_GetHidGuid(&hid_class);
    const HDEVINFO devices = SetupDiGetClassDevsW(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (devices == INVALID_HANDLE_VALUE) return {};

    std::vector<std::wstring> paths;
    SP_DEVICE_INTERFACE_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; !stop && SetupDiEnumDeviceInterfaces(devices, nullptr, &hid_class, index, &device); ++index) {
        std::wstring path = interface_path(devices, device);
        if (!path.empty()) paths.push_back(std::move(path));
    }
    SetupDiDestroyDeviceInfoList(devices);
    return paths;
}

}  // namespace

// The thread may enter run() at once, so the members that run() uses have to be initialised before
// thread_. The event resets itself after waking one wait.
HidPadScanner::HidPadScanner() : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), thread_([this] { run(); }) {}

HidPadScanner::~HidPadScanner() {
    // Set before the event, or the thread could wake, still see false and wait for another
    // interval.
    stop_ = true;
    SetEvent(wake_.get());
    thread_.join();
}

std::optional<PadInput> HidPadScanner::latest_reading() const {
    std::lock_guard guard(lock_);
    std::vector<PadInput> readings;
    std::vector<std::optional<uint64_t>> changed_at;
    for (const auto& pad : pads_) {
        const SonyPad::Latest latest = pad->latest();
        readings.push_back(latest.reading);
        // An ended pad keeps its place with no time, so that an index into this list also fits the
        // readings.
        changed_at.push_back(pad->ended() ? std::nullopt : std::optional<uint64_t>(latest.changed_at_ms));
    }
    const auto chosen = latest_changed(changed_at);
    return chosen ? std::optional(readings[*chosen]) : std::nullopt;
}

void HidPadScanner::rumble(float low, float high) {
    std::lock_guard guard(lock_);
    for (const auto& pad : pads_) {
        if (!pad->ended()) pad->rumble(low, high);
    }
}

void HidPadScanner::run() {
    while (!stop_) {
        // Goes first, because a pad that ended and came back under the same path would otherwise
        // be taken for one already listed.
        remove_ended_pads();
        for (const std::wstring& path : hid_device_paths(stop_)) {
            if (!stop_) open_if_new(path);
        }
        // Sleeps until the next scan or the destructor's signal. A signal sent during a scan stays
        // set, so this wait then returns at once.
        WaitForSingleObject(wake_.get(), scan_interval_ms);
    }
}

void HidPadScanner::remove_ended_pads() {
    std::lock_guard guard(lock_);
    std::erase_if(pads_, [](const auto& pad) {
        if (!pad->ended()) return false;
        log_print(LogLevel::info, "Pad: %s let go", pad_kind_name(pad->kind()));
        return true;
    });
}

void HidPadScanner::open_if_new(const std::wstring& path) {
    // Only this thread changes the list, so it may read it without the lock.
    if (std::ranges::any_of(pads_, [&path](const auto& pad) { return pad->path() == path; })) return;
    // Opened without the lock, so that latest_reading() and rumble() need not wait for a slow
    // device. The lock is taken just for the insertion.
    std::unique_ptr<SonyPad> pad = SonyPad::open(path);
    if (!pad) return;
    pad->rumble(0, 0);  // also lights the light bar
    std::lock_guard guard(lock_);
    pads_.push_back(std::move(pad));
}

}  // namespace eng
