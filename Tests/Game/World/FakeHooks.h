// Records what the world's members ask of their owner, so that a test can see it.
#pragma once

#include <string>
#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/ModeMessages.h"
#include "Game/World/WorldHooks.h"

namespace test {

// Stands in for the world's owner with three kinds of record: most hooks leave just a name in
// `calls`, some keep their arguments in lists of their own, and outgoing messages are kept as
// bytes. Nothing is carried out, so a test sees requests and not their effects.
struct FakeHooks : brn::WorldHooks {
    std::vector<std::string> calls;  // by name, in order
    // These three grow together: the same index in each belongs to the same call of spawn_blood().
    std::vector<eng::Vec3> blood_points;
    std::vector<eng::Vec3> blood_directions;
    std::vector<bool> blood_visible;
    std::vector<int> selected;
    std::vector<brn::proto::SpawnRecord> own_spawns;
    int results = 0;
    // Encoded messages in the order they were sent, from send() and the three typed senders alike.
    // They leave no name in `calls`.
    std::vector<eng::Bytes> sent;
    // The answer of spawn_point() for any side and number. A test may change it.
    eng::Vec3 spawn_place{1, 2, 3};

    void spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool body_visible) override {
        calls.push_back("blood");
        blood_points.push_back(point);
        blood_directions.push_back(direction);
        blood_visible.push_back(body_visible);
    }
    // Kept apart from "impact sound" below, as count() compares whole names.
    void spawn_impact(const eng::Vec3&, const eng::Vec3&) override { calls.push_back("impact"); }
    void spawn_case(const eng::Vec3&, const eng::Vec3&, const eng::Vec3&, const eng::Vec3&, const eng::Vec3&,
                    uint16_t) override {
        calls.push_back("case");
    }
    void spawn_explosion(const eng::Vec3&, uint16_t) override { calls.push_back("explosion"); }
    void attack_sound(uint32_t, uint16_t, const std::optional<eng::Vec3>&) override { calls.push_back("attack"); }
    void weapon_drawn_sound(uint32_t, uint16_t, const std::optional<eng::Vec3>&) override { calls.push_back("drawn"); }
    void reload_sound(uint32_t, uint16_t, float, const std::optional<eng::Vec3>&) override {
        calls.push_back("reload");
    }
    void body_hit_sound(const eng::Vec3&, brn::HitZone, bool, bool) override { calls.push_back("hurt"); }
    void impact_sound(const eng::Vec3&, const eng::Vec3&, bool) override { calls.push_back("impact sound"); }
    void explosion_sound(uint16_t, const eng::Vec3&) override { calls.push_back("explosion sound"); }
    void grenade_bounce_sound(const eng::Vec3&, const eng::Vec3&) override { calls.push_back("bounce"); }
    void radio_sound(uint8_t, uint8_t, bool) override { calls.push_back("radio"); }
    void spray_sound(const eng::Vec3&) override { calls.push_back("spray"); }
    void empty_gun_sound() override { calls.push_back("empty gun"); }
    // Takes over the bytes and drops the flag, so a test cannot tell from here how the message was
    // to be sent.
    void send(eng::Bytes message, bool) override { sent.push_back(std::move(message)); }
    // Encoded with the protocol's own function, so that `sent` holds one form whichever hook was
    // called.
    void send_shot(const brn::proto::Shoot& shot) override { sent.push_back(brn::proto::encode_shoot(shot)); }
    void send_cannon(const brn::proto::CannonCommand& command) override {
        sent.push_back(brn::proto::encode_cannon(command));
    }
    void send_undead_class(brn::Undead kind) override { sent.push_back(brn::proto::encode_undead_class({kind})); }
    // The state itself is neither kept nor applied; only the fact of the call is.
    void apply_mode_state(const brn::proto::ModeState&) override { calls.push_back("mode state"); }
    void on_mode_event(const brn::proto::ModeEvent&) override { calls.push_back("mode event"); }
    void choose_kill_effect(uint16_t) override { calls.push_back("kill effect"); }
    // The text is part of the record: a line "x" is found as "feed x", and counting "feed" alone
    // finds nothing.
    void push_feed_line(const std::string& text, uint32_t) override { calls.push_back("feed " + text); }
    void load_spray_texture(uint16_t) override { calls.push_back("spray texture"); }
    void set_horror_item_count(uint8_t, uint16_t) override { calls.push_back("item count"); }
    // The soldier is left as it was.
    void dress_soldier(brn::WorldSoldier&) override { calls.push_back("dress"); }
    // A copy, so the record outlives the caller's own.
    void spawn_own(const brn::proto::SpawnRecord& spawn) override { own_spawns.push_back(spawn); }
    eng::Vec3 spawn_point(brn::Side, uint8_t) override { return spawn_place; }
    void select_weapon(int slot) override { selected.push_back(slot); }
    void say_radio(uint8_t, uint8_t) override { calls.push_back("say radio"); }
    void rumble(float, float) override { calls.push_back("rumble"); }
    void show_result() override { ++results; }

    // Counts exact matches, each comparison adding 1 or 0. A name that was never recorded gives 0.
    size_t count(const std::string& name) const {
        size_t n = 0;
        for (const std::string& call : calls)
            n += call == name;
        return n;
    }
};

}  // namespace test
