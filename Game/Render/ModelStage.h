// Pictures of soldiers for the menus: a force wearing chosen parts, turning in its idle motion, and still portraits.
// Main thread only; the models are built on a worker. Each call puts the device's targets back as it found them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace eng {
class Device;
}

namespace qv1::data {
class AssetManager;
}

namespace brn {

class SoldierLoader;
class WorldRenderer;

// On a transparent ground.
struct StagePicture {
    uint64_t texture = 0;  // an ImTextureID; 0 while there is no picture
    float width = 0;
    float height = 0;

    explicit operator bool() const { return texture != 0; }
};

class ModelStage {
public:
    static constexpr size_t max_entries = 32;

    // `clock` gives the App's seconds. `pose` names a motion to show in place of the usual one.
    ModelStage(eng::Device& device, const qv1::data::AssetManager& assets, std::function<double()> clock,
               std::string pose = {});
    ~ModelStage();

    // 512 x 768, drawn at every call into one texture a force. The bare force shows while its parts load.
    StagePicture soldier_view(uint8_t force, float angle_degrees, std::span<const uint16_t> parts);
    // 256 x 384, without parts, drawn once.
    StagePicture soldier_portrait(uint8_t force);
    // True until that soldier has been asked for and is built, or has failed; so always while there is no renderer.
    bool is_loading(uint8_t force, std::span<const uint16_t> parts) const;

    // Ends the worker and drops everything, for good. Call it before content packs change under the worker.
    void stop();

    // "3" or "3,17,40": the same for the parts in any order.
    static std::string make_key(uint8_t force, std::span<const uint16_t> parts);

private:
    struct Entry;
    struct Target;
    using Targets = std::map<uint8_t, std::unique_ptr<Target>>;

    bool ensure_renderer();
    Entry* find_ready(uint8_t force, std::span<const uint16_t> parts);
    void evict(const std::string& keep);
    Target* get_target(Targets& targets, uint8_t force, int width, int height);
    void render_entry(const Entry& entry, Target& target, float angle_degrees, double time);

    eng::Device& device_;
    const qv1::data::AssetManager& assets_;
    std::function<double()> clock_;
    std::unique_ptr<SoldierLoader> loader_;
    std::unique_ptr<WorldRenderer> renderer_;  // made on first use
    bool out_of_service_ = false;
    int samples_ = 1;
    std::map<std::string, std::unique_ptr<Entry>> entries_;  // null while the worker has it
    Targets views_;
    Targets portraits_;
};

}  // namespace brn
