/*
 * Draws the weapon display from the own soldier's loadout, magazine and timers. draw_ammo_panel
 * does the bottom-right corner and needs a weapon in the current slot, or it draws nothing, not
 * even the loadout column. draw_weapon_bar works apart from it: the time since the last switch
 * gives an opacity, and weapon_bar_cards gives the layout. The layout, opacity and text helpers
 * draw nothing themselves. Positions are in design units and are mostly counted back from the
 * right and bottom edges.
 */
#include "Game/Hud/AmmoPanel.h"

#include <algorithm>

#include "Game/Hud/HudPictures.h"
#include "Game/Hud/PictureNumber.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr const char* infinity_picture = "inf/infinity.tga";
constexpr ImU32 rounds_colour = IM_COL32(245, 245, 240, 255);
constexpr float number_height = 42;
constexpr float picture_height = 110;
constexpr float widest_picture = 260;
constexpr float column_bottom = 206;  // above the design space's bottom
constexpr float bar_fade_in = 0.08f;
constexpr float bar_fade_out = 0.35f;
constexpr float card_gap = 6;
constexpr float widest_card = 240;
constexpr float tall_card = 96;
constexpr float short_card = 74;
constexpr float throwable_gap = 4;
constexpr size_t first_throwable = 3;

void draw_rounds(ImDrawList* list, const WorldState& world, const WeaponDef& weapon, float width, float height) {
    const auto slot = static_cast<size_t>(world.own.slot);
    // A melee weapon has no rounds to count, so it shows the infinity picture, or nothing when
    // that cannot be had.
    if (weapon.weapon_class == WeaponClass::melee) {
        ui::ImageStore* store = ui::images();
        if (const ui::ImageRef infinity =
                store ? store->image(ui::LibraryKind::menu, infinity_picture) : ui::ImageRef{}) {
            // Scaled to 34 units high with its proportions kept; the lower limit of 1 avoids
            // dividing by a zero height.
            const float w = infinity.width * 34 / std::max(infinity.height, 1.0f);
            ui::draw_image(list, infinity, {width - 88 - w / 2, height - 167, w, 34});
        }
        return;
    }
    const int rounds = world.own.magazine[slot];
    const ImU32 colour = ammunition_low(weapon.magazine, rounds)
                             ? ui::color_u32(ui::palette().warning, ui::pulse(2.5f, 0.6f))
                             : rounds_colour;
    draw_picture_number(list, ammunition_text(weapon, rounds, world.own.reserve[slot]), width - 22, height - 170,
                        number_height, colour, ui::Align::right);
}

void draw_weapon_picture(ImDrawList* list, const WeaponDef& weapon, float width, float height) {
    // Pack weapons skip the picture lookup and show their display name, as does a weapon whose
    // picture is missing.
    const ui::ImageRef picture = is_pack_weapon(weapon.id) ? ui::ImageRef{} : weapon_picture(weapon, 'b');
    if (!picture) {
        ui::draw_text(list, ui::font_display(), 16, width - 24, height - 28, ui::color_u32(ui::palette().light_gold),
                      weapon.display_name, ui::Align::right, true);
        return;
    }
    // Fitted to the height first, then capped in width, and the height is worked out again from
    // the result. A 400 by 100 picture would be 440 wide, so it becomes 260 by 65.
    const float w = std::min(picture.width * picture_height / std::max(picture.height, 1.0f), widest_picture);
    const float h = w * picture.height / std::max(picture.width, 1.0f);
    ui::draw_image(list, picture, {width - 16 - w, height - 8 - h, w, h});
}

void draw_loadout_column(ImDrawList* list, const WorldState& world, float width, float height) {
    // y is the bottom edge of the next row and moves upward. Starting from the last slot therefore
    // puts the first slot on top, and empty slots leave no gap.
    float y = height - column_bottom;
    for (int slot = static_cast<int>(loadout_size) - 1; slot >= 0; --slot) {
        const WeaponDef* weapon = own_weapon(world, slot);
        if (!weapon) continue;
        const bool current = slot == world.own.slot;
        const float h = current ? 30 : 24;
        if (const ui::ImageRef picture = weapon_picture(*weapon, 'w')) {
            const float w = picture.width * h / std::max(picture.height, 1.0f);
            ui::draw_image(list, picture, {width - 40 - w, y - h, w, h}, current ? ui::white() : ui::white(110));
        }
        const ui::Palette& palette = ui::palette();
        // Slots from index 3 on all show the number 4, as they share the fourth column of the
        // weapon bar.
        ui::draw_text(list, ui::font_semibold(), 13, width - 22, y - h + 4,
                      ui::color_u32(current ? palette.yellow : palette.dim), std::to_string(std::min(slot, 3) + 1),
                      ui::Align::right, false);
        y -= h + 4;
    }
}

}  // namespace

bool ammunition_low(int magazine_size, int rounds) {
    // With a magazine of 30, six rounds or fewer are low. With one of 3, the division gives 0 and
    // is raised to 1, so the last round still warns.
    return magazine_size != 0 && std::max(magazine_size / 5, 1) >= rounds;
}

std::string ammunition_text(const WeaponDef& weapon, int magazine, int reserve) {
    if (weapon.weapon_class == WeaponClass::throwing) return std::to_string(magazine);
    return std::to_string(magazine) + "/" + std::to_string(reserve);
}

float weapon_bar_alpha(double since_switch) {
    const auto t = static_cast<float>(since_switch);
    if (t < 0 || t > weapon_bar_seconds) return 0;
    // The smaller of the two ramps wins: 0.04 s after the switch the fade-in gives 0.5, and at
    // 1.825 s the fade-out gives 0.5. In between both exceed 1 and are clamped.
    return std::clamp(std::min((static_cast<float>(weapon_bar_seconds) - t) / bar_fade_out, t / bar_fade_in), 0.0f,
                      1.0f);
}

std::vector<WeaponCard> weapon_bar_cards(const WorldState& world, float width) {
    // The 42 is three gaps of 6 and a margin of 12 at each side. At width 1280 the share of 309.5
    // is cut to 240, and the row of 978 starts at 151; at width 900 the cards are 214.5 wide and
    // start at 12.
    const float card_width = std::min((width - 42) / 4, widest_card);
    const float left = (width - (4 * card_width + 18)) / 2;
    const auto column = [&](int k) { return left + static_cast<float>(k) * (card_width + card_gap); };
    std::vector<WeaponCard> cards;
    // These three cards are made even for empty slots, so the columns never shift.
    for (int slot = 0; slot < 3; ++slot) {
        cards.push_back({{column(slot), 8, card_width, tall_card}, slot, slot + 1, slot == world.own.slot});
    }
    float y = 8;
    for (size_t slot = first_throwable; slot < loadout_size; ++slot) {
        if (world.own.loadout[slot] == no_weapon) continue;
        // y is still 8 only until a throwable has been placed. The first is a tall card; the
        // second starts at 8 + 96 + 4 = 108 and is short, with 0 in place of the number.
        const bool first = y == 8;
        const float h = first ? tall_card : short_card;
        const int index = static_cast<int>(slot);
        cards.push_back({{column(3), y, card_width, h}, index, first ? 4 : 0, index == world.own.slot});
        y += h + throwable_gap;
    }
    // Three cards mean that no throwable is carried; a card for the first throwable slot then
    // fills the fourth column.
    if (cards.size() == 3)
        cards.push_back({{column(3), 8, card_width, tall_card}, static_cast<int>(first_throwable), 4, false});
    return cards;
}

void draw_ammo_panel(const HudView& view) {
    const WorldState& world = view.world;
    const WeaponDef* weapon = own_weapon(world, world.own.slot);
    if (!weapon) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float width = ui::design_width();
    const float height = ui::design_height();
    // The corners run clockwise from the top left, so only the bottom-right one is dark and the
    // shade fades out toward the others.
    list->AddRectFilledMultiColor(ui::to_screen(width - 320, height - 170), ui::to_screen(width, height), ui::black(0),
                                  ui::black(0), ui::black(160), ui::black(0));
    draw_rounds(list, world, *weapon, width, height);
    draw_weapon_picture(list, *weapon, width, height);
    if (world.own.reload_timer > 0) {
        // The timer counts down while the bar fills: 0.5 s left of a 2 s reload gives 0.75. The
        // lower limit keeps a zero reload time from dividing by zero.
        const float fraction = 1 - world.own.reload_timer / std::max(weapon->reload, 0.1f);
        ui::draw_progress_bar(ImGui::GetForegroundDrawList(), fraction, {width / 2 - 90, height / 2 + 60, 180, 8},
                              "RELOADING");
    }
    draw_loadout_column(list, world, width, height);
}

void draw_weapon_bar(const HudView& view) {
    const WorldState& world = view.world;
    if (world.input.menu_open || score_board_up(view)) return;
    const float alpha = weapon_bar_alpha(view.now - world.own.switch_time);
    if (alpha <= 0) return;
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const std::vector<WeaponCard> cards = weapon_bar_cards(world, ui::design_width());
    for (const WeaponCard& card : cards)
        draw_weapon_card(list, world, card, alpha);
}

}  // namespace brn
