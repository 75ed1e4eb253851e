// The "Sharp interface": Quorvale's buttons, tabs and headings are small bitmaps that blur when they are stretched, so
// those in SharpButtonTable.h can be painted from shapes and text at the screen's own resolution.
#pragma once

#include <imgui.h>

#include <string_view>

namespace brn::ui::kit {

// On until it is first set.
void set_sharp_ui(bool on);
bool sharp_ui();

// Paints a frame of the named sprite between two corners in pixels; `scale` is pixels a layout unit. False, with
// nothing painted, when the switch is off or the name is not in the table.
bool draw_sharp_button(ImDrawList* list, std::string_view name, int frame, int frame_count, ImVec2 min, ImVec2 max,
                       ImU32 tint, float scale);

// A tab forced selected looks selected.
void draw_sharp_tab(ImDrawList* list, ImVec2 min, ImVec2 max, float scale, std::string_view text, bool selected,
                    bool hovered, bool force_selected);

}  // namespace brn::ui::kit
