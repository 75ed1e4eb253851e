// Fidelity's passes over the opaque world, which shade and light it from its depth and its surface targets.
#pragma once

#include <optional>

#include "Game/Render/Camera.h"
#include "Game/Render/Frame/FrameInputs.h"
#include "Game/Render/Frame/PostPasses.h"

namespace brn {

constexpr size_t max_frame_lights = 24;

// The camera's picture, as the passes reason about it.
struct PictureView {
    PictureView(const Camera& camera, int picture_width, int picture_height);

    // The pixels that a sphere in view space can touch; nothing when it is off the picture.
    std::optional<eng::Viewport> light_rect(const eng::Vec3& centre, float radius) const;
    // The lights that can show, moved into view space; of more than max_frame_lights, those that matter most.
    std::vector<FrameLight> visible_lights(std::span<const FrameLight> lights) const;

    eng::Mat4 view;
    float width, height;
    float tangent_x, tangent_y;  // of the half angles
    float near_plane;
};

// Fills in the constants that describe the camera.
void set_view_constants(PostConstants& constants, const Camera& camera, const PictureView& view);

// False when the picture is multisampled and the card cannot read its depth.
bool make_linear_depth(PostPasses& passes, const FrameTargets& targets);

// These need the linear depth, the last two also the resolved surface targets. They leave the picture bound.
void draw_contact_shadow(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look);
// With the sun's glint. Returns the number of lights drawn.
int draw_lights(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look, const PictureView& view,
                std::span<const FrameLight> lights, const FrameSun& sun);
void draw_reflections(PostPasses& passes, const FrameTargets& targets);

}  // namespace brn
