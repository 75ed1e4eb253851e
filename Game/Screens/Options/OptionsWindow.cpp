// The options window: three groups of tabs over one copy of the settings, which only Confirm puts in force.
#include "Game/Screens/Options/OptionsWindow.h"

#include <algorithm>

#include "Game/Audio/SoundPlayer.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/Credits.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Screens/Options/OptionsCopy.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

// Boxes are left, top, right, bottom, in the same units as the rows.
constexpr Box window_box{182, 126, 842, 646};
constexpr Box title_box{200, 132, 286, 145};
constexpr float group_left = 194;
constexpr float group_pitch = 86;
constexpr float group_width = 82;
constexpr float tab_left = 198;
constexpr float tab_pitch = 86;
constexpr float tab_width = 82;
constexpr Box defaults_box{196, 596, 269, 637};
constexpr Box credits_box{278, 604, 352, 630};
constexpr Box confirm_box{672, 596, 745, 637};
constexpr Box cancel_box{755, 596, 828, 637};
constexpr Box hint_box{364, 598, 660, 635};

// The controls tabs end at 230 and the system tabs at 226, so the controls pages start 2 units
// lower.
constexpr PageColumns system_columns{198, 500, 524, 826, 238};
constexpr PageColumns controls_columns{198, 500, 524, 826, 240};

// A row of tabs takes its base id plus the tab's index, so the bases stand ten apart: the sixth
// system tab is 9015, still clear of 9020.
constexpr int group_id = 9000;
constexpr int system_tab_id = 9010;
constexpr int controls_tab_id = 9020;
constexpr int defaults_id = 9030;
constexpr int credits_id = 9031;
constexpr int confirm_id = 9032;
constexpr int cancel_id = 9033;

// Indexed by the OptionsGroup value; the tab names below are indexed by the SystemTab value. A new
// entry must stand where its enumerator does.
constexpr const char* group_sprites[] = {"system", "controls", "macro"};
constexpr const char* system_tab_names[] = {"Display", "Graphics", "Sound", "Game", "Crosshair", "Fidelity"};
// Must match the number of entries in controls_tabs, which the drawing loop reads up to this
// count.
constexpr int controls_tab_count = 5;

// One of the two is set: a sprite, when there is one, is drawn in place of the text.
struct ControlsTabLook {
    const char* sprite;  // or null for a text tab
    const char* text;
};
constexpr ControlsTabLook controls_tabs[] = {{"method_key", nullptr},
                                             {nullptr, "Controller"},
                                             {"method_radio", nullptr},
                                             {nullptr, "Match"},
                                             {nullptr, "Touch"}};

constexpr ImU32 hint_back = ui::black(70);
constexpr ImU32 hint_mark = ui::rgb(0xCAE450);
constexpr ImU32 resting_tint = ui::white(190);

// A tab drawn as a sprite of two frames, the second when selected. True on a click.
bool sprite_tab(int id, Box box, const char* sprite, bool selected) {
    // Hovering changes the tint but not the frame, so a tab under the mouse does not look
    // selected.
    bool hovered = false;
    const bool clicked = ui::kit::hit_region(id, box, &hovered);
    ui::kit::sprite(sprite, selected ? 1 : 0, 2, box, selected || hovered ? ui::white() : resting_tint);
    return clicked;
}

// A click on the group already shown does nothing, so it neither sounds nor ends a wait for a key.
// The three tabs start at 194, 280 and 366, with 4 units between them.
void group_row(OptionsState& options) {
    for (int group = 0; group < options_group_count; ++group) {
        const float left = group_left + group_pitch * static_cast<float>(group);
        const bool selected = static_cast<int>(options.group) == group;
        if (sprite_tab(group_id + group, {left, 158, left + group_width, 188}, group_sprites[group], selected) &&
            !selected) {
            options.group = static_cast<OptionsGroup>(group);
            // The page that was waiting for a key or a pad button is about to go, and the wait
            // must not outlive it.
            end_captures(options);
            ui::play_click();
        }
    }
    ui::kit::fill_rect({192, 189, 832, 190}, options_colours::rule);
}

void system_group(ScreenContext& context, OptionsState& options) {
    Settings& copy = options.edited;
    const int count = system_tab_count(copy);
    // The stored tab may be out of range, as open_options takes any index and the count depends on
    // whether Fidelity has been found: 5 with a count of 5 becomes 4. It must be done before the
    // index picks a page.
    options.system_tab = std::clamp(options.system_tab, 0, count - 1);
    for (int tab = 0; tab < count; ++tab) {
        const float left = tab_left + tab_pitch * static_cast<float>(tab);
        const bool selected = options.system_tab == tab;
        if (ui::kit::text_tab(system_tab_id + tab, {left, 200, left + tab_width, 226}, system_tab_names[tab],
                              selected) &&
            !selected) {
            options.system_tab = tab;
            // Heading clicks are counted within one tab; those made on another do not add to them.
            options.heading_clicks = 0;
        }
    }
    // Read after the tabs are drawn, so a click shows its page in the same frame.
    switch (static_cast<SystemTab>(options.system_tab)) {
        case SystemTab::display: display_page(context, copy, system_columns); break;
        case SystemTab::graphics: graphics_page(context, copy, system_columns); break;
        case SystemTab::sound: sound_page(context, copy, system_columns); break;
        case SystemTab::game: game_page(context, copy, system_columns); break;
        case SystemTab::crosshair: crosshair_page(context, copy, system_columns); break;
        case SystemTab::fidelity: fidelity_page(context, copy, system_columns); break;
    }
}

void controls_group(ScreenContext& context, OptionsState& options) {
    Settings& copy = options.edited;
    options.controls_tab = std::clamp(options.controls_tab, 0, controls_tab_count - 1);
    for (int tab = 0; tab < controls_tab_count; ++tab) {
        const float left = tab_left + tab_pitch * static_cast<float>(tab);
        const Box box{left, 200, left + tab_width, 230};
        const bool selected = options.controls_tab == tab;
        const ControlsTabLook& look = controls_tabs[tab];
        // Both kinds of tab share the id range and the box, so the handling of a click below need
        // not know which was drawn.
        const bool clicked = look.sprite ? sprite_tab(controls_tab_id + tab, box, look.sprite, selected)
                                         : ui::kit::text_tab(controls_tab_id + tab, box, look.text, selected);
        if (clicked && !selected) {
            options.controls_tab = tab;
            end_captures(options);
            ui::play_click();
        }
    }
    switch (static_cast<ControlsTab>(options.controls_tab)) {
        case ControlsTab::keys: keys_page(context, copy, controls_columns); break;
        case ControlsTab::controller: controller_page(context, copy, controls_columns); break;
        case ControlsTab::radio:
            // This page is given no settings to edit, and spans both columns, from 198 to 826.
            radio_page(controls_columns.left_x0, controls_columns.right_x1, controls_columns.top);
            break;
        case ControlsTab::match: match_keys_page(context, copy, controls_columns); break;
        case ControlsTab::touch: touch_page(context, copy, controls_columns); break;
    }
}

// Must be drawn after the controls that write the hint, or it would show the empty text that the
// frame starts with. The strip at the left edge is lit while there is a hint.
void hint_line(const std::string& hint) {
    ui::kit::fill_rect(hint_box, hint_back);
    ui::kit::fill_rect({364, 598, 366, 635}, hint.empty() ? options_colours::rule : hint_mark);
    if (!hint.empty()) {
        ui::kit::wrapped_text({370, 600, 658, 635}, hint, ui::kit::colours::label, 11);
    } else {
        ui::kit::text({372, 598, 660, 635}, "Point at a setting to read what it does.", options_colours::note,
                      ui::Align::left, true, 11);
    }
}

// The copy is put in force first, because saving, the display, the chat switch and the restart
// question all work from context.settings. A failed save does not undo it: the settings stay in
// force and a warning says that they will be lost.
void confirm(ScreenContext& context, OptionsState& options) {
    const bool same_renderer = !confirm_copy(options, context.settings);
    const bool saved = context.program.save_settings();
    // Kept for the restart dialog, whose Later button reports success only if the file was
    // written.
    options.confirm_saved = saved;
    context.program.apply_display_settings();
    context.session.social.set_global_chat(context.settings.global_chat);
    // A restart is not offered during a match; there a new renderer is mentioned in the toast
    // instead. If the save failed as well, the dialog still opens and the warning below is shown
    // with it.
    if (!same_renderer && !context.match.world()) {
        options.restart_open = true;
    } else if (saved) {
        ui::show_toast(ui::Toast::success, "Options saved.%s",
                       same_renderer ? "" : " The new renderer is used from the next start.");
    }
    if (!saved) {
        ui::show_toast(ui::Toast::warning,
                       "Your options are in force, but settings.cfg could not be written: they are lost when the game "
                       "ends.");
    }
    options.open = false;
    ui::kit::close_window();
}

}  // namespace

void open_options(ScreenContext& context, int group, int tab) {
    open_options(context.state.options, context.settings, group, tab);
}

void options_window(ScreenContext& context) {
    OptionsState& options = context.state.options;
    // While a key or a pad button is awaited, Escape is held back from the window. This stands
    // before begin_window, which is handed the open flag.
    if (options.key_capture >= 0 || options.pad_capture >= 0) ui::kit::suppress_escape();
    if (!ui::kit::begin_window("Settings", window_box, "", &options.open)) {
        options.open = false;
        return;
    }
    ui::kit::sprite("title_option", title_box);
    // The hint is built anew in each frame: the controls drawn from here on write into it through
    // the sink, and if none does, it stays empty and the hint line shows its standing text.
    options.hint.clear();
    ui::kit::set_hint_sink(&options.hint);

    group_row(options);
    switch (options.group) {
        case OptionsGroup::system: system_group(context, options); break;
        case OptionsGroup::controls: controls_group(context, options); break;
        case OptionsGroup::macro: chat_page(options.edited); break;
    }

    if (ui::kit::sprite_button(defaults_id, "baseValue_1", defaults_box, true,
                               "Put this tab's settings back to their defaults")) {
        reset_group_defaults(options.edited, options.group);
        // The default size need not be one that is offered here, so it is fitted to the list after
        // the reset.
        if (options.group == OptionsGroup::system) fit_resolution(context, options.edited);
        // A reset may replace the very binding that is being waited for.
        end_captures(options);
    }
    if (ui::kit::text_button(credits_id, credits_box, "Credits", true, "Who made Quorvale, and who made this")) {
        options.credits_open = true;
        options.credits_opened_at = context.clock.now;
        options.credits_scroll = 0;
        options.credits_scrolled_by_hand = false;
    }
    // The two answers are kept and acted on further down, once the hint line is drawn and the sink
    // is taken away.
    const bool confirmed = ui::kit::sprite_button(confirm_id, "confirm_1", confirm_box);
    const bool cancelled = ui::kit::sprite_button(cancel_id, "cancel_1", cancel_box);
    hint_line(options.hint);
    // The sink points into the options state; without this, controls drawn later by other windows
    // would still write there.
    ui::kit::set_hint_sink(nullptr);

    if (confirmed) {
        confirm(context, options);
    } else if (cancelled || !options.open) {
        options.open = false;
        if (cancelled) ui::kit::close_window();
    }
    // Setting the flag again also keeps the block below from treating this as the end of the
    // visit.
    if (options.credits_open || options.touch_editor_open) {
        // The credits and the touch arrangement stand in the window's place, which comes back as the player left it.
        options.open = true;
        ui::kit::close_window();
    }
    if (!options.open) {
        // Ends the Sound tab's preview. After Confirm the settings in force are already the copy,
        // so the same call serves both ways of leaving.
        context.sounds.apply_volumes(context.settings);
        end_captures(options);
    }
    ui::kit::end_window();
}

// The order matters: the options window stays marked open beneath the touch editor and the
// credits, so testing it first would hide them.
bool draw_options_overlays(ScreenContext& context) {
    OptionsState& options = context.state.options;
    if (options.touch_editor_open) {
        touch_layout_editor(context);
    } else if (options.credits_open) {
        credits_window(context);
    } else if (options.restart_open) {
        restart_dialog(context);
    } else if (options.open) {
        options_window(context);
    } else {
        return false;
    }
    return true;
}

}  // namespace brn
