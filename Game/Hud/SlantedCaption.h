// A caption in the heavy font, outlined in black and leaning forward, as the "WALL SHOT" kill effect shows it.
#pragma once

#include <imgui.h>

#include <string_view>

namespace brn {

// Centred on x, y; position and size in design units.
void draw_slanted_outlined_text(ImDrawList* list, std::string_view text, float x, float y, float size, float alpha);

}  // namespace brn
