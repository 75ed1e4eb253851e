/*
 * Lays out and draws a scrolling credits overlay from one constant table of rows. Each row's kind
 * picks its height, text size, weight and colour, and the same heights feed the total, the scroll
 * range and the drawing loop, so the three agree. A frame first moves and clamps the offset held
 * in the options state, then draws the rows that touch the text box, and last the scroll thumb.
 * The table can also be read as a span or counted by heading.
 */
#include "Game/Screens/Options/Credits.h"

#include <algorithm>
#include <cstring>

#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
using enum CreditKind;

// Names that are not known are a dash, so that the table keeps its shape.
constexpr CreditLine lines[] = {
    {title, "BRANNOCH"},
    {line, "A program of its own for an older game,"},
    {line, "made for its players."},
    {blank, ""},
    {heading, "THE ORIGINAL GAME"},
    {big_name, "Quorvale"},
    {line, "The game this one plays: its maps, soldiers,"},
    {line, "weapons, sounds and art are its makers' own."},
    {blank, ""},
    {big_name, "-"},
    {line, "Its makers"},
    {line, "who built its world, its maps and its soldiers"},
    {blank, ""},
    {big_name, "-"},
    {line, "Its publisher"},
    {line, "who brought it to its first players"},
    {blank, ""},
    {big_name, "-"},
    {line, "Its publishers abroad"},
    {line, "who brought it to players in other lands"},
    {blank, ""},
    {big_name, "-"},
    {line, "Its sound and its art"},
    {line, "the weapons' and the soldiers' sounds, the lobby's art"},
    {blank, ""},
    {heading, "BRANNOCH"},
    {line, "Owner"},
    {big_name, "-"},
    {blank, ""},
    {line, "Made by"},
    {big_name, "Ploverkin"},
    {blank, ""},
    {heading, "DONATED DURING DEVELOPMENT"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {blank, ""},
    {heading, "BETA TESTERS"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {name, "-"},
    {blank, ""},
    {heading, "MADE WITH"},
    {line, "Dear ImGui  -  Omar Cornut and its contributors"},
    {line, "ANGLE  -  the ANGLE project's authors"},
    {line, "minimp3  -  lieff"},
    {line, "stb  -  Sean Barrett and its contributors"},
    {blank, ""},
    {blank, ""},
    {big_name, "Thank you for playing."},
    {blank, ""},
};

// A height in layout units that the row takes up, and the text style drawn inside it. The height
// matters for rows out of view too, as it moves whatever follows.
struct KindLook {
    float height;
    float size;
    bool bold;
    ImU32 colour;
};

// Indexed by the number of the CreditKind, so the entries must stay in the order of the enum: a
// kind added in its middle needs its look at the same place here.
constexpr KindLook looks[] = {
    {34, 20, true, ui::rgb(0xF3D38E)},   // title
    {30, 13, true, ui::rgb(0xCAE450)},   // heading
    {20, 14, true, ui::rgb(0xECECE8)},   // big name
    {18, 13, true, ui::rgb(0xECECE8)},   // name
    {16, 12, false, ui::rgb(0xA8A8A0)},  // line
    {12, 0, false, 0},                   // blank
};

constexpr Box window_box{252, 110, 772, 660};
constexpr Box text_box{266, 146, 758, 602};
// With first_row this leaves equal margins: rows start at 154, 8 below the box's top, and at the
// end of the scroll the last one finishes at 154 + 440 = 594, 8 above its bottom.
constexpr float visible_height = 440;
constexpr float first_row = 154;
constexpr float step = 40;
constexpr float roll_speed = 22;
constexpr double roll_after_seconds = 2;
constexpr float heading_text_top = 8;
constexpr float centre = 512;
// The thumb runs from thumb_top, 150, down to 150 + 448 = 598, which keeps it 4 units inside the
// text box at both ends.
constexpr float thumb_track = 448;
constexpr float thumb_top = 150;
constexpr float shortest_thumb = 18;

const KindLook& look_of(CreditKind kind) {
    return looks[static_cast<int>(kind)];
}

// Draws one row whose upper edge is at top, in layout units with the scroll already taken off.
// Blank rows leave their space empty, and headings get a thin rule on both sides of the text.
void draw_row(const CreditLine& row, float top) {
    const KindLook& look = look_of(row.kind);
    if (row.kind == blank) return;
    if (row.kind != heading) {
        ui::kit::text({text_box.left, top, text_box.right, top + look.height}, row.text, look.colour, ui::Align::centre,
                      look.bold, look.size);
        return;
    }
    const float text_top = top + heading_text_top;
    // The rule runs through the middle of the text's own area, not of the row: for a heading 30
    // high the text starts at 8, so the rule lies at 8 + 22 / 2 = 19 below top.
    const float middle = text_top + (look.height - heading_text_top) / 2;
    ui::kit::text({text_box.left, text_top, text_box.right, top + look.height}, row.text, look.colour,
                  ui::Align::centre, look.bold, look.size);
    // Half the text's width is estimated from its byte count, not measured. "MADE WITH" has 9,
    // giving 4.4 * 9 + 14 = 53.6, so the rules stop at 458.4 and start again at 565.6. From 46
    // bytes on, the estimate passes the rules' outer ends at 296 and 728.
    const float half = 4.4f * static_cast<float>(std::strlen(row.text)) + 14;
    ui::kit::fill_rect({296, middle, centre - half, middle + 1}, ui::kit::colours::border);
    ui::kit::fill_rect({centre + half, middle, 728, middle + 1}, ui::kit::colours::border);
}

// Applies this frame's wheel, arrow keys or automatic roll to the offset. Any input by hand sets a
// flag that stops the roll, even when the list is already at an end and the clamp undoes the move.
void scroll(ScreenContext& context, OptionsState& options, float range) {
    const float wheel = ui::kit::mouse_wheel();
    // The wheel counts only with the pointer over the text, while the arrow keys below work
    // wherever it is. A positive wheel value moves back toward the top.
    if (wheel != 0 && text_box.contains(ui::kit::mouse_pos())) {
        options.credits_scroll -= wheel * step;
        options.credits_scrolled_by_hand = true;
    }
    if (ImGui::IsKeyPressed(ImGuiKey_DownArrow, true)) {
        options.credits_scroll += step;
        options.credits_scrolled_by_hand = true;
    } else if (ImGui::IsKeyPressed(ImGuiKey_UpArrow, true)) {
        options.credits_scroll -= step;
        options.credits_scrolled_by_hand = true;
    } else if (!options.credits_scrolled_by_hand &&
               context.clock.now - options.credits_opened_at > roll_after_seconds) {
        // Scaled by the frame's duration, so the roll covers 22 units a second at any frame rate;
        // the present range of 834 takes about 38 seconds.
        options.credits_scroll += context.clock.frame_dt * roll_speed;
    }
    // Clamped last, after all the ways to move, so the drawing and the thumb get an offset within
    // 0 and range. A range of 0 pins the list to its top.
    options.credits_scroll = std::clamp(options.credits_scroll, 0.0f, range);
}

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and nothing has to
// be freed.
std::span<const CreditLine> credit_lines() {
    return lines;
}

// A heading row switches counting on or off for the rows up to the next heading. "BETA TESTERS"
// gives 24, "BRANNOCH" gives 0 since its people are big names, and a text that matches no heading
// gives 0. The argument must be a valid string, as strcmp reads it.
unsigned credits_count(const char* heading_text) {
    unsigned count = 0;
    bool counting = false;
    for (const CreditLine& row : lines) {
        if (row.kind == heading) counting = std::strcmp(row.text, heading_text) == 0;
        if (row.kind == name && counting) ++count;
    }
    return count;
}

float credits_height() {
    float height = 0;
    for (const CreditLine& row : lines)
        height += look_of(row.kind).height;
    return height;
}

// Must run once a frame while the overlay is open, since input, the roll and the drawing all
// happen in this call.
void credits_window(ScreenContext& context) {
    OptionsState& options = context.state.options;
    // A false result marks the overlay closed and returns ahead of end_window, so the code below
    // runs for an open window alone.
    if (!ui::kit::begin_window("Credits", window_box, "CREDITS", &options.credits_open)) {
        options.credits_open = false;
        return;
    }
    ui::kit::dark_box(text_box);
    const float height = credits_height();
    // The table is 1274 units high now, so the range is 1274 - 440 = 834. A table shorter than the
    // view gives 0 instead of a negative range, which std::clamp could not take.
    const float range = std::max(0.0f, height - visible_height);
    scroll(context, options, range);

    ui::kit::push_clip(text_box.inset(1));
    float top = first_row - options.credits_scroll;
    for (const CreditLine& row : lines) {
        const float row_height = look_of(row.kind).height;
        // Rows partly in view are drawn too and the clip cuts them at the box's edge. The position
        // below advances for skipped rows as well, or the later ones would move up.
        if (top + row_height >= text_box.top && top <= text_box.bottom) draw_row(row, top);
        top += row_height;
    }
    ui::kit::pop_clip();
    // Without a range there is nothing to scroll, and the division by it below would be by zero.
    if (range > 0) {
        // The thumb's share of the track is the view's share of the table: 448 * 440 / 1274 is
        // about 155. The minimum keeps it visible if the table grows very long.
        const float thumb = std::max(shortest_thumb, thumb_track * visible_height / height);
        const float thumb_y = options.credits_scroll / range * (thumb_track - thumb) + thumb_top;
        ui::kit::fill_rect({752, thumb_y, 755, thumb_y + thumb}, ui::kit::colours::scroll_thumb);
    }
    // Closing does not return early: end_window still has to follow for the window begun above.
    if (ui::kit::sprite_button(9900, "close_1", {685, 610, 758, 651})) {
        options.credits_open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
