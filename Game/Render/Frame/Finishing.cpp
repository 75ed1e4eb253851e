// The order of the finishing passes, and what each reads.
#include "Game/Render/Frame/Finishing.h"

#include <algorithm>

namespace brn {
namespace {

// Takes the resolved picture through glow, light shafts, the final pass and optional edge
// smoothing, each pass reading targets other than the one it draws to. finish_picture fills in the
// look's constants first, because a pass uploads the shared block as it stands when it draws. An
// effect whose strength comes to zero is skipped and its target cleared to black. Linear depth
// must already be filled when shafts are drawn, since their mask reads it.
constexpr float black[] = {0, 0, 0, 1};
constexpr float glow_knee_share = 0.12f;  // of the threshold

// Shares of the way to the sun: a long smear, then a short one that hides its steps.
constexpr float coarse_shaft_step = 0.72f;
constexpr float fine_shaft_step = 0.06f;

// Cosines of the angle between the view and the sun.
constexpr float shafts_begin = 0.15f;
constexpr float shafts_full = 0.6f;

void draw_glow(PostPasses& passes, const FrameTargets& targets) {
    const auto& levels = targets.finishing.glow;
    passes.post_pass(levels[0], passes.programs.glow_prefilter, {targets.resolved.get()});
    for (size_t level = 1; level < levels.size(); ++level) {
        passes.post_pass(levels[level], passes.programs.glow_down, {levels[level - 1].get()});
    }
    // Goes from the smallest level up: 4 is added to 3, then 3 to 2, and so on. Each level thus
    // holds the sum of the smaller ones before it is read, and the total ends in level 0, which
    // the final pass takes.
    for (size_t level = levels.size() - 1; level > 0; --level) {
        passes.post_pass(levels[level - 1], passes.programs.glow_up, {levels[level].get()}, PostBlend::added);
    }
}

void draw_shafts(PostPasses& passes, const FrameTargets& targets) {
    const FinishingTargets& own = targets.finishing;
    passes.post_pass(own.shafts, passes.programs.shaft_mask, {targets.resolved.get(), own.linear_depth.get()});
    // The two targets swap roles, since a pass cannot read what it draws to; the second blur lands
    // back in shafts.
    passes.constants.shaft_step = coarse_shaft_step;
    passes.post_pass(own.shafts_scratch, passes.programs.shaft_blur, {own.shafts.get()});
    passes.constants.shaft_step = fine_shaft_step;
    passes.post_pass(own.shafts, passes.programs.shaft_blur, {own.shafts_scratch.get()});
}

}  // namespace

SunPoint SunPoint::seen_by(const Camera& camera, const FrameSun& sun) {
    const eng::Vec3 toward = camera.view.transform_vector(sun.toward);
    // A cosine this low is beside or behind the view; leaving here also keeps the divisions below
    // away from zero.
    if (toward.z <= shafts_begin) return {};
    // The v term is subtracted because picture rows run downward. Visibility rises linearly: a
    // toward.z of 0.375 gives 0.225 / 0.45, or 0.5.
    return {0.5f + toward.x * camera.projection.at(0, 0) / toward.z / 2,
            0.5f - toward.y * camera.projection.at(1, 1) / toward.z / 2,
            std::min((toward.z - shafts_begin) / (shafts_full - shafts_begin), 1.0f)};
}

const Target& finish_picture(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look,
                             const SunPoint& sun) {
    const FinishingTargets& own = targets.finishing;
    const float glow = look.glow ? std::max(look.glow_strength, 0.0f) : 0;
    const float shafts = look.shafts ? std::max(look.shafts_strength, 0.0f) * sun.visibility : 0;

    PostConstants& constants = passes.constants;
    constants.bloom = {look.glow_threshold, glow_knee_share * look.glow_threshold, glow, 0};
    constants.shaft = {sun.u, sun.v, shafts, 0};
    constants.finish = {static_cast<float>(look.curve), flag(look.dither), look.exposure, 0};
    constants.saturation = look.saturation;
    constants.contrast = look.contrast;
    constants.vignette = look.vignette;

    // The final pass reads both whatever their strength, and a float target may hold a NaN.
    if (glow > 0) {
        draw_glow(passes, targets);
    } else {
        passes.device().clear_color({own.glow[0].get()}, black);
    }
    if (shafts > 0) {
        draw_shafts(passes, targets);
    } else {
        passes.device().clear_color({own.shafts.get()}, black);
    }

    passes.post_pass(own.finished, passes.programs.final,
                     {targets.resolved.get(), own.glow[0].get(), own.shafts.get()});
    if (!look.smooth_edges) return own.finished;
    passes.post_pass(own.smoothed, passes.programs.edge_smoothing, {own.finished.get()});
    return own.smoothed;
}

}  // namespace brn
