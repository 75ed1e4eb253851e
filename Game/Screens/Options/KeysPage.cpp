// The two key pages: each bindable action is a plate that, clicked, waits for the next key or mouse button.
#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/Window.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/Bindings.h"
#include "Game/Screens/Options/KeyPlates.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Ui/ClickSound.h"

namespace brn {
namespace {

using ui::kit::Box;

// The first of a run of ids: a plate's id is this plus its action's index, so action 5 has 9605.
// Other controls must stay clear of the whole run.
constexpr int plate_id = 9600;
constexpr int mouse_speed_id = 9310;
constexpr int invert_id = 9311;

constexpr float heading_to_plates = 22;
constexpr float hint_size = 11;

// The order in these lists is the order on screen. An action belongs only once on a page: the
// plate's id and its waiting state both hang on the action's index, so two plates for one action
// would share an id and light up together.
constexpr Action movement[] = {Action::go,   Action::back, Action::strafe_left, Action::strafe_right,
                               Action::jump, Action::knee, Action::walk};
constexpr Action weapons[] = {Action::shoot, Action::zoom,        Action::reload,      Action::use,
                              Action::spray, Action::last_weapon, Action::next_weapon, Action::prev_weapon};
constexpr Action view[] = {Action::weapon_1,      Action::weapon_2,      Action::weapon_3,
                           Action::weapon_4,      Action::camera,        Action::scores,
                           Action::radio_command, Action::radio_general, Action::radio_reply};
constexpr Action floor_guns[] = {Action::drop_weapon, Action::pick_up};
constexpr Action screen_keys[] = {Action::objective, Action::hide_hud, Action::blood};
constexpr Action looking[] = {Action::turn_left, Action::turn_right, Action::look_up, Action::look_down,
                              Action::center_view};
constexpr Action horror_items[] = {Action::item_1, Action::item_2, Action::item_3};

struct FixedKey {
    const char* label;
    const char* key;
};
constexpr FixedKey fixed_keys[] = {{"Talk (to the team)", "Enter (Y)"}, {"Chat macro", "Alt + 1 - 0"}, {"Menu", "Esc"}};

// Answers where a further plate would go.
float plates(ScreenContext& context, Settings& copy, std::span<const Action> actions, float x0, float y, float x1) {
    // The y that comes back is one plate_pitch below the last plate's top, and an empty list gives
    // y back unchanged. Seven plates from 100 end at 233.
    for (const Action action : actions) {
        key_plate(context, copy, x0, y, x1, static_cast<int>(index_of(action)));
        y += plate_pitch;
    }
    return y;
}

void hint_line(float x0, float y, float x1, const char* text) {
    ui::kit::text({x0, y, x1, y + note_pitch}, text, plate_colours::hint, ui::Align::left, true, hint_size);
}

// Laid out on the same measures as key_plate so that the two line up in one column, but with no
// hit region: these keys cannot be changed here.
void fixed_row(const FixedKey& fixed, float x0, float y, float x1) {
    ui::kit::text({x0, y, x1 - plate_label_gap, y + row_height}, fixed.label, plate_colours::label);
    const Box plate{x1 - plate_width, y + 1, x1, y + 17};
    ui::kit::sprite("bg_gray_1", plate);
    ui::kit::text(plate, fixed.key, plate_colours::key, ui::Align::centre, true, hint_size);
}

}  // namespace

// Draws one action's plate and, on a click, only notes in the options state which action is
// waiting. The key itself is taken later, by wait_for_key.
void key_plate(ScreenContext& context, Settings& copy, float x0, float y, float x1, int action) {
    OptionsState& options = context.state.options;
    // Read before the click is handled, so a plate clicked in this frame still shows its old key
    // and turns to "press a key" at the next draw.
    const bool waiting = options.key_capture == action;
    const Box plate{x1 - plate_width, y + 1, x1, y + 17};
    bool hovered = false;
    // hit_region stands first in the condition so that it runs, and can fill hovered, even while
    // the plate waits. A click on a plate that is already waiting does not restart the wait.
    if (ui::kit::hit_region(plate_id + action, plate, &hovered) && !waiting) {
        options.key_capture = action;
        // One wait at a time: starting one for a key drops any wait for a pad button.
        options.pad_capture = -1;
        // wait_for_key subtracts this from the clock and hands capture_key the time the wait has
        // lasted.
        options.capture_start = context.clock.now;
        ui::play_click();
    }
    const KeyAction& row = key_action(static_cast<Action>(action));
    ui::kit::text({x0, y, x1 - plate_label_gap, y + row_height}, row.label, plate_colours::label);
    ui::kit::sprite("bg_gray_1", plate, waiting || hovered ? ui::white() : plate_colours::resting_tint);
    const int code = copy.keys[static_cast<size_t>(action)];
    // The wait comes before the binding, so the old key is hidden while a new one is asked for. An
    // action without a key shows a dash.
    const std::string shown = waiting ? "press a key" : code == eng::key::none ? "-" : eng::key_name(code);
    ui::kit::text(plate, shown, waiting ? plate_colours::waiting : plate_colours::key, ui::Align::centre, true,
                  hint_size);
}

void wait_for_key(ScreenContext& context, Settings& copy) {
    OptionsState& options = context.state.options;
    // A negative key_capture means that no plate is waiting. This also guards the conversion to
    // size_t below, which would turn -1 into a huge index.
    if (options.key_capture < 0) return;
    const Capture outcome = capture_key(context.window.input, context.clock.now - options.capture_start, copy.keys,
                                        static_cast<size_t>(options.key_capture));
    // Any outcome but waiting ends the wait, whether or not a key was bound by it.
    if (outcome != Capture::waiting) options.key_capture = -1;
}

void keys_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    // Bound by position: x0 and x1 are the left column, x2 and x3 the right. The fields of
    // PageColumns are all floats, so changing their order would swap these without a compile
    // error.
    const auto [x0, x1, x2, x3, y] = columns;
    sprite_heading("move_text", x0, y, x1);
    // The weapons start where the movement plates end: 22 for the heading, seven plates of 19 and
    // a gap of 8 put their heading at y + 163.
    const float weapons_top = plates(context, copy, movement, x0, y + heading_to_plates, x1) + 8;
    sprite_heading("weapon_text", x0, weapons_top, x1);
    const float after_weapons = plates(context, copy, weapons, x0, weapons_top + heading_to_plates, x1);
    hint_line(x0, after_weapons + 4, x1, "The wheel also changes weapon. Backspace: no key.");

    sprite_heading("view_text", x2, y, x3);
    const float speed_row = y + heading_to_plates;
    // Put together by hand because slider_row draws its label in the kit's label colour, while
    // this one is to match the plates around it. For the same reason row_hint has to be called
    // here.
    ui::kit::text({x2, speed_row, x2 + 100, speed_row + row_height}, "Mouse speed", plate_colours::label);
    ui::kit::track_bar(mouse_speed_id, {x2 + control_offset, speed_row, x3, speed_row + row_height}, &copy.sensitivity,
                       0.1f, 5, "%.2f", true);
    row_hint(x2, speed_row, x3,
             "How far the aim turns for the mouse's travel. Raw input: Windows' pointer speed has no say.");
    ui::kit::checkbox(invert_id, x2, speed_row + row_pitch, "Invert the mouse", &copy.invert_mouse, true,
                      "The mouse forward looks down.");
    // The plates begin at y + 68, below the mouse's two rows. Nine of them end at y + 239, where
    // the fixed keys follow on at the same pitch.
    float next = plates(context, copy, view, x2, speed_row + 46, x3);
    for (const FixedKey& fixed : fixed_keys) {
        fixed_row(fixed, x2, next, x3);
        next += plate_pitch;
    }
    wait_for_key(context, copy);
}

// Works as keys_page does, with its own action lists and the same single wait in the options
// state.
void match_keys_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    const auto [x0, x1, x2, x3, y] = columns;
    ui::kit::section_title(x0, y, x1, "GUNS ON THE FLOOR");
    const float after_guns = plates(context, copy, floor_guns, x0, y + heading_to_plates, x1);
    hint_line(x0, after_guns + 4, x1, "Drop on Last weapon's key (the original's F): a tap");
    hint_line(x0, after_guns + 19, x1, "is the last weapon, a hold puts the gun in hand down.");
    // Measured from the end of the plates to leave room for the two hint lines. With two plates
    // after_guns is y + 60, so this heading stands at y + 112, and a third plate would move it
    // down by 19.
    const float screen_top = after_guns + 52;
    ui::kit::section_title(x0, screen_top, x1, "THE SCREEN");
    plates(context, copy, screen_keys, x0, screen_top + heading_to_plates, x1);

    ui::kit::section_title(x2, y, x3, "LOOKING BY KEY");
    const float after_looking = plates(context, copy, looking, x2, y + heading_to_plates, x3);
    hint_line(x2, after_looking + 4, x3, "Turning by key goes with the mouse, not instead of it.");
    const float horror_top = after_looking + 34;
    ui::kit::section_title(x2, horror_top, x3, "HORROR MODE'S ITEMS");
    const float after_items = plates(context, copy, horror_items, x2, horror_top + heading_to_plates, x3);
    hint_line(x2, after_items + 4, x3, "A human's: Rescue Kit, Silver Bullet, Blind Cleanse.");
    hint_line(x2, after_items + 19, x3, "An undead's: Blood Sucking, Shout of Anger, Speed Up.");
    wait_for_key(context, copy);
}

}  // namespace brn
