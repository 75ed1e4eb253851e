// The Crosshair tab: a shape of lines, a dot and a ring, its colour, and a preview at its size in a match.
#include <cmath>

#include "Game/Client/FrameClock.h"
#include "Game/Screens/Options/CrosshairEdit.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Crosshair.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr int preset_id = 9400;
constexpr int lines_id = 9401;
constexpr int top_line_id = 9402;
constexpr int length_id = 9403;
constexpr int thickness_id = 9404;
constexpr int gap_id = 9405;
constexpr int dot_id = 9406;
constexpr int dot_size_id = 9407;
constexpr int ring_id = 9408;
constexpr int ring_radius_id = 9409;
constexpr int outline_id = 9410;
constexpr int dynamic_id = 9411;
// The first of a run: each swatch takes this plus its index, so ten fit before red_id. The other
// ids must stay clear of that run.
constexpr int swatch_id = 9420;
constexpr int red_id = 9430;
constexpr int green_id = 9431;
constexpr int blue_id = 9432;
constexpr int opacity_id = 9433;

constexpr float group_gap = 24;
constexpr float swatch_pitch = 37;
constexpr float swatch_width = 30;
constexpr float slider_gap = 26;
constexpr float preview_gap = 28;
constexpr float preview_height = 104;
// One ground for each preview panel, dark, mid and bright. The loop in preview runs to 3 and
// indexes this array, so the two must change together.
constexpr ImU32 preview_grounds[] = {ui::rgb(0x22211D), ui::rgb(0x968D7C), ui::rgb(0xA8C8E8)};
constexpr ImU32 swatch_chosen = ui::white();
constexpr ImU32 swatch_hovered = ui::rgb(0xC8C8C4);
constexpr ImU32 swatch_plain = ui::rgb(0x141412);

// Draws the left column and edits the crosshair in place. Controls that have no effect on the
// present shape are shown disabled but keep their values, so they come back when the part is
// ticked again.
void shape_column(Crosshair& crosshair, float x0, float x1, float y) {
    ui::kit::section_title(x0, y, x1, "SHAPE");
    y += first_row_below_heading;
    // Worked out from the crosshair's present values; a negative result means that they match no
    // preset. The row then reads "Your own", and a click goes to the first or the last preset.
    const int preset = crosshair.preset();
    if (const int step =
            selector_row(preset_id, x0, y, x1, "Start from", preset < 0 ? "Your own" : crosshair_preset_name(preset))) {
        crosshair = apply_crosshair_preset(crosshair, step_crosshair_preset(preset, step));
    }
    y += group_gap;
    ui::kit::checkbox(lines_id, x0, y, "Lines", &crosshair.lines);
    ui::kit::checkbox(top_line_id, x0 + second_checkbox_offset, y, "Upper line", &crosshair.top_line, crosshair.lines,
                      "Off: a T, clear above the centre");
    y += row_pitch;
    // Thickness and gap stay live for a ring without lines, while length needs the lines. This is
    // read after the Lines box but before the Ring box, so ticking Ring enables those two sliders
    // from the next frame.
    const bool lines_or_ring = crosshair.lines || crosshair.circle;
    slider_row(length_id, x0, y, x1, "  Length", &crosshair.length, 1, 30, "%.0f", crosshair.lines);
    y += row_pitch;
    slider_row(thickness_id, x0, y, x1, "  Thickness", &crosshair.thickness, 1, 6, "%.0f", lines_or_ring);
    y += row_pitch;
    slider_row(gap_id, x0, y, x1, "  Gap", &crosshair.gap, 0, 20, "%.0f", lines_or_ring);
    y += group_gap;
    ui::kit::checkbox(dot_id, x0, y, "Dot", &crosshair.dot);
    ui::kit::track_bar(dot_size_id, {x0 + control_offset, y, x1, y + row_height}, &crosshair.dot_size, 0.5f, 6, "%.1f",
                       crosshair.dot);
    y += row_pitch;
    ui::kit::checkbox(ring_id, x0, y, "Ring", &crosshair.circle);
    ui::kit::track_bar(ring_radius_id, {x0 + control_offset, y, x1, y + row_height}, &crosshair.circle_radius, 1, 30,
                       "%.0f", crosshair.circle);
    y += group_gap;
    ui::kit::checkbox(outline_id, x0, y, "Dark edge", &crosshair.outline, true,
                      "A dark outline, so it shows against a bright wall or the sky");
    ui::kit::checkbox(dynamic_id, x0 + second_checkbox_offset, y, "Opens with your aim", &crosshair.dynamic, true,
                      "It spreads as your aim loosens: running, in the air, firing. Off: it stands still");
    y += slider_gap;
    note(x0, y, x1, "Yours to shape, and free: nothing here is bought.");
    // Runs after all the shape controls, so whatever they wrote this frame is whole numbers before
    // the preview draws it. It also ticks Dot again at once when the player clears the last
    // visible part.
    tidy_crosshair(crosshair);
}

// Draws the ready-made colours side by side, 30 wide with 7 between them. A click copies the three
// colour channels and leaves the opacity alone.
void swatch_row(Crosshair& crosshair, float x0, float y) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (int index = 0; index < crosshair_colour_count; ++index) {
        const CrosshairColour& colour = crosshair_colour(index);
        const Box box{x0 + swatch_pitch * index, y, x0 + swatch_pitch * index + swatch_width, y + row_height};
        bool hovered = false;
        if (ui::kit::hit_region(swatch_id + index, box, &hovered)) {
            crosshair.red = colour.red;
            crosshair.green = colour.green;
            crosshair.blue = colour.blue;
            ui::play_click();
        }
        ui::kit::fill_rect(box, IM_COL32(colour.red, colour.green, colour.blue, 255));
        // Compared by value after the click was handled, so a new choice is framed in the same
        // frame. No index is stored: setting the sliders to a swatch's exact colour frames it too,
        // and a mixed colour frames none.
        const bool chosen =
            crosshair.red == colour.red && crosshair.green == colour.green && crosshair.blue == colour.blue;
        if (chosen) {
            // The frame scales with the window but stays at least 2 pixels thick, to stand out
            // from the 1 pixel outline of the others.
            ui::kit::outline_rect(list, box, swatch_chosen, std::max(2.0f, ui::kit::scale_y(2)));
        } else {
            ui::kit::outline_rect(list, box, hovered ? swatch_hovered : swatch_plain, 1);
        }
        if (hovered) ImGui::SetTooltip("%s", colour.name);
    }
}

// The slider row works on a float while the channel is a whole number, so the value goes through a
// local copy. It is written back, rounded to the nearest, when the row reports a change; 127.6 is
// stored as 128.
void colour_slider(int id, float x0, float y, float x1, const char* label, int* channel, float min) {
    float value = static_cast<float>(*channel);
    if (slider_row(id, x0, y, x1, label, &value, min, 255, "%.0f")) *channel = static_cast<int>(std::lround(value));
}

// Draws the crosshair once on each of three grounds, so the player can judge it against dark and
// bright surroundings. It reads the crosshair and changes nothing.
void preview(ScreenContext& context, const Crosshair& crosshair, float x0, float x1, float y) {
    const Box box{x0, y, x1, y + preview_height};
    ui::kit::dark_box(box);
    ui::kit::push_clip(box.inset(1));
    // One unit at each side is left for the box's edge: a column 302 wide gives three panels of
    // 100.
    const float panel_width = (x1 - x0 - 2) / 3;
    // The same spread serves all three panels, so they open together. With the dynamic option off
    // the crosshair stands still.
    const float spread = crosshair.dynamic ? preview_spread(context.clock.now) : 0;
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (int panel = 0; panel < 3; ++panel) {
        const float left = x0 + 1 + panel_width * static_cast<float>(panel);
        ui::kit::fill_rect({left, y + 1, left + panel_width, box.bottom - 1}, preview_grounds[panel]);
        // The crosshair goes straight to the ImGui draw list, which takes screen pixels, so the
        // centre is converted from layout units first.
        const ImVec2 centre = ui::kit::to_screen(left + panel_width / 2, box.centre_y());
        ui::draw_crosshair(list, centre, ui::crosshair_scale(), crosshair, spread, 1);
    }
    ui::kit::pop_clip();
    note(x0, box.bottom + 3, x1, "The size it has in a match, on this screen.");
}

void colour_column(ScreenContext& context, Crosshair& crosshair, float x0, float x1, float y) {
    ui::kit::section_title(x0, y, x1, "COLOUR");
    y += first_row_below_heading;
    swatch_row(crosshair, x0, y);
    y += slider_gap;
    colour_slider(red_id, x0, y, x1, "Red", &crosshair.red, 0);
    y += row_pitch;
    colour_slider(green_id, x0, y, x1, "Green", &crosshair.green, 0);
    y += row_pitch;
    colour_slider(blue_id, x0, y, x1, "Blue", &crosshair.blue, 0);
    y += row_pitch;
    // The opacity slider starts at 60 instead of 0, so it cannot make the crosshair vanish.
    colour_slider(opacity_id, x0, y, x1, "Opacity", &crosshair.alpha, 60);
    y += preview_gap;
    ui::kit::section_title(x0, y, x1, "PREVIEW");
    // Drawn after the swatches and sliders, so it shows this frame's colour.
    preview(context, crosshair, x0, x1, y + row_pitch);
}

}  // namespace

// The shape column goes first because it tidies the crosshair: the preview in the second column
// then shows the finished shape. Both edit the settings copy they are given.
void crosshair_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    shape_column(copy.crosshair, columns.left_x0, columns.left_x1, columns.top);
    colour_column(context, copy.crosshair, columns.right_x0, columns.right_x1, columns.top);
}

}  // namespace brn
