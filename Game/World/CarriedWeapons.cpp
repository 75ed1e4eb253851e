#include "Game/World/CarriedWeapons.h"

#include <algorithm>

#include "Common/Rules/Weapons.h"
#include "Engine/Core/Log.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/WorldSoldier.h"

namespace brn {

std::map<std::string, std::shared_ptr<const qv::CarriedModel>> load_carried(const qv1::data::AssetManager& assets,
                                                                            const std::vector<uint16_t>& weapons) {
    std::map<std::string, std::shared_ptr<const qv::CarriedModel>> models;
    for (const uint16_t id : weapons) {
        const WeaponDef* weapon = weapon_def(id);
        if (!weapon || weapon->carried.empty() || models.contains(weapon->carried)) continue;
        std::string error;
        std::optional<qv::CarriedModel> model = qv::load_carried_model(assets, weapon->carried, &error);
        if (!model) {
            eng::log_print(eng::LogLevel::warn, "Carried %s: %s", weapon->carried.c_str(), error.c_str());
            models[weapon->carried] = nullptr;
            continue;
        }
        models[weapon->carried] = std::make_shared<const qv::CarriedModel>(std::move(*model));
    }
    return models;
}

PreparedCarried prepare_carried(std::shared_ptr<const qv::CarriedModel> carried) {
    PreparedCarried prepared;
    prepared.carried = std::move(carried);
    if (!prepared.carried) return prepared;
    const qv::Model& model = prepared.carried->model;
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    model.bind_pose(local);
    model.compose_pose(local, world);
    const auto point = [&](const char* name) -> std::optional<eng::Mat4> {
        const qv::Model::Point* found = model.find_point(name);
        if (!found || found->node < 0 || static_cast<size_t>(found->node) >= world.size()) return std::nullopt;
        return found->offset * world[static_cast<size_t>(found->node)];
    };
    prepared.flame = point("flame");
    prepared.cartridge = point("cartridge");
    const eng::Box bounds = model.bounds();
    if (bounds.valid()) {
        prepared.center = (bounds.min + bounds.max) * 0.5f;
        const eng::Vec3 size = bounds.max - bounds.min;
        const float largest = std::max({size.x, size.y, size.z});
        prepared.fit_scale = largest > 0 ? 100 / largest : 1;
    }
    return prepared;
}

std::optional<eng::Mat4> weapon_in_hand_matrix(const WorldSoldier& soldier, const PreparedCarried& weapon) {
    if (!soldier.model || !weapon.carried) return std::nullopt;
    const int hand = soldier.model->find_node("Bip01 R Hand");
    if (hand < 0 || static_cast<size_t>(hand) >= soldier.world_pose.size()) return std::nullopt;
    return weapon.carried->hand_place * soldier.world_pose[static_cast<size_t>(hand)] * soldier_world_matrix(soldier);
}

}  // namespace brn
