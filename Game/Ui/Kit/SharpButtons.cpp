// How each style of sharp button looks in each frame of its strip.
#include "Game/Ui/Kit/SharpButtons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Data/Lobby/SharpButtonTable.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/Kit/Colours.h"
#include "Game/Ui/Kit/HitBox.h"
#include "Game/Ui/Kit/SharpDrawing.h"

namespace brn::ui::kit {
namespace {

struct Gradient {
    ImU32 top, bottom;
};

constexpr Gradient dark_plate = {rgb(0x302E1F), rgb(0x393725)};
constexpr Gradient light_plate = {rgb(0x3B3726), rgb(0x44412D)};
constexpr Gradient item_plate = {rgb(0x383626), rgb(0x383626)};
constexpr Gradient help_plate = {rgb(0x2A2A2A), rgb(0x2A2A2A)};
constexpr Gradient leave_plate = {rgb(0x36342F), rgb(0x544E3E)};
constexpr Gradient pressed_leave_plate = {rgb(0x60683C), rgb(0x54583A)};

constexpr ImU32 resting_border = rgb(0x62645E);
constexpr ImU32 hovered_border = rgb(0xDEDED6);
constexpr ImU32 hovered_text = rgb(0xF4F4F0);
constexpr ImU32 orange = rgb(0xE8961E);
constexpr ImU32 amber = rgb(0xF6C428);
constexpr ImU32 yellow = rgb(0xFAE23C);
constexpr ImU32 well = rgb(0x121210);
constexpr ImU32 steel = rgb(0x969692);

// A colour at rest, under the mouse, and pressed or selected.
using ByFrame = std::array<ImU32, 3>;
// The index is a ButtonFrame. Face::of reads these tables, and takes a frame beyond pressed_frame
// as pressed.
constexpr ByFrame usual_border = {resting_border, hovered_border, colours::accent};
constexpr ByFrame usual_text = {colours::caption, hovered_text, colours::accent_text};
constexpr ByFrame lit_on_hover = {colours::caption, colours::accent_text, colours::accent_text};
// The reverse of the others: bright at rest and plain under the mouse or when pressed, for the
// toggle and the sound button.
constexpr ByFrame lit_at_rest = {colours::accent_text, colours::caption, colours::caption};
constexpr ByFrame orange_border = {orange, orange, yellow};

// A menu strip has this fourth frame after the pressed one. The text colour is the same in both,
// so the accent border alone marks the selected button.
constexpr int selected_menu_frame = 3;

// A tab control previews a hovered tab by drawing its selected frame fainter than this.
constexpr float selected_tab_opacity = 0.8f;

// draw_sharp_button obeys this switch; draw_sharp_tab draws whatever it says.
bool sharp_ui_is_on = true;

float line_width(float scale) {
    // Gives whole pixels, and at least one. A scale of 1.7 still has a line of 1 pixel, and 1.75
    // has one of 2.
    return std::max(std::floor(scale + 0.25f), 1.0f);
}

// One button in one frame, in pixels.
struct Face {
    ImDrawList* list;
    // Refers to the entry in the table and copies nothing; a Face is made for a single drawing
    // call.
    const SharpButton& button;
    int frame;
    ImVec2 min, max;
    ImU32 tint;
    float scale;

    float opacity() const { return static_cast<float>(alpha_of(tint)) / 255; }
    // Takes the tint's alpha and ignores its colour: an alpha of 150 under a tint of 128 comes to
    // about 75.
    ImU32 ink(ImU32 colour) const { return with_alpha(colour, alpha_of(colour) * alpha_of(tint) / 255); }
    // The limit keeps selected_menu_frame, which is 3, inside a table of three colours.
    ImU32 of(const ByFrame& choices) const { return choices[static_cast<size_t>(std::min<int>(frame, pressed_frame))]; }

    ImVec2 centre() const { return (min + max) / 2; }
    // Plates and captions stand in from the edge by half of the scale; at a scale of 2 that is one
    // pixel.
    ImVec2 inner_min() const { return min + ImVec2(scale, scale) / 2; }
    ImVec2 inner_max() const { return max - ImVec2(scale, scale) / 2; }
    float height() const { return max.y - min.y; }
    float shorter_side() const { return std::min(max.x - min.x, height()); }
    float shorter_inner_side() const { return shorter_side() - scale; }
    float line() const { return line_width(scale); }

    void plate(Gradient fill, ImU32 border, float lines = 1) const {
        // The colours go in without ink, since the fade is handed over separately as the opacity.
        sharp_plate(list, inner_min(), inner_max(), fill.top, fill.bottom, border, lines * line(), opacity());
    }

    void caption(float points, ImU32 colour) const { caption(points, colour, button.caption); }
    void caption(float points, ImU32 colour, std::string_view text) const {
        // The table's icon numbers have to agree with eng::ui::Icon, as this cast takes them over
        // unchanged.
        const auto icon = static_cast<eng::ui::Icon>(button.icon);
        sharp_caption(list, inner_min(), inner_max(), scale, text, icon, ink(colour), points);
    }

    // The caption alone, from a left edge.
    void word(float left, float points, ImU32 colour) const {
        const float size = point_pixels(points, scale);
        sharp_text(list, size, {left, text_top(centre().y, size)}, button.caption, ink(colour));
    }
};

void paint_menu(const Face& face) {
    // A pressed menu button keeps the resting border, and its text alone lights up.
    const ImU32 border = face.frame == hovered_frame ? hovered_border : resting_border;
    face.plate(dark_plate, face.frame == selected_menu_frame ? colours::accent : border);
    face.caption(11.5f, face.of(usual_text));
}

void paint_action(const Face& face) {
    face.plate(dark_plate, face.of(usual_border));
    // A hair under 34 units, so that rounding does not decide for a button of exactly that height.
    face.caption(face.height() < 33.99f * face.scale ? 10.5f : 11.5f, face.of(usual_text));
}

// The face is taken by value because its frame and tint are rewritten before the painting.
void paint_tab(Face face, Gradient fill, float points) {
    if (face.frame != resting_frame) {
        // Beyond the resting frame, the opacity tells a real selection from a preview. A tint
        // alpha of 255 gives 1 and the pressed look; 128 gives about 0.5 and the hovered look.
        face.frame = face.opacity() > selected_tab_opacity ? pressed_frame : hovered_frame;
        // The faint tint has served as a signal; white draws the hovered tab at full strength.
        if (face.frame == hovered_frame) face.tint = white();
    }
    face.plate(fill, face.of(usual_border), face.frame == pressed_frame ? 1.5f : 1);
    face.caption(points, face.of(usual_text));
}

void paint_item(const Face& face) {
    // Hovering lights the text alone; the border changes from the pressed frame on.
    face.plate(item_plate, face.frame >= pressed_frame ? colours::accent : rgb(0x3C3D3B));
    face.caption(9.6f, face.of(lit_on_hover));
}

void paint_toggle(const Face& face) {
    // Whichever frame follows the resting one shows the second caption. A button without a second
    // caption keeps its first.
    const bool switched = face.frame != resting_frame && !face.button.caption_alt.empty();
    face.plate(light_plate, resting_border);
    face.caption(9.8f, face.of(lit_at_rest), switched ? face.button.caption_alt : face.button.caption);
}

void paint_sound(const Face& face) {
    constexpr float points = 9.6f;
    const float radius = 0.14f * face.height();
    const float lamp_room = 2 * radius + 3 * face.scale;
    const float word_width = sharp_text_width(point_pixels(points, face.scale), face.button.caption);
    // Centres lamp and word as one group. At height 20 and scale 1 the lamp takes 2 x 2.8 + 3 =
    // 8.6 pixels, so with a word of 40 the group begins 24.3 left of the centre.
    const float left = face.centre().x - (lamp_room + word_width) / 2;
    const ImVec2 lamp = {left + radius, face.centre().y};
    face.plate(light_plate, resting_border);
    face.list->AddCircleFilled(lamp, radius, face.ink(face.of(lit_at_rest)), 20);
    face.list->AddCircle(lamp, radius, face.ink(black(160)), 20, face.line());
    face.word(left + lamp_room, points, face.of(lit_at_rest));
}

void paint_return_arrow(const Face& face, ImU32 colour) {
    // Measuring by the shorter side keeps the arrow's shape in a wide button. Its points run from
    // -3.3 to 2.4 units, about 63% of that side.
    const float unit = 0.11f * face.shorter_inner_side();
    const float thickness = std::max(0.115f * face.shorter_inner_side(), 2.0f);
    const auto draw = [&](float offset, ImU32 ink) {
        const auto at = [&](float x, float y) { return face.centre() + ImVec2(x * unit + offset, y * unit + offset); };
        // The shaft comes down on the right and turns left into the triangle, whose tip points
        // left.
        const ImVec2 shaft[] = {at(2.4f, -2.1f), at(2.4f, 1.1f), at(-1, 1.1f)};
        face.list->AddPolyline(shaft, IM_ARRAYSIZE(shaft), ink, ImDrawFlags_None, thickness);
        face.list->AddTriangleFilled(at(-3.3f, 1.1f), at(-0.6f, -0.9f), at(-0.6f, 3.1f), ink);
    };
    // The shadow lies to the lower right by at least one pixel, and is drawn first so that the
    // arrow covers it.
    draw(std::max(0.3f * thickness, 1.0f), face.ink(black(150)));
    draw(0, colour);
}

// The back and exit buttons.
void paint_leave(const Face& face) {
    face.plate(face.frame >= pressed_frame ? pressed_leave_plate : leave_plate, face.of(orange_border), 2);
    // Faded here once for both branches: paint_return_arrow and sharp_icon receive the finished
    // colour.
    const ImU32 colour = face.ink(face.of({rgb(0xD2D2D1), colours::accent_text, rgb(0xF7FDDC)}));
    if (face.button.style == SharpStyle::back) {
        paint_return_arrow(face, colour);
    } else {
        sharp_icon(face.list, eng::ui::Icon::exit, face.centre(), 0.56f * face.shorter_inner_side(), colour);
    }
}

void paint_help(const Face& face) {
    face.plate(help_plate, face.of(orange_border), 2);
    face.caption(11, face.of(lit_on_hover));
}

void paint_close(const Face& face) {
    face.plate(dark_plate, face.of({rgb(0x464B3D), hovered_border, colours::accent}));
    const float reach = 0.24f * face.shorter_inner_side();
    // Each arm reaches from the centre both ways, so these two vectors give the two full diagonals
    // of the cross.
    for (const ImVec2 arm : {ImVec2(reach, reach), ImVec2(-reach, reach)}) {
        face.list->AddLine(face.centre() - arm, face.centre() + arm, face.ink(face.of(usual_text)),
                           std::max(1.7f * face.scale, 1.5f));
    }
}

void paint_scroll_arrow(const Face& face, float down) {
    // Screen coordinates grow downwards, so a direction of -1 points up.
    sharp_arrow(face.list, face.inner_min(), face.inner_max(), {0, down}, face.ink(face.of({orange, amber, amber})));
}

void paint_side_arrow(const Face& face, float right) {
    const ImU32 own = face.button.colour;
    // A table colour of 0 selects the orange set. Another value replaces the resting colour only;
    // the hovered and pressed ones beside it are fixed.
    const ImU32 colour = own ? face.of({own, rgb(0x96AC46), rgb(0xC4D47C)}) : face.of({orange, amber, yellow});
    sharp_arrow(face.list, face.min, face.max, {right, 0}, face.ink(colour));
}

void paint_radio(const Face& face) {
    const float radius = 0.34f * face.shorter_side();
    face.list->AddCircleFilled(face.centre(), radius, face.ink(well), 28);
    face.list->AddCircle(face.centre(), radius, face.ink(rgb(0x969892)), 28, std::max(1.3f * face.scale, 1.0f));
    // The frame stands for the state here: 0 is empty, and later frames show the same dot.
    if (face.frame > 0) face.list->AddCircleFilled(face.centre(), radius / 2, face.ink(colours::accent_text), 20);
}

void paint_check(const Face& face) {
    sharp_plate(face.list, face.min, face.max, well, well, rgb(0xAAACA4), face.line(), face.opacity());
    // As with the radio button, frame 0 is the empty box and the later frames look alike.
    if (face.frame == 0) return;
    // One measure, the box's width, on both axes: the tick keeps its shape however the box is stretched.
    const ImVec2 corner = {std::floor(face.min.x), std::floor(face.min.y)};
    // In a box 20 pixels wide the tick runs from (4.4, 10.4) through (8.6, 14.6) to (16, 5.4),
    // counted from the corner.
    const float d = std::floor(face.max.x) - corner.x;
    const ImVec2 tick[] = {corner + ImVec2(0.22f * d, 0.52f * d), corner + ImVec2(0.43f * d, 0.73f * d),
                           corner + ImVec2(0.8f * d, 0.27f * d)};
    face.list->AddPolyline(tick, IM_ARRAYSIZE(tick), face.ink(hovered_text), ImDrawFlags_None,
                           std::max(0.14f * d, 1.5f));
}

// The slider tells its state through the tint.
void paint_knob(const Face& face) {
    // The gradient is set in by one line, so the dark rectangle beneath shows as a rim around it.
    const ImVec2 rim = {face.line(), face.line()};
    face.list->AddRectFilled(face.min, face.max, face.ink(rgb(0x161614)), 0.3f * (face.max.x - face.min.x));
    // Here the tint's own colour is drawn, unlike in the other styles. It carries its alpha
    // already, while steel gets it through ink.
    add_gradient(face.list, face.min + rim, face.max - rim, face.tint, face.ink(steel));
}

void paint_heading(const Face& face) {
    const float radius = 0.4f * face.height();
    const ImVec2 dot = {face.min.x + face.scale + radius, face.centre().y};
    // A slightly larger dark disc beneath leaves a ring one line wide around the coloured dot.
    face.list->AddCircleFilled(dot, radius + face.line(), face.ink(rgb(0x0A0A08)), 24);
    face.list->AddCircleFilled(dot, radius, face.ink(face.button.colour), 24);
    // A highlight to the upper left. With a radius of 10 it is centred 2.8 left and 3.2 up with a
    // radius of 3.4, which keeps it inside the dot.
    face.list->AddCircleFilled(dot - ImVec2(0.28f, 0.32f) * radius, 0.34f * radius, face.ink(white(150)), 14);
    face.word(dot.x + radius + 4 * face.scale, 11.5f, rgb(0xFAF0B4));
}

// A large first letter, and the rest on the same baseline.
void paint_state(const Face& face) {
    const float large = point_pixels(13, face.scale);
    const float small = point_pixels(10, face.scale);
    // The split is by bytes, so the caption has to begin with a letter of one byte. It may not be
    // empty either, because substr(1) would throw.
    const std::string_view initial = face.button.caption.substr(0, 1);
    const std::string_view rest = face.button.caption.substr(1);
    const float initial_width = sharp_text_width(large, initial);
    const ImVec2 start = {face.centre().x - (initial_width + sharp_text_width(small, rest)) / 2,
                          text_top(face.centre().y, large)};
    const ImU32 colour = face.ink(face.button.colour);
    sharp_text(face.list, large, start, initial, colour);
    // Treats the baseline as 0.82 of the size below the text's top. For sizes 26 and 20 the small
    // text starts 4.92 lower, and both baselines lie at 21.32.
    sharp_text(face.list, small, start + ImVec2(initial_width + sharp_letter_spacing(small), 0.82f * (large - small)),
               rest, colour);
}

void paint(const Face& face) {
    // There is no default: a style without a case draws nothing, although draw_sharp_button still
    // answers true.
    switch (face.button.style) {
        case SharpStyle::menu: return paint_menu(face);
        case SharpStyle::action: return paint_action(face);
        case SharpStyle::tab: return paint_tab(face, dark_plate, 11.5f);
        case SharpStyle::subtab: return paint_tab(face, light_plate, 10.5f);
        case SharpStyle::item: return paint_item(face);
        case SharpStyle::toggle: return paint_toggle(face);
        case SharpStyle::sound: return paint_sound(face);
        case SharpStyle::back:
        case SharpStyle::exit: return paint_leave(face);
        case SharpStyle::help: return paint_help(face);
        case SharpStyle::close: return paint_close(face);
        case SharpStyle::scroll_up: return paint_scroll_arrow(face, -1);
        case SharpStyle::scroll_down: return paint_scroll_arrow(face, 1);
        case SharpStyle::arrow_left: return paint_side_arrow(face, -1);
        case SharpStyle::arrow_right: return paint_side_arrow(face, 1);
        case SharpStyle::radio: return paint_radio(face);
        case SharpStyle::check: return paint_check(face);
        case SharpStyle::knob: return paint_knob(face);
        case SharpStyle::heading: return paint_heading(face);
        // A title is its word alone, from the left edge, with neither plate nor icon.
        case SharpStyle::title: return face.word(face.min.x, 11, hovered_text);
        case SharpStyle::state: return paint_state(face);
    }
}

}  // namespace

void set_sharp_ui(bool on) {
    sharp_ui_is_on = on;
}

bool sharp_ui() {
    return sharp_ui_is_on;
}

bool draw_sharp_button(ImDrawList* list, std::string_view name, int frame, int frame_count, ImVec2 min, ImVec2 max,
                       ImU32 tint, float scale) {
    // An answer of false means that nothing was drawn, here or for a name that the table lacks, so
    // the caller can draw the button another way.
    if (!sharp_ui() || !list) return false;
    const auto found = sharp_buttons().find(name);
    if (found == sharp_buttons().end()) return false;
    // The inner maximum keeps the clamp's range valid for a strip of 0 frames, which gives frame
    // 0. Frame 3 of a strip of 2 becomes 1.
    paint({list, found->second, std::clamp(frame, 0, std::max(frame_count - 1, 0)), min, max, tint, scale});
    return true;
}

// Needs no entry in the table: the text comes from the caller, and the plate fills the given
// corners without the half-unit inset of a Face.
void draw_sharp_tab(ImDrawList* list, ImVec2 min, ImVec2 max, float scale, std::string_view text, bool selected,
                    bool hovered, bool force_selected) {
    selected = selected || force_selected;
    ButtonFrame frame = hovered ? hovered_frame : resting_frame;
    // Set last, so that a selected tab keeps its look under the mouse.
    if (selected) frame = pressed_frame;
    // The same widening as in paint_tab; at a scale of 2 a selected tab has a border of 3 pixels
    // instead of 2.
    const float border_width = (selected ? 1.5f : 1) * line_width(scale);
    sharp_plate(list, min, max, light_plate.top, light_plate.bottom, usual_border[frame], border_width, 1);
    sharp_caption(list, min, max, scale, text, eng::ui::Icon::none, usual_text[frame], 11);
}

}  // namespace brn::ui::kit
