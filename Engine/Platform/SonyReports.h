// The HID reports of the DualShock 4 and the DualSense, over USB and Bluetooth.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "Engine/Platform/PadState.h"

namespace eng {

struct SonyModel {
    PadKind kind;
    const char* name;
};

// Nothing for a device that is no pad of theirs.
std::optional<SonyModel> sony_model(uint16_t vendor, uint16_t product);

// Nothing for a report that carries no sticks and buttons.
std::optional<PadInput> parse_sony_report(PadKind kind, std::span<const uint8_t> report);

struct LightBar {
    uint8_t red, green, blue;
};
constexpr LightBar sony_light_bar{0xD6, 0xAC, 0x56};

// Makes one pad's output reports.
struct SonyReportWriter {
    PadKind kind = PadKind::dualshock4;
    bool bluetooth = false;
    size_t output_length = 0;  // from the device's capabilities
    uint8_t sequence = 0;

    // Sets the motors, each 0..1, and the light bar. Empty for a pad that takes no reports.
    std::vector<uint8_t> rumble_report(float low, float high);
};

}  // namespace eng
