// Draws a 3-D world into the targets that are bound. Main thread only. A match's frame goes:
//
//   the switches, begin_scene
//   begin_shadows, draw_model for each caster, end_shadows
//   draw_sky, draw_level, draw_model ...
//   FramePipe::apply_world_passes; surface_targets off; bind_frame_resources
//   draw_lines, draw_sprites
//   begin_view_model, draw_model, draw_sprites
//
// Nothing but init may be called until init has answered true.
#pragma once

#include "Game/Render/Camera.h"
#include "Game/Render/GpuModel.h"
#include "Game/Render/LevelPainter.h"
#include "Game/Render/SkyBox.h"
#include "Game/Render/Sprites.h"
#include "Game/Render/SunShadows.h"

namespace brn {

class WorldRenderer {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // False, with an error logged, when the basic programs cannot be made. `textures.init` is the caller's to make.
    bool init(eng::Device& device);

    // The map and the level must stay until continue_level_upload has answered true.
    void begin_level_upload(const qv::Map& map, LevelDraw& level) { upload_.begin(*pipeline_.device, map, level); }
    bool continue_level_upload(float budget_ms) { return upload_.advance(textures, budget_ms); }
    float level_upload_progress() const { return upload_.progress(); }

    void set_time_of_day(TimeOfDay hour, bool night_map, float bake_brightness);
    void set_anisotropy(int level) { pipeline_.set_anisotropy(level); }

    // Also empties the queues of lines and sprites.
    void begin_scene(const Camera& camera, const SceneLight& light, double time);
    // After somebody else has drawn with the device.
    void bind_frame_resources();

    // False when no shadows are cast: at a night map's night, or on a card that cannot.
    bool begin_shadows(const eng::Vec3& centre, float reach) { return shadows_.begin(grade_, centre, reach); }
    void end_shadows() { shadows_.end(); }

    void draw_sky(const LevelDraw& level, const Camera& camera) { sky_.draw(pipeline_, level, camera.eye); }
    void draw_level(const LevelDraw& level, const Camera& camera);
    // Without bones it stands in its bind pose. `rim` lights its outline and `flash` is added to its colour.
    void draw_model(const GpuModel& model, const eng::Mat4& world, std::span<const eng::Mat4> bones = {},
                    const Float4& tint = no_tint, float rim = 0, float flash = 0);

    // Each queues nothing for a missing texture or a size of 0. Colours come from brn::rgba.
    void add_sprite(const TextureEntry* texture, const eng::Vec3& position, float size, uint32_t colour,
                    float rotation = 0, const UvRect& uv = {}, SpriteBlend blend = SpriteBlend::added,
                    float aspect = 1);
    void add_beam(const TextureEntry* texture, const eng::Vec3& from, const eng::Vec3& to, float width, uint32_t colour,
                  const UvRect& uv = {});
    void add_decal(const TextureEntry* texture, const eng::Vec3& point, const eng::Vec3& normal, float size,
                   uint32_t colour, float rotation = 0, const UvRect& uv = {});
    void add_line(const eng::Vec3& from, const eng::Vec3& to, uint32_t colour);
    void draw_lines();
    void draw_sprites(const Camera& camera) { sprites_.draw(pipeline_, camera); }

    // Clears the depth and narrows its range, for the weapon in hand. This `fov` is the vertical angle.
    void begin_view_model(const Camera& camera, float fov);

    bool has_surface_programs() const { return pipeline_.programs.level_surfaces != nullptr; }
    const HourGrade& grade() const { return grade_; }
    // Of the scene that has begun, with the grade applied.
    eng::Vec3 sun_colour() const { return pipeline_.frame.sun_colour.xyz(); }
    eng::Vec3 moon_direction() const { return pipeline_.frame.moon_dir.xyz(); }

    TextureCache textures;

    // The caller's switches; the last three are read by begin_scene.
    bool surface_targets = false;  // Fidelity's are bound, and the level and models write them
    bool moon = true;              // the sky box draws the graded night's moon
    bool clouds = false;
    bool water = false;

private:
    bool writes_surfaces() const { return surface_targets && has_surface_programs(); }
    void bind_sky_top(const LevelDraw& level);
    void draw_submeshes(const GpuModel& model, ObjectConstants object, Pass pass);

    WorldPipeline pipeline_;
    SunShadows shadows_{pipeline_};
    SkyBox sky_;
    LevelPainter level_painter_{pipeline_, textures};
    LevelUpload upload_;
    SpriteBatch sprites_;
    std::vector<LineVertex> lines_;
    DynamicVertexBuffer<LineVertex> line_buffer_{1024};
    HourGrade grade_;
    double time = 0;  // of the scene, as begin_scene was given it
};

}  // namespace brn
