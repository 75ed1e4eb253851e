// Vector icons, designed on a grid of 24 units and sharp at any size.
#pragma once

#include <imgui.h>

#include <span>

namespace eng::ui {

enum class Icon {
    none = -1,

    // Buttons and notices
    inventory = 2,
    buy = 3,
    add = 5,
    enter = 6,
    exit = 14,
    invite = 16,
    customise = 76,
    kick = 94,
    ready = 106,
    observer = 107,
    info = 109,
    warning = 110,
    error = 111,
    tick = 112,
    remove = 113,
    refresh = 127,
    search = 128,
    save = 140,
    play = 144,
    go_back = 152,
    download = 173,
    quick_join = 217,
    repair = 244,

    // Emblems
    crosshair = 7,
    trophy = 9,
    skull = 18,
    explosion = 22,
    flame = 23,
    rifle = 38,
    sniper_rifle = 40,
    shotgun = 41,
    machine_gun = 42,
    pistol = 43,
    knife = 44,
    grenade = 45,
    c4 = 46,
    rocket = 47,
    helmet = 48,
    vest = 49,
    mask = 52,
    scope = 54,
    medal = 63,
    gem = 74,
    key = 80,
    flag = 102,
    bomb = 108,
    eye = 131,
    tree = 185,
    globe = 220,
    sun = 234,
    moon = 235,
    cloud = 236,
    compass = 238,
};

enum class IconVariant {
    lines = 0,   // a line drawing in the primary colour
    filled = 2,  // outlines filled with the primary colour, the lines inside them in the secondary colour
};

struct IconStyle {
    ImU32 primary = 0;       // 0: the style's text colour
    ImU32 secondary = 0;     // 0: a dark shade of the primary colour
    float stroke_width = 0;  // pixels; 0: a twelfth of the size
    IconVariant variant = IconVariant::lines;
    float drawn_fraction = 1;  // of each line's length
    float rotation = 0;        // radians, clockwise
    float scale = 1;
    ImVec2 offset{0, 0};
    float opacity = 1;
};

// Appends plain vertices to the list, so a caller may move those that it added. An unknown code draws nothing.
void icon_ex(ImDrawList* list, Icon code, ImVec2 centre, float size, const IconStyle& style);

// A line drawing whose lines are `stroke_factor` times the usual width.
void icon(ImDrawList* list, Icon code, ImVec2 centre, float size, ImU32 colour, float stroke_factor = 1);

std::span<const Icon> all_icons();

}  // namespace eng::ui
