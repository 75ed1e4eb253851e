// The sun's disc, or the moon in tonight's phase, with a corona round it.
#pragma once

#include <filesystem>

#include "Game/Render/Frame/Lighting.h"
#include "Game/Render/TextureCache.h"

namespace brn {

// The cell of the moon's sheet, of 24 from new moon to new moon. The darkest are left out: a night needs its moon.
int moon_phase(uint64_t unix_seconds);

class SkyBodies {
public:
    // A missing picture is logged; the moon is then a plain disc, and there is no corona.
    void load(eng::Device& device, const std::filesystem::path& content_folder);

    // Needs the linear depth.
    void draw_sky_body(PostPasses& passes, const FrameTargets& targets, const PictureView& view, const FrameSun& sun,
                       float corona_strength) const;

    const TextureEntry* corona() const { return corona_.texture ? &corona_ : nullptr; }

private:
    TextureEntry corona_;
    std::shared_ptr<eng::Texture> moon_;
};

}  // namespace brn
