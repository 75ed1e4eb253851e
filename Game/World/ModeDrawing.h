// What a mode puts into the world beside the soldiers: the weapons lying on the ground, and the pirate ship's cannons
// with their balls in flight. The records are the server's mode objects; the look is this client's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Mat4.h"
#include "Game/Render/GpuModel.h"

namespace eng {
class Device;
}

namespace qv {
struct Model;
}

namespace brn {

class WorldRenderer;
struct MatchModels;
struct PreparedCarried;
struct Settings;
struct WorldState;

// The skinning matrices of a model in its rest pose.
void bind_pose_matrices(const qv::Model& model, std::vector<eng::Mat4>& bones);

// A fixed heading in degrees for a lying weapon, from its object's soldier field and its place.
uint32_t ground_weapon_yaw(uint32_t field, const eng::Vec3& position);
// A weapon about to vanish blinks four times a second.
bool ground_weapon_shown(float seconds_left, double now);
// Where a lying weapon is drawn: on its thinnest side, scaled as in a hand; none without bounds.
std::optional<eng::Mat4> ground_weapon_matrix(const qv::Model& model, const eng::Vec3& pivot, float hand_scale,
                                              uint32_t field, const eng::Vec3& position);

// The text under the weapon prompt, or empty when none is shown: the own soldier alive and human, a known weapon
// lying within reach.
std::string pick_up_prompt_text(const WorldState& world, const Settings& settings);
// Draws that text over the HUD.
void draw_pick_up_prompt(const WorldState& world, const Settings& settings);

class ModeDrawing {
public:
    ModeDrawing(const WorldState& world, WorldRenderer& renderer, MatchModels& models, eng::Device& device)
        : world_(world), renderer_(renderer), models_(models), device_(device) {}

    void draw_ground_weapons(double now);
    void draw_cannons(double now);

    // The first ball in flight for the test run: how old, where, and where on the screen.
    using ToScreen = std::function<bool(const eng::Vec3& point, eng::Vec3& screen)>;
    std::string describe_cannon_ball(double now, const ToScreen& to_screen) const;
    // Once made, the 3-D view draws the cannon balls and the HUD leaves them out.
    bool has_ball_model() const { return gpu_ball_ != nullptr; }

private:
    float hand_scale(PreparedCarried& weapon) const;
    void prepare_cannons();

    const WorldState& world_;
    WorldRenderer& renderer_;
    MatchModels& models_;
    eng::Device& device_;
    bool cannons_prepared_ = false;
    std::unique_ptr<GpuModel> gpu_cannon_;
    std::unique_ptr<GpuModel> gpu_ball_;
    std::vector<eng::Mat4> cannon_bones_;
    std::vector<eng::Mat4> ball_bones_;
};

}  // namespace brn
