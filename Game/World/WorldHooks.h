// What the members of the match world call beyond the state they are handed: the effects, the match sounds, the own
// soldier's spawn and weapon, the HUD's notices and the App. GameWorld answers them by passing each on to the member
// that owns it, so that a member is tested with a fake and never sees its owner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Common/Rules/Sides.h"
#include "Data/Movement/HitZone.h"
#include "Engine/Core/Bytes.h"
#include "Engine/Math/Vec3.h"

namespace brn {

struct WorldSoldier;

namespace proto {
struct CannonCommand;
struct ModeEvent;
struct ModeState;
struct Shoot;
struct SpawnRecord;
}  // namespace proto
enum class Undead : uint8_t;

class WorldHooks {
public:
    virtual ~WorldHooks() = default;

    // ---- Effects
    virtual void spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool body_visible) = 0;
    virtual void spawn_impact(const eng::Vec3& point, const eng::Vec3& normal) = 0;
    virtual void spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up,
                            const eng::Vec3& forward, const eng::Vec3& velocity, uint16_t weapon) = 0;
    virtual void spawn_explosion(const eng::Vec3& point, uint16_t weapon) = 0;

    // ---- Sounds; a point of none is the own soldier's, from no direction
    virtual void attack_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) = 0;
    virtual void weapon_drawn_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) = 0;
    // Cancels the soldier's weapon sounds and, for a real weapon, plays its reload over that time.
    virtual void reload_sound(uint32_t soldier, uint16_t weapon, float seconds, const std::optional<eng::Vec3>& at) = 0;
    virtual void body_hit_sound(const eng::Vec3& at, HitZone zone, bool own, bool woman) = 0;
    virtual void impact_sound(const eng::Vec3& point, const eng::Vec3& direction, bool knife) = 0;
    virtual void explosion_sound(uint16_t weapon, const eng::Vec3& at) = 0;
    virtual void grenade_bounce_sound(const eng::Vec3& point, const eng::Vec3& direction) = 0;
    virtual void radio_sound(uint8_t menu, uint8_t line, bool woman) = 0;
    virtual void spray_sound(const eng::Vec3& at) = 0;
    virtual void empty_gun_sound() = 0;

    // ---- The mode records and the HUD
    virtual void apply_mode_state(const proto::ModeState& state) = 0;
    virtual void on_mode_event(const proto::ModeEvent& event) = 0;
    virtual void choose_kill_effect(uint16_t kill_flags) = 0;
    virtual void push_feed_line(const std::string& text, uint32_t colour) = 0;
    virtual void load_spray_texture(uint16_t spray) = 0;
    virtual void set_horror_item_count(uint8_t item, uint16_t count) = 0;

    // ---- The soldiers: his body for his force and parts, and a name for one who joined a running match
    virtual void dress_soldier(WorldSoldier& soldier) = 0;

    // ---- The own soldier
    virtual void spawn_own(const proto::SpawnRecord& spawn) = 0;
    virtual eng::Vec3 spawn_point(Side side, uint8_t group) = 0;
    virtual void select_weapon(int slot) = 0;
    // Says a radio line as the own soldier: to the server, or aloud in a replay.
    virtual void say_radio(uint8_t menu, uint8_t line) = 0;

    // ---- The server; nothing is sent while a recording plays
    virtual void send(eng::Bytes message, bool reliable) = 0;
    // These go through the Session's own senders.
    virtual void send_shot(const proto::Shoot& shot) = 0;
    virtual void send_cannon(const proto::CannonCommand& command) = 0;
    virtual void send_undead_class(Undead kind) = 0;

    // ---- The App
    virtual void rumble(float strength, float seconds) = 0;
    // Gives the mouse back and shows the result screen.
    virtual void show_result() = 0;
};

}  // namespace brn
