/*
 * Gives each soldier the body he wears and poses it every frame from his flags, speed and weapon.
 * load_bodies and load_motions fill tables under a model key that dress_body picks from his force
 * and parts. animate_soldier starts from the bind pose, lays a leg motion and an arm motion over
 * separate halves of the body, bends the result towards his aim, and ends with the skin matrices
 * in `bones`. soldier_points turns those matrices into world points for the shooter's ray test, so
 * it has nothing to give until a model is set and a pose has run.
 */
#include "Game/World/SoldierBodies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Models/ModelCatalog.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Math/Angles.h"
#include "Game/World/WorldSoldier.h"

namespace brn {

namespace {

// In cm/s; below it he counts as standing, and on a ladder as hanging still.
constexpr float moving_speed = 20;
constexpr float leg_turn_rate = 540;  // degrees a second
constexpr float leg_turn_limit = 70;
// The speeds, in cm/s, at which the feet of each gait keep to the ground when played once a second.
constexpr float walk_pace = 115;
constexpr float run_pace = 385;
constexpr float back_run_pace = 285;
constexpr float crouch_pace = 80;
constexpr float run_speed = 250;  // slower than this he walks
constexpr float aim_pitch_limit = 60;
constexpr float captain_head_scale = 1.8f;

// The legs and the deaths, whatever is held.
constexpr const char* body_motion_names[] = {
    "l_us",    "l_ud",    "l_ds",    "l_uwf_01", "l_urf_01", "l_urb_01", "l_dwf_01", "l_uj_00", "l_uj_01", "a_ud_00",
    "a_ud_01", "a_ud_02", "a_ud_03", "a_ud_04",  "a_ud_05",  "a_ud_06",  "a_dd_00",  "a_dd_01", "a_dd_02",
};
// The arms hold each kind of weapon with a set of motions of their own: "u_" + its grip code + "_" + the action.
constexpr const char* grip_codes[] = {"01", "02", "04", "05", "06", "08", "09", "10", "11", "12", "13"};
// load_motions loads only names built from these lists, so an action that choose_upper should find
// must be listed here as well.
constexpr const char* arm_actions[] = {"wait",    "take",         "shoot00", "shoot00_stop", "shoot", "shoot_stop",
                                       "shoot01", "shoot01_stop", "shoot_r", "reload00",     "reload"};

// Blades with motions of their own, held with the knife's grip: a family for holding and drawing, one for the swing.
struct MeleeFamily {
    const char* weapon;
    // Ends the holding and drawing names, as in "u_01_wait_claw" and "u_01_take_claw".
    const char* held;
    // Ends the swing's name, as in "u_01_shoot_jungle_machete", which can differ from the family
    // that holds the blade.
    const char* swing;
};
constexpr MeleeFamily melee_families[] = {
    {"ax_hatchet", "ax_hatchet", "ax_hatchet"},
    {"shovel", "ax_hatchet", "ax_hatchet"},
    {"flintlock_sword_m", "ax_hatchet", "ax_hatchet"},
    {"flintlock_sword_p", "ax_hatchet", "ax_hatchet"},
    {"dragon_claw", "claw", "claw"},
    {"large_scissors", "scissors", "scissors"},
    {"shark_m10", "shark_m10", "shark_m10"},
    {"7th_knife_2004", "shark_m10", "shark_m10"},
    {"7th_knife_2006", "shark_m10", "shark_m10"},
    {"jungle_machete", "shark_m10", "jungle_machete"},
    {"machete", "shark_m10", "jungle_machete"},
};
// Must stay the code that grip_code gives for melee weapons, or the family motions would be loaded
// under names that choose_upper does not ask for.
constexpr const char* melee_code = "01";

std::vector<std::string> motion_names() {
    std::vector<std::string> names(std::begin(body_motion_names), std::end(body_motion_names));
    for (const char* code : grip_codes) {
        for (const char* action : arm_actions)
            names.push_back(std::string("u_") + code + "_" + action);
    }
    // Several blades share a family, so a name is added only if it is not there yet; otherwise
    // load_motions would load the same motion again.
    const auto add = [&names](std::string name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    };
    const std::string melee_prefix = std::string("u_") + melee_code + "_";
    for (const MeleeFamily& family : melee_families) {
        add(melee_prefix + "wait_" + family.held);
        add(melee_prefix + "take_" + family.held);
        add(melee_prefix + "shoot_" + family.swing);
    }
    return names;
}

// The grip code of the arm motions for what he holds: a melee weapon is held with the knife's, and empty hands
// like a pistol.
std::string grip_code(const WeaponDef* weapon) {
    // Indexed by grip less one: empty hands count as grip 2 and give "05", melee as grip 9 and
    // gives "01". A grip outside 1 to 11 also falls back to "05".
    constexpr const char* by_grip[] = {"02", "05", "06", "09", "10", "12", "04", "13", "01", "08", "11"};
    const int grip = !weapon ? 2 : weapon->weapon_class == WeaponClass::melee ? 9 : weapon->grip;
    return grip >= 1 && grip <= 11 ? by_grip[grip - 1] : "05";
}

// A pack blade borrows the family of the blade it looks like.
const MeleeFamily* melee_family(const WeaponDef* weapon) {
    if (!weapon || weapon->weapon_class != WeaponClass::melee) return nullptr;
    const std::string& key = weapon->like.empty() ? weapon->name : weapon->like;
    for (const MeleeFamily& family : melee_families) {
        if (key == family.weapon) return &family;
    }
    return nullptr;
}

// Brings an angle into -180 up to, but not including, 180. fmod keeps the sign, hence the added
// turn: 270 becomes 90 and then -90, while -270 becomes -90, 270 and then 90.
float wrap(float angle) {
    float wrapped = std::fmod(angle + 180.0f, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped - 180;
}

}  // namespace

const std::vector<std::string>& soldier_motion_names() {
    // Built on the first call and kept for the rest of the run, so the reference stays valid.
    static const std::vector<std::string> names = motion_names();
    return names;
}

// Translates a soldier's motion name into the one that the undead use, or gives an empty string
// when they have no match, as for reloading.
std::string undead_motion_name(std::string_view name) {
    // These four lose their last underscore: "l_uwf_01" becomes "l_uwf01".
    if (name == "l_uwf_01" || name == "l_urf_01" || name == "l_urb_01" || name == "l_dwf_01")
        return std::string(name.substr(0, name.size() - 3)) + "01";
    if (name.starts_with("l_") || name.starts_with("a_")) return std::string(name);
    if (!name.starts_with("u_") || name.size() < 6) return {};
    // Skips "u_", the two-character grip code and the underscore, so that "u_04_wait" leaves
    // "wait". All grips then share the one set under "u_01_".
    const std::string_view tail = name.substr(5);
    if (tail == "wait" || tail == "take") return "u_01_wait";
    if (tail == "shoot00" || tail == "shoot" || tail == "shoot_r") return "u_01_shoot";
    if (tail == "shoot01") return "u_01_shoot01";
    return {};
}

// In the order he wears them: of two parts for one place on the body, the later one shows.
std::vector<std::string> worn_part_names(uint8_t force, std::span<const uint16_t> parts) {
    std::vector<std::string> names;
    for (const uint16_t id : parts) {
        const PartDef* part = part_def(id);
        if (part && part->kind == PartKind::worn && part->force == force && !part->model.empty())
            names.push_back(eng::lower_ascii(part->model));
    }
    return names;
}

// The ids are sorted so that the same parts listed in another order give the same key and share
// one model. Force 2 with parts 31 and 7 gives "2,7,31". Parts that are unknown, not worn or of
// another force leave the key unchanged.
std::string soldier_model_key(uint8_t force, std::span<const uint16_t> parts) {
    std::vector<uint16_t> worn;
    for (const uint16_t id : parts) {
        const PartDef* part = part_def(id);
        if (part && part->kind == PartKind::worn && part->force == force) worn.push_back(id);
    }
    std::sort(worn.begin(), worn.end());
    std::string key = std::to_string(force);
    for (const uint16_t id : worn)
        key += "," + std::to_string(id);
    return key;
}

bool model_key_of_force(std::string_view key, uint8_t force) {
    const std::string id = std::to_string(force);
    // The character after the number must be a comma or the end, or force 1 would also match
    // "12,7".
    return key.starts_with(id) && (key.size() == id.size() || key[id.size()] == ',');
}

void dress_body(WorldSoldier& soldier, Undead kind,
                const std::map<std::string, std::shared_ptr<const qv::Model>>& models) {
    const bool undead = kind != Undead::none;
    const std::string key = undead ? undead_key_prefix + std::string(undead_kind(kind).model)
                                   : soldier_model_key(soldier.force, soldier.parts);
    // The clip names belong to the old body's motions, so clearing them makes both halves start
    // afresh on the new one.
    if (key != soldier.model_key || !soldier.model) {
        soldier.model_key = key;
        soldier.clip.clear();
        soldier.clip2.clear();
    }
    // While his own body is not loaded he borrows one: the first in key order of his force, or
    // else the first that is not undead. The key is changed along with it, so that his motions are
    // looked up for the body he really shows. An undead kind borrows nothing.
    if (!undead && !models.contains(soldier.model_key)) {
        auto fallback = models.end();
        for (auto entry = models.begin(); entry != models.end(); ++entry) {
            if (entry->first.starts_with(undead_key_prefix)) continue;
            if (fallback == models.end()) fallback = entry;
            if (model_key_of_force(entry->first, soldier.force)) {
                fallback = entry;
                break;
            }
        }
        if (fallback != models.end()) soldier.model_key = fallback->first;
    }
    // When nothing is found he keeps the model that he had, which may be none.
    if (const auto found = models.find(soldier.model_key); found != models.end()) soldier.model = found->second;
}

// With row vectors the left matrix acts first, so he turns about his own origin before he is moved
// to his place. At a yaw of 90 the model is not turned at all.
eng::Mat4 soldier_world_matrix(const WorldSoldier& soldier) {
    return eng::Mat4::rotation_y(eng::radians(soldier.yaw - 90)) * eng::Mat4::translation(soldier.position);
}

// Lists the vertices mesh by mesh in the model's order, which ray_hits_mesh relies on to match
// indices to points. An empty result means that there is no model or no pose yet, and pick_soldier
// then turns to the hit shapes.
std::vector<eng::Vec3> soldier_points(const WorldSoldier& soldier) {
    std::vector<eng::Vec3> points;
    if (!soldier.model || soldier.bones.empty()) return points;
    const eng::Mat4 place = soldier_world_matrix(soldier);
    for (const qv::Model::Mesh& mesh : soldier.model->meshes) {
        for (const qv::Vertex& vertex : mesh.vertices)
            points.push_back(place.transform_point(qv::skinned_position(vertex, soldier.bones)));
    }
    return points;
}

std::shared_ptr<const qv::Model> force_model(const qv1::data::AssetManager& assets,
                                             const std::vector<qv::CharacterFiles>& characters, uint8_t force,
                                             std::span<const uint16_t> parts) {
    const ForceDef* def = force_def(force);
    // An unknown force falls back to the first base force. The parts are then filtered by def->id,
    // the force really built, and not by the id that was asked for.
    if (!def && !base_forces().empty()) def = &base_forces().front();
    if (!def) return nullptr;
    const std::vector<std::string> worn = worn_part_names(def->id, parts);
    for (const qv::CharacterFiles& character : characters) {
        if (character.name != def->key) continue;
        std::string error;
        // A failed build is logged and the search goes on, in case another entry bears the same
        // name. Null comes back only when none could be built.
        if (std::optional<qv::Model> model = qv::build_soldier(assets, character, "", worn, &error))
            return std::make_shared<const qv::Model>(std::move(*model));
        eng::log_print(eng::LogLevel::warn, "Force %s: %s", def->display_name.c_str(), error.c_str());
    }
    return nullptr;
}

// Builds one model for each distinct key, so model_key must be set before the call; soldiers
// without a key are passed over.
LoadedBodies load_bodies(const qv1::data::AssetManager& assets, const std::vector<const WorldSoldier*>& soldiers) {
    LoadedBodies bodies;
    std::vector<qv::CharacterFiles> characters;
    bool listed = false;
    for (const WorldSoldier* soldier : soldiers) {
        const std::string& key = soldier->model_key;
        if (key.empty() || bodies.soldier_models.contains(key)) continue;
        // The characters are listed only once a body really has to be built.
        if (!listed) {
            characters = qv::list_characters(assets);
            listed = true;
        }
        // A failed build is stored as null, so that the next soldier with the same key does not
        // repeat it. The nulls are removed after the loop, which leaves only usable models in the
        // table.
        bodies.soldier_models[key] = force_model(assets, characters, soldier->force, soldier->parts);
    }
    std::erase_if(bodies.soldier_models, [](const auto& entry) { return !entry.second; });
    return bodies;
}

void load_motions(const qv1::data::AssetManager& assets, LoadedBodies& bodies) {
    for (const auto& [key, model] : bodies.soldier_models) {
        if (key.starts_with("undead:")) continue;
        for (const std::string& name : soldier_motion_names()) {
            // Stored as name, bar and model key, the form that find_motion puts together. A motion
            // that the files lack is simply left out, and the choosers then move on to their next
            // name.
            if (auto clip = qv::load_motion(assets, *model, name.c_str()))
                bodies.motions[name + "|" + key] = std::make_shared<const qv::ModelAnimation>(std::move(*clip));
        }
    }
}

namespace {

// The legs and the upper body of a soldier's body, worked out once a body and kept by each thread that poses.
struct BodyMasks {
    // Shows whether the entry still belongs to a living model, without keeping that model alive.
    std::weak_ptr<const qv::Model> model;
    qv::NodeMask upper;
    qv::NodeMask lower;
};

const BodyMasks& masks_of(const std::shared_ptr<const qv::Model>& model) {
    // One cache for each thread, so posing on several threads needs no lock.
    thread_local std::map<const qv::Model*, BodyMasks> cache;
    BodyMasks& entry = cache[model.get()];
    // A new model can get the address of one already freed, so the address alone proves nothing.
    // An empty or expired pointer differs from `model` too, and the masks are worked out again.
    if (entry.model.lock() != model) {
        // Clears out entries of freed models whenever a new body appears. The current one is
        // spared, as `entry` refers to it, and erasing others from a std::map leaves that
        // reference valid.
        std::erase_if(cache,
                      [&](const auto& other) { return other.first != model.get() && other.second.model.expired(); });
        entry.model = model;
        entry.upper = qv::upper_body_mask(*model);
        entry.lower = entry.upper.complement();
    }
    return entry;
}

// Subtracts before narrowing: at 100000 s a float moves in steps of about 0.008 s, which would
// make motions stutter.
float seconds_between(double later, double earlier) {
    return static_cast<float>(later - earlier);
}

}  // namespace

// Turns one bone about its own joint, along the axes of the model and not of the bone, and writes
// the result back as a pose relative to its parent. Its children follow when the pose is next
// composed. An index outside the pose or the model, such as a negative one, changes nothing.
void rotate_bone(const qv::Model& model, std::vector<eng::Mat4>& pose, std::vector<eng::Mat4>& scratch, int bone,
                 float yaw_degrees, float pitch_degrees) {
    if (bone < 0 || static_cast<size_t>(bone) >= pose.size() || static_cast<size_t>(bone) >= model.nodes.size()) return;
    // Composed anew on each call, because an earlier turn may have moved this bone's parents.
    model.compose_pose(pose, scratch);
    const eng::Mat4& placed = scratch[static_cast<size_t>(bone)];
    const eng::Vec3 pivot = placed.row(3);
    const eng::Mat4 turn =
        eng::Mat4::rotation_y(eng::radians(yaw_degrees)) * eng::Mat4::rotation_z(eng::radians(pitch_degrees));
    // Shifts the joint to the origin, turns, and shifts it back; without the shifts the bone would
    // swing about the model's origin.
    const eng::Mat4 turned = placed * eng::Mat4::translation(pivot * -1.0f) * turn * eng::Mat4::translation(pivot);
    const int parent = model.nodes[static_cast<size_t>(bone)].parent;
    // Multiplying by the parent's inverse undoes what composing will apply again. A bone without a
    // parent is already in model space.
    pose[static_cast<size_t>(bone)] = parent >= 0 ? turned * scratch[static_cast<size_t>(parent)].inverse() : turned;
}

const qv::ModelAnimation* SoldierBodies::find_motion(std::string_view name, const std::string& model_key) const {
    std::string key;
    key.reserve(name.size() + 1 + model_key.size());
    key.append(name).append("|").append(model_key);
    const auto found = loaded.motions.find(key);
    return found == loaded.motions.end() ? nullptr : found->second.get();
}

// The order of the suffixes is the order of preference, and an empty string means that the body
// has none of them.
std::string SoldierBodies::first_motion(std::string_view base, std::initializer_list<std::string_view> suffixes,
                                        const std::string& model_key) const {
    for (const std::string_view suffix : suffixes) {
        std::string name(base);
        name += suffix;
        if (find_motion(name, model_key)) return name;
    }
    return {};
}

std::string SoldierBodies::motion_if_present(std::string_view base, std::string_view name,
                                             const std::string& model_key) const {
    return first_motion(base, {name}, model_key);
}

// A missing motion lasts 0 s, which choose_upper turns into a pace of 0 and so into the waiting
// motion.
float SoldierBodies::motion_seconds(std::string_view name, const std::string& model_key) const {
    const qv::ModelAnimation* clip = find_motion(name, model_key);
    return clip ? clip->duration : 0;
}

// Remembers the moments that the motions count from: a change of stance, a jump off the ground, a change of weapon.
void SoldierBodies::remember(WorldSoldier& soldier, bool crouched, bool airborne, double now) {
    if (crouched != soldier.crouched_seen) {
        soldier.crouched_seen = crouched;
        soldier.crouch_time = now;
    }
    // Needs `grounded` as the last call left it, so it comes before the line that overwrites it.
    // The upward speed tells a jump from a step off an edge, which gets no push.
    if (airborne && soldier.grounded && soldier.velocity.y > 100) soldier.jump_time = now;
    soldier.grounded = !airborne;
    if (soldier.weapon != soldier.weapon_seen) {
        // Taking up a weapon from empty hands, or putting one away, starts no draw.
        if (soldier.weapon != no_weapon && soldier.weapon_seen != no_weapon) soldier.switch_time = now;
        soldier.weapon_seen = soldier.weapon;
    }
}

void SoldierBodies::pose_death(WorldSoldier& soldier, bool crouched, double now) const {
    // The death is chosen once and kept while he lies dead; animate_soldier clears the name when
    // he is alive again.
    if (soldier.death_clip.empty()) {
        // Mixes score, id and time, so that soldiers who fall together tend to fall differently.
        // The remainders match the listed motions: seven deaths standing, three crouched.
        const uint32_t k =
            (uint32_t{soldier.scores[1]} * 40503u) ^ (soldier.id * 2654435761u) ^ static_cast<uint32_t>(now * 7);
        char name[16];
        std::snprintf(name, sizeof name, crouched ? "a_dd_%02u" : "a_ud_%02u", crouched ? k % 3 : k % 7);
        // A body without the chosen death falls with the first standing one.
        soldier.death_clip = find_motion(name, soldier.model_key) ? name : "a_ud_00";
        soldier.death_clip_time = now;
    }
    if (const qv::ModelAnimation* clip = find_motion(soldier.death_clip, soldier.model_key))
        soldier.model->sample_animation(*clip, seconds_between(now, soldier.death_clip_time), false, soldier.pose);
}

// The legs turn towards where he runs, by at most 70 degrees from his aim; straight backwards they stay straight.
// True when he moves backwards.
bool SoldierBodies::turn_legs(WorldSoldier& soldier, bool moving, float dt) {
    float target = 0;
    bool backwards = false;
    if (moving) {
        // His heading seen from his aim, with 0 straight ahead. A heading of 120 is past 100, so
        // it becomes -60 and the legs run backwards on that side, while 90 stays forwards and is
        // held to 70.
        float v = wrap(eng::degrees(std::atan2(soldier.velocity.x, soldier.velocity.z)) - soldier.yaw);
        if (std::fabs(v) > 100) {
            v = wrap(v - 180);
            backwards = true;
        }
        target = std::clamp(v, -leg_turn_limit, leg_turn_limit);
    }
    // At 60 frames a second the legs turn at most 9 degrees a frame, so a change of direction does
    // not snap.
    const float step = leg_turn_rate * dt;
    soldier.leg_turn += std::clamp(target - soldier.leg_turn, -step, step);
    return backwards;
}

// The first case that fits wins: ladder, air, moving, change of stance, standing. A rate below 0
// plays the motion backwards, and a third value fixes the moment to show in place of letting the
// time run on.
SoldierBodies::LegMotion SoldierBodies::choose_legs(const WorldSoldier& soldier, const Stance& stance,
                                                    double now) const {
    const std::string& key = soldier.model_key;
    const float climb = soldier.velocity.y;
    if (stance.on_ladder) {
        // Climbing at 115 cm/s plays the walk once a second, and climbing down gives a negative
        // rate and so the walk reversed.
        if (std::fabs(climb) > moving_speed) return {"l_uwf_01", climb / walk_pace};
        return {"l_us", 1};
    }
    if (stance.airborne) {
        // Off the ground with a push, then in the air until he lands, each shown at its moment and not looped.
        const float t = seconds_between(now, soldier.jump_time);
        // After a drop without a jump, jump_time lies well back, so the push is normally over and
        // the air motion shows at once.
        if (const qv::ModelAnimation* push = find_motion("l_uj_00", key)) {
            if (t < push->duration) return {"l_uj_00", 1, t};
            return {"l_uj_01", 1, t - push->duration};
        }
        return {"l_uj_01", 1, t};
    }
    if (stance.speed > moving_speed) {
        const bool walking = (soldier.flags & SnapshotFlags::walking) || stance.speed < run_speed;
        // Crouching has a single gait, so backwards is the same motion reversed: 40 cm/s gives a
        // rate of -0.5.
        if (stance.crouched) return {"l_dwf_01", stance.speed / crouch_pace * (stance.backwards ? -1.0f : 1.0f)};
        if (stance.backwards) {
            // The backward walk is the forward walk reversed, while the backward run has a motion
            // of its own and keeps a positive rate.
            if (walking) return {"l_uwf_01", -stance.speed / walk_pace};
            return {"l_urb_01", stance.speed / back_run_pace};
        }
        if (walking) return {"l_uwf_01", stance.speed / walk_pace};
        return {"l_urf_01", stance.speed / run_pace};
    }
    // Going down plays the crouch forwards, getting up plays it backwards from its end.
    if (const qv::ModelAnimation* change = find_motion("l_ud", key)) {
        const float t = seconds_between(now, soldier.crouch_time);
        // With a change of 0.4 s, he shows the moment 0.3 s when he has been getting up for 0.1 s.
        if (t < change->duration) return {"l_ud", 1, stance.crouched ? t : change->duration - t};
    }
    return {stance.crouched ? "l_ds" : "l_us", 1};
}

// Reloading goes before drawing, drawing before a swing or firing, and then comes the motion that
// ends a burst. Whatever yields no name or no pace falls through to the waiting motion.
SoldierBodies::UpperMotion SoldierBodies::choose_upper(const WorldSoldier& soldier, double now) const {
    const std::string& key = soldier.model_key;
    const WeaponDef* weapon = weapon_def(soldier.weapon);
    const std::string prefix = "u_" + grip_code(weapon) + "_";
    const MeleeFamily* family = melee_family(weapon);
    const bool melee = weapon && weapon->weapon_class == WeaponClass::melee;
    // The floor of 0.2 s keeps a weapon without a draw time from dividing by zero further down.
    const float draw_seconds = weapon ? std::max(weapon->draw, 0.2f) : 0.5f;
    const double since_shot = now - soldier.last_shot_time;

    UpperMotion swing{.loops = false};
    if (melee) {
        if (family) swing.name = motion_if_present(prefix, std::string("shoot_") + family->swing, key);
        const bool family_swing = !swing.name.empty();
        // Plain blades cut and thrust in turn, the first swing a cut.
        if (!family_swing) swing.name = motion_if_present(prefix, soldier.shots_seen % 2 ? "shoot00" : "shoot01", key);
        if (swing.name.empty()) swing.name = first_motion(prefix, {"shoot00", "shoot", "shoot01"}, key);
        // A long swing is hurried to the pace of the blade: a cut in 1 s, a thrust in 0.59 s.
        if (!family_swing && !key.starts_with(undead_key_prefix)) {
            // A swing of 1.5 s gets a pace of 1.5, and one shorter than the limit keeps its own
            // pace and is not slowed.
            if (swing.name.ends_with("shoot00")) swing.pace = std::max(motion_seconds(swing.name, key) / 1.0f, 1.0f);
            if (swing.name.ends_with("shoot01")) swing.pace = std::max(motion_seconds(swing.name, key) / 0.59f, 1.0f);
        }
    }

    UpperMotion chosen{.loops = false};
    if (soldier.flags & SnapshotFlags::reloading) {
        chosen.name = first_motion(prefix, {"reload00", "reload"}, key);
        const float reload = weapon ? weapon->reload : 0;
        // Fits the motion to the weapon's own time: one of 3 s for a reload of 2 s plays at 1.5. A
        // missing motion gives a pace of 0.
        if (reload > 0.1f) chosen.pace = motion_seconds(chosen.name, key) / reload;
    } else if (now - soldier.switch_time < draw_seconds) {
        chosen.name = family ? first_motion(prefix, {std::string("take_") + family->held, "take"}, key)
                             : motion_if_present(prefix, "take", key);
        chosen.pace = motion_seconds(chosen.name, key) / draw_seconds;
    } else if (melee) {
        // The swing shows for its length divided by its pace; after that he goes back to holding
        // the blade.
        if (!swing.name.empty() && since_shot < motion_seconds(swing.name, key) / swing.pace) chosen = swing;
    } else if ((soldier.flags & SnapshotFlags::firing) || since_shot < 0.2) {
        // A shot counts as firing for 0.2 s even when the flag is no longer set, so a single tap
        // still shows.
        chosen.name = first_motion(prefix, {"shoot00", "shoot", "shoot01", "shoot_r"}, key);
        chosen.loops = weapon && weapon->automatic;
    } else {
        chosen.name = first_motion(prefix, {"shoot00_stop", "shoot_stop", "shoot01_stop"}, key);
        // The ending starts once firing has lapsed, 0.2 s after the last shot, so an ending of 0.5
        // s is over at 0.7 s.
        if (since_shot >= motion_seconds(chosen.name, key) + 0.2) chosen.name.clear();
    }
    if (!chosen.name.empty() && chosen.pace > 0) return chosen;

    UpperMotion waiting;
    waiting.name = family ? first_motion(prefix, {std::string("wait_") + family->held, "wait"}, key)
                          : motion_if_present(prefix, "wait", key);
    // If even this motion is not loaded, animate_soldier skips the arms and they stay in the bind
    // pose.
    if (waiting.name.empty()) waiting.name = "u_04_wait";
    return waiting;
}

// The legs carry the hips towards where he runs; the spine turns the chest back to his aim and bends with it.
void SoldierBodies::aim(WorldSoldier& soldier) const {
    const qv::Model& model = *soldier.model;
    thread_local std::vector<eng::Mat4> scratch;
    const float pitch = std::clamp(soldier.pitch, -aim_pitch_limit, aim_pitch_limit);
    const float turn = soldier.leg_turn;
    if (std::fabs(turn) > 0.01f) rotate_bone(model, soldier.pose, scratch, model.find_node("Bip01"), turn, 0);
    if (std::fabs(turn) > 0.01f || std::fabs(pitch) > 0.01f) {
        // The three shares of the turn add up to -1 and undo the turn of the hips, and those of
        // the pitch add up to 1. A leg turn of 50 is taken back by 20, 15 and 15 degrees, and a
        // pitch of 30 is bent in as 9, 9 and 12.
        rotate_bone(model, soldier.pose, scratch, model.find_node("Bip01 Spine"), -0.4f * turn, 0.3f * pitch);
        rotate_bone(model, soldier.pose, scratch, model.find_node("Bip01 Spine1"), -0.3f * turn, 0.3f * pitch);
        rotate_bone(model, soldier.pose, scratch, model.find_node("Bip01 Spine2"), -0.3f * turn, 0.4f * pitch);
    }
    if (!soldier.big_head) return;
    const int head = model.find_node("Bip01 Head");
    if (head < 0 || static_cast<size_t>(head) >= soldier.pose.size()) return;
    // Only the first three rows are scaled. The fourth holds the head's place on the neck, so it
    // grows where it sits.
    eng::Mat4& local = soldier.pose[static_cast<size_t>(head)];
    for (int row = 0; row < 3; ++row)
        local.set_row(row, local.row(row) * captain_head_scale);
}

void SoldierBodies::animate_soldier(WorldSoldier& soldier, const MoveParams&, float dt, double now) const {
    if (!soldier.model) return;
    const qv::Model& model = *soldier.model;
    const uint16_t flags = soldier.flags;
    Stance stance;
    stance.crouched = (flags & SnapshotFlags::crouched) != 0;
    stance.on_ladder = (flags & SnapshotFlags::on_ladder) != 0;
    stance.airborne = !(flags & SnapshotFlags::on_ground) && !stance.on_ladder;
    stance.speed = std::hypot(soldier.velocity.x, soldier.velocity.z);
    // Has to run before the motions are chosen, as they count from the moments that it sets.
    remember(soldier, stance.crouched, stance.airborne, now);
    // Clears the last frame's turns and scaling, which would otherwise build up in bones that no
    // motion writes this time.
    model.bind_pose(soldier.pose);

    if (!soldier.alive) {
        pose_death(soldier, stance.crouched, now);
    } else {
        soldier.death_clip.clear();
        stance.backwards = turn_legs(soldier, stance.speed > moving_speed && !stance.airborne && !stance.on_ladder, dt);

        const LegMotion legs = choose_legs(soldier, stance, now);
        if (legs.name != soldier.clip) {
            soldier.clip = legs.name;
            const qv::ModelAnimation* clip = find_motion(legs.name, soldier.model_key);
            // A motion played backwards starts from its end, or from 0 when it is not loaded.
            soldier.clip_time = legs.rate < 0 && clip ? clip->duration : 0;
        }
        // A fixed moment replaces the running time, and the sampling below then does not loop.
        soldier.clip_time = legs.at ? std::max(*legs.at, 0.0f) : soldier.clip_time + legs.rate * dt;

        const UpperMotion upper = choose_upper(soldier, now);
        // Two single shots in a row give the same name, which alone would not start the motion
        // again. The burst time does, but only for the first shot of a burst. Names with "stop"
        // are excluded because they contain "shoot" as well.
        const bool restarts = !upper.loops && upper.name.find("shoot") != std::string::npos &&
                              upper.name.find("stop") == std::string::npos && now <= soldier.burst_time;
        if (upper.name != soldier.clip2 || restarts) {
            soldier.clip2 = upper.name;
            soldier.clip2_time = 0;
        }
        soldier.clip2_time += upper.pace * dt;

        // The two masks are complements, so legs and arms cannot overwrite each other. aim must
        // follow both, since sampling would wipe out the bones that it turned.
        const BodyMasks& masks = masks_of(soldier.model);
        if (const qv::ModelAnimation* clip = find_motion(soldier.clip, soldier.model_key))
            model.sample_animation(*clip, soldier.clip_time, !legs.at, soldier.pose, &masks.lower);
        if (const qv::ModelAnimation* clip = find_motion(soldier.clip2, soldier.model_key))
            model.sample_animation(*clip, soldier.clip2_time, upper.loops, soldier.pose, &masks.upper);
        aim(soldier);
    }
    // Runs for the living and the dead alike: `bones` is made from world_pose, and both drawing
    // order and ray test depend on it being refreshed after the last change to `pose`.
    model.compose_pose(soldier.pose, soldier.world_pose);
    model.skin_matrices(soldier.world_pose, soldier.bones);
}

}  // namespace brn
