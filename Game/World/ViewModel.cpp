/*
 * Builds the first-person gun models and poses the one that the own soldier holds. load_guns makes
 * a skinned model for each weapon id that it can build, and ViewModel looks its guns up by the
 * same ids. Each call of pose_view_model chooses a clip from the soldier's state, samples the
 * skeleton, hangs the model on the camera and works out the muzzle and cartridge points. It reads
 * the clip's time and resets it on a change of clip, but does not advance it. Its results hold
 * until the next call, which clears the flags first.
 */
#include "Game/World/ViewModel.h"

#include <cmath>

#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Models/GunModel.h"
#include "Data/Models/ModelCatalog.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Game/Render/GpuModel.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float eject_shrink = 0.2f;        // of the cartridge point's distance from the eye
constexpr float eject_least_depth_cm = 18;  // in front of the eye, so that a case never starts behind the picture

constexpr float running_speed = 250;

// Clips that play to their end before standing or running may replace them. The last test is for a
// prefix, so "shoot1" matches as well.
bool is_one_shot(const std::string& name) {
    return name == "draw" || name == "reload" || name == "throw" || name == "hold" || name.rfind("shoot", 0) == 0;
}

void set_clip(OwnSoldier& own, const char* name, bool loops) {
    own.view_clip = name;
    own.view_clip_time = 0;
    // Back to normal speed, so that a pace set for the previous clip does not carry over.
    own.view_clip_speed = 1;
    own.view_clip_loops = loops;
}

}  // namespace

// A weapon's skin: each gun mesh takes a copy of its material that shows the skin's picture instead, when the weapon
// archives hold that picture.
void measure_gun(FirstPersonGun& gun) {
    // Emptied before merging, so that measuring again does not keep the old extent; without a
    // model both stay empty.
    gun.hands_bounds = {};
    gun.gun_bounds = {};
    if (!gun.model) return;
    for (const qv::Model::Mesh& mesh : gun.model->meshes) {
        if (mesh.name.starts_with("hands:")) {
            gun.hands_bounds.merge(mesh.bounds);
        } else if (mesh.name.starts_with("gun:") || mesh.name.starts_with("wr:")) {
            gun.gun_bounds.merge(mesh.bounds);
        }
    }
}

void apply_gun_skin(const qv1::data::AssetManager& assets, qv::Model& model, const std::string& skin) {
    if (skin.empty()) return;
    const std::string path = "bhw/qv_a_texture/" + skin + ".jpg";
    const std::optional<qv1::data::EntryRef> picture =
        assets.find_ignoring_extension(qv1::data::LibraryKind::weapon, path);
    if (!picture) return;
    for (qv::Model::Mesh& mesh : model.meshes) {
        // Only "gun:" meshes are skinned; "wr:" meshes keep their material although they count
        // towards the gun's bounds.
        if (!mesh.name.starts_with("gun:") || mesh.material >= model.materials.size()) continue;
        // A copy, because other meshes may share this material. The index is read before the push:
        // with three materials the copy becomes number 3.
        qv::Model::Material skinned = model.materials[mesh.material];
        skinned.entry = path;
        skinned.ref = *picture;
        skinned.found = true;
        skinned.kind = qv1::data::LibraryKind::weapon;
        mesh.material = static_cast<uint32_t>(model.materials.size());
        model.materials.push_back(std::move(skinned));
    }
}

std::map<uint16_t, std::shared_ptr<const qv::Model>> load_guns(const qv1::data::AssetManager& assets,
                                                               const std::vector<uint16_t>& weapons,
                                                               const GunCheck& checking) {
    std::map<uint16_t, std::shared_ptr<const qv::Model>> guns;
    const std::vector<qv::WeaponFiles> files = qv::list_weapons(assets);
    for (size_t index = 0; index < weapons.size(); ++index) {
        const uint16_t id = weapons[index];
        const WeaponDef* weapon = id == no_weapon ? nullptr : weapon_def(id);
        // Called for empty and unknown ids too, with a null weapon, so the index still runs over
        // the whole list.
        if (checking) checking(index, weapons.size(), weapon);
        // A weapon listed twice is built once.
        if (!weapon || guns.contains(id)) continue;
        std::optional<qv::Model> model = gun_model(assets, files, weapon->name);
        if (!model) continue;
        apply_gun_skin(assets, *model, weapon->skin);
        guns[id] = std::make_shared<const qv::Model>(std::move(*model));
    }
    return guns;
}

std::optional<qv::Model> gun_model(const qv1::data::AssetManager& assets, const std::vector<qv::WeaponFiles>& files,
                                   const std::string& name) {
    for (const qv::WeaponFiles& entry : files) {
        if (entry.name != name) continue;
        std::string error;
        // Several entries may share the name: one that fails is logged and the next is tried.
        if (std::optional<qv::Model> model = qv::build_gun(assets, entry, 0, &error)) return model;
        eng::log_print(eng::LogLevel::warn, "Weapon %s: %s", name.c_str(), error.c_str());
    }
    return std::nullopt;
}

const FirstPersonGun* ViewModel::view_model_of(uint16_t weapon) const {
    // An entry without a model counts as no gun, so callers may use the model of a non-null result
    // unchecked.
    const auto found = guns.find(weapon);
    return found == guns.end() || !found->second.model ? nullptr : &found->second;
}

float ViewModel::clip_seconds(uint16_t weapon, std::string_view clip) const {
    const FirstPersonGun* gun = view_model_of(weapon);
    const qv::ModelAnimation* motion = gun ? gun->model->find_animation(clip) : nullptr;
    return motion ? motion->duration : 0;
}

eng::Vec3 ViewModel::camera_point(FirstPersonGun& gun) const {
    const qv::Model& model = *gun.model;
    // The model's own eye comes first. Otherwise the place of "Camera01" at the start of the idle
    // clip is worked out once and kept in the gun, so a gun given another model needs that value
    // cleared. Without such a point, the default Vec3 is kept.
    if (model.has_eye) return model.eye;
    if (gun.camera_point) return *gun.camera_point;
    eng::Vec3 point;
    if (const qv::Model::Point* camera = model.find_point("Camera01"); camera && camera->node >= 0) {
        std::vector<eng::Mat4> local;
        std::vector<eng::Mat4> world;
        model.bind_pose(local);
        if (const qv::ModelAnimation* idle = model.find_animation("idle"))
            model.sample_animation(*idle, 0, true, local);
        model.compose_pose(local, world);
        if (static_cast<size_t>(camera->node) < world.size())
            point = (camera->offset * world[static_cast<size_t>(camera->node)]).row(3);
    }
    gun.camera_point = point;
    return point;
}

bool ViewModel::pose_view_model(WorldState& world, float viewmodel_fov) {
    // Cleared before the early returns, so that a failed call leaves no gun or points from an
    // earlier frame.
    drawn = nullptr;
    muzzle_valid = false;
    eject_valid = false;
    OwnSoldier& own = world.own;
    // An undead fights with his claws, which the first-person view does not show.
    if (!own.own_alive || world.third_person || is_undead(world)) return false;
    if (own.slot < 0 || own.slot >= static_cast<int>(loadout_size)) return false;
    const auto found = guns.find(own.loadout[static_cast<size_t>(own.slot)]);
    // A gun that never reached the card is not drawn, so it has no muzzle to start a tracer from.
    if (found == guns.end() || !found->second.model || !found->second.gpu) return false;
    FirstPersonGun& gun = found->second;
    const qv::Model& model = *gun.model;

    const qv::ModelAnimation* current = model.find_animation(own.view_clip);
    // A clip that the model lacks counts as finished, so an unknown name cannot hold up the choice
    // below. A looping clip that exists never finishes.
    const bool finished = !current || (!own.view_clip_loops && own.view_clip_time > current->duration);
    // While the grenade is held the clip stays as it is; otherwise "hold" would give way to idle
    // once it ran out.
    const bool held = own.view_clip == "hold" && own.grenade_held;
    if (!held) {
        if (own.view_clip == "throw" && finished && model.find_animation("draw")) {
            set_clip(own, "draw", false);
        } else if (!is_one_shot(own.view_clip) || finished) {
            // Running needs more than 250 cm/s over the ground; vertical speed is left out.
            const bool running = own.own_state.on_ground && !own.walking && !own.own_state.crouched && !own.scoped &&
                                 std::hypot(own.own_state.velocity.x, own.own_state.velocity.z) > running_speed;
            const bool has_move = model.find_animation("move") != nullptr;
            const bool has_start = model.find_animation("move_start") != nullptr;
            const bool has_end = model.find_animation("move_end") != nullptr;
            const std::string clip = own.view_clip;
            // The usual round is idle, move_start, move, move_end, idle. A start plays out even if
            // he stops meanwhile, whereas the loop ends at once and an ending is cut short when he
            // runs again. Models without the start or end clip skip that stage.
            if (clip == "move_start") {
                if (finished) {
                    if (running && has_move) {
                        set_clip(own, "move", true);
                    } else if (has_end) {
                        set_clip(own, "move_end", false);
                    } else {
                        set_clip(own, "idle", true);
                    }
                }
            } else if (clip == "move") {
                if (!running) has_end ? set_clip(own, "move_end", false) : set_clip(own, "idle", true);
            } else if (clip == "move_end") {
                if (running && has_move) {
                    has_start ? set_clip(own, "move_start", false) : set_clip(own, "move", true);
                } else if (finished) {
                    set_clip(own, "idle", true);
                }
            } else if (running && has_move) {
                // Reached from idle or a finished one-shot clip. Idle already playing is left
                // alone below, since setting it again would restart it every frame.
                has_start ? set_clip(own, "move_start", false) : set_clip(own, "move", true);
            } else if (clip != "idle") {
                set_clip(own, "idle", true);
            }
        }
    }

    model.bind_pose(gun.pose);
    // Looked up again because the choice above may have changed the clip. If the model lacks it,
    // the bind pose stands.
    if (const qv::ModelAnimation* clip = model.find_animation(own.view_clip))
        model.sample_animation(*clip, own.view_clip_time, own.view_clip_loops, gun.pose);
    model.compose_pose(gun.pose, gun.world_pose);
    model.skin_matrices(gun.world_pose, gun.bones);

    const eng::Vec3 eye = camera_point(gun);
    const eng::Mat4 camera = world.camera.view.inverse();
    view_model_matrix = camera;
    // Keeps the camera's rotation and shifts the origin so that the model's eye point lands on the
    // camera. An eye point at (0, 150, 0) puts the origin 150 back along the camera's second axis.
    view_model_matrix.set_row(3,
                              camera.row(3) - (camera.row(0) * eye.x + camera.row(1) * eye.y + camera.row(2) * eye.z));
    const Camera& view = world.camera;
    muzzle_dir = view.forward();
    const qv::Model::Point* flame = model.find_point("flame");
    if (flame && flame->node >= 0 && static_cast<size_t>(flame->node) < gun.world_pose.size()) {
        muzzle = (flame->offset * gun.world_pose[static_cast<size_t>(flame->node)] * view_model_matrix).row(3);
    } else {
        // Without a flame point the muzzle is taken 60 ahead of the eye and 8 lower.
        muzzle = view.eye + muzzle_dir * 60 - eng::Vec3{0, 8, 0};
    }
    const float half = eng::radians(view.fov / 2);
    const float lens_half = eng::radians(viewmodel_fov / 2);
    // Ratio between the world's lens and the gun's, with the world's half-width brought to a
    // half-height at 16:9. For 90 and 45 degrees it is 0.5625 / 0.414, about 1.36. Scaling x and y
    // by it at unchanged depth gives the point that the world's lens shows where the gun's lens
    // shows the muzzle.
    const float k = (std::tan(half) / (16.0f / 9)) / std::tan(lens_half);
    eng::Vec3 seen = view.view.transform_point(muzzle);
    seen.x *= k;
    seen.y *= k;
    apparent_muzzle = camera.transform_point(seen);
    // Cases leave from close in front of the eye, where the gun's cartridge point shows through the world's lens.
    const qv::Model::Point* cartridge = model.find_point("cartridge");
    if (cartridge && cartridge->node >= 0 && static_cast<size_t>(cartridge->node) < gun.world_pose.size()) {
        const eng::Vec3 point =
            (cartridge->offset * gun.world_pose[static_cast<size_t>(cartridge->node)] * view_model_matrix).row(3);
        eng::Vec3 near = view.view.transform_point(point) * eject_shrink;
        near.x *= k;
        near.y *= k;
        // Scaling all three coordinates moves the point along its line of sight, so it keeps its
        // place in the picture. A depth of 40 shrinks to 8 and is then scaled by 2.25 to 18; a
        // depth of 100 shrinks to 20 and stays. Points at or behind the eye are left out, which
        // also avoids dividing by almost nothing.
        if (near.z > 0.01f && near.z < eject_least_depth_cm) near *= eject_least_depth_cm / near.z;
        eject_point = camera.transform_point(near);
        eject_valid = true;
    }
    // Set with the fallback muzzle too, while eject_valid stays false for a gun without a
    // cartridge point; check each flag by itself.
    muzzle_valid = true;
    drawn = &gun;
    return true;
}

}  // namespace brn
