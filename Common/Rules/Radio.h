// The radio: menus of short lines, each with a text to show and a voice to play.
#pragma once

#include <cstdint>

namespace brn {

// The lines of `automatic` are called by the game, not picked by the player.
enum class RadioMenu : uint8_t { command, general, reply, automatic };
constexpr uint8_t max_radio_lines = 8;
constexpr uint8_t fire_in_the_hole_line = 0;  // of `automatic`

// What does not exist has an empty text and no lines.
const char* radio_menu_name(RadioMenu menu);
uint8_t radio_menu_size(RadioMenu menu);
const char* radio_message(RadioMenu menu, uint8_t line);  // "Go go go!"
const char* radio_phrase(RadioMenu menu, uint8_t line);   // "RadioMessage_MoveOut", its name in the sound list

}  // namespace brn
