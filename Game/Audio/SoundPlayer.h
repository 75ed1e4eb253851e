// Plays every sound but voice chat: the menus' clicks, the lobby music and the sounds of a match. Each is a file of
// Quorvale's sound archives, decoded once and kept. A file that is missing is logged once and plays as nothing.
//
// Any thread may load sounds and ask for a weapon's; everything else is for the main thread.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Data/Sounds/SoundList.h"
#include "Engine/Audio/Mixer.h"
#include "Game/Audio/Listener.h"
#include "Game/Audio/MenuSound.h"

namespace brn {

struct Settings;

class SoundPlayer {
public:
    using VoiceId = eng::audio::VoiceId;  // 0 when nothing plays

    // Set these before any thread uses the player. Without a mixer nothing plays, and without assets nothing loads.
    eng::audio::Mixer* mixer = nullptr;
    const qv1::data::AssetManager* assets = nullptr;
    bool log_sounds = false;  // every match sound, for test runs

    // At the start of every frame.
    void begin_frame() { clicked_this_frame_ = false; }

    void apply_volumes(const Settings& settings);

    // Once, at start-up: reads the sound list and decodes the menus' sounds and the music.
    void load_menu_sounds();
    // Empty until load_menu_sounds() has read it.
    const qv::SoundList& sound_list() const;

    // The name's case and kind of slash do not matter. Null when the sound cannot be had.
    std::shared_ptr<const eng::audio::Pcm> load(std::string_view name);

    // The weapon's row of the sound list, or that of the weapon that stands in for it; null when there is none.
    const qv::WeaponSoundRow* weapon_sounds(uint16_t weapon_id);
    // Call when the installed content packs change, which gives weapon ids new meanings.
    void clear_weapon_sounds();

    // The click sounds once a frame at most.
    void play_menu(MenuSound sound);
    // May be called every frame.
    void set_music(bool on);

    void set_listener(const eng::Vec3& position, float yaw) { listener_ = {position, yaw}; }
    const Listener& listener() const { return listener_; }

    // A sound of the player's own soldier, from no direction.
    VoiceId play_own(std::string_view name, float gain = 1, float pitch = 1);
    // Distances are in metres; see level_at_distance().
    VoiceId play_at(std::string_view name, const eng::Vec3& position, float near_distance, float far_distance,
                    float gain = 1, float pitch = 1);
    // One of the files that the sound list has for this entry and material, picked at random.
    VoiceId play_listed(std::string_view entry_name, std::string_view material,
                        const std::optional<eng::Vec3>& position, float gain = 1, float pitch = 1);

    void stop(VoiceId voice, float fade_seconds);
    void stop_match_sounds();

private:
    std::shared_ptr<const eng::audio::Pcm> decode(const std::string& name) const;
    const qv::WeaponSoundRow* find_weapon_sounds(uint16_t weapon_id) const;

    qv::SoundList sound_list_;
    std::atomic<bool> sound_list_read_ = false;

    std::mutex cache_lock_;  // never held while a file is read or decoded
    std::map<std::string, std::shared_ptr<const eng::audio::Pcm>> sound_cache_;
    std::map<uint16_t, const qv::WeaponSoundRow*> weapon_cache_;

    VoiceId music_voice_ = 0;
    bool music_on_ = false;
    bool clicked_this_frame_ = false;
    Listener listener_;
    uint32_t random_state_ = 0x9e3779b9;
};

}  // namespace brn
