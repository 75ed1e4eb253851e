// The client look's panels, dialogs, buttons and fields.
#include "Game/Ui/Widgets.h"

#include <algorithm>

#include "Engine/Ui/Animation.h"
#include "Engine/Ui/Toasts.h"
#include "Game/Ui/Animation.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/TextField.h"

namespace brn::ui {
namespace {

constexpr ImGuiWindowFlags fixed_window =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
// Clicking such a window does not lift it over the others, so panels keep their stacking order.
constexpr ImGuiWindowFlags bare_window =
    fixed_window | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus;

constexpr float modal_opening_seconds = 0.22f;
// Design units below its resting place at which a dialog starts.
constexpr float modal_rise = 12;
constexpr ImVec2 modal_padding{16, 40};

constexpr float hover_seconds = 0.12f;
constexpr float disabled_opacity = 0.45f;
// Labels are 0.48 of the button's height up to this size: a height of 34 gives 16.32, while 40
// would give 19.2 and is cut to 17.
constexpr float largest_label = 17;
constexpr ImVec4 hover_glow{0.62f, 0.52f, 0.28f, 1};
constexpr ImVec4 button_outline{0.02f, 0.02f, 0.02f, 1};
constexpr ImVec2 one_pixel{1, 1};

constexpr size_t max_field_bytes = 255;

struct Gradient {
    ImVec4 top, bottom;
};

Gradient gradient_of(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::gold: return {{0.47f, 0.38f, 0.17f, 1}, {0.24f, 0.19f, 0.08f, 1}};
        case ButtonStyle::dark_red: return {{0.45f, 0.13f, 0.1f, 1}, {0.22f, 0.05f, 0.04f, 1}};
        case ButtonStyle::ghost: return {{0, 0, 0, 0.25f}, {0, 0, 0, 0.45f}};
        case ButtonStyle::red: return {{0.55f, 0.12f, 0.06f, 1}, {0.28f, 0.05f, 0.02f, 1}};
        case ButtonStyle::blue: return {{0.13f, 0.2f, 0.55f, 1}, {0.05f, 0.08f, 0.28f, 1}};
        default: return {{0.24f, 0.23f, 0.19f, 1}, {0.1f, 0.1f, 0.08f, 1}};
    }
}

// A straight blend of all four channels, alpha included: a share of 0 gives the first colour, 1
// the second.
ImVec4 towards(const ImVec4& from, const ImVec4& to, float share) {
    return from + (to - from) * ImVec4(share, share, share, share);
}

// The last item, as a button is drawn over it.
struct ButtonFace {
    ImVec2 min, max;
    ButtonStyle style;
    float hover;  // 0..1
    bool held;
    float opacity;
};

void draw_button_plate(ImDrawList* list, const ButtonFace& face) {
    Gradient fill = gradient_of(face.style);
    // Only the top colour warms under the pointer, by about a third at full hover. This comes
    // before the swap, so a held button carries the glow at its bottom edge.
    fill.top = towards(fill.top, hover_glow, 0.35f * face.hover);
    // Turning the gradient over makes the plate look pushed in while it is held.
    if (face.held) std::swap(fill.top, fill.bottom);
    add_gradient(list, face.min, face.max, color_u32(fill.top, face.opacity), color_u32(fill.bottom, face.opacity));
    list->AddRect(face.min, face.max, color_u32(button_outline, face.opacity));
    const ImVec4 highlight = towards(palette().bevel, palette().gold, face.hover);
    list->AddRect(face.min + one_pixel, face.max - one_pixel, color_u32(highlight, highlight.w * face.opacity));
}

void draw_button_label(ImDrawList* list, const ButtonFace& face, std::string_view label, float size) {
    // "Play##main" is shown as "Play". Without a "##" find gives npos and substr keeps the whole
    // label.
    label = label.substr(0, label.find("##"));
    // The size is in design units here: text_size takes it as it is and answers in pixels like the
    // face's corners, whereas add_text below is given the scaled size.
    ImVec2 position = (face.min + face.max - text_size(font_semibold(), size, label)) / 2;
    if (face.held) position.y += 1;
    const ImVec4& at_rest = face.style == ButtonStyle::gold ? palette().light_gold : palette().text;
    const ImVec4 colour = towards(at_rest, palette().light_gold, 0.6f * face.hover);
    // A dark copy one pixel down and to the right, drawn first so that the label lies over its own
    // shadow.
    add_text(list, font_semibold(), scaled(size), position + one_pixel, faded(black(200), face.opacity), label);
    add_text(list, font_semibold(), scaled(size), position, color_u32(colour, face.opacity), label);
}

// A cross at the right end of the title band. The window's cursor stays where it was.
bool modal_close_button(Area modal) {
    const Area box = {modal.x + modal.width - title_band_height, modal.y, title_band_height, title_band_height};
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(top_left(box));
    const bool clicked = ImGui::InvisibleButton("##close_modal", bottom_right(box) - top_left(box));
    const bool hovered = ImGui::IsItemHovered();
    // The button moved the cursor into the title band; without this the dialog's contents would be
    // laid out from there.
    ImGui::SetCursorScreenPos(cursor);

    ImDrawList* list = ImGui::GetWindowDrawList();
    if (hovered) list->AddRectFilled(top_left(box), bottom_right(box), color_u32(palette().hover));
    const ImVec2 centre = (top_left(box) + bottom_right(box)) / 2;
    // Two lines through the centre, each reaching 5 design units to either side, and never thinner
    // than 1.5 pixels on a small screen.
    for (const ImVec2 arm : {ImVec2(5, 5), ImVec2(5, -5)}) {
        list->AddLine(centre - arm * scale(), centre + arm * scale(),
                      color_u32(hovered ? palette().light_gold : palette().text), std::max(scaled(1.8f), 1.5f));
    }
    return click_if(clicked);
}

// open_modal and begin_modal must build the same key, or the reset of the animation would miss the
// one that is played.
std::string modal_key(const char* id) {
    return std::string("modal.") + id;
}

}  // namespace

bool begin_panel(const char* name, Area area, ImGuiWindowFlags extra_flags) {
    ImGui::SetNextWindowPos(top_left(area));
    ImGui::SetNextWindowSize({scaled(area.width), scaled(area.height)});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2());
    const bool visible = ImGui::Begin(name, nullptr, bare_window | extra_flags);
    // Begin has read the border and padding by now, so they are popped at once and do not reach
    // child windows or popups opened inside the panel.
    ImGui::PopStyleVar(2);
    if (ImGui::IsWindowAppearing()) ImGui::SetNavCursorVisible(false);
    return visible;
}

void end_panel() {
    ImGui::End();
}

// begin_modal asks for the opening progress even while the dialog is closed, so the record is
// dropped here to make the animation start anew with each opening.
void open_modal(const char* id) {
    forget_appear(modal_key(id));
    ImGui::OpenPopup(id);
}

bool begin_modal(const char* id, const char* title, float width, float height, bool* open) {
    // Goes from 0 to 1 as the dialog opens. Halfway, a dialog 600 wide is drawn at 0.97 of its
    // size, 582, and its centre is 6 units below the resting place.
    const float opened = appear_progress(modal_key(id), modal_opening_seconds);
    const ImVec4 viewport = viewport_rect();
    const ImVec2 resting_centre = {viewport.x + viewport.z / 2, viewport.y + viewport.w / 2};
    const ImVec2 centre = resting_centre + ImVec2(0, scaled(modal_rise) * (1 - opened));
    ImGui::SetNextWindowSize(ImVec2(width, height) * scaled(0.94f + 0.06f * opened));
    // Set on every frame with the pivot in the middle, so the dialog grows about its centre and
    // follows a resized viewport.
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.25f + 0.75f * opened);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, modal_padding * scale());
    // The window's own background is made clear because draw_frame paints the dialog's instead.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, black(0));
    const bool visible = ImGui::BeginPopupModal(id, open, fixed_window);
    // Popped before the early return, so that the style stacks stay balanced whether or not the
    // dialog is showing.
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    if (!visible) return false;

    // Taken from the real window rather than from the arguments, so that the frame fits the size
    // of the current animation step.
    const ImVec2 corner = to_design(ImGui::GetWindowPos());
    const Area area = {corner.x, corner.y, ImGui::GetWindowWidth() / scale(), ImGui::GetWindowHeight() / scale()};
    ImDrawList* list = ImGui::GetWindowDrawList();
    // The window's normal clipping would cut the frame off at its inner edge.
    list->PushClipRectFullScreen();
    draw_frame(list, area, title);
    list->PopClipRect();
    // Without a flag there is no close button. After a click the answer is still true for this
    // frame, so the caller draws the contents and calls end_modal as usual.
    if (open && modal_close_button(area)) {
        *open = false;
        ImGui::CloseCurrentPopup();
    }
    return true;
}

void end_modal() {
    ImGui::EndPopup();
}

bool button(const char* label, float width, float height, ButtonStyle style, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    // ImGui asserts on an invisible button of zero size, hence at least one pixel each way.
    const bool clicked = ImGui::InvisibleButton(label, {std::max(scaled(width), 1.0f), std::max(scaled(height), 1.0f)});
    const bool hovered = ImGui::IsItemHovered();
    const bool held = ImGui::IsItemActive();
    // Ended before the drawing, as the face carries its own opacity for a disabled button.
    ImGui::EndDisabled();

    const ButtonFace face = {.min = ImGui::GetItemRectMin(),
                             .max = ImGui::GetItemRectMax(),
                             .style = style,
                             .hover = tween(label, hovered && enabled ? 1.0f : 0.0f, hover_seconds),
                             .held = held,
                             .opacity = enabled ? 1 : disabled_opacity};
    draw_button_plate(ImGui::GetWindowDrawList(), face);
    draw_button_label(ImGui::GetWindowDrawList(), face, label, std::min(0.48f * height, largest_label));
    return click_if(clicked && enabled);
}

bool floating_button(const char* window, const char* label, Area area, ButtonStyle style, bool enabled) {
    // The answer can be ignored, since end_panel is due either way.
    begin_panel(window, area);
    const bool clicked = button(label, area.width, area.height, style, enabled);
    end_panel();
    return clicked;
}

bool input_text(const char* id, const char* hint, std::string& value, float width, bool password,
                ImGuiInputTextFlags flags) {
    ImGui::SetNextItemWidth(scaled(width));
    return text_field(id, hint, value, max_field_bytes, password ? flags | ImGuiInputTextFlags_Password : flags);
}

void spinner_at(const char* window, float x, float y, float radius, const ImVec4& colour) {
    constexpr ImVec2 margin{2, 2};
    constexpr float turns_a_second = 1.2f;
    const float pixels = scaled(radius);
    // The margin is in plain pixels, not scaled: a radius of 20 pixels makes a square window of
    // 44.
    const ImVec2 half = ImVec2(pixels, pixels) + margin;
    ImGui::SetNextWindowPos(to_screen(x, y) - half);
    ImGui::SetNextWindowSize(half * 2);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, margin);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin(window, nullptr, bare_window | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::PopStyleVar(2);
    // The stroke is 0.16 of the radius but at least 2 pixels: 3.2 at a radius of 20, and 2 at a
    // radius of 10.
    eng::ui::spinner("##spin", pixels, std::max(0.16f * pixels, 2.0f), color_u32(colour), turns_a_second);
    ImGui::End();
}

}  // namespace brn::ui
