// The crosshair's presets and colours.
#include "Game/Settings/Crosshair.h"

#include "Game/Settings/Tables.h"

namespace brn {
namespace {

// Offers ready-made crosshair shapes and colours, and recognises which shape a player's crosshair
// has. Applying a preset replaces the shape and keeps the player's colour, outline and dynamic
// gap; recognising one ignores those same fields, so the two agree.
struct Preset {
    const char* name;
    Crosshair shape;  // as it differs from the default crosshair
};

constexpr Preset presets[crosshair_preset_count] = {
    {"Classic", {}},
    {"Classic with dot", {.dot = true}},
    {"Circle", {.lines = false, .dot = true, .dot_size = 1.4f, .circle = true}},
    {"Cross", {.length = 14, .gap = 0}},
    {"Dot", {.lines = false, .dot = true, .dot_size = 2.4f}},
    {"T", {.top_line = false}},
    {"Fine", {.length = 6, .thickness = 1, .gap = 2, .dot_size = 1.2f}},
};

constexpr CrosshairColour colours[crosshair_colour_count] = {
    {"Green", 120, 255, 90},  {"Red", 255, 72, 60},   {"Yellow", 255, 228, 80}, {"Cyan", 90, 228, 255},
    {"White", 245, 245, 245}, {"Pink", 255, 96, 208}, {"Orange", 255, 150, 40}, {"Blue", 96, 140, 255},
};

// The sizes of a part that is switched off do not count.
bool same_shape(const Crosshair& a, const Crosshair& b) {
    // Once the switches are known to be equal, testing those of `a` alone is enough below.
    if (a.lines != b.lines || a.dot != b.dot || a.circle != b.circle) return false;
    if (a.lines && (a.top_line != b.top_line || a.length != b.length)) return false;
    // Lines and circle share thickness and gap, so these count if either is on. With the "Dot"
    // preset both are off, and changing the gap from 3 to 5 still gives "Dot".
    if ((a.lines || a.circle) && (a.thickness != b.thickness || a.gap != b.gap)) return false;
    if (a.dot && a.dot_size != b.dot_size) return false;
    return !a.circle || a.circle_radius == b.circle_radius;
}

}  // namespace

int Crosshair::preset() const {
    for (int index = 0; index < crosshair_preset_count; ++index) {
        // Sizes must match exactly: "Classic" with a length of 10 instead of 9 matches no row and
        // gives -1.
        if (same_shape(*this, presets[index].shape)) return index;
    }
    return -1;
}

const char* crosshair_preset_name(int index) {
    return clamped_row(presets, index).name;
}

Crosshair apply_crosshair_preset(const Crosshair& crosshair, int index) {
    Crosshair result = clamped_row(presets, index).shape;
    result.outline = crosshair.outline;
    result.dynamic = crosshair.dynamic;
    result.red = crosshair.red;
    result.green = crosshair.green;
    result.blue = crosshair.blue;
    result.alpha = crosshair.alpha;
    return result;
}

const CrosshairColour& crosshair_colour(int index) {
    return clamped_row(colours, index);
}

}  // namespace brn
