/*
 * Carries the settings between the record in force and the copy that the options window edits.
 * Opening overwrites options.edited with the settings in force, and confirming writes the whole
 * copy back, so edits that were not confirmed are gone at the next opening. A group's defaults are
 * read from a newly made Settings and go into the copy, not into force.
 */
#include "Game/Screens/Options/OptionsCopy.h"

#include <algorithm>

namespace brn {
namespace {

// Fidelity is the last of the system tabs, so leaving it out of the count hides it without moving
// the others.
constexpr int system_tabs_without_fidelity = 5;

// Fields are copied by name because the same record holds the other groups' settings too; a field
// that is not in this list keeps its edited value through a reset.
void reset_system(Settings& copy, const Settings& fresh) {
    copy.renderer = fresh.renderer;
    copy.display = fresh.display;
    copy.width = fresh.width;
    copy.height = fresh.height;
    copy.full_width = fresh.full_width;
    copy.full_height = fresh.full_height;
    copy.aspect = fresh.aspect;
    copy.scaling = fresh.scaling;
    copy.vsync = fresh.vsync;
    copy.max_fps = fresh.max_fps;
    copy.brightness = fresh.brightness;
    copy.fov = fresh.fov;
    copy.antialiasing = fresh.antialiasing;
    copy.texture_filter = fresh.texture_filter;
    copy.fidelity = false;
    copy.fidelity_settings = fresh.fidelity_settings;  // whether it has been found stays
    copy.bullet_marks = fresh.bullet_marks;
    copy.spent_cases = fresh.spent_cases;
    copy.blood = fresh.blood;
    copy.impact_dust = fresh.impact_dust;
    copy.step_effects = fresh.step_effects;
    copy.shadows = fresh.shadows;
    copy.hide_weapon = fresh.hide_weapon;
    copy.always_run = fresh.always_run;
    copy.auto_switch = fresh.auto_switch;
    copy.crosshair = fresh.crosshair;
    copy.scope_hold = fresh.scope_hold;
    copy.scope_speed = fresh.scope_speed;
    copy.viewmodel_fov = fresh.viewmodel_fov;
    copy.master_volume = fresh.master_volume;
    copy.effects_volume = fresh.effects_volume;
    copy.music_volume = fresh.music_volume;
    copy.ui_volume = fresh.ui_volume;
    copy.lobby_music = fresh.lobby_music;
    copy.show_fps = fresh.show_fps;
    copy.show_netgraph = fresh.show_netgraph;
    copy.damage_numbers = fresh.damage_numbers;
    copy.sharp_ui = fresh.sharp_ui;
    copy.radio_voice = fresh.radio_voice;
}

void reset_controls(Settings& copy, const Settings& fresh) {
    copy.keys = fresh.keys;
    copy.sensitivity = fresh.sensitivity;
    copy.invert_mouse = fresh.invert_mouse;
    copy.pad = fresh.pad;
    copy.pad_buttons = fresh.pad_buttons;
    copy.pad_look = fresh.pad_look;
    copy.pad_look_vertical = fresh.pad_look_vertical;
    copy.pad_invert = fresh.pad_invert;
    copy.pad_curve = fresh.pad_curve;
    copy.pad_dead_move = fresh.pad_dead_move;
    copy.pad_dead_look = fresh.pad_dead_look;
    copy.pad_swap_sticks = fresh.pad_swap_sticks;
    copy.pad_vibration = fresh.pad_vibration;
    copy.touch = fresh.touch;
}

}  // namespace

// The group is settled first, since it decides which tab field is written: group -1 with tab 2
// goes to the group of the last visit. The group is clamped here, but the tab is stored as given,
// and the window clamps it before drawing.
void open_options(OptionsState& options, const Settings& in_force, int group, int tab) {
    options.edited = in_force;
    if (group >= 0) options.group = static_cast<OptionsGroup>(std::clamp(group, 0, options_group_count - 1));
    if (tab >= 0) {
        if (options.group == OptionsGroup::system) {
            options.system_tab = tab;
        } else {
            // The macro group comes this way as well; it has no tabs, so the index shows when the
            // controls are next opened.
            options.controls_tab = tab;
        }
    }
    end_captures(options);
    options.heading_clicks = 0;
    options.open = true;
}

bool confirm_copy(const OptionsState& options, Settings& in_force) {
    // Compared before the assignment, after which the two would be equal.
    const bool renderer_changed = options.edited.renderer != in_force.renderer;
    in_force = options.edited;
    return renderer_changed;
}

void reset_group_defaults(Settings& copy, OptionsGroup group) {
    const Settings fresh;
    switch (group) {
        case OptionsGroup::system: reset_system(copy, fresh); break;
        case OptionsGroup::controls: reset_controls(copy, fresh); break;
        case OptionsGroup::macro:
            for (size_t slot = 0; slot < chat_macro_count; ++slot)
                copy.macros[slot] = fresh.macros[slot];
            copy.global_chat = fresh.global_chat;
            break;
    }
}

int system_tab_count(const Settings& copy) {
    return copy.fidelity_found ? system_tabs_without_fidelity + 1 : system_tabs_without_fidelity;
}

// Captures count from 0, so -1 means that none is waiting.
void end_captures(OptionsState& options) {
    options.key_capture = -1;
    options.pad_capture = -1;
}

}  // namespace brn
