// Aiming the sun's view, and switching the device to the depth map and back.
#include "Game/Render/SunShadows.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Game/Render/Camera.h"

namespace brn {
namespace {

constexpr float day_strength = 0.7f;
constexpr float moonlight_strength = 0.3f;
constexpr float least_sunlight = 0.08f;
constexpr eng::Vec3 sunlight_weights{0.3f, 0.6f, 0.1f};

constexpr float lowest_sun = -0.2f;  // the y of its direction; a lower one would stretch shadows off the map
constexpr float depth_bias_cm = 3;
constexpr eng::RasterDesc caster_raster{
    .cull = eng::Cull::none, .slope_scaled_depth_bias = 2.5f, .depth_bias_clamp = 0.01f};
constexpr eng::SamplerDesc comparison_sampler{.address = eng::Address::border, .compare = true};

// The eye stands 2 * reach in front of the centre, so reach + 400 remains behind it. With a reach
// of 1000 the range is 3400, and the centre lies at depth 2000 / 3400, about 0.59.
float depth_range(float reach) {
    return 3 * reach + 400;
}

std::shared_ptr<eng::Texture> make_depth_texture(eng::Device& device, int size) {
    return device.create_texture(
        {.format = eng::TextureFormat::d32f, .width = size, .height = size, .render_target = true});
}

}  // namespace

eng::Mat4 sun_view_projection(const eng::Vec3& sun_dir, const eng::Vec3& centre, float reach) {
    eng::Vec3 direction = normalize(sun_dir);
    // A level direction {1, 0, 0} becomes {1, -0.2, 0}, then about {0.98, -0.2, 0} at unit length.
    if (direction.y > lowest_sun) direction = normalize(eng::Vec3{direction.x, lowest_sun, direction.z});
    // An up vector nearly parallel to the view direction leaves no sideways axis, so a steep sun
    // takes z instead.
    const eng::Vec3 up = std::abs(direction.y) > 0.95f ? eng::Vec3{0, 0, 1} : eng::Vec3{0, 1, 0};

    // Seen from the origin, so that the grid is fixed in the world and does not travel with the centre.
    const eng::Mat4 view = look_to({}, direction, up);
    const eng::Vec3 seen = view.transform_point(centre);
    // With a reach of 1024 a texel is 1 unit wide, and a centre seen at x = 10.7 puts the eye at x
    // = 10. Depth is not rounded, since it does not shift the grid.
    const float texel = 2 * reach / shadow_map_size;
    const eng::Vec3 eye{std::floor(seen.x / texel) * texel, std::floor(seen.y / texel) * texel, seen.z - 2 * reach};
    return view * eng::Mat4::translation(-eye) * eng::Mat4::scaling({1 / reach, 1 / reach, 1 / depth_range(reach)});
}

void SunShadows::init() {
    // Made even when the shadow program is missing, because bind falls back on it.
    no_shadow_ = make_depth_texture(*pipeline_.device, 1);
    unavailable_ = !pipeline_.programs.shadow || !no_shadow_;
    if (!unavailable_) return;
    eng::log_print(eng::LogLevel::warn, "World shaders: soldiers will not cast shadows from the sun (%s)",
                   no_shadow_ ? pipeline_.shadow_error.c_str() : "no depth texture");
}

bool SunShadows::begin(const HourGrade& grade, const eng::Vec3& centre, float reach) {
    if (unavailable_ || in_pass_ || reach <= 1) return false;
    const float strength = choose_strength(grade);
    if (strength == 0 || !make_depth_map()) return false;
    // The bias is divided by the depth range to put it in the map's own 0 to 1 depth: 3 / 3400 for
    // a reach of 1000. The values wait here until end, when the map is complete.
    shadow_ = {strength, 1.0f / shadow_map_size, depth_bias_cm / depth_range(reach), 0};
    pipeline_.frame.sun_view_proj = sun_view_projection(pipeline_.frame.sun_dir.xyz(), centre, reach);

    eng::Device& device = *pipeline_.device;
    saved_targets_ = eng::SavedTargets(device);
    // An earlier bind may have left the map in this slot, and a texture cannot be sampled while it
    // is the depth target.
    device.set_texture(world_slot::shadow_map, no_shadow_.get());
    device.set_render_target(nullptr, depth_map_.get());
    device.clear_depth({depth_map_.get()}, 1);
    device.set_viewport(viewport_of(*depth_map_));
    pipeline_.set_pass(Pass::opaque);
    // Must follow set_pass, which sets a raster state of its own.
    device.set_raster(device.get_raster(caster_raster));
    pipeline_.upload_frame_seen_by(pipeline_.frame.sun_view_proj);
    in_pass_ = true;
    return true;
}

// Does nothing unless begin returned true, so a caller may call it either way.
void SunShadows::end() {
    if (!in_pass_) return;
    in_pass_ = false;
    saved_targets_.restore(*pipeline_.device);
    // Set before the upload and before bind, since both read it.
    pipeline_.frame.shadow = shadow_;
    pipeline_.upload_frame();
    bind();
}

void SunShadows::bind() const {
    eng::Device& device = *pipeline_.device;
    const bool drawn = pipeline_.frame.shadow.x > 0;
    device.set_texture(world_slot::shadow_map, (drawn ? depth_map_ : no_shadow_).get());
    device.set_sampler(world_slot::shadow_sampler, device.get_sampler(comparison_sampler));
}

float SunShadows::choose_strength(const HourGrade& grade) {
    // Weighs the graded colour: {0.1, 0.05, 0.1} gives 0.03 + 0.03 + 0.01 = 0.07, which is under
    // 0.08 and casts nothing.
    const float sunlight = dot(pipeline_.frame.sun_colour.xyz(), sunlight_weights);
    float strength = grade.on && !grade.own_colours ? moonlight_strength : day_strength;
    if (grade.no_sun || sunlight < least_sunlight) strength = 0;
    // Logs only when the strength changes; the initial -1 matches no result, so the first choice
    // is logged too.
    if (strength != logged_strength_) {
        const std::string outcome =
            strength > 0 ? eng::stringf("cast at %.2f", strength) : "none cast (the shade under the feet stays)";
        eng::log_print(eng::LogLevel::info, "Soldiers' shadows: the sun's light %.2f, so %s", sunlight,
                       outcome.c_str());
        logged_strength_ = strength;
    }
    return strength;
}

// Made on first use and kept. A failure sets unavailable_, so it is neither retried nor logged
// every frame.
bool SunShadows::make_depth_map() {
    if (!depth_map_) depth_map_ = make_depth_texture(*pipeline_.device, shadow_map_size);
    if (depth_map_) return true;
    eng::log_print(eng::LogLevel::warn,
                   "Soldiers' shadows: no %d x %d depth map on this card; the shade under the feet stays",
                   shadow_map_size, shadow_map_size);
    unavailable_ = true;
    return false;
}

}  // namespace brn
