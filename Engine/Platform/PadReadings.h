// From the raw values of each family of pads to a reading: dead zones, ranges and the trigger bits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Engine/Platform/PadState.h"

namespace eng {

struct XboxValues {
    uint32_t buttons = 0;
    int16_t lx = 0, ly = 0, rx = 0, ry = 0;  // up positive
    uint8_t lt = 0, rt = 0;
};

struct SonyValues {
    uint32_t buttons = 0;                            // our bits already
    uint8_t lx = 128, ly = 128, rx = 128, ry = 128;  // 0 is left and up
    uint8_t lt = 0, rt = 0;
};

PadInput xbox_reading(const XboxValues& values);
PadInput sony_reading(const SonyValues& values, PadKind kind);

// Sets the bit of each trigger that is pulled more than half way.
void set_trigger_bits(PadInput& reading);

// A button is held, or a stick or trigger is well away from rest.
bool is_touched(const PadInput& reading);
// The differences of the six axes, added up.
float axis_distance(const PadInput& a, const PadInput& b);
// More than a stick's jitter lies between the two.
bool has_changed(const PadInput& before, const PadInput& after);

// Of several pads, by when each last changed (nothing for a pad not to be read): the index of the one that changed
// last; of equals, the first. Nothing when no pad may be read.
std::optional<size_t> latest_changed(std::span<const std::optional<uint64_t>> changed_at);

}  // namespace eng
