// Loading a match: the loader thread reads the map, builds the collision and the radar's floorplan, and assembles the
// bodies, guns, carried weapons, cases, cannons, motions and sounds; the main thread then puts the level and the
// models on the card a slice a frame. The thread touches the world only through the hand-over block.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/Protocol/MatchFlow.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Engine/Core/Image.h"
#include "Engine/Math/Vec3.h"
#include "Game/Render/GpuModel.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/Radar.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/WorldState.h"

namespace eng {
class Device;
}

namespace qv1::data {
class AssetManager;
}

namespace brn {

struct LevelDraw;
class MapList;
class MatchEffects;
class MatchSounds;
class ViewModel;
class WorldRenderer;
struct TextureEntry;
struct Settings;

namespace ui {
class ImageStore;
}

// What the loader thread made, handed over once.
struct LoadedMatch {
    std::unique_ptr<qv::Map> level;
    std::unique_ptr<eng::CollisionWorld> collision;
    RadarFloorplan radar;
    eng::Vec3 sun_dir;
    eng::Vec3 sun_colour;
    eng::Vec3 ambient;
    float baked_brightness = -1;
    LoadedBodies bodies;
    std::map<uint16_t, std::shared_ptr<const qv::Model>> weapon_models;
    std::map<std::string, std::shared_ptr<const qv::CarriedModel>> carried;
    std::array<std::shared_ptr<const qv::Model>, 2> cases;  // a rifle's and a shotgun's
    std::shared_ptr<const qv::Model> cannon_model;
    std::shared_ptr<const qv::Model> cannon_ball;
};

// The models of a match on the card, and what the drawing keeps beside them.
struct MatchModels {
    std::unique_ptr<qv::Map> level;
    std::unique_ptr<eng::CollisionWorld> collision;
    CarriedModels carried;
    std::array<std::shared_ptr<const qv::Model>, 2> case_models;
    std::array<std::unique_ptr<GpuModel>, 2> gpu_cases;
    std::map<std::string, std::unique_ptr<GpuModel>> gpu_models;
    std::vector<const TextureEntry*> effect_textures;
    std::shared_ptr<const qv::Model> cannon_model;
    std::shared_ptr<const qv::Model> cannon_ball;
};

// The six flare pictures in the weapon archives, in the order that the drawing indexes them.
constexpr const char* flare_names[] = {
    "flare/4.tga", "flare/5.tga", "flare/6.tga", "flare/qv_muzzle.tga", "flare/qv_point_fire01.tga", "flare/tail.bmp"};

class MatchLoader {
public:
    static constexpr const char* renderer_failed_text = "The graphics card cannot draw the match: see the log";
    static constexpr float loader_share = 0.7f;

    MatchLoader(const qv1::data::AssetManager& assets, const MapList& maps, MatchSounds& sounds)
        : assets_(assets), maps_(maps), sounds_(sounds) {}
    ~MatchLoader();
    MatchLoader(const MatchLoader&) = delete;
    MatchLoader& operator=(const MatchLoader&) = delete;

    // Starts the thread on a copy of the start record and of the soldier table, which `start` has filled.
    void start(const proto::MatchStart& start, const WorldState& world);
    // Waits for a loading under way to end; it cannot be called off.
    void wait();

    // The main thread's targets of the finishing passes.
    struct Targets {
        WorldState& world;
        MatchModels& models;
        WorldRenderer& renderer;
        bool& renderer_ok;
        LevelDraw& level_draw;
        eng::Device& device;
        SoldierBodies& bodies;
        ViewModel& view;
        MatchEffects& effects;
        ui::ImageStore* images;
    };
    // One finishing pass; true once the world is ready. Everything it needs is in `targets`.
    bool finish_loading(const Targets& targets);

    bool failed() const { return load_failed; }
    // The loader thread's own figure, 0..1.
    float load_progress() const { return load_progress_; }
    // The loading screen's bar: the loader's figure fills the first part of it and the level's textures going onto
    // the card the rest; full once the world is ready.
    float shown_progress(bool ready) const;
    std::string load_step() const;
    // The loading picture file that the map names; empty until the map has been read, or when it names none.
    std::string loading_picture() const;

private:
    void load(const proto::MatchStart& start, const std::vector<WorldSoldier>& soldiers, const OwnSoldier& own);
    void set_step(float progress, std::string text);
    void fail(std::string text);

    const qv1::data::AssetManager& assets_;
    const MapList& maps_;
    MatchSounds& sounds_;

    std::thread thread_;
    std::atomic<float> load_progress_ = 0;
    std::atomic<bool> loader_done = false;
    std::atomic<bool> load_failed = false;
    mutable std::mutex load_mutex;
    std::string load_step_ = "Loading";
    std::string load_image_;
    std::unique_ptr<LoadedMatch> loaded_;
    bool uploaded_ = false;
    float upload_progress_ = 0;  // of the level's textures, on the main thread
};

}  // namespace brn
