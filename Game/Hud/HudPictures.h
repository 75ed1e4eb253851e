// The pictures the HUD finds in the older client's menu art, and soldiers' names in their styles.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

#include "Common/Rules/Weapons.h"
#include "Game/Ui/Pictures.h"

namespace brn {

// The set letters: 'w' the kill feed's small pictures, 'h' the mid-sized ones, anything else the weapon card's.
ui::ImageRef weapon_picture(const WeaponDef& weapon, char set);
// Whether the menu art holds the weapon card's own picture; a pack weapon never has it.
bool weapon_has_card_art(const WeaponDef& weapon);

// A force's portrait, upright or crouched, by the key under which its art lies.
std::string force_picture_path(std::string_view key, bool down);

// At design units; style 0 is plain text in the colour with a shadow.
void draw_name_text(ImDrawList* list, ImFont* font, float size, float x, float y, ImU32 colour, std::string_view text,
                    int style);

}  // namespace brn
