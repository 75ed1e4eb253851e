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

namespace eng {
class Device;
}

namespace qv1::data {
class AssetManager;
}

namespace brn {

class TextureCache;
struct WorldSoldier;

struct PreparedCarried {
    std::shared_ptr<const qv::CarriedModel> carried;
    std::unique_ptr<GpuModel> gpu;
    std::optional<eng::Mat4> flame;  // the point's place in the model's bind pose
    std::optional<eng::Mat4> cartridge;
    eng::Vec3 center;
    float fit_scale = 1;   // 11 over the model's largest extent, for drawing it outside a hand
    float hand_scale = 0;  // its size in a soldier's hand, once a posed hand was seen; 0 until then
};

// On the loader thread: the carried models of these weapons, each name once; a name that does not load is kept
// empty.
std::map<std::string, std::shared_ptr<const qv::CarriedModel>> load_carried(const qv1::data::AssetManager& assets,
                                                                            const std::vector<uint16_t>& weapons);

PreparedCarried prepare_carried(std::shared_ptr<const qv::CarriedModel> carried);

// The carried weapons of one match. The loader reads those that the soldiers bring; the base weapons among them go
// on the card when the world becomes ready, and any other (a pack weapon, or one picked up that nobody brought) is
// read and put on the card the first time it is drawn. Each name is read and prepared once, failures included.
class CarriedModels {
public:
    // What the loader read, by carried name.
    void take(std::map<std::string, std::shared_ptr<const qv::CarriedModel>> loaded);
    // Once the renderer works; before that nothing goes on the card.
    void start(const qv1::data::AssetManager& assets, eng::Device& device, TextureCache& textures);
    // Prepares every base weapon's carried model that was read.
    void prepare_base_weapons();

    // The weapon's carried model ready to draw, read and prepared now when it was not yet; null without one.
    PreparedCarried* carried_model(uint16_t weapon);
    // Only what is prepared already; never reads or uploads.
    const PreparedCarried* prepared(uint16_t weapon) const;
    size_t prepared_count() const;
    bool was_read(const std::string& name) const { return carried_models.contains(name); }

private:
    PreparedCarried* prepare(const std::string& name);

    const qv1::data::AssetManager* assets_ = nullptr;
    eng::Device* device_ = nullptr;
    TextureCache* textures_ = nullptr;
    std::map<std::string, std::shared_ptr<const qv::CarriedModel>> carried_models;
    std::map<std::string, PreparedCarried> gpu_carried;
};

// His weapon in his right hand as his body is posed; none without a weapon, a model or a hand.
std::optional<eng::Mat4> weapon_in_hand_matrix(const WorldSoldier& soldier, const PreparedCarried& weapon);

}  // namespace brn
