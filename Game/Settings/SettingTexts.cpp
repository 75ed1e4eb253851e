// Lists, the crosshair and the touch layout as texts.
#include "Game/Settings/SettingTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Engine/Core/Text.h"

namespace brn {
namespace {

// Converts list and record settings to one-line texts and back, through overloads that the
// compound() operations of SettingsReader and SettingsWriter pick by the type of the field. The
// comma lists share append_item() for writing and list_items() for reading, while the crosshair is
// a fixed row of numbers. List readers clear their target first, so the text alone decides the
// result. Values are brought into range on reading, not on writing.
constexpr size_t most_ids = 64;
// Must equal the number of conversions in the crosshair's sscanf format, since the reader accepts
// no other count.
constexpr int crosshair_field_count = 15;

// The items are views into the text, so the text must outlive them.
std::vector<std::string_view> list_items(std::string_view text) {
    return eng::split_trimmed(text, ',', true);
}

void append_item(std::string& list, std::string_view item) {
    if (!list.empty()) list += ", ";
    list += item;
}

// NaN passes through std::clamp unchanged, so the caller has to reject it beforehand.
Crosshair within_limits(Crosshair crosshair) {
    crosshair.length = std::clamp(crosshair.length, 1.0f, 40.0f);
    crosshair.thickness = std::clamp(crosshair.thickness, 1.0f, 8.0f);
    crosshair.gap = std::clamp(crosshair.gap, 0.0f, 30.0f);
    crosshair.dot_size = std::clamp(crosshair.dot_size, 0.5f, 8.0f);
    crosshair.circle_radius = std::clamp(crosshair.circle_radius, 1.0f, 40.0f);
    for (int* channel : {&crosshair.red, &crosshair.green, &crosshair.blue}) {
        *channel = std::clamp(*channel, 0, 255);
    }
    // A crosshair that cannot be seen is a mistake.
    crosshair.alpha = std::clamp(crosshair.alpha, 60, 255);
    // With neither dot nor circle, the lines are all that is left to draw, so they are forced on.
    if (!crosshair.dot && !crosshair.circle) crosshair.lines = true;
    return crosshair;
}

std::optional<TouchPlace> read_place(std::string_view x, std::string_view y, std::string_view scale) {
    TouchPlace read;
    // A NaN scale would survive the clamp below. NaN in x or y needs no check, because placed() is
    // then false.
    if (!eng::parse_float(x, read.x) || !eng::parse_float(y, read.y) || !eng::parse_float(scale, read.scale) ||
        std::isnan(read.scale)) {
        return std::nullopt;
    }
    TouchPlace place{.scale = std::clamp(read.scale, TouchPlace::min_scale, TouchPlace::max_scale)};
    // An unplaced control still keeps its scale: x -0.2, y 0.5, scale 3 gives -1, -1 and scale 2.
    // A placed one is held to the screen: x 1.5 becomes 1.
    if (read.placed()) {
        place.x = std::min(read.x, 1.0f);
        place.y = std::min(read.y, 1.0f);
    }
    return place;
}

}  // namespace

// A name must hold no comma, or it comes back as two names.
std::string to_setting_text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        append_item(text, name);
    }
    return text;
}

void from_setting_text(std::string_view text, std::vector<std::string>& names) {
    names.clear();
    for (const std::string_view name : list_items(text)) {
        names.emplace_back(name);
    }
}

std::string to_setting_text(const std::vector<uint64_t>& ids) {
    std::string text;
    for (const uint64_t id : ids) {
        append_item(text, std::to_string(id));
    }
    return text;
}

void from_setting_text(std::string_view text, std::vector<uint64_t>& ids) {
    ids.clear();
    for (const std::string_view item : list_items(text)) {
        uint64_t id = 0;
        // On failure or overflow from_chars leaves the id at 0, which the next line drops: "5, x,
        // 0, 7" gives 5 and 7. Digits before other characters still count, so "12ab" gives 12.
        std::from_chars(item.data(), item.data() + item.size(), id);
        if (id != 0 && ids.size() < most_ids) ids.push_back(id);
    }
}

std::string to_setting_text(const std::vector<SavedServer>& servers) {
    std::string text;
    for (const SavedServer& server : servers) {
        // Relies on add_server() having blanked commas and at signs in the name, because the
        // reader splits at the first at sign.
        append_item(text, server.name + '@' + server.address);
    }
    return text;
}

void from_setting_text(std::string_view text, std::vector<SavedServer>& servers) {
    servers.clear();
    for (const std::string_view item : list_items(text)) {
        // Without an at sign the whole item is both.
        const size_t at = item.find('@');
        const std::string_view name = eng::trim_view(item.substr(0, at));
        const std::string_view address = at == std::string_view::npos ? item : eng::trim_view(item.substr(at + 1));
        // "Home@" is dropped for want of an address, while "@host" is kept with an empty name.
        if (!address.empty()) servers.push_back({std::string(name), std::string(address)});
    }
}

std::string to_setting_text(const Crosshair& crosshair) {
    // The order must match the sscanf in the reader. Flags print as 0 or 1, and sizes keep one
    // decimal.
    return eng::stringf("%d %d %.1f %.1f %.1f %d %.1f %d %.1f %d %d %d %d %d %d", crosshair.lines, crosshair.top_line,
                        crosshair.length, crosshair.thickness, crosshair.gap, crosshair.dot, crosshair.dot_size,
                        crosshair.circle, crosshair.circle_radius, crosshair.outline, crosshair.dynamic, crosshair.red,
                        crosshair.green, crosshair.blue, crosshair.alpha);
}

void from_setting_text(std::string_view text, Crosshair& crosshair) {
    Crosshair read;
    int lines = 0, top_line = 0, dot = 0, circle = 0, outline = 0, dynamic = 0;
    // sscanf needs a terminated string, which a view does not promise, hence the copy.
    const int count =
        std::sscanf(std::string(text).c_str(), "%d %d %f %f %f %d %f %d %f %d %d %d %d %d %d", &lines, &top_line,
                    &read.length, &read.thickness, &read.gap, &dot, &read.dot_size, &circle, &read.circle_radius,
                    &outline, &dynamic, &read.red, &read.green, &read.blue, &read.alpha);
    if (count != crosshair_field_count) return;
    // One NaN makes the whole sum NaN, so a single test covers all five sizes. A lone infinity
    // passes and is clamped.
    if (std::isnan(read.length + read.thickness + read.gap + read.dot_size + read.circle_radius)) return;
    read.lines = lines != 0;
    read.top_line = top_line != 0;
    read.dot = dot != 0;
    read.circle = circle != 0;
    read.outline = outline != 0;
    read.dynamic = dynamic != 0;
    crosshair = within_limits(read);
}

std::string to_setting_text(const TouchLayout& layout) {
    std::string text;
    for (size_t index = 0; index < layout.size(); ++index) {
        // A half-set position, such as x 0.3 with y -1, is written as unplaced, so that it equals
        // the default when the scale is 1 too.
        const TouchPlace place = layout[index].placed() ? layout[index] : TouchPlace{.scale = layout[index].scale};
        if (place == TouchPlace{}) continue;
        const char* name = touch_control_name(static_cast<TouchControl>(index));
        append_item(text, eng::stringf("%s:%.4f:%.4f:%.2f", name, place.x, place.y, place.scale));
    }
    return text;
}

void from_setting_text(std::string_view text, TouchLayout& layout) {
    // Controls that the writer skipped must return to their defaults here.
    layout.fill({});
    for (const std::string_view item : list_items(text)) {
        const std::vector<std::string_view> fields = eng::split_trimmed(item, ':', true);
        const auto place = fields.size() == 4 ? read_place(fields[1], fields[2], fields[3]) : std::nullopt;
        for (size_t index = 0; place && index < layout.size(); ++index) {
            // An unknown name matches no control and is ignored; for a repeated name the last item
            // wins.
            if (fields[0] == touch_control_name(static_cast<TouchControl>(index))) layout[index] = *place;
        }
    }
}

}  // namespace brn
