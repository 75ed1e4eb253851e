// Screens, and dialogs in Quorvale's look.
#include "Game/Ui/Kit/Windows.h"

#include <string>
#include <utility>
#include <vector>

#include "Game/Ui/Drawing.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Sprites.h"
#include "Game/Ui/Kit/Text.h"

namespace brn::ui::kit {
namespace {

constexpr ImGuiWindowFlags whole_display_window = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                  ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground |
                                                  ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

constexpr float band_height = 24;
constexpr int close_button_id = -7001;
constexpr ImU32 body = rgb(0x1B1B19, 248);
constexpr ImU32 band_top = rgb(0x42423C);
constexpr ImU32 band_bottom = rgb(0x262623);

bool escape_suppressed = false;

// The style that the last screen window set aside.
struct SetAside {
    ImVec2 window_padding;
    float window_border = 0;
    ImVec2 item_spacing;
};
SetAside outside = {ImGuiStyle().WindowPadding, ImGuiStyle().WindowBorderSize, ImGuiStyle().ItemSpacing};

void set_aside_outside_style() {
    const ImGuiStyle& style = ImGui::GetStyle();
    outside = {style.WindowPadding, style.WindowBorderSize, style.ItemSpacing};
}

// Pushes two style values. The layout must fit the viewport first.
void place_next_window(ImVec2 position, ImVec2 size) {
    ImGui::SetNextWindowPos(position);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
}

// Pushes two style values.
void place_over_display() {
    fit_layout_to_viewport();
    place_next_window({0, 0}, ImGui::GetIO().DisplaySize);
}

// The windows begun outside any other window this frame, lowest first. A window begun after them is drawn nested in
// those still open, so that it lies over them and takes the keys; opened beside them it would close them, and they
// would close it again the next frame.
int stack_frame = -1;
std::vector<std::string> stacked;
int depth = 0;                 // windows begun and not yet ended
std::vector<int> begun_again;  // for each begun window, how many of those under it were begun again for it

// Begins again the still open windows drawn earlier this frame; answers how many.
int begin_windows_below(const char* name) {
    if (stack_frame != ImGui::GetFrameCount()) {
        stack_frame = ImGui::GetFrameCount();
        stacked.clear();
    }
    size_t kept = 0;
    while (kept < stacked.size() && stacked[kept] != name && ImGui::IsPopupOpen(stacked[kept].c_str())) {
        place_over_display();
        const bool visible = ImGui::BeginPopupModal(stacked[kept].c_str(), nullptr, whole_display_window);
        ImGui::PopStyleVar(2);
        if (!visible) break;
        ++kept;
    }
    stacked.resize(kept);
    return static_cast<int>(kept);
}

void end_windows_below(int count) {
    for (int i = 0; i < count; ++i)
        ImGui::EndPopup();
}

void draw_window_frame(Box box, std::string_view title) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    const Box band = box.top_part(band_height);
    fill_rect(box.moved(4, 5), black(120));
    fill_rect(box, body);
    add_gradient(list, top_left(band), bottom_right(band), band_top, band_bottom);
    sprite("title_box_1", band, white(90));
    outline_rect(box, colours::border);
    outline_rect(box.inset(1), black());
    line(band.left + 1, band.bottom, band.right - 1, band.bottom, colours::border);
    fill_rect(Box::sized(box.left + 9, box.top + 8, 4, 8), colours::accent);
    text({band.left + 17, band.top, band.right - 30, band.bottom}, title, colours::bright_text, Align::left, true, 13);
}

}  // namespace

bool begin_screen(const char* name) {
    set_aside_outside_style();
    place_over_display();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2());
    return ImGui::Begin(name, nullptr, whole_display_window | ImGuiWindowFlags_NoBringToFrontOnFocus);
}

bool begin_screen_part(const char* name, Box box) {
    set_aside_outside_style();
    fit_layout_to_viewport();
    const ImVec2 corner = top_left(box);
    const ImVec2 far_corner = bottom_right(box);
    place_next_window(corner, {far_corner.x - corner.x, far_corner.y - corner.y});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2());
    return ImGui::Begin(name, nullptr, whole_display_window | ImGuiWindowFlags_NoBringToFrontOnFocus);
}

void end_screen() {
    ImGui::End();
    ImGui::PopStyleVar(3);
}

OutsideStyle::OutsideStyle() {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, outside.window_padding);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, outside.window_border);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, outside.item_spacing);
}

OutsideStyle::~OutsideStyle() {
    ImGui::PopStyleVar(3);
}

bool begin_window(const char* name, Box box, std::string_view title, bool* open) {
    const bool escape_closes = !std::exchange(escape_suppressed, false);
    const bool outermost = depth == 0;
    const int below = outermost ? begin_windows_below(name) : 0;
    if (!ImGui::IsPopupOpen(name)) ImGui::OpenPopup(name);
    place_over_display();
    const bool visible = ImGui::BeginPopupModal(name, nullptr, whole_display_window);
    ImGui::PopStyleVar(2);
    if (!visible) {
        end_windows_below(below);
        return false;
    }
    ++depth;
    begun_again.push_back(below);
    if (outermost) stacked.emplace_back(name);

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2());
    draw_window_frame(box, title);
    const Box close_box = {box.right - 24, box.top + 1, box.right - 3, box.top + band_height - 1};
    const bool close_clicked = sprite_button(close_button_id, "X_1", close_box, true, "Close");
    // Escape is for the window on top: none lies over this one, not even a list that drops down.
    const bool on_top = !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    const bool escape = escape_closes && on_top && ImGui::IsKeyPressed(ImGuiKey_Escape) && !ImGui::IsAnyItemActive();
    if (close_clicked || escape) {
        if (open) *open = false;
        close_window();
    }
    return true;
}

void end_window() {
    ImGui::PopStyleVar();
    ImGui::EndPopup();
    --depth;
    end_windows_below(begun_again.back());
    begun_again.pop_back();
}

void close_window() {
    ImGui::CloseCurrentPopup();
}

void suppress_escape() {
    escape_suppressed = true;
}

}  // namespace brn::ui::kit
