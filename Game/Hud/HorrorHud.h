// The horror modes on the HUD: the screen on which the player picks an undead kind, the undead panel with the
// kind's skills and their cool-downs, and the column of horror items with the keys that use them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Game/Hud/HudView.h"

namespace brn {

// The kinds offered for choice, in order.
constexpr std::array<Undead, 4> offered_undead = {Undead::boss, Undead::driller, Undead::heavy, Undead::hunter};

// The own undead state as the HUD shows it: the test run's stand-in when it has one.
std::optional<proto::ModeSoldier> shown_undead_state(const HudView& view, bool for_choice);
int shown_undead_selection(const HudView& view);
bool undead_choice_shown(const HudView& view);

// "boss" for the Boss, whose model is "zboss".
std::string undead_picture_key(Undead kind);
// The suffix of a kind's choice icon.
const char* undead_icon_suffix(Undead kind, uint8_t rank, bool selected);
// The undead panel's title.
std::string undead_title(const HudView& view, const proto::ModeSoldier& own);

// The items shown in the column, with their key labels: item 0 for humans first.
struct HorrorItemBox {
    HorrorItemType item;
    std::string key;
};
std::vector<HorrorItemBox> horror_item_boxes(const HudView& view);

void draw_undead_choice(const HudView& view);
void draw_undead_skills(const HudView& view);
void draw_horror_items(const HudView& view);

}  // namespace brn
