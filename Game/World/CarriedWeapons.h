// The weapons that the soldiers are seen to carry: one model a carried name, put in the right hand of each body, with
// the flame and cartridge points from which his shots and spent cases leave.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Models/CarriedModel.h"
#include "Game/Render/GpuModel.h"

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct WorldSoldier;

struct PreparedCarried {
    std::shared_ptr<const qv::CarriedModel> carried;
    std::unique_ptr<GpuModel> gpu;
    std::optional<eng::Mat4> flame;  // the point's place in the model's bind pose
    std::optional<eng::Mat4> cartridge;
    eng::Vec3 center;
    float fit_scale = 1;   // the model's largest extent brought to 1 m, for drawing it outside a hand
    float hand_scale = 0;  // its size in a soldier's hand, once a posed hand was seen; 0 until then
};

// On the loader thread: the carried models of these weapons, each name once.
std::map<std::string, std::shared_ptr<const qv::CarriedModel>> load_carried(const qv1::data::AssetManager& assets,
                                                                            const std::vector<uint16_t>& weapons);

PreparedCarried prepare_carried(std::shared_ptr<const qv::CarriedModel> carried);

// His weapon in his right hand as his body is posed; none without a weapon, a model or a hand.
std::optional<eng::Mat4> weapon_in_hand_matrix(const WorldSoldier& soldier, const PreparedCarried& weapon);

}  // namespace brn
