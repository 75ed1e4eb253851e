// One match as this client plays or watches it. The world keeps the order of a frame: finish loading, apply the
// server's messages, move and arm the own soldier, place the others, advance the effects and sounds, draw. The state
// is the plain WorldState; each step is a member that is handed what it needs. The HUD reads `state()` only.
#pragma once

#include <string>

#include "Common/Protocol/MatchFlow.h"
#include "Game/Render/LevelDraw.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/Settings/Controls.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/GunPoints.h"
#include "Game/World/LocalInput.h"
#include "Game/World/MatchEffects.h"
#include "Game/World/MatchLoader.h"
#include "Game/World/MatchScene.h"
#include "Game/World/MatchSounds.h"
#include "Game/World/MessageApplier.h"
#include "Game/World/ModeDrawing.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/Observer.h"
#include "Game/World/OwnActions.h"
#include "Game/World/OwnCamera.h"
#include "Game/World/OwnMovement.h"
#include "Game/World/Radar.h"
#include "Game/World/RemoteSoldiers.h"
#include "Game/World/Shooter.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/ThrownObjects.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WeaponInHand.h"
#include "Game/World/WorldHooks.h"
#include "Game/World/WorldLights.h"
#include "Game/World/WorldProbes.h"
#include "Game/World/WorldServices.h"
#include "Game/World/WorldState.h"

namespace eng {
class CollisionWorld;
}

namespace qv {
struct Map;
}

namespace brn {

class GameWorld final : private WorldHooks {
public:
    using Soldier = WorldSoldier;

    static constexpr const char* renderer_failed_text = MatchLoader::renderer_failed_text;

    explicit GameWorld(WorldServices services);
    ~GameWorld() override;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void start(const proto::MatchStart& start, bool replay = false);
    void start_replay(const proto::MatchStart& start);
    void update(float dt);
    void draw_world();

    // The recording player's way in: queued for the next update, or applied at once while seeking.
    void push_replay_message(eng::ByteSpan message, bool seeking);
    void reset_for_seek();

    bool ready() const { return state_.ready; }
    bool load_failed() const { return loader_.failed(); }
    float load_progress() const { return loader_.shown_progress(state_.ready); }
    std::string load_step() const { return loader_.load_step(); }
    std::string loading_picture() const { return loader_.loading_picture(); }
    // Loaded, and not yet over.
    bool running() const { return state_.ready && !state_.round.match_over; }
    bool mouse_captured() const { return state_.input.mouse_captured; }

    const WorldState& state() const { return state_; }
    // The HUD's chat box and match menu close themselves and keep the typed line here.
    InputState& hud_input() { return state_.input; }
    bool cannon_ball_model() const { return mode_drawing_.has_ball_model(); }

    // ---- The test run's HUD probes
    // Shows one row of the kill effect probe's table; null past it.
    const char* test_kill_effect(int row);
    void sample_kill_feed(bool streak);
    // Once, when a live match has ended and the result screen should follow.
    bool take_result_request();
    const eng::CollisionWorld* collision() const { return collision_view_; }

    // For mode events: shows a kill effect by its section name, without a sound.
    void set_kill_effect(const char* name, bool wall);

    // The aim spread in degrees of the weapon in hand, with the recoil taken `recoil_factor` times.
    float spread(float recoil_factor) const;

    // The weapon of an own slot; null outside 0..5, for an empty slot, or an id without a definition.
    const WeaponDef* weapon_in_slot(int slot) const;

    void radio(int menu, int line);

    // ---- The test run's probes
    void face_open_view() { probes_.face_open_view(); }
    void face_flash_throw(float yaw, float pitch) { probes_.face_flash_throw(yaw, pitch); }
    bool face_nearest_soldier() { return probes_.face_nearest_soldier(); }
    bool step_near_soldier(float distance, float yaw_offset) { return probes_.step_near_soldier(distance, yaw_offset); }
    uint32_t nearest_soldier_id() const { return probes_.nearest_soldier_id(); }
    std::string describe_observed() const { return probes_.describe_observed(now()); }
    void teleport_player(const eng::Vec3& point, float yaw, float pitch) { mover_.teleport(point, yaw, pitch); }
    TestControls& test_controls() { return state_.test; }
    bool stand_by_glow(size_t glow) { return probes_.stand_by_glow(glow); }
    bool face_water();
    bool stand_by_mode_object(ModeObjectKind kind) { return probes_.stand_by_mode_object(kind); }
    bool face_nearest_undead() { return probes_.face_nearest_undead(); }
    bool test_blood() { return probes_.test_blood(); }
    bool hold_grenade() { return probes_.hold_grenade(); }
    bool test_throw(GrenadeKind kind) { return probes_.test_throw(kind); }
    void sample_death_report() { probes_.sample_death_report(now()); }
    void sample_round_win() { probes_.sample_round_win(now()); }
    void face_sun(int spawn_index, float yaw, float wall_distance, bool face) {
        probes_.face_sun(spawn_index, yaw, wall_distance, face);
    }
    void face_away_from_sun() { probes_.face_away_from_sun(); }
    bool sun_shadows_drawn() const { return scene_.sun_shadows_drawn(); }
    std::string describe_soldier(uint32_t soldier) const { return probes_.describe_soldier(soldier); }
    bool aim_at_soldier(uint32_t soldier, float side, float up, float forward) {
        return probes_.aim_at_soldier(soldier, side, up, forward);
    }
    std::string damage_text(uint32_t soldier) const { return probes_.damage_text(soldier, now()); }
    std::string probe_hit_shapes(uint32_t soldier) const { return probes_.probe_hit_shapes(soldier); }
    const std::vector<ShotDeviation>& shot_log() const { return shooter_.shot_log; }
    void clear_shot_log() { shooter_.shot_log.clear(); }
    const std::string& shot_text() const { return shooter_.shot_text; }
    // The weapon probes: a slot in hand at once, a full magazine, a scope level, and the view's kick.
    void switch_weapon_now(int slot);
    // The throwing-weapon key, with the draw skipped.
    void cycle_throwable();
    void refill_weapon();
    // Keeps the weapon in hand ready to fire: a magazine below 3 is filled, and drawing and reloading end.
    void top_up_magazine();
    // The first own slot, 0..5, whose weapon has a scope; -1 when none has.
    int first_scoped_slot() const;
    // How far from the drawn barrel the newest own tracer began, in pixels of the picture (0 = at the muzzle); -1
    // before any, or when no gun was drawn.
    float barrel_gap_px() const { return guns_.barrel_gap_px(); }
    void set_scope(int slot, int level);
    std::string view_kick_text() const;
    std::string describe_effects() const { return effects_.describe_effects(); }
    std::string describe_cannon_ball() const;
    std::string describe_lamps() const { return lights_.describe_lamps(); }
    // Seen from the eye: near it, or with nothing in between.
    bool point_visible(const eng::Vec3& point) const {
        return brn::point_visible(collision_view_, state_.camera.eye, point);
    }
    size_t spray_count() const { return state_.effects.sprays.size(); }
    // As the spray key does: the carried spray on the wall ahead; false when there is nothing to spray on.
    bool spray();
    // The test run turns the own soldier, flips the view and opens the menus through this.
    WorldState& test_state() { return state_; }

    // For the HUD. The mode's record of a soldier, or null.
    const proto::ModeSoldier* find_undead(uint32_t soldier) const;
    bool is_undead() const { return brn::is_undead(state_); }
    bool mans_cannon() const { return brn::mans_cannon(state_); }
    void choose_undead(Undead kind) { mode_keys_.choose_undead(kind); }
    // The nearest weapon lying within reach of the own soldier, or null.
    const proto::ModeObject* nearest_ground_weapon() const { return brn::nearest_ground_weapon(state_); }
    void drop_weapon() { brn::drop_weapon(state_, *this); }
    void pick_up_weapon() { brn::pick_up_weapon(state_, *this); }

    // ---- Drawn by the HUD frame over the picture
    void draw_pick_up_prompt() const { brn::draw_pick_up_prompt(state_, services_.settings); }
    // `objectives` draws the mode's marks on the disc.
    void draw_radar(double now, const RadarObjectives& objectives = {}) const {
        brn::draw_radar(state_, services_.settings, now, objectives);
    }
    // A world point on the HUD's design space, with its depth in z; false behind or well beside the view.
    bool to_screen(const eng::Vec3& point, float design_width, float design_height, eng::Vec3& screen) const;
    // The scope's magnification of the weapon in hand; 1 unscoped.
    float zoom_factor() const;
    // The first-person gun of a weapon, or null.
    const FirstPersonGun* view_model_of(uint16_t weapon) const { return view_.view_model_of(weapon); }
    bool is_flashed() const { return effects_.is_flashed(now()); }
    uint32_t observed_soldier() const { return observer_.observed_soldier(); }
    void cycle_spectated(int step) { observer_.cycle_spectated(step); }
    // The options window, the staff panel, or the report or vote dialog has the keys.
    bool overlay_open() const;

    // Applies what the server has sent since the last frame.
    void pump_messages();
    void on_message(eng::ByteSpan message);

private:
    bool finish_loading();
    void update_own_soldier(float dt);
    void place_camera();
    void send_state();
    void report_burst(const Grenade& grenade);
    bool input_allowed() const;
    bool ui_takes_text() const;
    DownViewInput down_view_input() const;
    double now() const;
    void prepare_scope_art();
    void update_touch_controls();
    bool pad_used() const;

    // ---- WorldHooks
    void spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool body_visible) override;
    void spawn_impact(const eng::Vec3& point, const eng::Vec3& normal) override;
    void spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up, const eng::Vec3& forward,
                    const eng::Vec3& velocity, uint16_t weapon) override;
    void spawn_explosion(const eng::Vec3& point, uint16_t weapon) override;
    void attack_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) override;
    void weapon_drawn_sound(uint32_t soldier, uint16_t weapon, const std::optional<eng::Vec3>& at) override;
    void reload_sound(uint32_t soldier, uint16_t weapon, float seconds, const std::optional<eng::Vec3>& at) override;
    void body_hit_sound(const eng::Vec3& at, HitZone zone, bool own, bool woman) override;
    void impact_sound(const eng::Vec3& point, const eng::Vec3& direction, bool knife) override;
    void explosion_sound(uint16_t weapon, const eng::Vec3& at) override;
    void grenade_bounce_sound(const eng::Vec3& point, const eng::Vec3& direction) override;
    void radio_sound(uint8_t menu, uint8_t line, bool woman) override;
    void spray_sound(const eng::Vec3& at) override;
    void empty_gun_sound() override;
    void send(eng::Bytes message, bool reliable) override;
    void send_shot(const proto::Shoot& shot) override;
    void send_cannon(const proto::CannonCommand& command) override;
    void send_undead_class(Undead kind) override;
    void apply_mode_state(const proto::ModeState& state) override;
    void on_mode_event(const proto::ModeEvent& event) override;
    void choose_kill_effect(uint16_t kill_flags) override;
    void push_feed_line(const std::string& text, uint32_t colour) override;
    void load_spray_texture(uint16_t spray) override;
    void set_horror_item_count(uint8_t item, uint16_t count) override;
    void dress_soldier(WorldSoldier& soldier) override;
    void spawn_own(const proto::SpawnRecord& spawn) override;
    eng::Vec3 spawn_point(Side side, uint8_t group) override;
    void select_weapon(int slot) override;
    void say_radio(uint8_t menu, uint8_t line) override { radio(menu, line); }
    void rumble(float strength, float seconds) override;
    void show_result() override;

    WorldServices services_;
    WorldState state_;

    // What the members see; null until the world is ready.
    const qv::Map* level_view_ = nullptr;
    const eng::CollisionWorld* collision_view_ = nullptr;

    WorldRenderer renderer;
    bool renderer_ok = false;
    LevelDraw level_draw_;

    MatchSounds sounds;
    MatchLoader loader_;
    MatchModels models_;
    MatchEffects effects_;
    MessageApplier applier_;
    LocalInput input_;
    OwnMovement mover_;
    Shooter shooter_;
    WeaponInHand weapon_;
    RemoteSoldiers remotes_;
    SoldierBodies bodies_;
    ViewModel view_;
    GunPoints guns_;
    Observer observer_;
    ModeKeys mode_keys_;
    ModeDrawing mode_drawing_;
    WorldLights lights_;
    OwnCamera camera_;
    MatchScene scene_;
    WorldProbes probes_;
    float aspect() const;
    void other_footsteps(const WorldSoldier& soldier, double now);
    void load_effect_textures();
};

}  // namespace brn
