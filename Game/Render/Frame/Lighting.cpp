// Linear depth, contact shadow, lights and reflections.
#include "Game/Render/Frame/Lighting.h"

#include <algorithm>
#include <cmath>

namespace brn {
namespace {

// Shades and lights the drawn picture in place, working from linear depth and the surface targets.
// set_view_constants and make_linear_depth come first, since the other passes read the camera's
// constants and that depth. PictureView moves lights into view space, drops those out of sight,
// and gives each remaining one a pixel rectangle so that its pass covers little more than it can
// touch. Contact shadow multiplies the picture, lights and glint add to it, and reflections blend
// over a copy taken beforehand.
constexpr int multisampled_depth_slot = 4;
constexpr float contact_shadow_bias_cm = 2;
constexpr float contact_shadow_power = 1.3f;
constexpr float around_the_eye_cm = 8;  // a sphere that comes this near may touch any pixel

float contact_shadow_samples(ShadeQuality quality) {
    return quality == ShadeQuality::low ? 8.0f : quality == ShadeQuality::medium ? 12.0f : 20.0f;
}

// Roughly how much of the picture a light in view space brightens.
float importance(const FrameLight& light) {
    // The score is brightness times reach squared over distance squared: a reach of 200 at a
    // distance of 400 gives 0.25 times the brightness. The floor under the divisor caps the score
    // at 20 times the brightness and avoids dividing by zero for a light at the eye.
    const float reach_squared = light.reach * light.reach;
    const float brightness = std::max({light.colour.x, light.colour.y, light.colour.z});
    return reach_squared * brightness / std::max(0.05f * reach_squared, length_squared(light.position));
}

// The bounds in -1..1 of a sphere along one axis of the picture. The bound toward the middle of the picture is
// widest at the sphere's far side, the outer one at its near side.
std::pair<float, float> projected_bounds(float centre, float depth, float radius, float tangent) {
    // Needs depth greater than radius, or the near side would divide by zero or change sign;
    // light_rect makes sure of it. With centre 80, depth 100, radius 20 and tangent 1, low is 60 /
    // 120 = 0.5 and high is 100 / 80 = 1.25, clamped to 1.
    const float low = centre - radius;
    const float high = centre + radius;
    return {std::clamp(low / ((low > 0 ? depth + radius : depth - radius) * tangent), -1.0f, 1.0f),
            std::clamp(high / ((high < 0 ? depth + radius : depth - radius) * tangent), -1.0f, 1.0f)};
}

}  // namespace

PictureView::PictureView(const Camera& camera, int picture_width, int picture_height)
    : view(camera.view),
      width(static_cast<float>(picture_width)),
      height(static_cast<float>(picture_height)),
      tangent_x(1 / camera.projection.at(0, 0)),
      tangent_y(1 / camera.projection.at(1, 1)),
      near_plane(camera.near_plane) {}

std::optional<eng::Viewport> PictureView::light_rect(const eng::Vec3& centre, float radius) const {
    if (centre.z - radius <= around_the_eye_cm) return eng::Viewport{0, 0, width, height};
    const auto [left, right] = projected_bounds(centre.x, centre.z, radius, tangent_x);
    const auto [bottom, top] = projected_bounds(centre.y, centre.z, radius, tangent_y);
    // A sphere wholly off one side has both bounds clamped to the same edge, so the range is
    // empty. The negated test also turns away a NaN.
    if (!(left < right && bottom < top)) return std::nullopt;
    // Rounds outward, down at the left and top and up at the right and bottom, so that partly
    // covered pixels are kept. Rows run downward, so the top bound gives y.
    const float x = std::floor((0.5f + left / 2) * width);
    const float y = std::floor((0.5f - top / 2) * height);
    const eng::Viewport rect{x, y, std::ceil((0.5f + right / 2) * width) - x,
                             std::ceil((0.5f - bottom / 2) * height) - y};
    return rect.width >= 1 && rect.height >= 1 ? std::optional(rect) : std::nullopt;
}

std::vector<FrameLight> PictureView::visible_lights(std::span<const FrameLight> lights) const {
    std::vector<FrameLight> visible;
    // The light is a copy, so the caller's stays in world space while the returned one is in view
    // space, as light_rect expects.
    for (FrameLight light : lights) {
        light.position = view.transform_point(light.position);
        const float far_side = light.position.z + light.reach;
        // The view is widest at the sphere's far side, so testing there may keep a light that just
        // misses but does not lose one that shows.
        const float depth = std::max(1.0f, far_side);
        const bool in_view = far_side >= near_plane && std::abs(light.position.x) - light.reach <= depth * tangent_x &&
                             std::abs(light.position.y) - light.reach <= depth * tangent_y;
        if (light.reach > 1 && in_view) visible.push_back(light);
    }
    // Sorting comes before the cut so that the weakest lights are the ones dropped; equal scores
    // keep the caller's order.
    std::ranges::stable_sort(visible, std::greater(), importance);
    visible.resize(std::min(visible.size(), max_frame_lights));
    return visible;
}

void set_view_constants(PostConstants& constants, const Camera& camera, const PictureView& view) {
    // For row vectors the camera's world axes are the columns of the view matrix; transposing
    // makes them rows that can be read out.
    const eng::Mat4 axes = camera.view.transposed();
    constants.proj = {view.tangent_x, view.tangent_y, camera.near_plane, camera.far_plane};
    constants.camera_right = {axes.row(0), 0};
    constants.camera_up = {axes.row(1), 0};
    constants.camera_forward = {axes.row(2), 0};
}

bool make_linear_depth(PostPasses& passes, const FrameTargets& targets) {
    const Target& linear_depth = targets.finishing.linear_depth;
    if (!targets.multisampled()) {
        passes.post_pass(linear_depth, passes.programs.linearize, {targets.depth.get()});
        return true;
    }
    if (!passes.programs.linearize_multisampled) return false;
    eng::Device& device = passes.device();
    // The depth may still be bound for drawing and has to be released before it is bound as a
    // texture. post_pass would change the targets only after that.
    device.set_render_targets({});
    device.set_texture(multisampled_depth_slot, targets.depth.get());
    passes.post_pass(linear_depth, passes.programs.linearize_multisampled, {});
    // post_pass unbinds just the inputs it was given, and this texture was bound outside them.
    device.set_texture(multisampled_depth_slot, nullptr);
    return true;
}

void draw_contact_shadow(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look) {
    const FinishingTargets& own = targets.finishing;
    passes.constants.contact_shadow = {look.shade_radius, look.shade_strength, contact_shadow_bias_cm,
                                       contact_shadow_power};
    passes.constants.contact_shadow_samples = contact_shadow_samples(look.shade);
    passes.post_pass(own.contact_shadow, passes.programs.contact_shadow, {own.linear_depth.get()});
    passes.post_pass(own.contact_shadow_blurred, passes.programs.contact_shadow_blur,
                     {own.contact_shadow.get(), own.linear_depth.get()});
    // Blending darkens the picture without reading it as a texture, which is not possible while it
    // is the target.
    passes.post_pass(targets.picture, passes.programs.contact_shadow_apply, {own.contact_shadow_blurred.get()},
                     PostBlend::multiplied);
}

int draw_lights(PostPasses& passes, const FrameTargets& targets, const FidelitySettings& look, const PictureView& view,
                std::span<const FrameLight> lights, const FrameSun& sun) {
    PostConstants& constants = passes.constants;
    const PostPasses::Inputs inputs = {targets.finishing.linear_depth.get(), targets.surfaces.surface_resolved.get(),
                                       targets.surfaces.albedo_resolved.get()};
    // draw_over binds no target and takes its sizes from the bound one, so the picture must be set
    // before the loop.
    passes.device().set_render_target(targets.picture.get());

    int drawn = 0;
    for (const FrameLight& light : view.visible_lights(lights)) {
        const auto rect = view.light_rect(light.position, light.reach);
        // Lights skipped here are not counted. The sun's glint below depends on shine alone, so it
        // is drawn even when no light is.
        if (!rect || look.lights_strength <= 0) continue;
        constants.light_position = {light.position, light.reach};
        constants.light_colour = {light.colour * look.lights_strength, light.pool};
        constants.light_glint.x = look.shine;
        passes.draw_over(*rect, passes.programs.light, inputs, PostBlend::added);
        ++drawn;
    }
    if (look.shine > 0) {
        constants.sun_view = {view.view.transform_vector(normalize(sun.toward)), look.shine};
        constants.sun_colour = {sun.colour, 0};
        passes.post_pass(targets.picture, passes.programs.sun_glint, inputs, PostBlend::added);
    }
    return drawn;
}

void draw_reflections(PostPasses& passes, const FrameTargets& targets) {
    const SurfaceTargets& own = targets.surfaces;
    if (targets.multisampled()) {
        // The copy has to be complete before reflections reads it; both branches leave it with one
        // sample a pixel.
        passes.device().resolve(own.picture_copy.get(), targets.picture.get());
    } else {
        // The constants are shared and keep their last values, so sharpening is set to zero for
        // this copy and stays so until set again.
        passes.constants.sharpen = 0;
        passes.post_pass(own.picture_copy, passes.programs.copy, {targets.picture.get()});
    }
    eng::Texture* const depth = targets.finishing.linear_depth.get();
    eng::Texture* const surface = own.surface_resolved.get();
    passes.post_pass(own.reflections, passes.programs.reflections, {own.picture_copy.get(), depth, surface});
    passes.post_pass(targets.picture, passes.programs.reflections_apply, {own.reflections.get(), depth, surface},
                     PostBlend::alpha);
}

}  // namespace brn
