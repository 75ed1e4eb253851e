/*
 * Draws a weapon card in layers: the plate, the key number, then the weapon's picture, its name,
 * or both. draw_key_number returns where the remaining space starts, and draw_picture fits the
 * picture into it and reports whether it managed to, which decides if the name is needed. Slots
 * are looked up in the player's own loadout with a range check, so a bad slot ends up as an empty
 * card.
 */
#include "Game/Hud/WeaponCard.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/Core/Text.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr float key_picture_size = 26;
constexpr ImU32 idle_border = IM_COL32(96, 98, 90, 255);
constexpr ImU32 empty_colour = IM_COL32(150, 150, 140, 255);
constexpr ImU32 idle_picture = IM_COL32(205, 205, 198, 255);
constexpr ImU32 idle_name = IM_COL32(185, 185, 175, 255);

// Clamps first, so an alpha beyond 0..1 cannot spill into the colour bits. Fractions are cut off:
// 0.5 gives 127, or 110 when full is 220.
uint32_t byte_alpha(float alpha, float full = 255) {
    return static_cast<uint32_t>(full * std::clamp(alpha, 0.0f, 1.0f));
}

void draw_plate(ImDrawList* list, const ui::Area& area, bool selected, float alpha) {
    const uint32_t a = byte_alpha(alpha);
    // ImGui takes the corners clockwise from the top left, so the plate is lightest there and
    // darkest at the bottom right.
    list->AddRectFilledMultiColor(ui::top_left(area), ui::bottom_right(area), IM_COL32(46, 48, 44, a),
                                  IM_COL32(30, 32, 28, a), IM_COL32(12, 13, 11, a), IM_COL32(22, 23, 20, a));
    if (selected) {
        list->AddRect(ui::top_left(area), ui::bottom_right(area), ui::color_u32(ui::palette().yellow, alpha), 0, 0,
                      ui::scaled(2));
    } else {
        list->AddRect(ui::top_left(area), ui::bottom_right(area), ui::with_alpha(idle_border, a), 0, 0, ui::scaled(1));
    }
}

// Where the card's content starts.
float draw_key_number(ImDrawList* list, const WeaponCard& card, float alpha) {
    const ui::Area& area = card.area;
    if (card.key_number < 1) return area.x + 8;
    char path[32];
    std::snprintf(path, sizeof path, "inf/weapon/%d.bmp", card.key_number);
    ui::ImageStore* store = ui::images();
    const ui::ImageRef picture = store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{};
    if (picture) {
        ui::draw_image(list, picture, {area.x + 5, area.y + 5, key_picture_size, key_picture_size},
                       ui::white(byte_alpha(alpha)));
    } else {
        ui::draw_text(list, ui::font_display(), 18, area.x + 18, area.y + 7, ui::white(byte_alpha(alpha)),
                      std::to_string(card.key_number), ui::Align::centre);
    }
    return area.x + 34;
}

// True when a picture was drawn.
bool draw_picture(ImDrawList* list, const WeaponDef& weapon, const WeaponCard& card, float left, float alpha) {
    const ui::Area& area = card.area;
    const ui::ImageRef picture = weapon_picture(weapon, 'b');
    if (!picture) return false;
    const float box_width = area.x + area.width - 6 - left;
    const float box_height = area.height - 8;
    // The smaller ratio wins, so the whole picture fits without distortion. On a 180 by 60 card
    // with content from 34, the box is 140 by 52; a 256 by 64 picture is scaled by 0.547 to 140 by
    // 35 and centred. Holding the size to at least 1 avoids dividing by zero.
    const float scale =
        std::min(box_height / std::max(picture.height, 1.0f), box_width / std::max(picture.width, 1.0f));
    const float width = picture.width * scale;
    const float height = picture.height * scale;
    const ImU32 tint = card.selected ? ui::white(byte_alpha(alpha)) : ui::with_alpha(idle_picture, byte_alpha(alpha));
    ui::draw_image(list, picture,
                   {left + (box_width - width) / 2, area.y + 4 + (box_height - height) / 2, width, height}, tint);
    return true;
}

}  // namespace

// The range is checked before the slot is cast to an unsigned index, where a negative one would
// turn into a huge number. Callers must be ready for null.
const WeaponDef* own_weapon(const WorldState& world, int slot) {
    if (slot < 0 || slot >= static_cast<int>(loadout_size)) return nullptr;
    const uint16_t id = world.own.loadout[static_cast<size_t>(slot)];
    return id == no_weapon ? nullptr : weapon_def(id);
}

// The weapon in the slot is not looked at, so the sum means a throwable count only if the caller
// has checked the class, as draw_weapon_card does.
int throwable_count(const WorldState& world, int slot) {
    if (slot < 0 || slot >= static_cast<int>(loadout_size)) return 0;
    return world.own.magazine[static_cast<size_t>(slot)] + world.own.reserve[static_cast<size_t>(slot)];
}

void draw_weapon_card(ImDrawList* list, const WorldState& world, const WeaponCard& card, float alpha) {
    const ui::Area& area = card.area;
    draw_plate(list, area, card.selected, alpha);
    const float left = draw_key_number(list, card, alpha);
    const WeaponDef* weapon = own_weapon(world, card.slot);
    // An empty slot keeps its plate and key number, so the bar does not lose a card.
    if (!weapon) {
        ui::draw_text(list, ui::font_regular(), 13, area.x + area.width / 2, area.y + area.height / 2 - 8,
                      ui::with_alpha(empty_colour, byte_alpha(alpha, 220)), "Empty", ui::Align::centre);
        return;
    }
    const bool art = weapon_has_card_art(*weapon);
    const bool drawn = draw_picture(list, *weapon, card, left, alpha);
    // The picture is tried even for a weapon without card art, and the name is then written over
    // it; with card art the name appears only if the picture failed.
    if (!art || !drawn) {
        const ImU32 colour =
            card.selected ? ui::white(byte_alpha(alpha)) : ui::with_alpha(idle_name, byte_alpha(alpha, 240));
        ui::draw_text(list, ui::font_display(), 14, area.x + area.width - 8, area.y + area.height - 22, colour,
                      eng::upper_ascii(weapon->display_name), ui::Align::right);
    }
    if (weapon->weapon_class == WeaponClass::throwing) {
        const int count = throwable_count(world, card.slot);
        const ui::Palette& palette = ui::palette();
        // The count turns to the palette's bad colour at 0, and the card stays.
        ui::draw_text(list, ui::font_semibold(), 13, area.x + area.width - 7, area.y + 6,
                      ui::color_u32(count <= 0 ? palette.bad : palette.text, alpha), "x" + std::to_string(count),
                      ui::Align::right);
    }
}

}  // namespace brn
