// The emblem maker: a clan's own mark of up to 24 shapes and pictures, placed, sized, turned and coloured on a
// canvas of 200 x 200, with undo and redo.
#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/EmblemEditor.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Emblem.h"
#include "Game/Ui/EmblemGeometry.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr Box window_box = {122, 92, 902, 676};
// A square of 300 by 300 layout units for 200 canvas units each way, so 1.5 to one when both
// screen scales agree. The modal derives the real pixel size from the height.
constexpr float canvas_top = 148;
constexpr float canvas_bottom = 448;
constexpr float canvas_left = 140;
constexpr float canvas_right = 440;
constexpr Box picker_box = {456, 148, 670, 382};
constexpr Box layers_box = {686, 148, 884, 354};
// Swatches are laid out by colours() in two rows of eight, 25 apart and 21 wide: the last one ends
// at 686 + 175 + 21 = 882, inside the right margin of 884.
constexpr float palette_left = 686;
constexpr float palette_top = 432;
constexpr float picker_left = 686;
constexpr float picker_top = 482;
constexpr float picker_height = 112;

constexpr ImU32 canvas_ground = ui::rgb(0x22221F);
constexpr ImU32 canvas_check = ui::rgb(0x2A2A26);
constexpr ImU32 grey = ui::rgb(0x80807A);
constexpr ImU32 light = ui::rgb(0xCECEC8);
constexpr ImU32 name_white = ui::rgb(0xE6E6E2);
constexpr ImU32 handle_colour = ui::rgb(0xCAE450, 220);
constexpr ImU32 swatch_hover = ui::rgb(0xCAE450);

constexpr uint32_t palette[16] = {0xFFFFFF, 0xC8C8C4, 0x787874, 0x141412, 0xDC2824, 0x801616, 0xEC9226, 0xE0C46E,
                                  0xF4E250, 0xCAE450, 0x3CA03C, 0x288278, 0x5AC8EC, 0x3264D2, 0x1A2C60, 0x8C46BE};

// Several ids here are bases of runs: the two tabs take 3600 and 3601, the sliders 3610 to 3616
// and the swatches 3630 to 3645. Another slider or swatch must not run into the id that follows.
constexpr int tab_ids = 3600;
constexpr int picker_id = 3602;
constexpr int layers_id = 3603;
constexpr int raise_id = 3604;
constexpr int lower_id = 3605;
constexpr int copy_id = 3606;
constexpr int remove_id = 3607;
constexpr int slider_ids = 3610;
constexpr int outline_id = 3620;
constexpr int mirror_id = 3621;
constexpr int swatch_ids = 3630;
constexpr int code_id = 3650;
constexpr int start_over_id = 3651;
constexpr int surprise_id = 3652;
constexpr int undo_id = 3653;
constexpr int redo_id = 3654;
constexpr int confirm_id = 3655;
constexpr int cancel_id = 3656;

// The flags byte holds three settings: bit 0 is the outline, bits 1 to 3 the weight from 0 to 7,
// and bit 4 the mirroring. Writers must keep the bits that are not theirs.
constexpr uint8_t flag_outline = 1;
constexpr uint8_t flag_mirrored = 16;
constexpr uint8_t weight_mask = 14;
constexpr uint8_t snowflake = 24;

// Red in the high byte and no alpha, the same layout as the palette and the colour code, so the
// three compare directly: 220, 40, 36 gives 0xDC2824.
uint32_t rgb_of(const EmblemShape& shape) {
    return (uint32_t{shape.r} << 16) | (uint32_t{shape.g} << 8) | shape.b;
}

void set_rgb(EmblemShape& shape, uint32_t rgb) {
    shape.r = static_cast<uint8_t>(rgb >> 16);
    shape.g = static_cast<uint8_t>(rgb >> 8);
    shape.b = static_cast<uint8_t>(rgb);
}

// Null when nothing valid is selected. Look it up again after any step that may add or remove
// shapes, since the vector may have moved them; the panels below each do so on entry.
EmblemShape* selected_shape(SocialState& state) {
    std::vector<EmblemShape>& shapes = state.emblem_work.emblem;
    if (state.emblem_selected < 0 || state.emblem_selected >= static_cast<int>(shapes.size())) return nullptr;
    return &shapes[static_cast<size_t>(state.emblem_selected)];
}

// Answers whether the change came from undo or redo.
bool keys(SocialState& state) {
    const ImGuiIO& io = ImGui::GetIO();
    // Keys belong to a text field while one has the focus, so Delete in the colour code does not
    // take a shape off. They also wait during a drag, which would otherwise go on with a list
    // changed under it. Zero stands for EmblemDrag::none, which must stay the first enumerator.
    if (io.WantTextInput || state.emblem_drag != 0) return false;
    bool history = false;
    if (io.KeyCtrl && ImGui::IsKeyPressed(ImGuiKey_Z, false))
        history = io.KeyShift ? emblem_redo_step(state) : emblem_undo_step(state);
    if (io.KeyCtrl && ImGui::IsKeyPressed(ImGuiKey_Y, false)) history = emblem_redo_step(state);
    // Looked up after the history keys, because an undo or redo may have replaced the list with a
    // shorter one.
    if (!selected_shape(state)) return history;
    if (ImGui::IsKeyPressed(ImGuiKey_Delete, false)) emblem_remove(state);
    const int step = io.KeyShift ? 5 : 1;
    // The arrows use ImGui's key repeat, so holding one keeps moving the shape, while Delete and
    // the history keys act once per press.
    if (ImGui::IsKeyPressed(ImGuiKey_LeftArrow)) emblem_nudge(state, -step, 0);
    if (ImGui::IsKeyPressed(ImGuiKey_RightArrow)) emblem_nudge(state, step, 0);
    if (ImGui::IsKeyPressed(ImGuiKey_UpArrow)) emblem_nudge(state, 0, -step);
    if (ImGui::IsKeyPressed(ImGuiKey_DownArrow)) emblem_nudge(state, 0, step);
    return history;
}

void draw_canvas(SocialState& state, ImVec2 min, ImVec2 max) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->AddRectFilled(min, max, canvas_ground);
    const float cell = (max.x - min.x) / 16;
    for (int row = 0; row < 16; ++row) {
        // Odd rows start one cell to the right and each row fills every other cell, which makes
        // the checks. The ground colour drawn first shows through the rest.
        for (int column = row % 2; column < 16; column += 2) {
            const ImVec2 a(min.x + cell * static_cast<float>(column), min.y + cell * static_cast<float>(row));
            list->AddRectFilled(a, ImVec2(a.x + cell, a.y + cell), canvas_check);
        }
    }
    // Rounded down to a whole pixel so the centre lines stay crisp. The emblem is drawn after them
    // and covers them.
    const float mid_x = std::floor((min.x + max.x) / 2);
    const float mid_y = std::floor((min.y + max.y) / 2);
    list->AddLine(ImVec2(mid_x, min.y), ImVec2(mid_x, max.y), ui::white(26));
    list->AddLine(ImVec2(min.x, mid_y), ImVec2(max.x, mid_y), ui::white(26));
    ui::draw_emblem(list, state.emblem_work, min, max);
}

void draw_handles(const EmblemShape& shape, ImVec2 min, float pixels_per_unit) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Handles come in canvas units and are turned into pixels here. The canvas starts at min, so
    // canvas point (100, 100) at 1.5 pixels a unit lies 150 pixels in from that corner each way.
    const auto screen = [&](ImVec2 point) {
        return ImVec2(min.x + point.x * pixels_per_unit, min.y + point.y * pixels_per_unit);
    };
    const EmblemHandles handles = emblem_handles(shape);
    ImVec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = screen(handles.corners[i]);
    }
    // A closed line through the corners gives a proper frame because emblem_handles lists them in
    // order around the shape.
    list->AddPolyline(corners, 4, handle_colour, ImDrawFlags_Closed, 1);
    for (const ImVec2& corner : corners) {
        list->AddRectFilled(ImVec2(corner.x - 4, corner.y - 4), ImVec2(corner.x + 4, corner.y + 4), handle_colour);
    }
    const ImVec2 top = screen(handles.top);
    const ImVec2 ring = screen(handles.ring);
    list->AddLine(top, ring, handle_colour);
    // Filled with the ground colour first, so the stem and the emblem do not show inside the ring.
    list->AddCircleFilled(ring, 5, canvas_ground, 16);
    list->AddCircle(ring, 5, handle_colour, 16, 1.5f);
}

// Drives a gesture from press to release, in canvas units. The order matters: a press may start a
// drag, a released button or a missing selection ends it, and what is left is applied in the same
// frame.
void canvas_mouse(SocialState& state, ImVec2 min, float pixels_per_unit) {
    const ImVec2 mouse_px = ImGui::GetIO().MousePos;
    const ImVec2 mouse((mouse_px.x - min.x) / pixels_per_unit, (mouse_px.y - min.y) / pixels_per_unit);
    // Reaches 14 units past each edge, so handles that stick out of the canvas can still be
    // grabbed. It limits presses and the wheel; a drag once begun goes on outside.
    const bool over = mouse.x >= -14 && mouse.x <= 214 && mouse.y >= -14 && mouse.y <= 214;
    if (state.emblem_drag == 0 && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && over) emblem_press(state, mouse);
    if (state.emblem_drag != 0 && (!ImGui::IsMouseDown(ImGuiMouseButton_Left) || !selected_shape(state)))
        state.emblem_drag = 0;
    if (state.emblem_drag != 0) emblem_drag_to(state, mouse, ImGui::GetIO().KeyShift);
    // Held back during a drag, where the wheel would change the turn while the drag is working
    // from it.
    if (over && state.emblem_drag == 0) emblem_wheel(state, ImGui::GetIO().MouseWheel);
}

// Draws the mark being edited at three sizes, centred on one line at 522, so each edit shows
// before it is confirmed. The boxes begin at 232, 312 (232 + 64 + 16) and 360.
void worn_previews(ScreenContext& context, const ClanMark& mark) {
    ui::kit::text({140, 510, 222, 528}, "As it is worn", light);
    float left = 232;
    for (const float size : {64.0f, 32.0f, 16.0f}) {
        const Box box = {left, 522 - size / 2, left + size, 522 + size / 2};
        ui::kit::dark_box(box.inset(-4));
        draw_clan_mark(context, mark, box);
        left += size + 16;
    }
}

void picker(SocialState& state) {
    if (ui::kit::text_tab(tab_ids, {456, 124, 560, 144}, "Shapes", state.emblem_tab == 0)) state.emblem_tab = 0;
    if (ui::kit::text_tab(tab_ids + 1, {564, 124, 670, 144}, "Pictures", state.emblem_tab == 1)) state.emblem_tab = 1;
    // Both tabs hold 30 tiles over one run of types: shapes from 0, pictures from 30. Tile 5 under
    // Pictures therefore adds type 35.
    const int first = state.emblem_tab == 1 ? 30 : 0;
    const int clicked = ui::kit::tile_grid(picker_id, picker_box, 30, 34, -1, [&](int index, Box tile) {
        const auto type = static_cast<uint8_t>(first + index);
        const EmblemShape sample{.type = type, .scale_x = 150, .scale_y = 150, .r = 214, .g = 214, .b = 208};
        const ImVec2 min = ui::kit::top_left(tile);
        const ImVec2 max = ui::kit::bottom_right(tile);
        const ImVec2 centre((min.x + max.x) / 2, (min.y + max.y) / 2);
        ui::draw_emblem_shape(ImGui::GetWindowDrawList(), sample, centre, std::min(max.x - min.x, max.y - min.y) / 2);
        if (tile.contains(ui::kit::mouse_pos())) ImGui::SetTooltip("%s", emblem_shape_name(type));
    });
    // emblem_add answers false just for a full emblem, so the toast can name the limit as the
    // reason.
    if (clicked >= 0 && !emblem_add(state, static_cast<uint8_t>(first + clicked)))
        ui::show_toast(ui::Toast::info, "An emblem holds %d shapes: take one off to add another.",
                       static_cast<int>(max_emblem_shapes));
    ui::kit::text({456, 386, 670, 401}, "A click adds it to the emblem; point at one for its name.", grey,
                  ui::Align::left, false, 10);
}

void layer_list(SocialState& state) {
    std::vector<EmblemShape>& shapes = state.emblem_work.emblem;
    const int count = static_cast<int>(shapes.size());
    ui::kit::section_title(
        686, 126, 884, eng::stringf("ON THE EMBLEM  (%zu of %d)", shapes.size(), static_cast<int>(max_emblem_shapes)));
    // The list shows the topmost shape first, the reverse of the vector. With five shapes, index 4
    // is row 0 and index 0 is row 4; the same subtraction turns a clicked row back into an index.
    const int selected_row = state.emblem_selected >= 0 ? count - 1 - state.emblem_selected : -1;
    const int clicked =
        ui::kit::row_list(layers_id, layers_box, count, 22, selected_row, [&](int row, Box box, bool, bool) {
            // A copy, so fitting the shape into its row leaves the emblem alone. The larger side
            // becomes 170 and the other follows: 250 by 125 is drawn as 170 by 85. The 1 in the
            // maximum avoids dividing by zero.
            EmblemShape shape = shapes[static_cast<size_t>(count - 1 - row)];
            const int larger = std::max({int{shape.scale_x}, int{shape.scale_y}, 1});
            shape.scale_x = static_cast<uint8_t>(shape.scale_x * 170 / larger);
            shape.scale_y = static_cast<uint8_t>(shape.scale_y * 170 / larger);
            shape.x = 100;
            shape.y = 100;
            shape.alpha = 255;
            ui::draw_emblem_shape(ImGui::GetWindowDrawList(), shape, ui::kit::to_screen(box.left + 13, box.centre_y()),
                                  ui::kit::scale_y(9));
            ui::kit::text({box.left + 30, box.top, box.right - 4, box.bottom}, emblem_shape_name(shape.type),
                          name_white);
        });
    if (clicked >= 0) state.emblem_selected = count - 1 - clicked;

    // Read after the row click, so the buttons below already act on the newly picked shape. Raise
    // needs a shape above the selected one and Lower one below it.
    const bool any = selected_shape(state) != nullptr;
    const int s = state.emblem_selected;
    if (ui::kit::text_button(raise_id, {686, 360, 733.25f, 382}, "Raise", any && s < count - 1,
                             "Over the shape above it"))
        emblem_raise(state);
    if (ui::kit::text_button(lower_id, {736.25f, 360, 783.5f, 382}, "Lower", any && s >= 1, "Under the shape below it"))
        emblem_lower(state);
    if (ui::kit::text_button(copy_id, {786.5f, 360, 833.75f, 382}, "Copy",
                             any && count < static_cast<int>(max_emblem_shapes), "Another of it, a little to the side"))
        emblem_copy(state);
    if (ui::kit::text_button(remove_id, {836.75f, 360, 884, 382}, "Remove", any,
                             "Take the shape off the emblem (Delete)"))
        emblem_remove(state);
}

// Where one slider stands, the range it spans and the printf format its value is shown in. The
// range limits the bar; the writer given to slider() clamps again on its own.
struct Property {
    const char* label;
    float top;
    float min;
    float max;
    const char* format;
};

// The bar works on a local copy, and write is the one way back to the shape. It is called just
// when live, and callers depend on that: with no shape in hand their writers hold a null pointer.
void slider(int index, const Property& property, float value, bool live, const std::function<void(int)>& write) {
    ui::kit::text({456, property.top, 516, property.top + 18}, property.label, live ? light : grey);
    float shown = value;
    if (ui::kit::track_bar(slider_ids + index, {518, property.top, 670, property.top + 18}, &shown, property.min,
                           property.max, property.format, live) &&
        live)
        write(static_cast<int>(std::lround(shown)));
}

void properties(SocialState& state) {
    EmblemShape* shape = selected_shape(state);
    // Stands in when nothing is selected, so the greyed controls still have values to show.
    const EmblemShape idle{};
    // A reference to the shape itself, not a copy, so controls further down see what those above
    // wrote in this frame. Ticking "Outline only" enables the weight slider at once.
    const EmblemShape& shown = shape ? *shape : idle;
    const std::string title = shape ? "THE " + eng::upper_ascii(emblem_shape_name(shape->type)) : "NO SHAPE IN HAND";
    ui::kit::section_title(456, 410, 884, title);
    const bool live = shape != nullptr;
    // Builds a writer for one field. The value is clamped before the cast to the field's own type,
    // so it cannot wrap round in a narrow one.
    const auto set = [&](auto member, int low, int high) {
        return [shape, member, low, high](int value) {
            shape->*member =
                static_cast<std::remove_reference_t<decltype(shape->*member)>>(std::clamp(value, low, high));
        };
    };
    slider(0, {"Across", 432, 0, 200, "%.0f"}, shown.x, live, set(&EmblemShape::x, 0, 200));
    slider(1, {"Down", 454, 0, 200, "%.0f"}, shown.y, live, set(&EmblemShape::y, 0, 200));
    // The limits 2 and 250 match min_scale and max_scale in EmblemEditor.cpp; keep them in step,
    // or sliders and corner drags will stop at different sizes.
    slider(2, {"Width", 476, 2, 250, "%.0f"}, shown.scale_x, live, set(&EmblemShape::scale_x, 2, 250));
    slider(3, {"Height", 498, 2, 250, "%.0f"}, shown.scale_y, live, set(&EmblemShape::scale_y, 2, 250));
    slider(4, {"Turn", 520, 0, 359, "%.0f deg"}, static_cast<float>(shown.turn % 360), live,
           [shape](int value) { shape->turn = static_cast<uint16_t>(((value % 360) + 360) % 360); });

    bool outline = (shown.flags & flag_outline) != 0;
    if (ui::kit::checkbox(outline_id, 456, 544, "Outline only", &outline, live, "Its edge alone, not filled in") &&
        live)
        shape->flags = static_cast<uint8_t>(outline ? shape->flags | flag_outline : shape->flags & ~flag_outline);
    bool mirrored = (shown.flags & flag_mirrored) != 0;
    if (ui::kit::checkbox(mirror_id, 566, 544, "Mirrored", &mirrored, live, "Flipped left to right") && live)
        shape->flags = static_cast<uint8_t>(mirrored ? shape->flags | flag_mirrored : shape->flags & ~flag_mirrored);

    // Weight can be set for outlined shapes, for the snowflake, and for types from 30 up, which
    // are the pictures. For the rest the slider is greyed and its stored bits are left as they
    // are.
    const bool weighted = live && ((shown.flags & flag_outline) != 0 || shown.type == snowflake || shown.type >= 30);
    slider(5, {"Weight", 566, 0, 7, "%.0f"}, static_cast<float>((shown.flags & weight_mask) >> 1), weighted,
           [shape](int value) {
               // Clears the three weight bits and puts in the new ones. With flags 17 (outline and
               // mirrored) and weight 5, this gives 17 | 10 = 27.
               shape->flags = static_cast<uint8_t>((shape->flags & ~weight_mask) | (std::clamp(value, 0, 7) << 1));
           });
    // The floor of 16 keeps a shape from being faded out entirely with this slider.
    slider(6, {"Opacity", 588, 16, 255, "%.0f"}, shown.alpha, live, set(&EmblemShape::alpha, 16, 255));
}

// Three ways to set one colour: swatches, the picker, then the typed code. The order matters, as
// the code field is refreshed from the shape after the first two have written and before its own
// text is read.
void colours(SocialState& state) {
    EmblemShape* shape = selected_shape(state);
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (int i = 0; i < 16; ++i) {
        const float left = palette_left + 25 * static_cast<float>(i % 8);
        const float top = palette_top + 22 * static_cast<float>(i / 8);
        const Box box = {left, top, left + 21, top + 18};
        bool hovered = false;
        const bool clicked = ui::kit::hit_region(swatch_ids + i, box, &hovered);
        list->AddRectFilled(ui::kit::top_left(box), ui::kit::bottom_right(box), ui::rgb(palette[i], shape ? 255 : 90));
        // The swatch equal to the shape's colour gets the thick white frame, so a colour mixed by
        // hand to the same value is marked too.
        if (shape && rgb_of(*shape) == palette[i]) {
            ui::kit::outline_rect(list, box, ui::white(), 2);
        } else {
            ui::kit::outline_rect(list, box, hovered && shape ? swatch_hover : ui::black(), 1);
        }
        if (clicked && shape) {
            set_rgb(*shape, palette[i]);
            ui::play_click();
        }
    }

    const ImVec2 at = ui::kit::to_screen(picker_left, picker_top);
    ImGui::SetCursorScreenPos(at);
    float colour[3] = {shape ? shape->r / 255.0f : 1, shape ? shape->g / 255.0f : 1, shape ? shape->b / 255.0f : 1};
    ImGui::BeginDisabled(!shape);
    // The picker's width holds its square and the hue bar beside it, which is a frame's height wide.
    const float hue_bar = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::PushItemWidth(ui::kit::scale_y(picker_height) + hue_bar);
    const ImGuiColorEditFlags flags = ImGuiColorEditFlags_NoAlpha | ImGuiColorEditFlags_NoInputs |
                                      ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoLabel |
                                      ImGuiColorEditFlags_NoSidePreview | ImGuiColorEditFlags_PickerHueBar;
    // Written back just when the picker reports a change, so an untouched picker does not send the
    // colour through floats and back.
    if (ImGui::ColorPicker3("##emblem_colour", colour, flags) && shape) {
        shape->r = static_cast<uint8_t>(std::lround(colour[0] * 255));
        shape->g = static_cast<uint8_t>(std::lround(colour[1] * 255));
        shape->b = static_cast<uint8_t>(std::lround(colour[2] * 255));
    }
    ImGui::PopItemWidth();
    ImGui::EndDisabled();
    // The picker's width in pixels depends on ImGui's frame height, so the sample is placed from
    // where the picker really ended, turned back into layout units with a gap of 10. The lower
    // bound on the scale avoids dividing by zero.
    const float sample_left = ImGui::GetItemRectMax().x;
    const float sample_x = (sample_left - ui::kit::to_screen(0, 0).x) / std::max(ui::kit::scale_x(1), 0.001f) + 10;

    const Box sample = {sample_x, 482, 884, 522};
    // This one is a copy, taken once the swatches and the picker have written, so it holds the
    // colour to show for this frame.
    const EmblemShape& shown = shape ? *shape : EmblemShape{};
    ui::kit::fill_rect(sample, ui::rgb(rgb_of(shown)));
    ui::kit::outline_rect(list, sample, ui::black(), 1);

    ui::kit::text({sample_x, 530, 884, 546}, "Colour code", light, ui::Align::left, true, 11);
    const uint32_t current = rgb_of(shown);
    // The text is rewritten just when the colour changed elsewhere, or when the field is empty. A
    // half-typed code such as "#DC2" leaves the colour alone and so survives to the next frame.
    if (current != state.emblem_code_rgb || state.emblem_code.empty()) {
        state.emblem_code = eng::stringf("#%06X", current);
        state.emblem_code_rgb = current;
    }
    ui::kit::edit_box(code_id, {sample_x, 548, 884, 567}, state.emblem_code, 7, "#RRGGBB", false, shape != nullptr,
                      ui::black(170), ui::white());
    if (!shape) return;
    const std::optional<uint32_t> typed = read_colour_code(state.emblem_code);
    if (typed && *typed != rgb_of(*shape)) {
        set_rgb(*shape, *typed);
        // Noting the typed colour keeps the test above from firing on the next frame, so the
        // player's own spelling, in small letters or without "#", stays in the field.
        state.emblem_code_rgb = *typed;
    }
}

// Answers whether the change came from undo or redo.
bool bottom_buttons(ScreenContext& context) {
    SocialState& state = context.state.social;
    std::vector<EmblemShape>& shapes = state.emblem_work.emblem;
    if (ui::kit::text_button(start_over_id, {140, 634, 232, 658}, "Start over", !shapes.empty(),
                             "Take every shape off")) {
        // Can be undone although nothing is recorded here: the modal compares the shapes with its
        // copy from the start of the frame.
        shapes.clear();
        state.emblem_selected = -1;
    }
    if (ui::kit::text_button(surprise_id, {238, 634, 334, 658}, "Surprise me", true, "An emblem to start from")) {
        const auto milliseconds = static_cast<uint64_t>(context.clock.now * 1000);
        // Mixes the number of shapes with the clock. Three shapes at 2.5 seconds give 23757 ^ 2500
        // = 21769.
        const uint64_t seed = (uint64_t{shapes.size()} * 7919) ^ milliseconds;
        // Replaces the shapes alone; other fields of the mark in hand keep their values. The
        // topmost new shape is then selected.
        shapes = starter_emblem(static_cast<uint32_t>(seed)).emblem;
        state.emblem_selected = static_cast<int>(shapes.size()) - 1;
    }
    bool history = false;
    if (ui::kit::text_button(undo_id, {340, 634, 412, 658}, "Undo", !state.emblem_undo.empty(),
                             "Take the last change back (Ctrl+Z)"))
        history = emblem_undo_step(state);
    if (ui::kit::text_button(redo_id, {418, 634, 490, 658}, "Redo", !state.emblem_redo.empty(),
                             "Put it back again (Ctrl+Y)"))
        history = emblem_redo_step(state);
    if (shapes.empty())
        ui::kit::text({500, 634, 712, 658}, "With no shapes, the clan wears its Quorvale mark.", grey, ui::Align::left,
                      true, 11);
    return history;
}

// Ends the drag as well, so that one cut short by closing is not still running when the maker is
// opened again.
void finish(SocialState& state) {
    state.emblem_open = false;
    state.emblem_drag = 0;
}

}  // namespace

// Runs one frame of the maker. It copies the shapes, lets keys, mouse and panels edit them in
// turn, records any difference as an undo step, and then handles the two closing buttons. The
// edits go to emblem_work, and nothing is handed on before Confirm.
void emblem_modal(ScreenContext& context) {
    SocialState& state = context.state.social;
    if (!ui::kit::begin_window("Emblem", window_box, "EMBLEM MAKER", &state.emblem_open)) return;
    if (!state.emblem_open) {
        finish(state);
        ui::kit::end_window();
        return;
    }
    // A full copy, because the panels edit the shapes in place and emblem_note_change needs the
    // state before this frame.
    const std::vector<EmblemShape> before = state.emblem_work.emblem;
    emblem_clamp_selection(state);
    bool history = keys(state);

    ui::kit::section_title(canvas_left, 126, canvas_right, "EMBLEM");
    // The side comes from the vertical scale for both directions, so the canvas stays square on a
    // stretched screen, centred in its column. With the horizontal scale twice the vertical, it is
    // 150 layout units wide and starts at 290 - 75 = 215.
    const float side_px = ui::kit::scale_y(canvas_bottom - canvas_top);
    const ImVec2 top_left = ui::kit::to_screen(canvas_left, canvas_top);
    const ImVec2 top_right = ui::kit::to_screen(canvas_right, canvas_top);
    const float centre_px = (top_left.x + top_right.x) / 2;
    const ImVec2 min(std::round(centre_px - side_px / 2), top_left.y);
    const ImVec2 max(min.x + side_px, min.y + side_px);
    const float side_units = side_px / std::max(ui::kit::scale_x(1), 0.001f);
    const float frame_left = (min.x - ui::kit::to_screen(0, 0).x) / std::max(ui::kit::scale_x(1), 0.001f);
    ui::kit::dark_box({frame_left - 1, canvas_top - 1, frame_left + side_units + 1, canvas_bottom + 1});
    draw_canvas(state, min, max);
    state.emblem_canvas[0] = min.x;
    state.emblem_canvas[1] = min.y;
    state.emblem_canvas[2] = max.x;
    state.emblem_canvas[3] = max.y;
    // The side is held to at least one pixel because canvas_mouse divides by this value.
    const float pixels_per_unit = std::max(side_px, 1.0f) / 200;
    canvas_mouse(state, min, pixels_per_unit);
    // Looked up after the mouse was handled, so the handles belong to the shape picked in this
    // frame and follow its new place.
    if (const EmblemShape* shape = selected_shape(state)) draw_handles(*shape, min, pixels_per_unit);

    ui::kit::text({140, 452, 440, 467}, "Drag a shape to move it, a corner to size it, the ring to turn it.", grey,
                  ui::Align::left, false, 10);
    ui::kit::text({140, 465, 440, 480}, "Arrows nudge it, Delete takes it off, Ctrl+Z undoes.", grey, ui::Align::left,
                  false, 10);
    worn_previews(context, state.emblem_work);
    picker(state);
    layer_list(state);
    emblem_clamp_selection(state);
    properties(state);
    colours(state);
    // bottom_buttons must stand first: with history already true from a key, the short circuit
    // would skip the call and the buttons would vanish for that frame.
    history = bottom_buttons(context) || history;

    // Comes after everything that can edit the shapes, or a change would slip past the comparison
    // and could not be undone.
    emblem_note_change(state, before, history, ImGui::IsMouseDown(ImGuiMouseButton_Left));
    emblem_clamp_selection(state);

    const bool confirmed = ui::kit::sprite_button(confirm_id, "confirm_1", {732, 626, 805, 667});
    const bool cancelled = ui::kit::sprite_button(cancel_id, "cancel_1", {815, 626, 888, 667});
    if (confirmed) {
        // A copy is normalized, leaving the working mark as the player drew it. A clan's mark goes
        // to the session; otherwise just the shapes go into found_mark, and its other fields stay.
        ClanMark mark = state.emblem_work;
        mark.normalize();
        if (state.emblem_for_clan) {
            context.session.clans.set_clan_mark(mark);
        } else {
            state.found_mark.emblem = mark.emblem;
        }
    }
    // Cancel shares the closing steps but passes nothing on, so the clan's mark and found_mark
    // stay as they were.
    if (confirmed || cancelled) {
        finish(state);
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
