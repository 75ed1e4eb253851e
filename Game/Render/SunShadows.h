// The soldiers' shadows: a depth map from the map's sun, into which only they are drawn. The level's own shadows are
// in its bake.
#pragma once

#include "Game/Render/SceneLight.h"
#include "Game/Render/WorldPipeline.h"

namespace brn {

constexpr int shadow_map_size = 2048;

// The sun's orthographic view of the square within `reach` of the centre. It moves by whole texels only, so that the
// shadows' edges do not crawl.
eng::Mat4 sun_view_projection(const eng::Vec3& sun_dir, const eng::Vec3& centre, float reach);

class SunShadows {
public:
    explicit SunShadows(WorldPipeline& pipeline) : pipeline_(pipeline) {}

    void init();

    bool begin(const HourGrade& grade, const eng::Vec3& centre, float reach);
    void end();
    bool in_pass() const { return in_pass_; }

    // The depth map once this frame's has been drawn, and a stand-in before.
    void bind() const;

private:
    float choose_strength(const HourGrade& grade);
    bool make_depth_map();

    WorldPipeline& pipeline_;
    std::shared_ptr<eng::Texture> depth_map_;
    std::shared_ptr<eng::Texture> no_shadow_;
    eng::SavedTargets saved_targets_;
    bool unavailable_ = false;
    bool in_pass_ = false;
    Float4 shadow_;  // what FrameConstants::shadow becomes when the pass ends
    float logged_strength_ = -1;
};

}  // namespace brn
