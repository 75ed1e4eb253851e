/*
 * Reads the models of carried weapons, readies them for drawing and places them in a soldier's
 * hand. load_carried needs only the assets; its result is handed over through take, and start
 * supplies what an upload needs. From then on prepare turns a read model into a PreparedCarried,
 * reading it first if its name is new. Both maps go by carried name, so weapons that share a name
 * share one model, and a name that failed keeps an empty entry.
 */
#include "Game/World/CarriedWeapons.h"

#include <algorithm>

#include "Common/Rules/Weapons.h"
#include "Engine/Core/Log.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/WorldSoldier.h"

namespace brn {

namespace {

constexpr float fit_extent = 11;

}  // namespace

std::map<std::string, std::shared_ptr<const qv::CarriedModel>> load_carried(const qv1::data::AssetManager& assets,
                                                                            const std::vector<uint16_t>& weapons) {
    std::map<std::string, std::shared_ptr<const qv::CarriedModel>> models;
    for (const uint16_t id : weapons) {
        const WeaponDef* weapon = weapon_def(id);
        // Also skips names that failed earlier in the list, since their null entry counts as
        // present.
        if (!weapon || weapon->carried.empty() || models.contains(weapon->carried)) continue;
        std::string error;
        std::optional<qv::CarriedModel> model = qv::load_carried_model(assets, weapon->carried, &error);
        if (!model) {
            eng::log_print(eng::LogLevel::warn, "Carried %s: %s", weapon->carried.c_str(), error.c_str());
            // The null entry records the failure, so that prepare finds the name and does not read
            // it again.
            models[weapon->carried] = nullptr;
            continue;
        }
        models[weapon->carried] = std::make_shared<const qv::CarriedModel>(std::move(*model));
    }
    return models;
}

// Fills in everything but the GPU model and the hand scale. A null model gives an empty result
// with the default values.
PreparedCarried prepare_carried(std::shared_ptr<const qv::CarriedModel> carried) {
    PreparedCarried prepared;
    prepared.carried = std::move(carried);
    if (!prepared.carried) return prepared;
    const qv::Model& model = prepared.carried->model;
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    model.bind_pose(local);
    model.compose_pose(local, world);
    // Gives nothing when the model lacks the point or its node has no matrix in the pose.
    // Otherwise the point's offset is applied first and its node's place in the bind pose second.
    const auto point = [&](const char* name) -> std::optional<eng::Mat4> {
        const qv::Model::Point* found = model.find_point(name);
        if (!found || found->node < 0 || static_cast<size_t>(found->node) >= world.size()) return std::nullopt;
        return found->offset * world[static_cast<size_t>(found->node)];
    };
    prepared.flame = point("flame");
    prepared.cartridge = point("cartridge");
    const eng::Box bounds = model.bounds();
    eng::Vec3 size{1, 1, 1};
    if (bounds.valid()) {
        prepared.center = (bounds.min + bounds.max) * 0.5f;
        size = bounds.max - bounds.min;
    }
    // A model whose longest side is 22 gets 0.5. The small floor avoids a division by zero for a
    // model without extent, and one without valid bounds counts as a unit cube and gets 11.
    prepared.fit_scale = fit_extent / std::max({size.x, size.y, size.z, 0.001f});
    return prepared;
}

// Also drops all that was prepared, so pointers from carried_model or prepared must not be kept
// across this call.
void CarriedModels::take(std::map<std::string, std::shared_ptr<const qv::CarriedModel>> loaded) {
    carried_models = std::move(loaded);
    gpu_carried.clear();
}

// Only the addresses are kept, so all three objects must outlive the use of this one.
void CarriedModels::start(const qv1::data::AssetManager& assets, eng::Device& device, TextureCache& textures) {
    assets_ = &assets;
    device_ = &device;
    textures_ = &textures;
}

void CarriedModels::prepare_base_weapons() {
    for (const WeaponDef& weapon : base_weapons()) {
        if (!weapon.carried.empty() && carried_models.contains(weapon.carried)) prepare(weapon.carried);
    }
}

PreparedCarried* CarriedModels::carried_model(uint16_t weapon) {
    const WeaponDef* def = weapon_def(weapon);
    if (!def || def->carried.empty()) return nullptr;
    return prepare(def->carried);
}

const PreparedCarried* CarriedModels::prepared(uint16_t weapon) const {
    const WeaponDef* def = weapon_def(weapon);
    if (!def || def->carried.empty()) return nullptr;
    const auto found = gpu_carried.find(def->carried);
    // An entry without a GPU model marks a failed preparation and is answered like a missing one.
    return found == gpu_carried.end() || !found->second.gpu ? nullptr : &found->second;
}

size_t CarriedModels::prepared_count() const {
    return static_cast<size_t>(
        std::ranges::count_if(gpu_carried, [](const auto& entry) { return entry.second.gpu != nullptr; }));
}

PreparedCarried* CarriedModels::prepare(const std::string& name) {
    // A name that was tried before is settled here, with null for a failure. The pointer stays
    // good while other names are added, as std::map does not move its elements.
    if (const auto found = gpu_carried.find(name); found != gpu_carried.end())
        return found->second.gpu ? &found->second : nullptr;
    // Nothing is read or kept before the card can take it, so that a later call still prepares it.
    if (!device_ || !textures_ || !assets_) return nullptr;
    auto read = carried_models.find(name);
    if (read == carried_models.end()) {
        std::string error;
        std::optional<qv::CarriedModel> model = qv::load_carried_model(*assets_, name, &error);
        if (!model) eng::log_print(eng::LogLevel::warn, "Carried %s: %s", name.c_str(), error.c_str());
        read =
            carried_models.emplace(name, model ? std::make_shared<const qv::CarriedModel>(std::move(*model)) : nullptr)
                .first;
    }
    // The entry is stored whatever comes of the upload, which is what keeps a failure from being
    // tried again on every draw.
    PreparedCarried& prepared = gpu_carried[name] = prepare_carried(read->second);
    if (prepared.carried) prepared.gpu = upload_model(*device_, *textures_, prepared.carried->model);
    return prepared.gpu ? &prepared : nullptr;
}

std::optional<eng::Mat4> weapon_in_hand_matrix(const WorldSoldier& soldier, const PreparedCarried& weapon) {
    if (!soldier.model || !weapon.carried) return std::nullopt;
    const int hand = soldier.model->find_node("Bip01 R Hand");
    // The pose may hold fewer matrices than the model has nodes, for instance while it is still
    // empty.
    if (hand < 0 || static_cast<size_t>(hand) >= soldier.world_pose.size()) return std::nullopt;
    // Applied from left to right: the weapon's place in the hand, the hand's place in the posed
    // body, then the body's place in the world.
    return weapon.carried->hand_place * soldier.world_pose[static_cast<size_t>(hand)] * soldier_world_matrix(soldier);
}

}  // namespace brn
