// Opens a Sony pad and exchanges reports with it.
#include "Engine/Platform/Win32/SonyPad.h"

// The HID headers declare their functions without C linkage.
extern "C" {
#include <hidsdi.h>
}

#include <optional>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/PadReadings.h"
#include "Engine/Platform/Win32/OverlappedIo.h"

namespace eng {
namespace {

// Recognises a Sony pad by its ids and HID capabilities, then reads its input reports on a thread
// of the pad's own. That thread parses each report and stores the result under a mutex, from which
// other threads copy it. One flag, stop_, serves both ways: the destructor sets it to end the
// thread, and the thread sets it when reading fails, which tells the scanner that the pad has
// ended.
constexpr size_t usb_input_length = 64;
constexpr uint8_t dualshock4_calibration_report = 0x02;
constexpr uint8_t dualsense_calibration_report = 0x05;
constexpr DWORD read_slice_ms = 250;
constexpr DWORD write_limit_ms = 50;

Handle open_device(const std::wstring& path) {
    // Writing is needed for rumble, but a pad that grants reading alone is still worth opening.
    // The overlapped flag below is what OverlappedIo relies on.
    for (const DWORD access : {DWORD{GENERIC_READ | GENERIC_WRITE}, DWORD{GENERIC_READ}}) {
        const HANDLE device = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (device != INVALID_HANDLE_VALUE) return Handle(device);
    }
    return {};
}

std::optional<SonyModel> model_of(HANDLE device) {
    HIDD_ATTRIBUTES attributes{};
    // Windows checks this size, so it must be set before the call.
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(device, &attributes)) return std::nullopt;
    return sony_model(attributes.VendorID, attributes.ProductID);
}

// Nothing for a pad's other interfaces, such as its headset.
std::optional<HIDP_CAPS> pad_capabilities(HANDLE device) {
    PHIDP_PREPARSED_DATA description = nullptr;
    if (!HidD_GetPreparsedData(device, &description)) return std::nullopt;
    // Zeroed, so the usage test below reads defined values even when HidP_GetCaps fails.
    HIDP_CAPS caps{};
    const bool known = HidP_GetCaps(description, &caps) == HIDP_STATUS_SUCCESS;
    HidD_FreePreparsedData(description);

    const bool is_pad = caps.UsagePage == HID_USAGE_PAGE_GENERIC &&
                        (caps.Usage == HID_USAGE_GENERIC_JOYSTICK || caps.Usage == HID_USAGE_GENERIC_GAMEPAD);
    if (!known || !is_pad || caps.InputReportByteLength == 0) return std::nullopt;
    return caps;
}

// Being asked for its calibration is what makes a Bluetooth pad send its full reports.
void ask_for_full_reports(HANDLE device, PadKind kind, ULONG feature_length) {
    // Without this, report[0] would be written into an empty vector.
    if (feature_length == 0) return;
    std::vector<uint8_t> report(feature_length);
    // The first byte tells the driver which feature report to fetch; the answer then overwrites
    // the buffer.
    report[0] = kind == PadKind::dualsense ? dualsense_calibration_report : dualshock4_calibration_report;
    if (!HidD_GetFeature(device, report.data(), feature_length)) {
        log_print(LogLevel::warn, "Pad: the calibration report could not be read");
    }
}

}  // namespace

std::unique_ptr<SonyPad> SonyPad::open(const std::wstring& path) {
    Handle device = open_device(path);
    // Each step runs only if the one before it succeeded, so caps being set implies a valid device
    // and model.
    const auto model = device ? model_of(device.get()) : std::nullopt;
    const auto caps = model ? pad_capabilities(device.get()) : std::nullopt;
    if (!caps) return nullptr;

    // The input report length tells the connection: 64 bytes means USB, anything else, such as 78,
    // Bluetooth.
    const bool bluetooth = caps->InputReportByteLength != usb_input_length;
    if (bluetooth) ask_for_full_reports(device.get(), model->kind, caps->FeatureReportByteLength);
    log_print(LogLevel::info, "Pad: %s by %s", model->name, bluetooth ? "Bluetooth" : "USB");
    return std::make_unique<SonyPad>(path, std::move(device), caps->InputReportByteLength,
                                     SonyReportWriter{model->kind, bluetooth, caps->OutputReportByteLength});
}

SonyPad::SonyPad(std::wstring path, Handle device, size_t input_length, const SonyReportWriter& writer)
    : path_(std::move(path)),
      device_(std::move(device)),
      input_length_(input_length),
      writer_(writer),
      latest_{.reading = {.kind = writer.kind}},
      reader_([this] { read_reports(); }) {}

SonyPad::~SonyPad() {
    // Set before cancelling, so that the reader does not take the cancelled read for a reason to
    // start another. If a read slips in after the cancel, the reader still notices the flag within
    // one 250 ms slice.
    stop_ = true;
    CancelIoEx(device_.get(), nullptr);
    // Must finish before the members go, as the thread uses the device, the mutex and latest_.
    reader_.join();
}

SonyPad::Latest SonyPad::latest() const {
    std::lock_guard guard(lock_);
    return latest_;
}

void SonyPad::rumble(float low, float high) {
    const std::vector<uint8_t> report = writer_.rumble_report(low, high);
    // An empty report means there is nothing to send.
    if (report.empty()) return;
    OverlappedIo io(device_.get());
    // A write that is not done in time is cancelled when io is destroyed, which happens before
    // report, the buffer it reads from, is freed.
    if (io.start_write(report)) io.wait(write_limit_ms);
}

void SonyPad::read_reports() {
    std::vector<uint8_t> buffer(input_length_);
    OverlappedIo io(device_.get());
    while (!stop_ && io.start_read(buffer)) {
        // Waits in slices, because a silent pad would otherwise keep the thread from seeing stop_.
        while (!stop_ && !io.wait(read_slice_ms)) {
        }
        // Also cancels the read when the loop above was left because of stop_.
        const std::optional<size_t> length = io.finish();
        if (!length) break;
        // A report may be shorter than the buffer, so only the bytes received are parsed; one that
        // yields no reading is skipped.
        if (const auto reading = parse_sony_report(kind(), std::span(buffer).first(*length))) store(*reading);
    }
    // Makes ended() true when the loop was left through a failure.
    stop_ = true;
}

void SonyPad::store(const PadInput& reading) {
    std::lock_guard guard(lock_);
    // Compared before the old reading is overwritten. The time moves only on a change, so an idle
    // pad that keeps sending reports does not displace one in use.
    if (has_changed(latest_.reading, reading)) latest_.changed_at_ms = GetTickCount64();
    latest_.reading = reading;
}

}  // namespace eng
