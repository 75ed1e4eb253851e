// The Touch tab: whether the on-screen controls play, their size, look speed and opacity, the second Fire, and the
// button that opens their arrangement over the whole screen.
#include <imgui.h>

#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Ui/Kit/Buttons.h"
#include "Game/Ui/Kit/Controls.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/TouchControls.h"

namespace brn {
namespace {

constexpr int controls_id = 9360;
constexpr int size_id = 9361;
constexpr int look_id = 9362;
constexpr int opacity_id = 9363;
constexpr int left_fire_id = 9364;
constexpr int arrange_id = 9365;

constexpr float arrange_width = 150;
constexpr float arrange_height = 26;
constexpr const char* arrange_popup = "##touch_arrange";

}  // namespace

// The controls write straight into the copy through the pointers they are given. The left column,
// x0 to x1, holds the rows and the right one, x2 to x3, the notes; each keeps its own running
// height.
void touch_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    const auto [x0, x1, x2, x3, y] = columns;
    TouchSettings& touch = copy.touch;
    // Read before the checkbox can change it, so the rows below follow a click from the next frame
    // on.
    const bool on = touch.touch_controls;
    ui::kit::section_title(x0, y, x1, "TOUCH");
    float row = y + first_row_below_heading;
    ui::kit::checkbox(controls_id, x0, row, "On-screen controls", &touch.touch_controls, true,
                      "A stick and buttons on a touch screen; a key or a pad puts them away until the next touch");
    row += row_pitch;
    slider_row(size_id, x0, row, x1, "Size", &touch.touch_size, 0.7f, 1.4f, "%.2f", on, "How big every control is");
    row += row_pitch;
    slider_row(look_id, x0, row, x1, "Look speed", &touch.touch_look, 0.3f, 3, "%.2f", on,
               "How far a swipe turns the view");
    row += row_pitch;
    slider_row(opacity_id, x0, row, x1, "Opacity", &touch.touch_opacity, 0.2f, 1, "%.2f", on,
               "How much of the match the controls hide");
    row += row_pitch;
    ui::kit::checkbox(left_fire_id, x0, row, "Second Fire for the left thumb", &touch.touch_left_fire, on,
                      "A smaller Fire button above the stick");
    row += row_pitch + 8;
    // This just raises the flag; the popup itself belongs to touch_layout_editor.
    if (ui::kit::text_button(arrange_id, {x0, row, x0 + arrange_width, row + arrange_height}, "Arrange the controls",
                             on, "Drag each control where your thumb rests, and make it smaller or bigger")) {
        context.state.options.touch_editor_open = true;
    }

    ui::kit::section_title(x2, y, x3, "ON THE SCREEN");
    float line = y + first_row_below_heading;
    // The sentences are broken by hand: each string takes one line of note_pitch, so a longer text
    // needs another string.
    for (const char* text : {"The stick comes to where the left thumb lands on the lower", "left of the screen.",
                             "A swipe anywhere else looks; dragging on Fire looks too.",
                             "Crouch and Score stay on until they are touched again.",
                             "Arranged places are kept with the other settings when you", "confirm."}) {
        note(x2, line, x3, text);
        line += note_pitch;
    }
}

// Over the whole screen until "Done" or Escape; the arrangement changes the options window's copy, which comes back
// when it ends.
void touch_layout_editor(ScreenContext& context) {
    OptionsState& options = context.state.options;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The first call opens the popup and later calls find it open and go on drawing it.
    if (!ImGui::IsPopupOpen(arrange_popup)) ImGui::OpenPopup(arrange_popup);
    // Place and size are given anew on each call, so the editor follows a window that is resized
    // while it is open.
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleColor(ImGuiCol_ModalWindowDimBg, IM_COL32(0, 0, 0, 0));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground;
    if (ImGui::BeginPopupModal(arrange_popup, nullptr, flags)) {
        const TouchScreen screen{.width = viewport->Size.x, .height = viewport->Size.y};
        // False means that the arranging has ended. The flag is cleared along with the popup,
        // because another call of this function would find no popup open and open it again.
        if (!edit_touch_layout(options.edited.touch, screen, options.touch_selected)) {
            options.touch_editor_open = false;
            ImGui::CloseCurrentPopup();
        }
        // ImGui wants EndPopup just when BeginPopupModal returned true, so it stays inside the
        // branch.
        ImGui::EndPopup();
    }
    // Outside the branch, so that the colour pushed above is popped whether or not the popup was
    // drawn.
    ImGui::PopStyleColor();
}

}  // namespace brn
