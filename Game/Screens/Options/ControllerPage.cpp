// The Controller tab: whether the pad plays, its speeds and dead zones, a live view of it, and its button plates.
#include <algorithm>

#include "Engine/Core/Text.h"
#include "Engine/Platform/GamePads.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/Controller.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/Bindings.h"
#include "Game/Screens/Options/KeyPlates.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

// A plate's id is this plus its action's index, so indexes up to 99 stay below the ids of the chat
// page, which begin at 9800.
constexpr int plate_id = 9700;
constexpr int play_id = 9320;
constexpr int vibration_id = 9321;
constexpr int look_speed_id = 9322;
constexpr int vertical_id = 9323;
constexpr int dead_move_id = 9324;
constexpr int dead_look_id = 9325;
constexpr int invert_id = 9326;
constexpr int curve_id = 9327;
constexpr int swap_id = 9328;

// How far the second checkbox of a row stands from the page's left edge.
constexpr float second_box = 170;
constexpr float small_text = 10;
constexpr float hint_size = 11;

// The plates are drawn in this order. An action that is not listed gets no plate on this page,
// though button_plate itself takes any action's index.
constexpr Action plated[] = {Action::jump,          Action::knee,          Action::walk,        Action::shoot,
                             Action::zoom,          Action::reload,        Action::use,         Action::last_weapon,
                             Action::next_weapon,   Action::prev_weapon,   Action::weapon_1,    Action::weapon_2,
                             Action::weapon_3,      Action::weapon_4,      Action::camera,      Action::scores,
                             Action::radio_command, Action::radio_general, Action::radio_reply, Action::spray};

// With no pad connected the labels use the Xbox names, so the plates and the help text still have
// something to show.
eng::PadKind label_kind(const eng::PadState& pad) {
    return pad.connected ? pad.kind : eng::PadKind::xbox;
}

// Any kind other than the two PlayStation pads is reported as an Xbox controller.
const char* connection_text(const eng::PadState& pad) {
    if (!pad.connected) return "No controller connected (USB or Bluetooth).";
    switch (pad.kind) {
        case eng::PadKind::dualshock4: return "DualShock 4 (PlayStation 4): connected.";
        case eng::PadKind::dualsense: return "DualSense (PlayStation 5): connected.";
        default: return "Xbox controller: connected.";
    }
}

void small_label(Box box, std::string_view text) {
    ui::kit::text(box, text, plate_colours::hint, ui::Align::centre, false, small_text);
}

// The stick's y grows upwards and the screen's downwards, hence the minus: a stick pushed fully up
// puts the dot at y + 4. A full push moves it 13 units, and with its radius of 3.2 it still stays
// inside the box's half width of 17.
void stick_view(const eng::PadState& pad, float centre_x, float y, float stick_x, float stick_y) {
    ui::kit::dark_box({centre_x - 17, y, centre_x + 17, y + 34});
    ui::kit::fill_rect({centre_x - 14, y + 17, centre_x + 14, y + 18}, ui::rgb(0x50504E));
    ui::kit::fill_rect({centre_x, y + 3, centre_x + 1, y + 31}, ui::rgb(0x50504E));
    const ImVec2 dot = ui::kit::to_screen(centre_x + stick_x * 13, y + 17 - stick_y * 13);
    ImGui::GetWindowDrawList()->AddCircleFilled(dot, ui::kit::scale_y(3.2f),
                                                pad.connected ? plate_colours::live : plate_colours::hint);
}

// The bar grows from the bottom: a value of 0.5 gives 16 units, from y + 17 to y + 33. The clamp
// keeps it inside the frame, and a pull below about 0.016 draws nothing.
void trigger_view(const eng::PadState& pad, float x, float y, float value, uint32_t button) {
    ui::kit::dark_box({x, y, x + 9, y + 34});
    const float fill = std::clamp(value, 0.0f, 1.0f) * 32;
    if (fill > 0.5f) ui::kit::fill_rect({x + 1, y + 33 - fill, x + 8, y + 33}, plate_colours::live);
    small_label({x - 8, y + 35, x + 17, y + 48}, eng::pad_button_label(button, label_kind(pad)));
}

void held_buttons(const eng::PadState& pad, float x, float y, float x1) {
    ui::kit::text({x, y, x1, y + 14}, "Held now", plate_colours::hint, ui::Align::left, false, small_text);
    std::string held;
    // Walks the button bits one by one up to and including `y`, so a button with a higher bit
    // would not be listed. The names come in bit order, not in the order of pressing.
    for (uint32_t bit = 1; bit <= eng::pad::y; bit <<= 1) {
        if (!(pad.buttons & bit)) continue;
        if (!held.empty()) held += "  ";
        held += eng::pad_button_label(bit, label_kind(pad));
    }
    const Box line{x, y + 14, x1, y + 30};
    if (!held.empty()) {
        ui::kit::text(line, held, plate_colours::live, ui::Align::left, true, hint_size);
    } else {
        // Tells an idle pad, "nothing", from a missing one, "-".
        ui::kit::text(line, pad.connected ? "nothing" : "-", plate_colours::hint, ui::Align::left, true, hint_size);
    }
}

// The sticks, the triggers and the held buttons share one strip. The first 142 units are fixed,
// and the names of the held buttons get whatever is left up to x1.
void pad_live_view(const eng::PadState& pad, float x, float y, float x1) {
    stick_view(pad, x + 18, y, pad.lx, pad.ly);
    stick_view(pad, x + 62, y, pad.rx, pad.ry);
    small_label({x, y + 35, x + 80, y + 48}, "sticks");
    trigger_view(pad, x + 92, y, pad.lt, eng::pad::left_trigger);
    trigger_view(pad, x + 116, y, pad.rt, eng::pad::right_trigger);
    held_buttons(pad, x + 142, y, x1);
}

void help_lines(const eng::PadState& pad, bool swapped, float x0, float y, float x1) {
    const eng::PadKind kind = label_kind(pad);
    // Built anew each frame, because the button names depend on the pad in hand and the first line
    // on the swap setting. The middle strings are one passage broken by hand, so a change of
    // wording means breaking the lines again.
    const std::string lines[] = {
        swapped ? "The right stick moves, the left stick looks." : "The left stick moves, the right stick looks.",
        eng::stringf("%s opens the menu. In menus the left stick is the", eng::pad_button_label(eng::pad::start, kind)),
        eng::stringf("pointer: %s clicks, %s goes back, %s is the right", eng::pad_button_label(eng::pad::a, kind),
                     eng::pad_button_label(eng::pad::b, kind), eng::pad_button_label(eng::pad::x, kind)),
        "button, the right stick scrolls. No aim assist.",
        "Xbox, DualShock 4 and DualSense pads, by cable or Bluetooth."};
    for (const std::string& line : lines) {
        ui::kit::text({x0, y, x1, y + note_pitch}, line, plate_colours::hint, ui::Align::left, true, hint_size);
        y += note_pitch;
    }
}

// The track bar gets the address of the setting itself, so dragging changes the settings copy
// directly; `on` greys the label along with the bar.
void pad_slider(int id, float x0, float y, float x1, const char* label, float* value, float min, float max, bool on) {
    ui::kit::text({x0, y, x0 + label_width, y + row_height}, label,
                  on ? plate_colours::label : plate_colours::disabled);
    ui::kit::track_bar(id, {x0 + control_offset, y, x1, y + row_height}, value, min, max, "%.2f", on);
}

}  // namespace

// Draws one action's plate and starts the wait when it is clicked. The button itself is taken
// later by wait_for_button; the two meet only in the options state, where pad_capture holds the
// index of the one waiting action, or -1.
void button_plate(ScreenContext& context, Settings& copy, float x0, float y, float x1, int action, bool enabled) {
    OptionsState& options = context.state.options;
    const eng::PadState& pad = context.controller.state();
    const bool waiting = options.pad_capture == action;
    const Box plate{x1 - plate_width, y + 1, x1, y + 16};
    bool hovered = false;
    // A click on the plate that is already waiting is ignored, so it can't restart the clock. A
    // click on another plate moves the wait there, and the first action keeps its old button.
    if (ui::kit::hit_region(plate_id + action, plate, &hovered) && !waiting && enabled) {
        if (pad.connected) {
            options.pad_capture = action;
            // Ends a wait for a key, so that one press of Escape or Backspace isn't answered by
            // two captures.
            options.key_capture = -1;
            // wait_for_button measures from here; with an old value the wait could be past its
            // time limit on the first frame.
            options.capture_start = context.clock.now;
            ui::play_click();
        } else {
            ui::show_toast(ui::Toast::info, "Plug a controller in to set its buttons.");
        }
    }
    const KeyAction& row = key_action(static_cast<Action>(action));
    ui::kit::text({x0, y, x1 - plate_label_gap, y + 17}, row.label,
                  enabled ? plate_colours::label : plate_colours::disabled);
    // Disabled comes first, so a plate doesn't light up under the pointer while the pad is
    // switched off.
    const ImU32 tint = !enabled             ? plate_colours::disabled_tint
                       : waiting || hovered ? ui::white()
                                            : plate_colours::resting_tint;
    ui::kit::sprite("bg_gray_1", plate, tint);
    const uint32_t bound = copy.pad_buttons[static_cast<size_t>(action)];
    // The waiting text hides the present binding but doesn't remove it: giving up brings it back
    // unchanged.
    const std::string shown = waiting                   ? "press a button"
                              : bound == eng::pad::none ? "-"
                                                        : eng::pad_button_label(bound, label_kind(pad));
    const ImU32 colour = waiting ? plate_colours::waiting : enabled ? plate_colours::key : plate_colours::disabled;
    ui::kit::text(plate, shown, colour, ui::Align::centre, true, hint_size);
}

// Has to run once in each frame while a plate waits, or the press and the time limit go unnoticed.
// Every outcome but `waiting` ends the wait, a cancelled one included, and a bound or cleared
// button goes into the settings copy.
void wait_for_button(ScreenContext& context, Settings& copy) {
    OptionsState& options = context.state.options;
    if (options.pad_capture < 0) return;
    const Capture outcome = capture_pad_button(
        context.window.input, context.controller.state(), context.controller.pads.first_new_button(),
        context.clock.now - options.capture_start, copy.pad_buttons, static_cast<size_t>(options.pad_capture));
    if (outcome != Capture::waiting) options.pad_capture = -1;
}

void controller_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    // Unpacked by position, so the names rely on the order of the members in PageColumns.
    const auto [x0, x1, x2, x3, y] = columns;
    const eng::PadState& pad = context.controller.state();
    // Read before the checkbox that can change it, so the rest of the page follows a switch one
    // frame later.
    const bool on = copy.pad;
    ui::kit::section_title(x0, y, x1, "CONTROLLER");
    ui::kit::text({x0, y + 22, x1, y + 38}, connection_text(pad),
                  pad.connected ? plate_colours::connected : plate_colours::hint, ui::Align::left, true, hint_size);
    float row = y + 40;
    // Enabled whatever `on` says; otherwise a pad once switched off could not be switched on again
    // here.
    ui::kit::checkbox(play_id, x0, row, "Play with a controller", &copy.pad, true);
    ui::kit::checkbox(vibration_id, x0 + second_box, row, "Vibration", &copy.pad_vibration, on);
    row += row_pitch;
    pad_slider(look_speed_id, x0, row, x1, "Look speed", &copy.pad_look, 0.2f, 3, on);
    row += row_pitch;
    pad_slider(vertical_id, x0, row, x1, "Up and down", &copy.pad_look_vertical, 0.3f, 1.5f, on);
    row += row_pitch;
    pad_slider(dead_move_id, x0, row, x1, "Dead zone, move", &copy.pad_dead_move, 0, 0.4f, on);
    row += row_pitch;
    pad_slider(dead_look_id, x0, row, x1, "Dead zone, look", &copy.pad_dead_look, 0, 0.4f, on);
    row += row_pitch;
    ui::kit::checkbox(invert_id, x0, row, "Invert up and down", &copy.pad_invert, on);
    ui::kit::checkbox(curve_id, x0 + second_box, row, "Smooth stick", &copy.pad_curve, on,
                      "Fine near the centre, full at the edge");
    row += row_pitch;
    ui::kit::checkbox(swap_id, x0, row, "Swap the sticks", &copy.pad_swap_sticks, on,
                      "The right stick moves, the left one looks");
    // Lies 64 units and six row pitches below y. The five help lines have to fit into the 82 units
    // left before the live view, so another line or a larger note pitch means moving that too.
    const float help_top = row + 24;
    help_lines(pad, copy.pad_swap_sticks, x0, help_top, x1);
    pad_live_view(pad, x0, help_top + 82, x1);

    // Twenty plates at their full height would run into the window's buttons, so they stand closer.
    ui::kit::section_title(x2, y, x3, "BUTTONS");
    float plate_top = y + 21;
    for (const Action action : plated) {
        button_plate(context, copy, x2, plate_top, x3, static_cast<int>(index_of(action)), on);
        plate_top += button_plate_pitch;
    }
    ui::kit::text({x2, plate_top + 2, x3, plate_top + 17}, "Click a plate, press a button. Backspace: none.",
                  plate_colours::hint, ui::Align::left, true, hint_size);
    // Runs after the plates, so a click made in this frame has waited 0 seconds and falls within
    // the settle time. A new binding shows on its plate from the next frame.
    wait_for_button(context, copy);
}

}  // namespace brn
