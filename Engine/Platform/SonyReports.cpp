// Input reports, after the report's id and what Bluetooth adds:
//   DualShock 4   lx | ly | rx | ry | buttons x 3 | lt | rt
//   DualSense     lx | ly | rx | ry | lt | rt | counter | buttons x 3
#include "Engine/Platform/SonyReports.h"

#include <algorithm>

#include "Engine/Platform/PadReadings.h"

namespace eng {
namespace {

constexpr uint16_t sony_vendor = 0x054C;

struct Product {
    uint16_t id;
    SonyModel model;
};

constexpr Product products[] = {
    {0x05C4, {PadKind::dualshock4, "DualShock 4"}},   {0x09CC, {PadKind::dualshock4, "DualShock 4"}},
    {0x0BA0, {PadKind::dualshock4, "DualShock 4"}},   {0x0CE6, {PadKind::dualsense, "DualSense"}},
    {0x0DF2, {PadKind::dualsense, "DualSense Edge"}},
};

constexpr uint8_t plain_report = 0x01;
constexpr uint8_t dualshock4_bluetooth_report = 0x11;
constexpr uint8_t dualsense_bluetooth_report = 0x31;
constexpr size_t longest_short_report = 16;

// Offsets from the left stick's x.
struct InputLayout {
    size_t buttons, triggers, length;
};
constexpr InputLayout dualshock4_input{.buttons = 4, .triggers = 7, .length = 9};
constexpr InputLayout dualsense_input{.buttons = 7, .triggers = 4, .length = 10};

// Clockwise from up, in the low bits of the first button byte; any higher value is at rest.
constexpr uint32_t dpad_directions[] = {
    pad::dpad_up,   pad::dpad_up | pad::dpad_right,  pad::dpad_right, pad::dpad_down | pad::dpad_right,
    pad::dpad_down, pad::dpad_down | pad::dpad_left, pad::dpad_left,  pad::dpad_up | pad::dpad_left,
};

struct ButtonBit {
    size_t byte;
    uint8_t mask;
    uint32_t button;
};

constexpr ButtonBit button_bits[] = {
    {0, 0x10, pad::x},
    {0, 0x20, pad::a},
    {0, 0x40, pad::b},
    {0, 0x80, pad::y},
    {1, 0x01, pad::left_shoulder},
    {1, 0x02, pad::right_shoulder},
    {1, 0x10, pad::back},
    {1, 0x20, pad::start},
    {1, 0x40, pad::left_stick},
    {1, 0x80, pad::right_stick},
    {2, 0x02, pad::back},  // the touch pad's click
};

uint32_t read_buttons(std::span<const uint8_t> bytes) {
    const size_t direction = bytes[0] & 0x0F;
    uint32_t buttons = direction < std::size(dpad_directions) ? dpad_directions[direction] : pad::none;
    for (const ButtonBit& bit : button_bits) {
        if (bytes[bit.byte] & bit.mask) buttons |= bit.button;
    }
    return buttons;
}

std::optional<PadInput> read_fields(PadKind kind, std::span<const uint8_t> report, size_t first,
                                    const InputLayout& layout) {
    if (report.size() < first + layout.length) return std::nullopt;
    const auto fields = report.subspan(first);
    return sony_reading({.buttons = read_buttons(fields.subspan(layout.buttons)),
                         .lx = fields[0],
                         .ly = fields[1],
                         .rx = fields[2],
                         .ry = fields[3],
                         .lt = fields[layout.triggers],
                         .rt = fields[layout.triggers + 1]},
                        kind);
}

constexpr uint8_t dualshock4_usb_output = 0x05;
constexpr uint8_t dualsense_usb_output = 0x02;
constexpr size_t dualshock4_usb_length = 32;
constexpr size_t dualsense_usb_length = 48;
constexpr size_t bluetooth_length = 78;

struct Motors {
    uint8_t low, high;
};

void write_light_bar(uint8_t* at) {
    at[0] = sony_light_bar.red;
    at[1] = sony_light_bar.green;
    at[2] = sony_light_bar.blue;
}

void write_dualshock4_fields(uint8_t* fields, Motors motors) {
    fields[0] = 0x07;  // take the motors, the light bar and its flashing
    fields[3] = motors.high;
    fields[4] = motors.low;
    write_light_bar(fields + 5);
}

void write_dualsense_fields(uint8_t* fields, Motors motors) {
    fields[0] = 0x03;  // take the motors
    fields[1] = 0x04;  // take the light bar's colour
    fields[2] = motors.high;
    fields[3] = motors.low;
    fields[38] = 0x02;  // take the light bar's set-up,
    fields[41] = 0x02;  // which ends its own glow
    write_light_bar(fields + 44);
}

// CRC-32 of the Bluetooth header byte, which is not sent, and the report, in the report's last four bytes.
void seal_for_bluetooth(std::vector<uint8_t>& report) {
    constexpr uint8_t output_header = 0xA2;
    constexpr uint32_t polynomial = 0xEDB88320;
    uint32_t crc = 0xFFFFFFFF;
    const auto add = [&crc](uint8_t byte) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) ? polynomial : 0);
        }
    };
    const size_t crc_offset = report.size() - sizeof crc;
    add(output_header);
    std::for_each_n(report.begin(), crc_offset, add);
    for (size_t i = 0; i < sizeof crc; ++i) {
        report[crc_offset + i] = static_cast<uint8_t>(~crc >> (8 * i));
    }
}

uint8_t motor_byte(float strength) {
    return static_cast<uint8_t>(std::clamp(strength, 0.0f, 1.0f) * 255);
}

}  // namespace

std::optional<SonyModel> sony_model(uint16_t vendor, uint16_t product) {
    const auto* known = std::ranges::find(products, product, &Product::id);
    if (vendor != sony_vendor || known == std::end(products)) return std::nullopt;
    return known->model;
}

std::optional<PadInput> parse_sony_report(PadKind kind, std::span<const uint8_t> report) {
    if (report.empty()) return std::nullopt;
    const bool dualsense = kind == PadKind::dualsense;
    if (report[0] == plain_report) {
        // Over Bluetooth a DualSense begins with short reports in its predecessor's layout.
        const bool own_layout = dualsense && report.size() > longest_short_report;
        return read_fields(kind, report, 1, own_layout ? dualsense_input : dualshock4_input);
    }
    if (report[0] == dualshock4_bluetooth_report && !dualsense) return read_fields(kind, report, 3, dualshock4_input);
    if (report[0] == dualsense_bluetooth_report && dualsense) return read_fields(kind, report, 2, dualsense_input);
    return std::nullopt;
}

std::vector<uint8_t> SonyReportWriter::rumble_report(float low, float high) {
    if (!bluetooth && output_length == 0) return {};
    const Motors motors{motor_byte(low), motor_byte(high)};
    const bool dualsense = kind == PadKind::dualsense;
    const size_t usb_length = std::max(output_length, dualsense ? dualsense_usb_length : dualshock4_usb_length);
    std::vector<uint8_t> report(bluetooth ? bluetooth_length : usb_length);

    if (dualsense && bluetooth) {
        report[0] = dualsense_bluetooth_report;
        report[1] = static_cast<uint8_t>(sequence++ << 4);
        write_dualsense_fields(&report[2], motors);
    } else if (dualsense) {
        report[0] = dualsense_usb_output;
        write_dualsense_fields(&report[1], motors);
    } else if (bluetooth) {
        report[0] = dualshock4_bluetooth_report;
        report[1] = 0xC0;  // a HID report with a CRC
        write_dualshock4_fields(&report[3], motors);
    } else {
        report[0] = dualshock4_usb_output;
        write_dualshock4_fields(&report[1], motors);
    }
    if (bluetooth) seal_for_bluetooth(report);
    return report;
}

}  // namespace eng
