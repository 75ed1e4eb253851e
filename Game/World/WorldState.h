// Everything that one match holds as this client plays or replays it: the room, the soldiers, the own soldier's
// movement and weapon, the round and the notices that the HUD shows, and the short-lived effects. Plain data: the
// members of GameWorld change it, the HUD and the drawing only read it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Protocol/ModeMessages.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Sides.h"
#include "Data/Movement/HitZone.h"
#include "Data/Movement/MoveParams.h"
#include "Data/Movement/MoveState.h"
#include "Engine/Core/Bytes.h"
#include "Engine/Core/Image.h"
#include "Engine/Math/Vec3.h"
#include "Game/Render/Camera.h"
#include "Game/Render/SceneLight.h"
#include "Game/Ui/Pictures.h"
#include "Game/Ui/TouchControls.h"
#include "Game/World/EffectRecords.h"
#include "Game/World/KillEffects.h"
#include "Game/World/ScopeArt.h"
#include "Game/World/WorldSoldier.h"

namespace eng {
class Texture;
}

namespace brn {

struct WeaponDef;

constexpr size_t max_kill_lines = 6;
constexpr size_t max_notices = 4;
constexpr size_t max_mode_notices = 4;
constexpr size_t max_damage_marks = 6;
constexpr double damage_marks_seconds = 3;  // a victim's numbers stay this long after his last hit
constexpr size_t max_sprays = 64;
constexpr size_t max_cases = 96;
constexpr size_t max_marks = 220;
constexpr size_t max_puffs = 400;

// The world's own random draws (shot spread and recoil) are seeded with the match seed under this mask.
constexpr uint32_t world_seed_mask = 0x5F17;

struct KillLine {
    std::string killer_name;  // empty for a suicide
    std::string victim_name;  // "?" for a soldier the world does not know
    uint32_t killer = 0;
    uint32_t victim = 0;
    Side killer_side = Side::red;
    Side victim_side = Side::red;
    uint8_t killer_colour = 0;
    uint8_t victim_colour = 0;
    std::string weapon_text;  // "fell", the weapon's display name, or empty
    uint16_t weapon = no_weapon;
    uint16_t flags = 0;  // KillFlags
    double time = 0;
};

struct Notice {
    std::string title;
    std::string body;
    double time = 0;
};

// A line that a mode's event adds under the mission line.
struct ModeNotice {
    std::string text;
    uint32_t colour = 0xFFFFFFFF;  // packed as the UI packs colours
    double time = 0;
};

// A line of the kill feed that is no kill: a mode's notice, an item used.
struct FeedLine {
    std::string text;
    uint32_t colour = 0xFFFFFFFF;
    double time = 0;
};

struct DamageTally {
    uint32_t damage = 0;
    uint32_t hits = 0;
};

// The numbers that rise over a victim of the own soldier.
struct DamageMarks {
    struct Mark {
        int damage = 0;
        bool head = false;
        double time = 0;
    };
    std::deque<Mark> marks;  // at most max_damage_marks
    int total = 0;
    double last_time = -10;
    // Where the numbers stand while the soldier is out of sight: his feet when last seen.
    eng::Vec3 point;
    uint16_t point_flags = 0;  // his stance then
    bool placed = false;
};

struct DeathReport {
    uint32_t killer = 0;  // 0 for a suicide
    std::string killer_name;
    uint8_t killer_colour = 0;
    Side killer_side = Side::none;
    uint16_t weapon = no_weapon;
    uint16_t flags = 0;
    int killer_health = -1;  // -1 without a killer
    float distance_m = 0;
    DamageTally taken;  // what the killer did to the own soldier
    DamageTally given;  // what the own soldier did to him
};

// The own soldier: his movement, his loadout and the weapon in his hand.
struct OwnSoldier {
    bool own_alive = false;
    int own_health = 0;
    Side side = Side::red;
    Loadout loadout = empty_loadout;
    std::array<int, loadout_size> magazine{};
    std::array<int, loadout_size> reserve{};
    Loadout kept_weapons = empty_loadout;
    Loadout start_loadout = empty_loadout;
    double death_time = -10;
    double spawn_time = -10;  // a snapshot older than his spawn may not kill him again
    bool sprayed = false;     // this life

    // Movement, in fixed steps.
    MoveState own_state;
    MoveState prev_state;  // before the latest step, to draw between steps
    float step_time = 0;   // not yet stepped
    float eye_lift = 0;    // the eye's lag behind a stair
    float prev_eye_lift = 0;
    uint32_t step_count = 0;
    float yaw = 0;  // the view, degrees
    float pitch = 0;
    bool walking = false;
    uint16_t move_buttons = 0;  // InputBits of the latest step
    double last_state_sent = -10;
    int own_footsteps = 0;     // heard of himself
    int others_footsteps = 0;  // heard of the others

    // The weapon in hand.
    int slot = 0;
    int prev_slot = 0;
    double switch_time = -10;
    float draw_timer = 0;
    float reload_timer = 0;
    float action_delay = 0;
    float recoil_spread = 0;
    float move_spread = 0;
    float kick_pitch_target = 0;
    float kick_yaw_target = 0;
    float kick_pitch = 0;
    float kick_yaw = 0;
    int kick_side = 1;
    double last_shot_time = -10;
    int flash_variant = 0;
    bool trigger_released = true;
    bool firing = false;
    bool scoped = false;
    int scope_level = 0;  // 0 off, 1 half, 2 full
    bool grenade_held = false;
    double throw_time = -1;
    double drop_key_time = -1;

    // The first-person animation.
    std::string view_clip;
    float view_clip_time = 0;
    float view_clip_speed = 1;
    bool view_clip_loops = false;
};

// The weapon in one of his slots; null for an empty slot or one past the loadout.
const WeaponDef* slot_weapon(const OwnSoldier& own, int slot);

// What the player does with the keys besides moving.
struct InputState {
    bool menu_open = false;
    bool chat_open = false;
    int chat_scope = 0;     // the chat box's: 0 everyone, 1 team, 2 clan, 3 global
    std::string chat_text;  // typed into the open chat box
    bool scores_shown = false;
    bool objective_shown = false;
    bool mouse_captured = false;
    int radio_menu = -1;  // 0..2, or -1 for none
    int radio_choice = 0;
    bool radio_shown = false;
    uint32_t pad_swallowed = 0;
    bool hud_hidden = false;
    std::string notice;
    double notice_time = -10;
};

// What the built-in test run forces; all zero in a real match.
struct TestControls {
    bool test_forward = false;
    float test_strafe = 0;
    bool test_jump = false;
    bool test_crouch = false;
    bool test_walk = false;
    bool test_fire = false;
    float test_turn = 0;  // degrees a second
    float test_camera_yaw = 0;
    float test_camera_pitch = 0;
    bool scores = false;           // the score board stays up
    Undead undead = Undead::none;  // the horror modes treat the own soldier as this undead
    bool undead_choosing = false;  // and the HUD asks him to choose a class
    bool scores_shown = false;     // the score board stays up
};

// What the test run switches on the own shots, and counts of what they did.
// Where a forged claim puts the point, in cm from his drawn position: across his facing, up, along it.
struct AimOffset {
    float side = 0;
    float up = 0;
    float forward = 0;
};

struct HitTest {
    bool no_spread = false;    // straight shots, no recoil
    bool boxes_only = false;   // soldiers by their tight boxes only
    uint32_t test_target = 0;  // the soldier whose hits are forged; 0 for none
    AimOffset test_offset;
};

struct HitCounters {
    uint32_t shots_sent = 0;     // every shot of the own soldier
    uint32_t shots_hitting = 0;  // shots that met a soldier's body as this client drew it
    uint32_t head_shots = 0;
    uint32_t confirmed = 0;  // damage the server confirmed for the own shots
    uint32_t head_confirmed = 0;
    uint32_t forced_hits = 0;  // claims sent for a soldier the shot did not meet
};

// How long the snapshots waited between their arrival and the frame that read them, for the test run.
struct SnapshotWaits {
    uint32_t count = 0;
    double total = 0;  // seconds
    double longest = 0;
};

// The round and everything the HUD tells of it.
struct RoundState {
    float round_clock = 0;  // seconds left
    uint8_t round = 0;
    uint16_t red_score = 0;
    uint16_t blue_score = 0;
    uint8_t round_end_reason = 0;
    std::string banner;
    double banner_time = -10;
    std::deque<KillLine> kill_feed;
    std::deque<Notice> notices;
    std::deque<FeedLine> feed_lines;  // at most max_kill_lines
    std::map<uint32_t, DamageTally> damage_taken;
    std::map<uint32_t, DamageTally> damage_given;
    std::map<uint32_t, DamageMarks> damage_numbers;
    uint32_t hits_given = 0;
    uint32_t head_hits_given = 0;
    DeathReport death_report;
    bool has_death_report = false;
    double hit_marker_time = -10;
    HitZone hit_marker_kind = HitZone::none;
    bool kill_marker = false;
    int round_result = 0;  // for the own side: 0 won, 1 lost, 2 draw
    double round_result_time = -10;
    bool match_over = false;
    bool result_wanted = false;  // a live match is over: the App shows the result screen
    double side_swap_time = -10;
    double last_hit_time = -10;
    double last_kill_time = -10;  // the own soldier last took someone out
    double damaged_time = -10;
    eng::Vec3 attacker_position;
    double reborn_time = -10;
    // The centre picture of the latest own kill or mode event: a section of the kill effects table.
    std::string kill_effect;
    double kill_effect_time = -10;
    bool kill_effect_wall = false;
    KillEffects kill_effects;             // read when the first effect is set
    std::deque<ModeNotice> mode_notices;  // oldest first, at most max_mode_notices
    double hosts_banner_time = -10;       // the last "hosts have turned" banner
};

struct EffectState {
    std::vector<Tracer> tracers;
    std::vector<Grenade> grenades;
    std::vector<CannonBall> cannon_balls;
    std::vector<SprayMark> sprays;  // oldest first
    std::vector<SpentCase> cases;
    std::deque<SurfaceMark> marks;
    std::vector<Puff> puffs;
    std::vector<Blast> blasts;
    std::vector<SmokeCloud> smokes;
    std::map<uint16_t, const TextureEntry*> spray_textures;
    float shake = 0;  // 0..1
    double flashed_until = -10;
    std::array<uint32_t, 13> footsteps_seen{};  // by material
    // The other soldiers' tracers whose start was moved to their drawn muzzle, and those left where they began.
    uint32_t tracers_from_muzzle = 0;
    uint32_t tracers_unplaced = 0;
};

// The server's mode record, and what this client keeps beside it.
struct ModeRecords {
    proto::ModeState state;
    double received_at = -10;
    int undead_choice = 0;  // 0..3
    bool choice_sent = false;
};

// Watching: a replay's observer, or the own soldier's view while he is down.
struct ObserverState {
    uint32_t observed = 0;  // a replay's
    int view_mode = 0;      // 0 his eyes, 1 behind him, 2 free flight
    eng::Vec3 free_position;
    float free_yaw = 0;
    float free_pitch = 0;
    bool free_placed = false;
    bool scores_held = false;
    uint32_t death_stage = 0;  // the soldier followed while the own one is down; 0 none
    bool behind = false;
};

struct WorldState {
    WorldState();

    proto::RoomSettings room;
    bool replay = false;    // plays a recording and sends nothing
    bool playback = false;  // messages come from `replay_queue`
    uint32_t own_id = 0;
    uint32_t seed = 0;
    uint64_t frame_count = 0;
    std::mt19937 random;  // seeded with `seed` ^ world_seed_mask

    bool uploaded = false;
    bool ready = false;
    bool match_begun = false;

    SceneLight light;
    float baked_brightness = -1;
    Camera camera;
    bool third_person = false;
    MoveParams move;

    std::map<uint32_t, WorldSoldier> soldiers;
    OwnSoldier own;
    uint32_t observed = 0;  // what the test probes aim at

    InputState input;
    TestControls test;
    HitTest hit_test;
    HitCounters hit_counters;
    SnapshotWaits snapshot_waits;
    RoundState round;
    EffectState effects;
    ModeRecords mode;
    ObserverState watch;

    std::deque<eng::Bytes> replay_queue;
    ScopeArtCache scope_art;  // by picture name, for the match
    TouchControls touch;      // the on-screen controls of a touch screen

    // The radar's floorplan of the map seen from above: rows of increasing z, columns of increasing x.
    eng::Image radar_image;
    ui::ImageRef radar_texture;         // made from the image when loading ends; empty without a floorplan
    eng::Vec3 radar_origin;             // the collision mesh's lowest corner
    std::array<float, 2> radar_size{};  // along x and along z, cm

    WorldSoldier* find(uint32_t id);
    const WorldSoldier* find(uint32_t id) const;
    // Made with the defaults when missing.
    WorldSoldier& soldier(uint32_t id);
    bool is_own(uint32_t id) const { return id == own_id; }
};

}  // namespace brn
