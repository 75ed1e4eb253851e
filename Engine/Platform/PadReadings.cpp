// Dead zones and thresholds of the pads.
#include "Engine/Platform/PadReadings.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Brings two kinds of raw pad values to one scale: sticks from -1 to 1 with up positive, triggers
// from 0 to 1. xbox_reading() and sony_reading() first apply the dead zones and then set the
// trigger bits, which depend on the scaled pulls. The remaining functions work on finished
// readings and decide whether a pad is in use, whether it has changed and which of several changed
// last.
constexpr uint32_t xbox_button_mask = 0xF3FF;  // without the guide button and the unused bit beside it
constexpr float xbox_stick_reach = 32767;
constexpr float xbox_left_dead_zone = 7849;
constexpr float xbox_right_dead_zone = 8689;
constexpr uint8_t xbox_trigger_dead_zone = 30;

constexpr float sony_stick_centre = 127.5f;
constexpr float sony_stick_dead_zone = 0.18f;
constexpr float sony_trigger_dead_zone = 0.12f;

constexpr float trigger_reach = 255;
constexpr float trigger_pulled = 0.5f;
constexpr float touched_beyond = 0.3f;
constexpr float jitter = 0.05f;

// Stretches what lies between the dead zone and the reach over 0..1.
float stick_axis(float value, float dead_zone, float reach) {
    // For the left Xbox stick, 20308 gives (20308 - 7849) / (32767 - 7849) = 0.5. The cap is for
    // -32768, which lies one step beyond the reach and would pass -1.
    const float beyond = std::abs(value) - dead_zone;
    return beyond <= 0 ? 0 : std::copysign(std::min(beyond / (reach - dead_zone), 1.0f), value);
}

float sony_axis(float offset_from_centre) {
    return stick_axis(offset_from_centre / sony_stick_centre, sony_stick_dead_zone, 1);
}

float xbox_trigger(uint8_t value) {
    // Not stretched like the sticks: 30 gives 0 and 31 jumps to about 0.12.
    return value <= xbox_trigger_dead_zone ? 0 : value / trigger_reach;
}

float sony_trigger(uint8_t value) {
    // The limit falls between the same raw values as on the Xbox side: 30 / 255 is just under
    // 0.12, 31 / 255 just over.
    const float pull = value / trigger_reach;
    return pull < sony_trigger_dead_zone ? 0 : pull;
}

}  // namespace

PadInput xbox_reading(const XboxValues& values) {
    PadInput reading{
        .buttons = values.buttons & xbox_button_mask,
        .lx = stick_axis(values.lx, xbox_left_dead_zone, xbox_stick_reach),
        .ly = stick_axis(values.ly, xbox_left_dead_zone, xbox_stick_reach),
        .rx = stick_axis(values.rx, xbox_right_dead_zone, xbox_stick_reach),
        .ry = stick_axis(values.ry, xbox_right_dead_zone, xbox_stick_reach),
        .lt = xbox_trigger(values.lt),
        .rt = xbox_trigger(values.rt),
        .kind = PadKind::xbox,
    };
    set_trigger_bits(reading);
    return reading;
}

PadInput sony_reading(const SonyValues& values, PadKind kind) {
    // Raw Sony sticks grow downwards, so the vertical axes are subtracted the other way round. A
    // resting 128 is half a step off centre and vanishes in the dead zone.
    PadInput reading{
        .buttons = values.buttons,
        .lx = sony_axis(values.lx - sony_stick_centre),
        .ly = sony_axis(sony_stick_centre - values.ly),
        .rx = sony_axis(values.rx - sony_stick_centre),
        .ry = sony_axis(sony_stick_centre - values.ry),
        .lt = sony_trigger(values.lt),
        .rt = sony_trigger(values.rt),
        .kind = kind,
    };
    set_trigger_bits(reading);
    return reading;
}

void set_trigger_bits(PadInput& reading) {
    // Only sets bits and never clears one that the pad reported itself. A raw 128 is just over
    // half and sets it, 127 does not.
    if (reading.lt > trigger_pulled) reading.buttons |= pad::left_trigger;
    if (reading.rt > trigger_pulled) reading.buttons |= pad::right_trigger;
}

bool is_touched(const PadInput& reading) {
    const float furthest = std::max({std::abs(reading.lx), std::abs(reading.ly), std::abs(reading.rx),
                                     std::abs(reading.ry), reading.lt, reading.rt});
    return reading.buttons != 0 || furthest > touched_beyond;
}

float axis_distance(const PadInput& a, const PadInput& b) {
    return std::abs(a.lx - b.lx) + std::abs(a.ly - b.ly) + std::abs(a.rx - b.rx) + std::abs(a.ry - b.ry) +
           std::abs(a.lt - b.lt) + std::abs(a.rt - b.rt);
}

bool has_changed(const PadInput& before, const PadInput& after) {
    // The limit is for the sum: three axes that each move by 0.02 make 0.06 and count as a change.
    return before.buttons != after.buttons || axis_distance(before, after) > jitter;
}

std::optional<size_t> latest_changed(std::span<const std::optional<uint64_t>> changed_at) {
    std::optional<size_t> latest;
    for (size_t i = 0; i < changed_at.size(); ++i) {
        // The strict comparison keeps the first of equals: times 5, nothing, 9, 9 give index 2.
        if (changed_at[i] && (!latest || *changed_at[i] > *changed_at[*latest])) latest = i;
    }
    return latest;
}

}  // namespace eng
