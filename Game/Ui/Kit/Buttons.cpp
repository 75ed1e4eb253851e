// Sprite buttons, text buttons and text tabs.
#include "Game/Ui/Kit/Buttons.h"

#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Hints.h"
#include "Game/Ui/Kit/HitBox.h"
#include "Game/Ui/Kit/SharpButtons.h"
#include "Game/Ui/Kit/Sprites.h"
#include "Game/Ui/Kit/Text.h"

namespace brn::ui::kit {
namespace {

// Each widget asks hit_box for the pointer's state, draws itself to match and answers with the
// click. Sprite and text buttons end in finish_button, which has to come after the drawing because
// its veil lies on top. Text buttons and tabs share draw_text_tab, which has a sharp look and a
// gradient one.
constexpr ImU32 disabled_veil = black(130);
constexpr ImU32 tab_top = rgb(0x3A3626);
constexpr ImU32 tab_bottom = rgb(0x46442F);
constexpr ImU32 tab_border = rgb(0x43453E);
constexpr ImU32 hovered_tab_label = rgb(0xE8E8E2);

// What every button does once it is drawn.
bool finish_button(Hit hit, Box box, bool enabled, const char* hint_text) {
    if (!enabled) fill_rect(box, disabled_veil);
    // Asked for without regard to `enabled`, so a disabled button can still explain itself.
    if (hit.hovered) hint(hint_text);
    return click_if(hit.clicked && enabled);
}

}  // namespace

bool sprite_button(int id, std::string_view sprite_name, Box box, bool enabled, const char* hint_text,
                   int frame_count) {
    const Hit hit = hit_box(id, "##kit", box);
    sprite(sprite_name, hit.frame(frame_count, enabled), frame_count, box);
    return finish_button(hit, box, enabled, hint_text);
}

bool card_button(int id, std::string_view sprite_name, float left, float top, bool enabled, const char* hint_text) {
    // sprite_button uses the same label for every button, so this extra scope keeps card button 1
    // apart from sprite button 1 in the same window.
    ImGui::PushID("##cardbtn");
    const bool clicked = sprite_button(id, sprite_name, Box::sized(left, top, 43, 23), enabled, hint_text);
    ImGui::PopID();
    return clicked;
}

bool text_button(int id, Box box, std::string_view label, bool enabled, const char* hint_text) {
    const Hit hit = hit_box(id, "##text", box);
    // A pressed face loses one unit at the top, 23 high becoming 22, and so seems to sink. The hit
    // box keeps its full size.
    const Box face = hit.pressed() ? box.bottom_part(box.height() - 1) : box;
    draw_text_tab(ImGui::GetWindowDrawList(), face, label, false, hit.hovered && enabled);
    return finish_button(hit, box, enabled, hint_text);
}

bool text_tab(int id, Box box, std::string_view label, bool selected) {
    const Hit hit = hit_box(id, "##tabtext", box);
    draw_text_tab(ImGui::GetWindowDrawList(), box, label, selected, hit.hovered);
    // Only the sound depends on `selected`; the answer below does not.
    click_if(hit.clicked && !selected);
    return hit.clicked;
}

void draw_text_tab(ImDrawList* list, Box box, std::string_view label, bool selected, bool hovered) {
    // The sharp look is drawn in pixels, so the box is converted here and the line scale passed
    // along.
    if (sharp_ui()) {
        draw_sharp_tab(list, top_left(box), bottom_right(box), scale_y(1), label, selected, hovered, false);
        return;
    }
    add_gradient(list, top_left(box), bottom_right(box), tab_top, tab_bottom);
    ImU32 label_colour = hovered ? hovered_tab_label : colours::caption;
    if (selected) {
        label_colour = colours::accent_text;
        outline_rect(list, box, colours::accent, 2);
    } else {
        outline_rect(list, box, hovered ? with_alpha(colours::accent, 130) : tab_border);
    }
    draw_text(list, box, label, {.colour = label_colour, .align = Align::centre, .size = 13});
}

bool hit_region(int id, Box box, bool* hovered) {
    const Hit hit = hit_box(id, "##region", box);
    if (hovered) *hovered = hit.hovered;
    return hit.clicked;
}

}  // namespace brn::ui::kit
