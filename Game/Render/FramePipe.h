// The picture of a match frame: drawn at its own size, finished when Fidelity is on, and scaled out to the window.
// Main thread only. A frame goes:
//
//   begin_frame
//   the opaque world (WorldRenderer); lights.push_back(...); apply_world_passes
//   what those passes must not touch: smoke, sprites, the weapon in hand
//   end_frame, before the UI
//
// Whatever the card cannot do is switched off with one line in the log; the picture still goes out.
#pragma once

#include "Game/Render/Frame/Finishing.h"
#include "Game/Render/Frame/SkyBodies.h"

namespace brn {

class FramePipe {
public:
    // False when not even the plain picture could be shown; nothing else may then be called.
    bool init(eng::Device& device);
    // "corona.png" and "moon.png", from the content folder's "fidelity".
    void load_sky_bodies(const std::filesystem::path& content_folder);

    void begin_frame(const FrameSettings& frame_settings, const float clear[4]);
    // Contact shadow, lights, reflections, the sun or the moon.
    void apply_world_passes(const Camera& camera, const FrameSun& sun);
    void end_frame();

    const FrameSettings& settings() const { return settings_; }
    bool finishing_ok() const { return finishing_ok_; }
    bool lights_ok() const { return lights_ok_; }
    // Fidelity is on and works on this card.
    bool finishes() const { return settings_.fidelity && finishing_ok_; }
    // The surface targets are bound, for WorldRenderer::surface_targets.
    bool surface_this_frame() const { return surface_this_frame_; }
    // For the lamps' coronas, as a sprite's texture; null when it is missing.
    const TextureEntry* corona_picture() const { return sky_bodies_.corona(); }

    int lights_drawn() const { return lights_drawn_; }  // in the last frame
    int most_lights_drawn() const { return most_lights_drawn_; }

    // This frame's; begin_frame empties it.
    std::vector<FrameLight> lights;

private:
    void prepare_fidelity_targets();
    void bind_and_clear(const float clear[4]);
    void light_surfaces(const PictureView& view, const FrameSun& sun);
    void copy_to_window(const Target& picture, float sharpen);

    eng::Device* device_ = nullptr;
    FrameSettings settings_;
    FrameTargets targets_;
    PostPasses passes_;
    SkyBodies sky_bodies_;
    SunPoint sun_point_;
    bool finishing_ok_ = false;
    bool lights_ok_ = false;
    bool in_frame_ = false;
    bool surface_this_frame_ = false;
    int lights_drawn_ = 0;
    int most_lights_drawn_ = 0;
};

}  // namespace brn
