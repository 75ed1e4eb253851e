// The gun with hands in front of the own eyes: one model a weapon of the own loadout, its motion chosen from what
// the weapon in hand is doing, and where it sits so that its camera point lies on the eye.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"
#include "Engine/Math/Mat4.h"
#include "Game/Render/GpuModel.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct WeaponDef;
struct WorldState;

struct FirstPersonGun {
    std::shared_ptr<const qv::Model> model;
    std::unique_ptr<GpuModel> gpu;
    eng::Box hands_bounds;  // of the meshes named "hands:..."; empty when there are none
    eng::Box gun_bounds;    // of those named "gun:..." or "wr:..."
    std::vector<eng::Mat4> pose;
    std::vector<eng::Mat4> world_pose;
    std::vector<eng::Mat4> bones;
    std::optional<eng::Vec3> camera_point;  // found on first use, and kept with this gun
};

// Fills the gun's two boxes from its model's meshes.
void measure_gun(FirstPersonGun& gun);

// Gives the gun meshes of a model the weapon skin's picture, when the weapon archives hold it.
void apply_gun_skin(const qv1::data::AssetManager& assets, qv::Model& model, const std::string& skin);

// The gun with hands of a weapon's name key, from the first entry of that name in the catalogue that builds.
std::optional<qv::Model> gun_model(const qv1::data::AssetManager& assets, const std::vector<qv::WeaponFiles>& files,
                                   const std::string& name);

// On the loader thread: the guns of these weapons that can be built. `checking` hears of each listed weapon before it
// is built: its place in the list, the list's length, and its definition (null for an id without one).
using GunCheck = std::function<void(size_t index, size_t count, const WeaponDef* weapon)>;
std::map<uint16_t, std::shared_ptr<const qv::Model>> load_guns(const qv1::data::AssetManager& assets,
                                                               const std::vector<uint16_t>& weapons,
                                                               const GunCheck& checking = {});

class ViewModel {
public:
    std::map<uint16_t, FirstPersonGun> guns;

    // Null when the weapon has no gun.
    const FirstPersonGun* view_model_of(uint16_t weapon) const;
    // How long the weapon's gun plays a motion; 0 without the gun or the motion.
    float clip_seconds(uint16_t weapon, std::string_view clip) const;

    // Chooses the motion and poses the gun in hand; false when nothing is to be drawn this frame.
    bool pose_view_model(WorldState& world, float viewmodel_fov);

    eng::Mat4 view_model_matrix;  // the gun's place in the world this frame
    const FirstPersonGun* drawn = nullptr;
    eng::Vec3 muzzle;  // where its flame point is in the world
    eng::Vec3 muzzle_dir;
    eng::Vec3 apparent_muzzle;  // where that point shows on the screen, seen through the world's lens
    bool muzzle_valid = false;
    eng::Vec3 eject_point;  // where spent cases appear in first person
    bool eject_valid = false;

private:
    eng::Vec3 camera_point(FirstPersonGun& gun) const;
};

}  // namespace brn
