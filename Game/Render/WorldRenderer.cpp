// The scene's constants, models and lines; the sky, the level, the sprites and the shadows have files of their own.
#include "Game/Render/WorldRenderer.h"

#include <cmath>

#include "Data/Models/Model.h"
#include "Engine/Math/Angles.h"

namespace brn {
namespace {

// Runs the drawing of a scene on the shared pipeline. begin_scene comes first: it turns the camera
// and the graded light into the frame constants, binds them and empties the queues. Levels and
// models are then drawn at once, while lines, sprites, beams and decals are only collected for a
// later draw. draw_model also serves the shadow pass, and picks its program by whether that pass
// is open. begin_view_model comes after the world, since it clears the depth and replaces the
// uploaded view.
constexpr float lightmap_gain = 2;
constexpr float picture_saturation = 1.05f;
constexpr float picture_gamma = 1;
constexpr float cloud_cover = 0.5f;

constexpr float model_shine = 0.14f;
constexpr float model_roughness = 0.55f;
constexpr float opaque_tint_alpha = 0.999f;

constexpr float view_model_near_cm = 1;
constexpr float view_model_far_cm = 1000;

constexpr float shortest_beam_cm = 0.01f;
constexpr float shortest_normal = 1e-3f;
constexpr float decal_lift_cm = 0.4f;

}  // namespace

bool WorldRenderer::init(eng::Device& device) {
    // First, because the shadows' init uses the pipeline's device and programs. Missing shadows do
    // not make this fail.
    if (!pipeline_.init(device)) return false;
    shadows_.init();
    sky_.init(device);
    return true;
}

// Only stores the grade; the uploaded constants follow at the next begin_scene.
void WorldRenderer::set_time_of_day(TimeOfDay hour, bool night_map, float bake_brightness) {
    grade_ = HourGrade::for_hour(hour, night_map, bake_brightness);
}

void WorldRenderer::begin_scene(const Camera& camera, const SceneLight& light, double time) {
    this->time = time;
    const SceneLight graded = grade_.applied_to(light);
    // Assigns the whole struct, so fields not named here go back to their defaults. has_sky_top
    // returns to 0 and is raised again by bind_sky_top when needed.
    pipeline_.frame = {
        .view_proj = camera.view_proj,
        .camera_pos = {camera.eye, static_cast<float>(time)},
        .sun_dir = {normalize(light.sun_dir), 0},
        .sun_colour = {graded.sun_colour, 0},
        .ambient = {graded.ambient, light.exposure},
        .fog_colour = {graded.fog_colour, graded.fog_density},
        .params = {lightmap_gain, picture_saturation, picture_gamma, 0},
        .grade_sun = {grade_.sun_tint, grade_.knee_low},
        .grade_shade = {grade_.shade_tint, grade_.knee_high},
        .grade_fill = {grade_.fill, flag(grade_.on)},
        .grade_misc = {grade_.unlit_gain, grade_.saturation, grade_.bake_exposure, 0},
        .sky_zenith = {grade_.zenith, grade_.zenith_mix},
        .sky_horizon = {grade_.horizon, grade_.box_gain},
        .sky_extra = {grade_.gradient, grade_.stars, moon ? grade_.moon : 0, 0},
        .moon_dir = {grade_.moon_direction(light.sun_dir), 0},
        .cloud_cover = clouds ? cloud_cover : 0,
        .water = flag(water),
    };
    pipeline_.upload_frame();
    // Follows the assignment of `frame`, since the shadows' bind reads it to choose its texture.
    bind_frame_resources();
    lines_.clear();
    sprites_.clear();
}

void WorldRenderer::bind_frame_resources() {
    pipeline_.bind_constants();
    shadows_.bind();
}

void WorldRenderer::draw_level(const LevelDraw& level, const Camera& camera) {
    if (!level.ready || !level.vertex_buffer) return;
    eng::Device& device = *pipeline_.device;
    device.set_program((writes_surfaces() ? pipeline_.programs.level_surfaces : pipeline_.programs.level).get());
    // Only the water reads the sky's top, and only when the surface targets are written, so other
    // draws skip the binding.
    if (writes_surfaces() && water) bind_sky_top(level);
    level_painter_.draw(level, camera, time);
    // Empties the slot so that the sky's picture does not stay bound for later draws.
    device.set_texture(world_slot::sky_top, nullptr);
}

// For the water to mirror.
void WorldRenderer::bind_sky_top(const LevelDraw& level) {
    const TextureEntry* top = level.sky[sky_top_face];
    // A missing top binds the white texture, and the flag below tells the shader which of the two
    // it has.
    pipeline_.device->set_texture(world_slot::sky_top, textures.or_white(top));
    const float has_sky_top = flag(top && top->texture);
    // Uploads only on a change, so repeated draws under the same sky do not send the frame's
    // constants again.
    if (pipeline_.frame.has_sky_top == has_sky_top) return;
    pipeline_.frame.has_sky_top = has_sky_top;
    pipeline_.upload_frame();
}

void WorldRenderer::draw_model(const GpuModel& model, const eng::Mat4& world, std::span<const eng::Mat4> bones,
                               const Float4& tint, float rim, float flash) {
    if (!model.vertex_buffer || !model.index_buffer) return;
    eng::Device& device = *pipeline_.device;
    device.set_vertex_buffer(model.vertex_buffer.get(), sizeof(qv::Vertex));
    device.set_index_buffer(model.index_buffer.get());
    device.set_sampler(world_slot::texture_sampler, pipeline_.texture_sampler);
    // Without bones the buffer still holds an earlier model's, and skinned_or_water stays 0 for
    // this one.
    if (!bones.empty()) pipeline_.upload_bones(bones);
    const ObjectConstants object{.world = world,
                                 .tint = tint,
                                 .skinned_or_water = flag(!bones.empty()),
                                 .rim = rim,
                                 .flash = flash,
                                 .shine = model_shine,
                                 .roughness = model_roughness};

    // Leaves the states alone, since set_pass would undo the raster state that the shadow pass has
    // chosen. Only the opaque pass is drawn, so submeshes with blended textures cast no shadow.
    if (shadows_.in_pass()) {
        device.set_program(pipeline_.programs.shadow.get());
        draw_submeshes(model, object, Pass::opaque);
        return;
    }
    device.set_program((writes_surfaces() ? pipeline_.programs.model_surfaces : pipeline_.programs.model).get());
    // A tint alpha of 0.5 draws the solid submeshes as faded, and 1 as opaque. The blended
    // submeshes come second either way, so that they are tested against the depth of the solid
    // ones.
    for (const Pass pass : {tint.w < opaque_tint_alpha ? Pass::faded : Pass::opaque, Pass::alpha}) {
        pipeline_.set_pass(pass);
        draw_submeshes(model, object, pass);
    }
}

// Takes the constants by value, so the threshold it sets does not carry over into the next pass.
void WorldRenderer::draw_submeshes(const GpuModel& model, ObjectConstants object, Pass pass) {
    bool uploaded = false;
    for (const GpuSubmesh& submesh : model.submeshes) {
        const TextureEntry* texture = submesh.texture;
        // The comparison gives each submesh to exactly one of the two passes: blended textures to
        // alpha, the others to opaque or faded.
        if (submesh.hidden || !texture || texture->alpha_blend != (pass == Pass::alpha)) continue;
        // A picture of which nothing shows must not cast a shadow either.
        if (texture->transparent && shadows_.in_pass()) continue;
        const float threshold = alpha_threshold(*texture, pass);
        // Submeshes with thresholds 0.5, 0.5 and -1 need two uploads, not three. The flag forces
        // the first one, which the comparison alone would skip when the threshold equals the
        // default -1.
        if (!uploaded || object.alpha_threshold != threshold) {
            object.alpha_threshold = threshold;
            pipeline_.upload_object(object);
            uploaded = true;
        }
        pipeline_.device->set_texture(world_slot::texture, textures.or_white(texture));
        pipeline_.device->draw_indexed(eng::Topology::triangles, submesh.index_count, submesh.first_index);
    }
}

void WorldRenderer::add_sprite(const TextureEntry* texture, const eng::Vec3& position, float size, uint32_t colour,
                               float rotation, const UvRect& uv, SpriteBlend blend, float aspect) {
    sprites_.add({texture, SpriteShape::sprite, blend, position, {}, size, rotation, aspect, colour, uv});
}

void WorldRenderer::add_beam(const TextureEntry* texture, const eng::Vec3& from, const eng::Vec3& to, float width,
                             uint32_t colour, const UvRect& uv) {
    // Ends this close together give the beam no usable direction.
    if (distance(from, to) < shortest_beam_cm) return;
    sprites_.add({texture, SpriteShape::beam, SpriteBlend::added, from, to, width, 0, 1, colour, uv});
}

void WorldRenderer::add_decal(const TextureEntry* texture, const eng::Vec3& point, const eng::Vec3& normal, float size,
                              uint32_t colour, float rotation, const UvRect& uv) {
    // A normal near zero cannot be brought to unit length.
    if (length(normal) < shortest_normal) return;
    const eng::Vec3 outward = normalize(normal);
    // Lifts the decal off its surface so that the two do not compete at equal depth. On a floor at
    // y = 0 with normal {0, 2, 0}, outward is {0, 1, 0} and the decal lies at y = 0.4.
    const eng::Vec3 lifted = point + outward * decal_lift_cm;
    sprites_.add({texture, SpriteShape::decal, SpriteBlend::alpha, lifted, outward, size, rotation, 1, colour, uv});
}

void WorldRenderer::add_line(const eng::Vec3& from, const eng::Vec3& to, uint32_t colour) {
    lines_.push_back({from, colour});
    lines_.push_back({to, colour});
}

void WorldRenderer::draw_lines() {
    eng::Device& device = *pipeline_.device;
    // False with no lines queued or no buffer to hold them; the queue is emptied below in either
    // case.
    if (line_buffer_.upload(device, lines_)) {
        line_buffer_.bind(device);
        device.set_program(pipeline_.programs.lines.get());
        pipeline_.set_pass(Pass::alpha);
        device.draw(eng::Topology::lines, static_cast<uint32_t>(lines_.size()));
    }
    lines_.clear();
}

void WorldRenderer::begin_view_model(const Camera& camera, float fov) {
    eng::Device& device = *pipeline_.device;
    // Forgets the world's depth, so that a wall close to the camera cannot cover what is drawn
    // next. Uses the bound depth target, or the device's own buffer when none is bound.
    device.clear_depth(device.depth_target.texture ? device.depth_target : eng::RenderTarget{device.depth_buffer()}, 1);
    // A viewport without height falls back on the back buffer's size, which also keeps the aspect
    // ratio below from dividing by zero.
    const eng::Viewport area = device.viewport.height > 0 ? device.viewport : viewport_of(*device.back_buffer());
    // The projection takes the tangent of half the angle: 90 degrees gives tan 45 = 1.
    const eng::Mat4 projection =
        perspective(std::tan(eng::radians(fov) / 2), area.width / area.height, view_model_near_cm, view_model_far_cm);
    // `frame` keeps the scene's matrix, so upload_frame brings the camera's own view back.
    pipeline_.upload_frame_seen_by(camera.view * projection);
}

}  // namespace brn
