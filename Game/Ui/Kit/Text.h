// Text in Quorvale's look: Tahoma with a shadow of one pixel. Sizes are layout units, drawn at no less than 6 pixels.
#pragma once

#include "Game/Ui/Fonts.h"
#include "Game/Ui/Kit/Colours.h"
#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {

constexpr float usual_text_size = 12;

struct TextStyle {
    ImU32 colour = white();
    Align align = Align::left;
    bool bold = true;
    float size = usual_text_size;
    bool clip = true;  // to the box
    bool top = false;  // at the top of the box instead of halfway down
};

void draw_text(ImDrawList* list, Box box, std::string_view text, const TextStyle& style);

// Into the current window, clipped and halfway down the box.
void text(Box box, std::string_view text, ImU32 colour = white(), Align align = Align::left, bool bold = true,
          float size = usual_text_size);

// Bold, without a shadow; lines below the box are cut off.
void wrapped_text(Box box, std::string_view text, ImU32 colour = white(), float size = usual_text_size);

// In layout units, of bold text.
float text_width(std::string_view text, float size = usual_text_size);

// Text that travels through the box from right to left, again and again.
void draw_ticker(ImDrawList* list, Box box, std::string_view text, ImU32 colour);

// A soldier's name may carry one of the colour styles 1 to 8; any other number means none.
ImU32 name_color(int style);
void name_text(Box box, std::string_view text, int style, Align align = Align::left, float size = usual_text_size);

// In pixels. A style gives the name its colour and a glow, and leaves `colour` only its alpha.
void draw_styled_name(ImDrawList* list, ImFont* font, float size, ImVec2 position, std::string_view text, int style,
                      ImU32 colour);

// Makes the bold face the current font at the usual size, for Dear ImGui's own widgets. End it with ImGui::PopFont.
void push_bold_font();

}  // namespace brn::ui::kit
