// The look of the player's crosshair, and the shapes and colours that the options offer.
#pragma once

namespace brn {

// Lengths are pixels on a screen 900 pixels high.
struct Crosshair {
    bool lines = true;
    bool top_line = true;  // false leaves a T
    float length = 9;
    float thickness = 2;
    float gap = 3;
    bool dot = false;
    float dot_size = 1.8f;
    bool circle = false;
    float circle_radius = 4;
    bool outline = true;  // a dark edge under the shape
    bool dynamic = true;  // the gap opens with the weapon's spread
    int red = 120, green = 255, blue = 90, alpha = 230;

    // The first preset that draws the same shape, or -1 for the player's own.
    int preset() const;

    bool operator==(const Crosshair&) const = default;
};

// Indexes are clamped throughout.
constexpr int crosshair_preset_count = 7;
const char* crosshair_preset_name(int index);
// The crosshair with the preset's shape; its colour, outline and dynamic stay.
Crosshair apply_crosshair_preset(const Crosshair& crosshair, int index);

struct CrosshairColour {
    const char* name;
    int red, green, blue;
};
constexpr int crosshair_colour_count = 8;
const CrosshairColour& crosshair_colour(int index);

}  // namespace brn
