// The arrangement of the touch controls on the options page: drag them, size the chosen one, reset them.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/TouchControls.h"
#include "Game/Ui/Widgets.h"

namespace brn {
namespace {

constexpr ImU32 veil = IM_COL32(0, 0, 0, 110);
constexpr ImU32 grid = IM_COL32(221, 219, 207, 30);
constexpr ImU32 caption_colour = IM_COL32(236, 214, 132, 255);
constexpr ImU32 hint_colour = IM_COL32(221, 219, 207, 220);
// As a multiple of the control's radius: a press a little outside the circle still picks it, up to
// 55 pixels from the centre of a control of radius 50.
constexpr float pick_reach = 1.1f;
constexpr float step = 0.1f;
constexpr const char* hint = "Drag a control to move it. Pick one, then make it smaller or bigger.";

// The dragged control and the pointer's offset from its centre, kept while the pointer is held. They live in the UI
// library's window storage, so that they outlast a frame and an opening without a global of ours.
struct Drag {
    // Index into the layout's controls, or -1 while nothing is dragged.
    int control = -1;
    // Centre minus pointer, in pixels. Adding it to the pointer keeps a control that was pressed
    // off its centre from jumping.
    ImVec2 offset;
};

// The storage and the hashed ids both belong to the current window, so this and keep_drag must run
// in the same window at the same id level. Before the first keep_drag the control reads as -1.
Drag load_drag() {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    return {storage->GetInt(ImGui::GetID("##touch_drag"), -1),
            {storage->GetFloat(ImGui::GetID("##touch_drag_x")), storage->GetFloat(ImGui::GetID("##touch_drag_y"))}};
}

void keep_drag(const Drag& drag) {
    ImGuiStorage* storage = ImGui::GetStateStorage();
    storage->SetInt(ImGui::GetID("##touch_drag"), drag.control);
    storage->SetFloat(ImGui::GetID("##touch_drag_x"), drag.offset.x);
    storage->SetFloat(ImGui::GetID("##touch_drag_y"), drag.offset.y);
}

// Keeps sizes on whole tenths however often they are stepped: 1.04 plus a step is 1.14, which
// becomes 1.1.
float to_tenth(float value) {
    return std::round(value * 10) / 10;
}

void centred_text(ImDrawList* list, float size, float x, float y, ImU32 colour, const char* text) {
    ImFont* font = ui::font_semibold();
    if (!font) return;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
    list->AddText(font, size, {x - extent.x / 2, y}, colour, text);
}

// Goes from the last control to the first and stops at the first hit, so where reaches overlap the
// higher index wins. A press that hits nothing leaves the selection as it was.
void pick(Drag& drag, const std::array<PlacedTouchControl, touch_control_count>& placed, int& selected) {
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    for (int i = static_cast<int>(touch_control_count) - 1; i >= 0; --i) {
        const PlacedTouchControl& control = placed[static_cast<size_t>(i)];
        const float dx = pointer.x - control.x;
        const float dy = pointer.y - control.y;
        if (!control.shown || std::sqrt(dx * dx + dy * dy) > pick_reach * control.radius) continue;
        selected = i;
        drag = {i, {control.x - pointer.x, control.y - pointer.y}};
        return;
    }
}

void follow(Drag& drag, TouchSettings& settings, const std::array<PlacedTouchControl, touch_control_count>& placed,
            float w, float h) {
    if (drag.control < 0) return;
    // Letting go only ends the drag. The place was already written to the settings on each frame
    // of it.
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        drag.control = -1;
        return;
    }
    const PlacedTouchControl& control = placed[static_cast<size_t>(drag.control)];
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    const float r = control.radius;
    // Keeps the whole circle on the screen: with a width of 1920 and a radius of 60, x stays
    // within 60 to 1860. The inner max stops the upper bound from falling below the lower one,
    // which std::clamp does not allow, when the control is wider than the screen.
    const float x = std::clamp(pointer.x + drag.offset.x, r, std::max(r, w - r));
    const float y = std::clamp(pointer.y + drag.offset.y, r, std::max(r, h - r));
    TouchPlace& place = settings.touch_layout[static_cast<size_t>(drag.control)];
    // Stored as a share of the screen rather than in pixels: 480 of 1920 is kept as 0.25.
    place.x = x / w;
    place.y = y / h;
}

void draw_controls(ImDrawList* list, const Drag& drag, const TouchSettings& settings,
                   const std::array<PlacedTouchControl, touch_control_count>& placed, int selected, float s) {
    // However faint the player has set the controls, they are drawn here at an opacity of at least
    // 0.8, so that they can be seen while being arranged.
    const TouchColors colors = touch_colors(std::max(settings.touch_opacity, 0.8f));
    const PlacedTouchControl& stick = placed.back();
    if (stick.shown) {
        draw_touch_stick(list, {stick.x, stick.y}, stick.radius, {stick.x, stick.y}, false, false, colors, s);
    }
    for (size_t i = 0; i < touch_button_count; ++i) {
        if (!placed[i].shown) continue;
        draw_touch_button(list, {placed[i].x, placed[i].y}, placed[i].radius, touch_buttons[i].label,
                          drag.control == static_cast<int>(i), i == 0, colors, s);
    }
    if (stick.shown) centred_text(list, 16 * s, stick.x, stick.y + 0.55f * stick.radius, colors.label, "STICK");
    const PlacedTouchControl& chosen = placed[static_cast<size_t>(selected)];
    if (chosen.shown) list->AddCircle({chosen.x, chosen.y}, chosen.radius + 5 * s, caption_colour, 48, 3 * s);
}

}  // namespace

// Runs the row of buttons first, then the drag, then the drawing of the controls. Changes go
// straight into the settings, so leaving by Escape keeps them just as "Done" does.
bool edit_touch_layout(TouchSettings& settings, const TouchScreen& screen, int& selected) {
    // At least one pixel, because follow divides by the width and height.
    const float w = std::max(screen.width, 1.0f);
    const float h = std::max(screen.height, 1.0f);
    const float s = h / 1080 * settings.touch_size;
    // The caller keeps this index between frames; it is brought into range before it is used on
    // the arrays.
    selected = std::clamp(selected, 0, static_cast<int>(touch_control_count) - 1);
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled({0, 0}, {w, h}, veil);
    for (const float third : {1.0f / 3, 2.0f / 3}) {
        list->AddLine({w * third, 0}, {w * third, h}, grid);
        list->AddLine({0, h * third}, {w, h * third}, grid);
    }
    const float bw = ui::scaled(96);
    const float bh = ui::scaled(34);
    const float gap = ui::scaled(8);
    // Five buttons and four gaps make 5 * 96 + 4 * 8 = 512 design units, so the row starts 256 to
    // the left of the middle.
    const float row_x = w / 2 - (5 * bw + 4 * gap) / 2;
    const float row_y = h / 2 - bh / 2;
    TouchPlace& chosen = settings.touch_layout[static_cast<size_t>(selected)];
    if (ImFont* font = ui::font_semibold()) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "%s: %d%%", touch_control_label(static_cast<TouchControl>(selected)),
                      static_cast<int>(std::lround(chosen.scale * 100)));
        const float size = ui::scaled(15);
        const float height = font->CalcTextSizeA(size, FLT_MAX, 0, caption).y;
        centred_text(list, size, w / 2, row_y - ui::scaled(8) - height, caption_colour, caption);
        centred_text(list, ui::scaled(12), w / 2, row_y + bh + ui::scaled(10), hint_colour, hint);
    }
    bool open = true;
    const char* labels[] = {"Smaller", "Bigger", "Reset", "Reset all", "Done"};
    for (int i = 0; i < 5; ++i) {
        ImGui::SetCursorScreenPos({row_x + static_cast<float>(i) * (bw + gap), row_y});
        if (!ui::button(labels[i], 96, 34)) continue;
        switch (i) {
            // Limited after the rounding, so that the result cannot step past the smallest or
            // largest size.
            case 0: chosen.scale = std::max(to_tenth(chosen.scale - step), TouchPlace::min_scale); break;
            case 1: chosen.scale = std::min(to_tenth(chosen.scale + step), TouchPlace::max_scale); break;
            // Clears the position as well as the size, which puts the control back at its default
            // place.
            case 2: chosen = TouchPlace{}; break;
            case 3: settings.touch_layout.fill(TouchPlace{}); break;
            default: open = false; break;
        }
    }
    if (ImGui::IsKeyPressed(ImGuiKey_Escape, true)) open = false;
    Drag drag = load_drag();
    auto placed = touch_layout(screen, settings, true, true);
    // Must come after the buttons: a press on one of them makes it the active item, and this test
    // then keeps the press from also grabbing a control that lies beneath the row.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImGui::IsAnyItemActive()) pick(drag, placed, selected);
    follow(drag, settings, placed, w, h);
    keep_drag(drag);
    // Laid out again because follow may have moved a control; with the first layout the drawing
    // would trail the pointer by a frame.
    placed = touch_layout(screen, settings, true, true);
    draw_controls(list, drag, settings, placed, selected, s);
    return open;
}

}  // namespace brn
