// Finds, caches and starts the game's sounds.
#include "Game/Audio/SoundPlayer.h"

#include <algorithm>
#include <utility>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Math/Random.h"
#include "Game/Audio/Buses.h"
#include "Game/Settings/Settings.h"

namespace brn {
namespace {

using eng::log_print;
using eng::LogLevel;
using eng::audio::Pcm;

// In the order of MenuSound.
constexpr const char* menu_sound_files[] = {
    "bu4.mp3",          "Spent_sp_cash.mp3",      "weapon_type_change.mp3", "weapon_change_inven.mp3",
    "capsule_buy.mp3",  "capsule_shake.mp3",      "capsule_open.mp3",       "capsule_success.mp3",
    "capsule_fail.mp3", "capsule_listupdown.mp3",
};
constexpr const char* music_file = "glum.mp3";

constexpr float click_gain = 0.8f;
// Compared with the level after distance and the caller's gain; play_at() starts no voice below
// it.
constexpr float faintest_audible = 0.01f;

constexpr float volume_fade_seconds = 0.1f;
constexpr float music_fade_in_seconds = 1.5f;
constexpr float music_fade_out_seconds = 1;
constexpr float match_fade_out_seconds = 0.15f;

}  // namespace

void SoundPlayer::apply_volumes(const Settings& settings) {
    if (!mixer) return;
    mixer->set_master_gain(settings.master_volume);
    for (const uint8_t effects_bus : bus::effects) {
        mixer->set_bus_gain(effects_bus, settings.effects_volume, volume_fade_seconds);
    }
    mixer->set_bus_gain(bus::music, settings.music_volume, volume_fade_seconds);
    mixer->set_bus_gain(bus::menus, settings.ui_volume, volume_fade_seconds);
    // Switching voice off only takes its bus to 0 here, so the chosen volume is still in the
    // settings when voice comes back on.
    mixer->set_bus_gain(bus::voice, settings.voice ? settings.voice_volume : 0, volume_fade_seconds);
}

void SoundPlayer::load_menu_sounds() {
    std::string error;
    if (assets && !sound_list_.load(*assets, error)) log_print(LogLevel::warn, "Sounds: %s", error.c_str());
    // Raised only once load() has finished with the list, because other threads may already be
    // calling sound_list(). It is raised after a failed load too.
    sound_list_read_ = true;
    // Has to come after the flag. Cleared any earlier, another thread could look a weapon up in
    // the empty list once more, and that null would stay cached.
    clear_weapon_sounds();  // whatever was asked before found nothing

    // Called for the cache as much as for the count: play_menu() later finds these sounds already
    // decoded.
    const auto loaded =
        std::ranges::count_if(menu_sound_files, [this](const char* file) { return load(file) != nullptr; });
    const auto music = load(music_file);
    log_print(LogLevel::info, "Sounds: %d of %d menu sounds, music %.1f s at %d Hz", static_cast<int>(loaded),
              static_cast<int>(std::size(menu_sound_files)), music ? music->seconds() : 0.0,
              music ? music->sample_rate : 0);
}

// Until the list is read, callers get a static empty one, so the reference is valid at any time
// and nobody reads sound_list_ while it is being filled.
const qv::SoundList& SoundPlayer::sound_list() const {
    static const qv::SoundList empty;
    return sound_list_read_ ? sound_list_ : empty;
}

// The name is normalised into the cache key, so "Menu\Click.MP3" and "menu/click.mp3" share one
// entry. The lock is released while decoding, so two threads that miss the same name may both
// decode it. The later result then replaces the earlier, which lives on for whoever holds its
// pointer.
std::shared_ptr<const Pcm> SoundPlayer::load(std::string_view name) {
    std::string key = eng::lower_ascii(name);
    std::ranges::replace(key, '\\', '/');
    {
        std::lock_guard guard(cache_lock_);
        if (const auto cached = sound_cache_.find(key); cached != sound_cache_.end()) return cached->second;
    }
    std::shared_ptr<const Pcm> sound = decode(key);
    std::lock_guard guard(cache_lock_);
    // A null is stored as well, so a sound that could not be had is neither searched for nor
    // logged again by later calls.
    return sound_cache_[key] = std::move(sound);
}

std::shared_ptr<const Pcm> SoundPlayer::decode(const std::string& name) const {
    if (!assets) return nullptr;
    const auto file = assets->read(qv1::data::LibraryKind::sound, name);
    if (!file) {
        log_print(LogLevel::warn, "Sound %s: not in the sound archives", name.c_str());
        return nullptr;
    }
    auto sound = std::make_shared<Pcm>();
    std::string error;
    if (eng::audio::decode_sound(*file, *sound, &error)) return sound;
    log_print(LogLevel::warn, "Sound %s: %s", name.c_str(), error.c_str());
    return nullptr;
}

// The lock is held across the lookup, so clear_weapon_sounds() cannot run between finding a row
// and storing it. A null is cached like any other answer until the next clear.
const qv::WeaponSoundRow* SoundPlayer::weapon_sounds(uint16_t weapon_id) {
    std::lock_guard guard(cache_lock_);
    const auto [entry, is_new] = weapon_cache_.try_emplace(weapon_id);
    if (is_new) entry->second = find_weapon_sounds(weapon_id);
    return entry->second;
}

const qv::WeaponSoundRow* SoundPlayer::find_weapon_sounds(uint16_t weapon_id) const {
    const pack::Hold content;  // the match loader asks from its own thread
    const WeaponDef* weapon = weapon_def(weapon_id);
    if (!weapon) return nullptr;
    // The weapon named by `like` lends its sounds. If there is no weapon of that name, this one
    // keeps its own identity. Only one step is taken: the lender's own `like` is not followed.
    if (const WeaponDef* lender = weapon->like.empty() ? nullptr : weapon_by_name(weapon->like)) weapon = lender;

    const qv::SoundList& list = sound_list();
    // From the most specific to the least: code and name, then display name, then the row for the
    // weapon's class. All three use the lender if there is one.
    if (const auto* row = qv::weapon_sound_key(list, weapon->code, weapon->name)) return row;
    if (const auto* row = list.find_weapon(weapon->display_name)) return row;
    return qv::weapon_sound_key(list, "", class_sound_name(weapon->weapon_class));
}

void SoundPlayer::clear_weapon_sounds() {
    std::lock_guard guard(cache_lock_);
    weapon_cache_.clear();
}

void SoundPlayer::play_menu(MenuSound sound) {
    const auto index = static_cast<size_t>(sound);
    if (!mixer || index >= std::size(menu_sound_files)) return;
    const bool click = sound == MenuSound::click;
    // The exchange reads and sets the flag in one go, so the first click of a frame passes and
    // later ones return until begin_frame() resets it. Other sounds leave the flag alone.
    if (click && std::exchange(clicked_this_frame_, true)) return;
    mixer->play(load(menu_sound_files[index]), {.bus = bus::menus, .gain = click ? click_gain : 1});
}

void SoundPlayer::set_music(bool on) {
    // music_on_ holds what was last asked for, not whether a voice is running, so only a change of
    // `on` gets past this line and repeated calls do not restart the music.
    if (!mixer || on == music_on_) return;
    music_on_ = on;
    if (on) {
        music_voice_ =
            mixer->play(load(music_file), {.bus = bus::music, .loop = true, .fade_in = music_fade_in_seconds});
    } else {
        mixer->stop(std::exchange(music_voice_, 0), music_fade_out_seconds);
    }
}

SoundPlayer::VoiceId SoundPlayer::play_own(std::string_view name, float gain, float pitch) {
    if (!mixer || name.empty()) return 0;
    if (log_sounds) {
        log_print(LogLevel::info, "Sound: %.*s (yours), gain %.2f (t %.3f)", static_cast<int>(name.size()), name.data(),
                  gain, eng::now_seconds());
    }
    return mixer->play(load(name), {.bus = bus::match, .gain = gain, .pitch = pitch});
}

SoundPlayer::VoiceId SoundPlayer::play_at(std::string_view name, const eng::Vec3& position, float near_distance,
                                          float far_distance, float gain, float pitch) {
    if (!mixer || name.empty()) return 0;
    const float distance = listener_.metres_to(position);
    // With a near distance of 5 and a far one of 20, the level is 5 / 10 = 0.5 at 10 m, 5 / 20 *
    // (2 - 1.5) = 0.125 at 30 m and 0 from 40 m on.
    const float level = level_at_distance(distance, near_distance, far_distance) * gain;
    if (log_sounds) {
        log_print(LogLevel::info, "Sound: %.*s at %.1f m, gain %.2f (t %.3f)", static_cast<int>(name.size()),
                  name.data(), distance, level, eng::now_seconds());
    }
    // Written as a negation so that a level that is not a number is turned away too. It comes
    // before load(), so a sound too faint to hear is not decoded for nothing.
    if (!(level >= faintest_audible)) return 0;
    const Listener::Bearing bearing = listener_.bearing_of(position);
    return mixer->play(load(name),
                       {.bus = bus::match, .gain = level * bearing.level, .pitch = pitch, .pan = bearing.pan});
}

SoundPlayer::VoiceId SoundPlayer::play_listed(std::string_view entry_name, std::string_view material,
                                              const std::optional<eng::Vec3>& position, float gain, float pitch) {
    const qv::SoundEntry* entry = sound_list().find(entry_name);
    const std::vector<std::string>* files = sound_list().files(entry_name, material);
    if (!entry || !files || files->empty()) return 0;

    // The low bits of a linear congruential generator are its least random, so eight are dropped
    // before the remainder. A draw of 1000 gives 1000 >> 8 = 3, which picks the second of two
    // files.
    const std::string& file = (*files)[(eng::lcg_next(random_state_) >> 8) % files->size()];
    gain *= entry->volume;
    // An entry that is not positional is played without direction even when the caller gives a
    // position.
    if (!position || !entry->positional) return play_own(file, gain, pitch);
    return play_at(file, *position, entry->near_distance, entry->far_distance, gain, pitch);
}

void SoundPlayer::stop(VoiceId voice, float fade_seconds) {
    if (mixer) mixer->stop(voice, fade_seconds);
}

// Only the match bus is stopped; music, menu sounds and voices play on.
void SoundPlayer::stop_match_sounds() {
    if (mixer) mixer->stop_bus(bus::match, match_fade_out_seconds);
}

}  // namespace brn
