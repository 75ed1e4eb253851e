// Every choice of the player's that outlives a run. It is kept in settings.cfg, one "key = value" line a setting, and
// a field is named for its key. A plain record: the options window edits a copy. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/Settings/Choices.h"
#include "Game/Settings/Controls.h"
#include "Game/Settings/Crosshair.h"
#include "Game/Settings/FidelitySettings.h"
#include "Game/Settings/TouchSettings.h"

namespace brn {

// A game server that the player added by address.
struct SavedServer {
    std::string name;
    std::string address;  // "host" or "host:port"

    bool operator==(const SavedServer&) const = default;
};

constexpr size_t chat_macro_count = 10;

// The digit key, held with Alt, of a macro's slot: 1 to 9, then 0.
constexpr size_t chat_macro_digit(size_t slot) {
    return (slot + 1) % chat_macro_count;
}

struct Settings {
    // Display and picture
    Renderer renderer = Renderer::automatic;
    bool display = false;  // true: a borderless window over the whole screen
    int width = 1600;      // the window's client size
    int height = 900;
    int full_width = 0;  // the match picture's size on the whole screen; 0 and 0: the screen's own
    int full_height = 0;
    int aspect = 0;  // which shape of sizes the options offer: an index for aspect_choice()
    Scaling scaling = Scaling::stretch;
    bool vsync = false;
    int max_fps = 144;
    float brightness = 1;  // gamma of the match picture
    float fov = 80;        // degrees across a 16:9 screen
    float viewmodel_fov = 56;
    int antialiasing = 1;    // one of antialiasing_levels
    int texture_filter = 8;  // one of texture_filter_levels
    bool sharp_ui = true;    // the lobby's buttons and tabs redrawn at the screen's size
    bool show_fps = true;

    // The match
    bool bullet_marks = true;
    bool spent_cases = true;
    bool blood = true;
    bool impact_dust = true;
    bool step_effects = true;
    Shadows shadows = Shadows::sun;
    bool hide_weapon = false;
    bool auto_switch = true;  // a weapon picked up comes straight to hand
    bool always_run = true;   // off: the soldier walks, and the Walk key runs
    bool scope_hold = false;  // scoped while the key is held, instead of by presses
    float scope_speed = 1;
    bool show_netgraph = false;
    bool damage_numbers = false;

    // Fidelity
    bool fidelity = false;
    bool fidelity_found = false;  // until the player has found these options, the file does not give them away
    FidelitySettings fidelity_settings;

    // Sound and voice
    float master_volume = 1;
    float effects_volume = 1;
    float music_volume = 0.7f;
    float ui_volume = 1;
    bool lobby_music = true;
    RadioVoice radio_voice = RadioVoice::english;
    bool voice = true;
    float voice_volume = 1;
    float mic_volume = 1;
    VoiceMode voice_mode = VoiceMode::push_to_talk;
    float voice_threshold = 0.08f;         // the level at which voice activation sends
    std::vector<std::string> voice_muted;  // code names

    // Chat
    bool global_chat = true;
    bool room_invites = true;
    std::array<std::string, chat_macro_count> macros;

    // Controls
    float sensitivity = 1;
    bool invert_mouse = false;
    Crosshair crosshair;
    KeyBindings keys = default_keys();
    bool pad = true;
    PadBindings pad_buttons = default_pad_buttons();
    float pad_look = 1;
    float pad_look_vertical = 0.75f;
    bool pad_invert = false;
    bool pad_curve = true;  // smooth; false is linear
    float pad_dead_move = 0;
    float pad_dead_look = 0;
    bool pad_swap_sticks = false;
    bool pad_vibration = true;
    TouchSettings touch;

    // Account and servers
    bool remember = true;  // the account's name, never its password
    std::string account;
    std::vector<SavedServer> servers;  // add with add_server()
    std::string last_server;
    std::string plas;         // the account service's address; empty for the built-in one
    int download_ask_mb = 5;  // a larger content download is asked about first
    int cache_mb = 512;
    std::vector<uint64_t> favourites;  // server ids
    std::vector<uint64_t> recent;      // newest first

    std::string data;  // the Quorvale data folder

    // The password of the accounts that the built-in test run makes. Written only when it has been changed.
    std::string autotest_pass = "Wiltberanqo#7";

    int key(Action action) const { return keys[index_of(action)]; }
    uint32_t pad_button(Action action) const { return pad_buttons[index_of(action)]; }

    // Appends a server, with blanks for the characters of its name that the file separates servers by.
    const SavedServer& add_server(std::string name, std::string address);

    // What is missing from the file, or does not parse, keeps its value; numbers are brought into range.
    void load();
    void load(const std::filesystem::path& path);

    // Replaces the file. One that does not parse is first copied to its name plus ".bad".
    bool save() const;
    bool save(const std::filesystem::path& path) const;

    bool operator==(const Settings&) const = default;
};

// The file of load() and save(): settings.cfg beside the program, unless another has been set.
std::filesystem::path settings_path();
void set_settings_path(std::filesystem::path path);

}  // namespace brn
