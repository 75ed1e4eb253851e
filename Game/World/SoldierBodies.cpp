#include "Game/World/SoldierBodies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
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
#include "Game/World/WorldSoldier.h"

namespace brn {

namespace {

constexpr float degrees = 3.14159265f / 180;
constexpr float moving_speed = 20;
constexpr float leg_turn_rate = 540;  // degrees a second
constexpr float leg_turn_limit = 70;

// The legs and the deaths, whatever is held.
constexpr const char* body_motion_names[] = {
    "l_us",    "l_ud",    "l_ds",    "l_uwf_01", "l_urf_01", "l_urb_01", "l_dwf_01", "l_uj_00", "l_uj_01", "a_ud_00",
    "a_ud_01", "a_ud_02", "a_ud_03", "a_ud_04",  "a_ud_05",  "a_ud_06",  "a_dd_00",  "a_dd_01", "a_dd_02",
};
// The arms hold each kind of weapon with a set of motions of their own: "u_" + its grip code + "_" + the action.
constexpr const char* grip_codes[] = {"01", "02", "04", "05", "06", "08", "09", "10", "11", "12", "13"};
constexpr const char* arm_actions[] = {"wait",    "take",         "shoot00", "shoot00_stop", "shoot", "shoot_stop",
                                       "shoot01", "shoot01_stop", "shoot_r", "reload00",     "reload"};

std::vector<std::string> motion_names() {
    std::vector<std::string> names(std::begin(body_motion_names), std::end(body_motion_names));
    for (const char* code : grip_codes) {
        for (const char* action : arm_actions)
            names.push_back(std::string("u_") + code + "_" + action);
    }
    return names;
}

// The grip code of the arm motions for what he holds: a melee weapon is held with the knife's, and empty hands
// like a pistol.
std::string grip_code(const WeaponDef* weapon) {
    constexpr const char* by_grip[] = {"02", "05", "06", "09", "10", "12", "04", "13", "01", "08", "11"};
    const int grip = !weapon ? 2 : weapon->weapon_class == WeaponClass::melee ? 9 : weapon->grip;
    return grip >= 1 && grip <= 11 ? by_grip[grip - 1] : "05";
}

float wrap(float angle) {
    float wrapped = std::fmod(angle + 180.0f, 360.0f);
    if (wrapped < 0) wrapped += 360;
    return wrapped - 180;
}

std::vector<std::string> worn_models(uint8_t force, std::span<const uint16_t> parts) {
    std::vector<std::string> names;
    for (const uint16_t id : parts) {
        const PartDef* part = part_def(id);
        if (part && part->kind == PartKind::worn && part->force == force && !part->model.empty())
            names.push_back(eng::lower_ascii(part->model));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

const std::vector<std::string>& soldier_motion_names() {
    static const std::vector<std::string> names = motion_names();
    return names;
}

std::string undead_motion_name(std::string_view name) {
    if (name == "l_uwf_01" || name == "l_urf_01" || name == "l_urb_01" || name == "l_dwf_01")
        return std::string(name.substr(0, name.size() - 3)) + "01";
    if (name.starts_with("l_") || name.starts_with("a_")) return std::string(name);
    if (!name.starts_with("u_") || name.size() < 6) return {};
    const std::string_view tail = name.substr(5);
    if (tail == "wait" || tail == "take") return "u_01_wait";
    if (tail == "shoot00" || tail == "shoot" || tail == "shoot_r") return "u_01_shoot";
    if (tail == "shoot01") return "u_01_shoot01";
    return {};
}

std::string soldier_model_key(uint8_t force, std::span<const uint16_t> parts) {
    const ForceDef* def = force_def(force);
    if (!def) return {};
    std::string key = def->key;
    for (const std::string& name : worn_models(force, parts))
        key += "+" + name;
    return key;
}

eng::Mat4 soldier_world_matrix(const WorldSoldier& soldier) {
    return eng::Mat4::rotation_y((soldier.yaw - 90) * degrees) * eng::Mat4::translation(soldier.position);
}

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
    if (!def && !base_forces().empty()) def = &base_forces().front();
    if (!def) return nullptr;
    const std::vector<std::string> worn = worn_models(def->id, parts);
    for (const qv::CharacterFiles& character : characters) {
        if (character.name != def->key) continue;
        std::string error;
        if (std::optional<qv::Model> model = qv::build_soldier(assets, character, "", worn, &error))
            return std::make_shared<const qv::Model>(std::move(*model));
        eng::log_print(eng::LogLevel::warn, "Force %s: %s", def->display_name.c_str(), error.c_str());
    }
    return nullptr;
}

LoadedBodies load_bodies(const qv1::data::AssetManager& assets, const std::vector<const WorldSoldier*>& soldiers) {
    LoadedBodies bodies;
    std::vector<qv::CharacterFiles> characters;
    bool listed = false;
    for (const WorldSoldier* soldier : soldiers) {
        const std::string& key = soldier->model_key;
        if (key.empty() || bodies.models.contains(key)) continue;
        if (!listed) {
            characters = qv::list_characters(assets);
            listed = true;
        }
        bodies.models[key] = force_model(assets, characters, soldier->force, soldier->parts);
    }
    std::erase_if(bodies.models, [](const auto& entry) { return !entry.second; });
    return bodies;
}

void load_motions(const qv1::data::AssetManager& assets, LoadedBodies& bodies) {
    for (const auto& [key, model] : bodies.models) {
        if (key.starts_with("undead:")) continue;
        for (const std::string& name : soldier_motion_names()) {
            if (auto clip = qv::load_motion(assets, *model, name.c_str()))
                bodies.motions[name + "|" + key] = std::make_shared<const qv::ModelAnimation>(std::move(*clip));
        }
    }
}

const qv::ModelAnimation* SoldierBodies::find_motion(const WorldSoldier& soldier, const std::string& name) const {
    const auto found = loaded.motions.find(name + "|" + soldier.model_key);
    return found == loaded.motions.end() ? nullptr : found->second.get();
}

void SoldierBodies::animate_soldier(WorldSoldier& soldier, const MoveParams&, float dt, double now) const {
    if (!soldier.model) return;
    const qv::Model& model = *soldier.model;
    const uint16_t flags = soldier.flags;
    const bool crouched = (flags & SnapshotFlags::crouched) != 0;
    const bool on_ladder = (flags & SnapshotFlags::on_ladder) != 0;
    const bool airborne = !(flags & SnapshotFlags::on_ground) && !on_ladder;
    const float speed = std::hypot(soldier.velocity.x, soldier.velocity.z);

    if (crouched != soldier.crouched_seen) {
        soldier.crouched_seen = crouched;
        soldier.crouch_time = now;
    }
    if (airborne && soldier.grounded && soldier.velocity.y > 100) soldier.jump_time = now;
    soldier.grounded = !airborne;
    if (soldier.weapon != soldier.weapon_seen) {
        if (soldier.weapon != no_weapon && soldier.weapon_seen != no_weapon) soldier.switch_time = now;
        soldier.weapon_seen = soldier.weapon;
    }
    model.bind_pose(soldier.pose);

    if (!soldier.alive) {
        if (soldier.death_clip.empty()) {
            const uint32_t k =
                (uint32_t{soldier.scores[1]} * 40503u) ^ (soldier.id * 2654435761u) ^ static_cast<uint32_t>(now * 7);
            char name[16];
            std::snprintf(name, sizeof name, crouched ? "a_dd_%02u" : "a_ud_%02u", crouched ? k % 3 : k % 7);
            soldier.death_clip = find_motion(soldier, name) ? name : "a_ud_00";
            soldier.death_clip_time = now;
        }
        if (const qv::ModelAnimation* clip = find_motion(soldier, soldier.death_clip))
            model.sample_animation(*clip, static_cast<float>(now - soldier.death_clip_time), false, soldier.pose);
        model.compose_pose(soldier.pose, soldier.world_pose);
        model.skin_matrices(soldier.world_pose, soldier.bones);
        return;
    }
    soldier.death_clip.clear();

    float target = 0;
    bool backwards = false;
    if (speed > moving_speed && !airborne && !on_ladder) {
        float v = wrap(std::atan2(soldier.velocity.x, soldier.velocity.z) / degrees - soldier.yaw);
        if (std::fabs(v) > 100) {
            v = wrap(v - 180);
            backwards = true;
        }
        target = std::clamp(v, -leg_turn_limit, leg_turn_limit);
    }
    const float step = leg_turn_rate * dt;
    soldier.leg_turn += std::clamp(target - soldier.leg_turn, -step, step);

    // The legs.
    std::string legs = crouched ? "l_ds" : "l_us";
    float rate = 1;
    if (on_ladder) {
        legs = std::fabs(soldier.velocity.y) > moving_speed ? "l_uwf_01" : "l_us";
        if (legs == "l_uwf_01") rate = soldier.velocity.y / 115;
    } else if (airborne) {
        legs = "l_uj_01";
    } else if (speed > moving_speed) {
        const bool walking = (flags & SnapshotFlags::walking) || speed < 250;
        if (crouched) {
            legs = "l_dwf_01";
            rate = speed / 80 * (backwards ? -1.0f : 1.0f);
        } else if (backwards) {
            legs = walking ? "l_uwf_01" : "l_urb_01";
            rate = walking ? -speed / 115 : speed / 285;
        } else {
            legs = walking ? "l_uwf_01" : "l_urf_01";
            rate = walking ? speed / 115 : speed / 385;
        }
    }
    if (legs != soldier.clip) {
        soldier.clip = legs;
        const qv::ModelAnimation* clip = find_motion(soldier, legs);
        soldier.clip_time = rate < 0 && clip ? clip->duration : 0;
    }
    soldier.clip_time += rate * dt;

    // The upper body.
    const WeaponDef* weapon = weapon_def(soldier.weapon);
    const double since_shot = now - soldier.last_shot_time;
    const std::string prefix = "u_" + grip_code(weapon) + "_";
    std::string upper;
    float pace = 1;
    bool loops = true;
    // The first of the actions that his model has for this grip, as a full motion name.
    auto first_of = [&](std::initializer_list<const char*> actions) -> const qv::ModelAnimation* {
        for (const char* action : actions) {
            if (const qv::ModelAnimation* clip = find_motion(soldier, prefix + action)) {
                upper = prefix + action;
                return clip;
            }
        }
        return nullptr;
    };
    const float draw_seconds = weapon ? std::max(weapon->draw, 0.2f) : 0.5f;
    if (flags & SnapshotFlags::reloading) {
        if (const qv::ModelAnimation* clip = first_of({"reload00", "reload"})) {
            const float reload = weapon ? weapon->reload : 0;
            pace = reload > 0.1f ? clip->duration / reload : 1;
            loops = false;
        }
    } else if (now - soldier.switch_time < draw_seconds) {
        if (const qv::ModelAnimation* clip = first_of({"take"})) {
            pace = clip->duration / draw_seconds;
            loops = false;
        }
    } else if ((flags & SnapshotFlags::firing) || since_shot < 0.2) {
        if (first_of({"shoot00", "shoot", "shoot01", "shoot_r"})) loops = weapon && weapon->automatic;
    } else if (const qv::ModelAnimation* clip = first_of({"shoot00_stop", "shoot_stop", "shoot01_stop"})) {
        if (since_shot < clip->duration + 0.2) {
            loops = false;
        } else {
            upper.clear();
        }
    }
    if (upper.empty() && !first_of({"wait"})) upper = "u_04_wait";
    const bool restarts = !loops && upper.find("shoot") != std::string::npos &&
                          upper.find("stop") == std::string::npos && now <= soldier.burst_time;
    if (upper != soldier.clip2 || restarts) {
        soldier.clip2 = upper;
        soldier.clip2_time = 0;
    }
    soldier.clip2_time += pace * dt;

    const qv::NodeMask upper_nodes = qv::upper_body_mask(model);
    qv::NodeMask lower_nodes = upper_nodes.complement();
    if (const qv::ModelAnimation* clip = find_motion(soldier, soldier.clip))
        model.sample_animation(*clip, soldier.clip_time, true, soldier.pose, &lower_nodes);
    if (const qv::ModelAnimation* clip = find_motion(soldier, soldier.clip2))
        model.sample_animation(*clip, soldier.clip2_time, loops, soldier.pose, &upper_nodes);
    model.compose_pose(soldier.pose, soldier.world_pose);
    model.skin_matrices(soldier.world_pose, soldier.bones);
}

}  // namespace brn
