// Selectors, check boxes, radio buttons, edit boxes and sliders.
#include "Game/Ui/Kit/Controls.h"

#include <cstdio>

#include "Game/Ui/ClickSound.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Hints.h"
#include "Game/Ui/Kit/HitBox.h"
#include "Game/Ui/Kit/Sprites.h"
#include "Game/Ui/Kit/Text.h"
#include "Game/Ui/TextField.h"

namespace brn::ui::kit {
namespace {

// Draws the kit's input controls afresh each frame and reports what the user did. Each takes its
// hits from hit_box, or from text_field for the edit box, and keeps nothing between frames: the
// value stays with the caller. checkbox, edit_box and track_bar work on it directly, while
// arrow_selector and radio only report, leaving the change to the caller. Disabled controls are
// still drawn, but dimmed, and do not report a change.
constexpr float arrow_width = 13;
constexpr float arrow_height = 16;
constexpr int arrow_frames = 3;

constexpr float option_height = 18;
constexpr ImU32 disabled_tint = white(110);

constexpr float slider_value_width = 46;
constexpr float knob_width = 10;
constexpr float knob_height = 17;
// One notch of the wheel moves a twentieth of the range: 5 on a slider from 0 to 100.
constexpr float wheel_steps = 20;
constexpr ImU32 groove_colour = rgb(0x060605);
constexpr ImU32 filled_groove = rgb(0x96AC3A);
constexpr ImU32 disabled_groove = rgb(0x5A5A56);
constexpr ImU32 resting_knob = rgb(0xE1E1DC);

bool arrow(int id, const char* label, std::string_view sprite_name, Box box, bool enabled) {
    const Hit hit = hit_box(id, label, box);
    sprite(sprite_name, hit.frame(arrow_frames, enabled), arrow_frames, box, enabled ? white() : white(70));
    return click_if(hit.clicked && enabled);
}

// No label takes no room, not even the 4 units of slack, so a bare check box is 18 wide.
float label_width(std::string_view label) {
    return label.empty() ? 0 : text_width(label) + 4;
}

ImU32 label_colour(Hit hit, bool enabled) {
    if (!enabled) return colours::disabled_label;
    return hit.hovered ? white() : colours::label;
}

void draw_option_label(float left, float top, std::string_view label, ImU32 colour) {
    const Box box = Box::sized(left, top, label_width(label), option_height);
    draw_text(ImGui::GetWindowDrawList(), box, label, {.colour = colour, .clip = false});
}

void draw_slider(Box groove, float fraction, Hit hit, bool enabled) {
    const Box filled = groove.left_part(groove.width() * fraction);
    fill_rect(groove, groove_colour);
    fill_rect(filled, enabled ? filled_groove : disabled_groove);
    outline_rect(groove.inset(-1), colours::border);
    const ImU32 knob_tint = hit.hovered || hit.active ? white() : resting_knob;
    // Takes the last 10 units of the filled part and moves them on by 5, which centres the knob on
    // the value. If the fill ends at 35, the knob spans 30 to 40.
    const Box knob = filled.right_part(knob_width).moved(knob_width / 2, 0).middle_band(knob_height);
    sprite("trackbar", knob, enabled ? knob_tint : disabled_tint);
}

}  // namespace

int arrow_selector(int id, Box box, std::string_view value, bool enabled) {
    sprite("bg_gray_1", box);
    const Box arrows = box.inset(1, 0).middle_band(arrow_height);
    int step = 0;
    // Both arrows get the same id, so it is the labels that tell them apart.
    if (arrow(id, "##left", "m_left_1", arrows.left_part(arrow_width), enabled)) step = -1;
    if (arrow(id, "##right", "m_right_1", arrows.right_part(arrow_width), enabled)) step = 1;
    text(box.inset(arrow_width, 0), value, enabled ? white() : colours::disabled_value, Align::centre);
    // -1, 0 or 1. Wrapping round or stopping at the ends of a list is up to the caller.
    return step;
}

bool checkbox(int id, float left, float top, std::string_view label, bool* value, bool enabled, const char* hint_text) {
    // The hit box covers the label as well as the square, so a click on the words counts.
    const Hit hit = hit_box(id, "##check", Box::sized(left, top, label_width(label) + 18, option_height));
    const Box square = Box::sized(left, top + 2.5f, 13, 13);
    sprite("checkbox", *value ? 1 : 0, 2, square, enabled ? white() : disabled_tint);
    if (hit.hovered && enabled) outline_rect(square.inset(-1), colours::accent);
    draw_option_label(left + 16, top, label, label_colour(hit, enabled));
    if (hit.hovered) hint(hint_text);
    // Flips the value after the drawing, so the new state shows from the next frame.
    if (!click_if(hit.clicked && enabled)) return false;
    *value = !*value;
    return true;
}

bool radio(int id, float left, float top, std::string_view label, bool selected, bool enabled, const char* hint_text) {
    const Hit hit = hit_box(id, "##radio", Box::sized(left, top, label_width(label) + 21, option_height));
    sprite("radio_btn_1", selected ? 1 : 0, 2, Box::sized(left, top, option_height, option_height),
           enabled ? white() : disabled_tint);
    draw_option_label(left + 19, top, label, selected && enabled ? colours::accent : label_colour(hit, enabled));
    if (hit.hovered) hint(hint_text);
    // True for the selected option too; the caller sets the choice and clears the others.
    return click_if(hit.clicked && enabled);
}

bool edit_box(int id, Box box, std::string& text, int limit, const char* placeholder, bool password, bool enabled,
              ImU32 back_colour, ImU32 text_colour, int characters) {
    fill_rect(box, back_colour);
    outline_rect(box, colours::border);

    push_bold_font();
    // Half the height left over goes above the text, which centres it. A box lower than the text
    // gets 0 rather than a negative margin.
    const float margin_above = std::max(scale_y(box.height() - usual_text_size) / 2, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(scale_x(4), margin_above));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    // ImGui's own frame is clear, so the fill drawn above shows through and hovering only lightens
    // it.
    ImGui::PushStyleColor(ImGuiCol_FrameBg, black(0));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, white(10));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, white(14));
    ImGui::PushStyleColor(ImGuiCol_Text, text_colour);
    ImGui::SetCursorScreenPos(top_left(box));
    ImGui::SetNextItemWidth(scale_x(box.width()));
    ImGui::PushID(id);
    ImGui::BeginDisabled(!enabled);

    // Asks ImGui to report Enter, not each change to the text.
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_EnterReturnsTrue | (password ? ImGuiInputTextFlags_Password : 0);
    // Limited before the cast, since a negative number would turn into a huge size. A limit of 0
    // counts as 1.
    const auto max_bytes = static_cast<size_t>(std::clamp(limit, 1, longest_edit_text));
    const bool entered =
        text_field("##edit", placeholder, text, max_bytes, flags, static_cast<size_t>(std::max(characters, 0)));

    // Undoes the pushes in reverse. The counts must match them, four colours and two variables, or
    // the style leaks into later widgets.
    ImGui::EndDisabled();
    ImGui::PopID();
    ImGui::PopStyleColor(4);
    ImGui::PopStyleVar(2);
    ImGui::PopFont();
    if (!enabled) fill_rect(box, black(110));
    return entered && enabled;
}

bool track_bar(int id, Box box, float* value, float min, float max, const char* format, bool enabled) {
    const Box slider = format ? box.left_part(box.width() - slider_value_width) : box;
    // Set in by half a knob at each end, so the knob stays within the slider at both extremes.
    const Box groove = slider.inset(knob_width / 2, 0).middle_band(4);
    ImGui::BeginDisabled(!enabled);
    const Hit hit = hit_box(id, "##track", slider);
    // Asks about the last item, so it must directly follow hit_box. The sound comes with the
    // press, not the release.
    click_if(ImGui::IsItemActivated());
    ImGui::EndDisabled();

    const float before = *value;
    // Stays active while the button is held, even with the pointer outside, hence the clamp. From
    // 0 to 10, a pointer a quarter of the way along gives 2.5.
    if (hit.active && groove.width() > 0) {
        *value = min + (max - min) * std::clamp((mouse_pos().x - groove.left) / groove.width(), 0.0f, 1.0f);
    } else if (hit.hovered && enabled && mouse_wheel() != 0) {
        *value = std::clamp(before + (max - min) * mouse_wheel() / wheel_steps, std::min(min, max), std::max(min, max));
    }

    // An empty range is drawn at 0 instead of dividing by zero.
    draw_slider(groove, max > min ? std::clamp((*value - min) / (max - min), 0.0f, 1.0f) : 0, hit, enabled);
    if (format) {
        char shown[32];
        // `format` must take exactly one floating-point number. Longer results are cut to 31
        // characters.
        std::snprintf(shown, sizeof shown, format, static_cast<double>(*value));
        text(box.right_part(slider_value_width), shown, enabled ? colours::label : colours::disabled_label,
             Align::right);
    }
    // Only a real change answers true, so holding the knob still reports nothing.
    return *value != before;
}

void durability_bar(Box box, float fraction, ImU32 tint) {
    if (!images()) return;
    // The bed falls back to a dark rectangle when its sprite cannot be drawn; the bar then goes
    // over either.
    if (!sprite_bar("value_bottom_1", box, 1)) fill_rect(box, black(200));
    sprite_bar("durability_bar_1", box, fraction, tint);
}

}  // namespace brn::ui::kit
