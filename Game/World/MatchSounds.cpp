/*
 * Picks the sound for each thing that happens in a match and plays it through the sound player,
 * placed in the world or, where no position is given, as the player's own. prepare comes first: it
 * builds the material world that the surface lookups cast rays into and loads the files ahead of
 * play. update then keeps the clock that reload schedules against and plays the queued sounds that
 * have fallen due. Footsteps, attacks and weapon draws keep state for each soldier number, so that
 * strides add up and older voices can be cut.
 */
#include "Game/World/MatchSounds.h"

#include <cmath>

#include "Common/Rules/Radio.h"
#include "Common/Rules/Weapons.h"
#include "Data/Maps/Map.h"
#include "Data/Maps/SoundWorld.h"
#include "Data/Sounds/Materials.h"

namespace brn {

namespace {

// The material assumed when there is no material world or a ray hits nothing.
constexpr uint8_t concrete = 8;
constexpr const char* head_ricochet = "general/qv_h_ric_head.mp3";
constexpr float stride_cm = 150;
constexpr float ladder_stride_cm = 55;
// A longer move between two calls is taken as a jump in position, not as walking or climbing, and
// adds nothing to the stride.
constexpr float longest_step_cm = 300;
constexpr float step_speed = 120;
// Time in the air, on the clock passed to footsteps, that must be exceeded before touching ground
// counts as a landing; small hops and stair edges stay silent.
constexpr double landing_after = 0.3;

constexpr const char* listed_sounds[] = {"Walk",       "Jump",      "Impact",    "KnifeImpact", "GrenadeImpact",
                                         "BodyCenter", "BodyVoice", "Explosion", "FlashBang",   "SmokeGrenadeImpact",
                                         "Operation",  "Kill"};

constexpr RadioMenu radio_menus[] = {RadioMenu::command, RadioMenu::general, RadioMenu::reply, RadioMenu::automatic};

}  // namespace

// Loads the attack, draw, rolling and reload sounds of the given weapons, the listed entries in
// every material, and the radio phrases under the names for the chosen language. Weapons without a
// row and entries missing from the list are skipped.
void MatchSounds::prepare(const qv::Map& map, std::span<const uint16_t> weapons) {
    qv::build_sound_world(map, material_world_);
    // A map that yields no triangles leaves this false, and the surface lookups then answer
    // concrete without casting a ray.
    has_world_ = !material_world_.triangles().empty();
    for (const uint16_t id : weapons) {
        const qv::WeaponSoundRow* row = player_->weapon_sounds(id);
        if (!row) continue;
        for (const qv::WeaponSound* sound : {&row->attack, &row->appear, &row->rolling}) {
            if (!sound->file.empty()) player_->load(sound->file);
        }
        for (const qv::WeaponSound& sound : row->reload) {
            if (!sound.file.empty()) player_->load(sound.file);
        }
    }
    const qv::SoundList& list = player_->sound_list();
    for (const char* name : listed_sounds) {
        const qv::SoundEntry* entry = list.find(name);
        if (!entry) continue;
        for (const auto& [material, files] : entry->files) {
            for (const std::string& file : files)
                player_->load(file);
        }
    }
    for (const RadioMenu menu : radio_menus) {
        for (uint8_t line = 0; line < radio_menu_size(menu); ++line) {
            const qv::SoundEntry* entry = list.find(radio_phrase(menu, line));
            if (!entry) continue;
            for (const auto& [material, files] : entry->files) {
                for (const std::string& file : files)
                    player_->load(radio_file(file));
            }
        }
    }
    player_->load(head_ricochet);
}

// Steps the shared generator and maps 16 of its bits to a pitch: 0 gives 0.95 and 65535 gives
// 1.05. The lowest eight bits are shifted out because in a generator of this kind they repeat
// soonest.
float MatchSounds::random_pitch() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return 0.95f + 0.1f * static_cast<float>((seed_ >> 8) & 0xFFFF) / 65535.0f;
}

SoundPlayer::VoiceId MatchSounds::play(std::string_view entry, std::string_view material,
                                       const std::optional<eng::Vec3>& at, float gain, float pitch) {
    return player_->play_listed(entry, material, at, gain, pitch);
}

void MatchSounds::update(double now) {
    now_ = now;
    play_due();
}

// Plays and removes whatever is due, in the order it was queued. The index moves on only past a
// sound that still waits, since an erase slides the next one into the same place.
void MatchSounds::play_due() {
    for (size_t i = 0; i < pending_.size();) {
        const PendingSound& sound = pending_[i];
        if (sound.due > now_) {
            ++i;
            continue;
        }
        if (sound.positional) {
            player_->play_at(sound.file, sound.position, sound.near_distance, sound.far_distance, sound.gain, 1);
        } else {
            player_->play_own(sound.file, sound.gain * 0.85f, 1);
        }
        // The reference taken above points into this vector, so it must not be used after the
        // erase.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Adds up the distance moved between calls and plays at most one step or rung a call, reporting
// what it played. The soldier's own sounds pass no position.
MatchSounds::StepResult MatchSounds::footsteps(uint32_t soldier, const eng::Vec3& position, const eng::Vec3& velocity,
                                               bool on_ground, bool on_ladder, bool quiet, bool own, double now) {
    StepResult result;
    StepState& s = steps_[soldier];
    // The first call for a soldier has no earlier position to measure from, so it only records
    // where he is and makes no sound.
    if (!s.known) {
        s.known = true;
        s.last_position = position;
        s.grounded = on_ground || on_ladder;
        return result;
    }
    const eng::Vec3 previous = s.last_position;
    const float d = std::hypot(position.x - previous.x, position.z - previous.z);
    s.last_position = position;
    const std::optional<eng::Vec3> at = own ? std::nullopt : std::optional<eng::Vec3>(position);

    if (on_ladder) {
        s.grounded = true;
        if (quiet) return result;
        const float climbed = std::fabs(position.y - previous.y);
        // Up and down count alike. With 20 cm climbed a call from a stride of 0, the third call
        // reaches 60, plays a rung and carries 5 over.
        if (climbed <= longest_step_cm) s.stride += climbed;
        if (s.stride >= ladder_stride_cm) {
            s.stride -= ladder_stride_cm;
            const bool old_foot = s.foot;
            s.foot = !s.foot;
            play("Walk", "Metal", at, own ? 0.4f : 0.9f, old_foot ? 1.05f : 0.95f);
            result.ladder_step = true;
            result.material = 1;
        }
        return result;
    }
    if (on_ground) {
        // A landing is heard even when quiet is set, and the code goes on below, so the same call
        // may also play a step.
        if (!s.grounded && now - s.airborne_since > landing_after) {
            result.landed = true;
            result.material = surface_below(position);
            play("Jump", qv::material_name(result.material), at, own ? 0.6f : 1.0f, random_pitch());
        }
        s.grounded = true;
        const float speed = std::hypot(velocity.x, velocity.z);
        if (!quiet && speed >= step_speed && d <= longest_step_cm) {
            s.stride += d;
            if (s.stride < stride_cm) return result;
            // The remainder is carried over to keep the spacing even: at 40 cm a call from 0, the
            // fourth call reaches 160, plays a step and leaves 10.
            s.stride -= stride_cm;
            s.foot = !s.foot;
            result.step = true;
            result.material = surface_below(position);
            play("Walk", qv::material_name(result.material), at, own ? 0.45f : 1.0f, s.foot ? 0.97f : 1.03f);
            return result;
        }
        // Standing, slow or quiet movement keeps at most half a stride, so at least another 75 cm
        // must be covered before the next step sounds.
        s.stride = std::min(s.stride, stride_cm / 2);
        return result;
    }
    // The clock starts only on the change from ground or ladder to air; later calls in the air
    // leave it alone, so it measures the whole fall.
    if (s.grounded) s.airborne_since = now;
    s.grounded = false;
    return result;
}

void MatchSounds::forget_soldier(uint32_t soldier) {
    // If the number turns up again, footsteps treats it as a first sighting and does not measure
    // from the old position.
    steps_.erase(soldier);
}

void MatchSounds::attack(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) {
    const qv::WeaponSoundRow* row = player_->weapon_sounds(weapon);
    if (!row || row->attack.file.empty()) return;
    const qv::WeaponSound& sound = row->attack;
    const SoundPlayer::VoiceId voice =
        at ? player_->play_at(sound.file, *at, sound.near_distance, sound.far_distance, sound.volume * 0.8f, 1)
           : player_->play_own(sound.file, sound.volume * 0.5f, 1);
    // No voice was started, so there is nothing to keep for a later stop.
    if (voice == 0) return;
    std::vector<SoundPlayer::VoiceId>& voices = attack_voices_[soldier];
    voices.push_back(voice);
    // Overlapping shots may ring together, but a third voice stops the oldest of the soldier's
    // list, which keeps rapid fire from piling up.
    if (voices.size() > 2) {
        player_->stop(voices.front(), 0.06f);
        voices.erase(voices.begin());
    }
}

void MatchSounds::weapon_drawn(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) {
    // The earlier draw sound is cut even when the new weapon has none, so quick switching does not
    // stack them.
    if (const auto found = drawn_voice_.find(soldier); found != drawn_voice_.end() && found->second != 0)
        player_->stop(found->second, 0.04f);
    const qv::WeaponSoundRow* row = player_->weapon_sounds(weapon);
    if (!row || row->appear.file.empty()) {
        drawn_voice_.erase(soldier);
        return;
    }
    const qv::WeaponSound& sound = row->appear;
    drawn_voice_[soldier] =
        at ? player_->play_at(sound.file, *at, sound.near_distance, sound.far_distance, sound.volume * 0.7f, 1)
           : player_->play_own(sound.file, sound.volume * 0.7f, 1);
}

// Queues the parts of a reload over the first 85 % of its duration. Anything still queued for this
// soldier is dropped first, so a call with no_weapon simply cancels his reload.
void MatchSounds::reload(uint32_t soldier, uint16_t weapon, float duration, const std::optional<eng::Vec3>& at) {
    std::erase_if(pending_, [soldier](const PendingSound& sound) { return sound.soldier == soldier; });
    const qv::WeaponSoundRow* row = weapon == no_weapon ? nullptr : player_->weapon_sounds(weapon);
    if (!row || row->reload.empty()) return;
    const size_t count = row->reload.size();
    for (size_t i = 0; i < count; ++i) {
        const qv::WeaponSound& sound = row->reload[i];
        PendingSound pending;
        // For a duration of 3 and three parts the offsets are 0, 0.85 and 1.7. They count from the
        // time of the last update, not from a clock read here.
        pending.due = now_ + duration * 0.85 * static_cast<double>(i) / static_cast<double>(count);
        pending.file = sound.file;
        pending.near_distance = sound.near_distance;
        pending.far_distance = sound.far_distance;
        pending.gain = sound.volume;
        pending.soldier = soldier;
        pending.positional = at.has_value();
        // The place is fixed now; later parts sound from here even if the soldier walks on.
        if (at) pending.position = *at;
        pending_.push_back(std::move(pending));
    }
    // The first part is due at once and is played here instead of waiting for the next update.
    play_due();
}

void MatchSounds::impact(const eng::Vec3& point, const eng::Vec3& direction, bool knife) {
    const float pitch = random_pitch();
    play(knife ? "KnifeImpact" : "Impact", qv::material_name(surface_along(point, direction)), point, 1, pitch);
}

void MatchSounds::grenade_bounce(const eng::Vec3& point, const eng::Vec3& direction) {
    const float pitch = random_pitch();
    play("GrenadeImpact", qv::material_name(surface_along(point, direction)), point, 1, pitch);
}

void MatchSounds::explosion(uint16_t weapon, const eng::Vec3& at) {
    const WeaponDef* def = weapon_def(weapon);
    if (!def) return;
    switch (def->grenade) {
        case GrenadeKind::flash: play("FlashBang", "Default", at, 1, 1); return;
        case GrenadeKind::smoke:
        case GrenadeKind::gas: play("SmokeGrenadeImpact", "Default", at, 1, 1); return;
        default:
            // A blast plays two sounds: the grenade's own, where every kind but rgd5 takes the M69
            // variant, and a softer one for the ground beneath. The lookup point is raised by 30,
            // so its ray runs from 50 above the blast to 30 below it.
            play("Explosion", def->name == "rgd5" ? "RGD5" : "M69", at, 1, 1);
            play("Explosion", qv::material_name(surface_below(at + eng::Vec3{0, 30, 0})), at, 0.6f, 1);
            return;
    }
}

void MatchSounds::body_hit(const eng::Vec3& at, HitZone zone, bool own, bool woman, bool knife) {
    const std::optional<eng::Vec3> point = own ? std::nullopt : std::optional<eng::Vec3>(at);
    // A knife to the head sounds like any other knife hit; the ricochet is kept for other weapons.
    // The voice at the end follows in every case.
    if (knife || zone != HitZone::head) {
        const float pitch = random_pitch();
        play(knife ? "KnifeImpact" : "BodyCenter", knife ? "Fabric" : "Default", point, 1, pitch);
    } else {
        const float pitch = random_pitch();
        if (own) {
            player_->play_own(head_ricochet, 0.9f, pitch);
        } else {
            player_->play_at(head_ricochet, at, 0, 50, 1, pitch);
        }
    }
    play("BodyVoice", woman ? "Woman" : "Man", point, 0.9f, 1);
}

void MatchSounds::empty_gun() {
    play("Operation", "FireEmptyGun", std::nullopt, 1, 1);
}

void MatchSounds::radio(uint8_t group, uint8_t phrase, bool woman) {
    const char* name = radio_phrase(static_cast<RadioMenu>(group), phrase);
    if (!name || !*name) return;
    const qv::SoundList& list = player_->sound_list();
    const qv::SoundEntry* entry = list.find(name);
    const std::vector<std::string>* files = list.files(name, woman ? "woman" : "man");
    if (!entry || !files || files->empty()) return;
    // Called only to advance the generator; the pitch is dropped and the new seed picks the file.
    random_pitch();
    const std::string& file = (*files)[(seed_ >> 8) % files->size()];
    // If the file in the chosen language gives no voice, the name as listed is tried.
    if (player_->play_own(radio_file(file), entry->volume, 1) == 0) player_->play_own(file, entry->volume, 1);
}

void MatchSounds::announce_kill(uint16_t kill_flags) {
    struct Announcement {
        uint16_t flag;
        const char* variant;
    };
    // The order is the priority, as only the first match is played: flags 0x0011 hold both 0x0010
    // and 0x0001 and announce DoubleKill. Flags with no listed bit play nothing.
    static constexpr Announcement announcements[] = {
        {0x0040, "WexmoorKill"},  {0x0020, "MultiKill"}, {0x0010, "DoubleKill"},  {0x0400, "Exellent"},
        {0x0001, "HeadShotKill"}, {0x0004, "KnifeKill"}, {0x0002, "GrenadeKill"},
    };
    for (const Announcement& announcement : announcements) {
        if (kill_flags & announcement.flag) {
            play("Kill", announcement.variant, std::nullopt, 1, 1);
            return;
        }
    }
}

void MatchSounds::special_point() {
    play("Kill", "SpecialPoint", std::nullopt, 1, 1);
}

// Swaps the language prefix: with radio_language "xyz", "radio_eng/a.mp3" becomes
// "radio_xyz/a.mp3". Names without the prefix come back unchanged.
std::string MatchSounds::radio_file(const std::string& file) const {
    constexpr std::string_view english = "radio_eng";
    if (radio_language == "eng" || file.size() < english.size() || file.compare(0, english.size(), english) != 0)
        return file;
    return "radio_" + radio_language + file.substr(english.size());
}

uint8_t MatchSounds::surface_along(const eng::Vec3& point, const eng::Vec3& direction) const {
    if (!has_world_) return concrete;
    // The ray starts short of the point and ends beyond it, so a point lying right on a surface is
    // still crossed. The reach of 25 each way assumes a direction of unit length.
    const eng::CollisionHit hit = material_world_.raycast(point - direction * 25, point + direction * 25);
    return hit.blocked() ? hit.surface : concrete;
}

uint8_t MatchSounds::surface_below(const eng::Vec3& point) const {
    if (!has_world_) return concrete;
    // Starting 20 above lets the ray find the ground even when the point is level with it or
    // slightly sunk into it.
    const eng::CollisionHit hit = material_world_.raycast(point + eng::Vec3{0, 20, 0}, point - eng::Vec3{0, 60, 0});
    return hit.blocked() ? hit.surface : concrete;
}

}  // namespace brn
