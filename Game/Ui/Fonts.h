// The faces that the UI writes in. None is ever null: a missing one gives way to a plainer one.
#pragma once

#include <imgui.h>

#include <string_view>

#include "Engine/Ui/UiFonts.h"

namespace brn::ui {

// The set must stay until it is replaced; null for none.
void set_fonts(const eng::UiFonts* fonts);

ImFont* font_regular();
ImFont* font_semibold();
ImFont* font_black();
ImFont* font_display();
ImFont* font_malgun_bold();
ImFont* font_tahoma();
ImFont* font_tahoma_bold();

enum class Align { left, centre, right };

// Dear ImGui's two text calls, for text that does not end in a zero. Everything is in pixels.
ImVec2 measure_text(ImFont* font, float size, std::string_view text);
void add_text(ImDrawList* list, ImFont* font, float size, ImVec2 position, ImU32 colour, std::string_view text,
              float wrap_width = 0);

}  // namespace brn::ui
