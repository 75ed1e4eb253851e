// Every key of settings.cfg, in the file's order, with its field and its range. One list serves both directions, so
// reading and writing cannot drift apart. `Record` is Settings when reading and const Settings when writing.
#include "Game/Settings/SettingKeys.h"

#include "Engine/Platform/KeyCodes.h"
#include "Engine/Platform/PadState.h"
#include "Game/Settings/SettingsIo.h"

namespace brn {
namespace {

// Carries the whole settings record between memory and one ini section. The two functions at the
// end build a reader or a writer and hand it to all_keys, which passes it through one function per
// group of keys. Most calls give a key, its field and its limits, and the type of the io decides
// the direction. `Io::reading` marks the few places where reading and writing differ; it is tested
// with `if constexpr` where a branch assigns to the record, which is const when writing.
constexpr int least_width = 640, most_width = 7680;
constexpr int least_height = 360, most_height = 4320;

// Raised whenever the weapon's framing changes, so that a field of view chosen for the old framing is not kept.
constexpr int view_framing = 2;

// Treats the two sizes as a pair. They cannot be clamped like the window's width and height,
// because 0 is also a legal value here and one bad half spoils the other.
template <class Io, class Record>
void full_size_keys(Io& io, Record& settings) {
    if constexpr (Io::reading) {
        const int width = io.whole_or_zero("full_width");
        const int height = io.whole_or_zero("full_height");
        // A stored 1920 by 100 fails on its height, so both fields become 0 rather than 1920 and
        // 360.
        const bool usable =
            width >= least_width && width <= most_width && height >= least_height && height <= most_height;
        settings.full_width = usable ? width : 0;
        settings.full_height = usable ? height : 0;
    } else {
        io.whole("full_width", settings.full_width);
        io.whole("full_height", settings.full_height);
    }
}

template <class Io, class Record>
void display_keys(Io& io, Record& settings) {
    // The choice is bounded by its count, so a new renderer needs a higher renderer_count as well
    // as a row in its table.
    io.choice("renderer", settings.renderer, renderer_count, renderer_key);
    io.toggle("display", settings.display, "borderless", "windowed");
    io.whole("width", settings.width, least_width, most_width);
    io.whole("height", settings.height, least_height, most_height);
    full_size_keys(io, settings);
    // The setting is an index, so the lambda supplies the word of that row in the table of shapes.
    io.choice("aspect", settings.aspect, aspect_count, [](int index) { return aspect_choice(index).key; });
    io.toggle("scaling", settings.scaling, "bars", "stretch");
    io.flag("vsync", settings.vsync);
    io.whole("max_fps", settings.max_fps, 30, 360);
    io.number("brightness", settings.brightness, 0.5f, 2);
    io.number("fov", settings.fov, 60, 110, "%.0f");
    io.level("antialiasing", settings.antialiasing, antialiasing_levels);
    io.level("texture_filter", settings.texture_filter, texture_filter_levels);
}

template <class Io, class Record>
void match_keys(Io& io, Record& settings) {
    io.flag("bullet_marks", settings.bullet_marks);
    io.flag("spent_cases", settings.spent_cases);
    io.flag("blood", settings.blood);
    io.flag("impact_dust", settings.impact_dust);
    io.flag("step_effects", settings.step_effects);
    io.choice("shadows", settings.shadows, shadows_count, shadows_name);
    io.flag("sharp_ui", settings.sharp_ui);
    io.flag("hide_weapon", settings.hide_weapon);
    io.flag("auto_switch", settings.auto_switch);
    io.flag("always_run", settings.always_run);
    io.flag("scope_hold", settings.scope_hold);
    io.number("scope_speed", settings.scope_speed, 0.2f, 3);
    io.flag("show_netgraph", settings.show_netgraph);
    io.flag("damage_numbers", settings.damage_numbers);
    io.choice("radio_voice", settings.radio_voice, radio_voice_count, radio_voice_key);
}

template <class Io, class Record>
void fidelity_keys(Io& io, Record& settings) {
    // While fidelity_found is false the writer leaves out the whole group. The reader goes on
    // regardless, since it has yet to learn the flag.
    if (!Io::reading && !settings.fidelity_found) return;
    io.flag("fidelity", settings.fidelity);
    io.flag("fidelity_found", settings.fidelity_found);
    // Must follow both reads. A file that has "fidelity" on but lacks the found flag counts as
    // found, so the next write keeps the group.
    if constexpr (Io::reading) settings.fidelity_found |= settings.fidelity;

    auto& fidelity = settings.fidelity_settings;
    // The bounds are the first and last enumerators, so a quality added after `high` stays out of
    // reach until the bound is moved.
    io.whole("fidelity_shade", fidelity.shade, ShadeQuality::off, ShadeQuality::high);
    io.number("fidelity_shade_strength", fidelity.shade_strength, 0, 1.5f);
    io.number("fidelity_shade_radius", fidelity.shade_radius, 16, 160);
    io.flag("fidelity_glow", fidelity.glow);
    io.number("fidelity_glow_strength", fidelity.glow_strength, 0, 1);
    io.number("fidelity_glow_threshold", fidelity.glow_threshold, 0.4f, 1.2f);
    io.flag("fidelity_shafts", fidelity.shafts);
    io.number("fidelity_shafts_strength", fidelity.shafts_strength, 0, 1.5f);
    io.flag("fidelity_lights", fidelity.lights);
    io.number("fidelity_lights_strength", fidelity.lights_strength, 0, 2);
    io.number("fidelity_shine", fidelity.shine, 0, 2);
    io.flag("fidelity_coronas", fidelity.coronas);
    io.flag("fidelity_reflections", fidelity.reflections);
    io.flag("fidelity_water", fidelity.water);
    io.flag("fidelity_clouds", fidelity.clouds);
    io.flag("fidelity_sun", fidelity.sun);
    io.number("fidelity_corona", fidelity.corona, 0, 1.5f);
    io.whole("fidelity_curve", fidelity.curve, ToneCurve::as_drawn, ToneCurve::filmic);
    io.number("fidelity_exposure", fidelity.exposure, 0.5f, 2);
    io.number("fidelity_saturation", fidelity.saturation, 0, 2);
    io.number("fidelity_contrast", fidelity.contrast, 0.5f, 1.5f);
    io.number("fidelity_sharpen", fidelity.sharpen, 0, 1);
    io.number("fidelity_vignette", fidelity.vignette, 0, 1);
    io.flag("fidelity_dither", fidelity.dither);
    io.flag("fidelity_smooth_edges", fidelity.smooth_edges);
    io.number("fidelity_render_scale", fidelity.render_scale, 0.5f, 2);
}

template <class Io, class Record>
void mouse_keys(Io& io, Record& settings) {
    io.number("sensitivity", settings.sensitivity, 0.05f, 10);
    io.flag("invert_mouse", settings.invert_mouse);
}

template <class Io, class Record>
void sound_and_chat_keys(Io& io, Record& settings) {
    io.number("master_volume", settings.master_volume, 0, 1);
    io.number("effects_volume", settings.effects_volume, 0, 1);
    io.number("music_volume", settings.music_volume, 0, 1);
    io.number("ui_volume", settings.ui_volume, 0, 1);
    io.flag("lobby_music", settings.lobby_music);
    io.flag("global_chat", settings.global_chat);
    io.flag("room_invites", settings.room_invites);
    io.flag("voice", settings.voice);
    io.number("voice_volume", settings.voice_volume, 0, 1);
    // The microphone may be raised to 2, while the playback volumes stop at 1.
    io.number("mic_volume", settings.mic_volume, 0, 2);
    io.whole("voice_mode", settings.voice_mode, VoiceMode::push_to_talk, VoiceMode::open_microphone);
    io.number("voice_threshold", settings.voice_threshold, 0.01f, 0.9f, "%.3f");
    io.compound("voice_muted", settings.voice_muted);
    for (size_t slot = 0; slot < chat_macro_count; ++slot) {
        // The key carries the digit and the field is found by slot, so changing chat_macro_digit
        // would attach stored macros to other slots.
        io.rare_text(eng::stringf("macro_%zu", chat_macro_digit(slot)), settings.macros[slot]);
    }
}

// Builds the key from the action's name, not its number: "bind_" and action 0 give "bind_go".
// Reordering the actions therefore leaves stored bindings with the right action.
std::string action_key(const char* prefix, size_t action) {
    return std::string(prefix) + key_action(static_cast<Action>(action)).name;
}

template <class Io, class Record>
void binding_keys(Io& io, Record& settings) {
    for (size_t action = 0; action < action_count; ++action) {
        io.binding(action_key("bind_", action), settings.keys[action], eng::key_name, eng::key_from_name);
    }
    io.flag("pad", settings.pad);
    for (size_t action = 0; action < action_count; ++action) {
        // These keys share the "pad_" prefix with the stick settings below, so no action may be
        // named "look", "invert", "curve" or another word used there.
        io.binding(action_key("pad_", action), settings.pad_buttons[action], eng::pad_button_name,
                   eng::pad_button_from_name);
    }
}

template <class Io, class Record>
void pad_keys(Io& io, Record& settings) {
    io.number("pad_look", settings.pad_look, 0.2f, 3);
    io.number("pad_look_vertical", settings.pad_look_vertical, 0.3f, 1.5f);
    io.flag("pad_invert", settings.pad_invert);
    if constexpr (Io::reading) {
        const std::string_view curve = io.value("pad_curve");
        // An empty value leaves the field as it was. Otherwise only "linear", in upper or lower
        // case, turns the curve off, and any other word turns it on.
        if (!curve.empty()) settings.pad_curve = !eng::equal_nocase(curve, "linear");
    } else {
        io.toggle("pad_curve", settings.pad_curve, "smooth", "linear");
    }
    io.number("pad_dead_move", settings.pad_dead_move, 0, 0.4f);
    io.number("pad_dead_look", settings.pad_dead_look, 0, 0.4f);
    io.flag("pad_swap_sticks", settings.pad_swap_sticks);
    io.flag("pad_vibration", settings.pad_vibration);
}

// Takes the nested touch record instead of the whole settings; `Touch` is const when writing, as
// `Record` is elsewhere.
template <class Io, class Touch>
void touch_keys(Io& io, Touch& touch) {
    io.flag("touch_controls", touch.touch_controls);
    io.number("touch_size", touch.touch_size, 0.7f, 1.4f);
    io.number("touch_look", touch.touch_look, 0.3f, 3);
    io.number("touch_opacity", touch.touch_opacity, 0.2f, 1);
    io.flag("touch_left_fire", touch.touch_left_fire);
    io.compound("touch_layout", touch.touch_layout);
}

template <class Io, class Record>
void viewmodel_keys(Io& io, Record& settings) {
    if constexpr (Io::reading) {
        // Leaves before viewmodel_fov is read, so a file marked with framing 1 keeps the value
        // that the settings already held.
        if (io.whole_or_zero("view_framing") != view_framing) return;
    }
    io.number("viewmodel_fov", settings.viewmodel_fov, 40, 80, "%.1f");
    // Writes the current framing number beside the field of view, so that the next read accepts
    // it.
    if constexpr (!Io::reading) io.whole("view_framing", view_framing);
}

template <class Io, class Record>
void account_keys(Io& io, Record& settings) {
    io.flag("remember", settings.remember);
    // Must not be const: the conditional below would then give a const string when reading too,
    // and the reader could not fill the account field.
    std::string forgotten;
    // Reading goes to the real field whatever `remember` says. Writing with `remember` off puts
    // out the empty string, so the name does not reach the file, and the record in memory is
    // untouched.
    io.text("account", Io::reading || settings.remember ? settings.account : forgotten);
    io.compound("servers", settings.servers);
    io.text("last_server", settings.last_server);
    io.rare_text("plas", settings.plas);
    io.whole("download_ask_mb", settings.download_ask_mb, 0, 50);
    io.whole("cache_mb", settings.cache_mb, 50, 8192);
    io.compound("favourites", settings.favourites);
    io.compound("recent", settings.recent);
    io.rare_text("data", settings.data);
    io.rare_text("autotest_pass", settings.autotest_pass, Settings().autotest_pass);
}

template <class Io, class Record>
void all_keys(Io io, Record& settings) {
    display_keys(io, settings);
    match_keys(io, settings);
    fidelity_keys(io, settings);
    mouse_keys(io, settings);
    sound_and_chat_keys(io, settings);
    io.flag("show_fps", settings.show_fps);
    io.compound("crosshair", settings.crosshair);
    binding_keys(io, settings);
    pad_keys(io, settings);
    touch_keys(io, settings.touch);
    viewmodel_keys(io, settings);
    account_keys(io, settings);
}

}  // namespace

void read_setting_keys(const eng::ini::Section& section, Settings& settings) {
    // Fills the caller's record in place, so a field that a group skips, such as viewmodel_fov
    // under another framing, keeps what the caller put there.
    all_keys(SettingsReader(section), settings);
}

void write_setting_keys(const Settings& settings, eng::ini::Section& section) {
    // The const record makes the compiler reject a key function that assigns to a field outside a
    // reading branch.
    all_keys(SettingsWriter(section), settings);
}

}  // namespace brn
