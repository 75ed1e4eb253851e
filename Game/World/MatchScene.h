// The 3-D picture of a match, in its order: the soldiers' sun shadows, sky and level, soldiers and what the mode puts
// into the world, the frame's lights and passes, tracers and flashes, thrown things and effects, and last the gun in
// hand with its own projection. Drawing reads the world and changes none of it.
#pragma once

#include "Game/Render/Frame/FrameInputs.h"

namespace eng {
class CollisionWorld;
}

namespace brn {

class FramePipe;
struct LevelDraw;
class ModeDrawing;
class Observer;
class ViewModel;
class WorldLights;
class WorldRenderer;
struct EffectTextures;
struct HourGrade;
struct SceneLight;
struct MatchModels;
struct Settings;
struct WorldSoldier;
struct WorldState;

enum class TimeOfDay : uint8_t;

// The sun or the moon, for the frame pipe's sky body, glints and shafts.
FrameSun frame_sun(const HourGrade& grade, const SceneLight& light, TimeOfDay hour);

class MatchScene {
public:
    MatchScene(const WorldState& state, WorldRenderer& renderer, const LevelDraw& level_draw, MatchModels& models,
               const EffectTextures& textures, const ViewModel& view, const Observer& observer, WorldLights& lights,
               ModeDrawing& mode_drawing, const Settings& settings, FramePipe& frame_pipe,
               const eng::CollisionWorld* const& collision)
        : state_(state),
          renderer_(renderer),
          level_draw_(level_draw),
          models_(models),
          textures_(textures),
          view_(view),
          observer_(observer),
          lights_(lights),
          mode_drawing_(mode_drawing),
          settings_(settings),
          frame_pipe_(frame_pipe),
          collision_(collision) {}

    // Once the world is ready and its renderer works.
    void draw_world(double now);
    // The sun cast the soldiers' shadows in the last frame drawn.
    bool sun_shadows_drawn() const { return sun_shadows_drawn_; }

private:
    // The renderer's switches, from the settings and what the frame pipe does this frame.
    void set_switches();
    void draw_soldiers(bool shadow_pass, double now);
    void draw_soldier(const WorldSoldier& soldier);
    void draw_tracers(double now);
    void draw_muzzle_flashes(double now);
    void draw_thrown();
    void draw_effects(double now);

    const WorldState& state_;
    WorldRenderer& renderer_;
    const LevelDraw& level_draw_;
    MatchModels& models_;  // weapons first seen are prepared as they are drawn
    const EffectTextures& textures_;
    const ViewModel& view_;
    const Observer& observer_;
    WorldLights& lights_;
    ModeDrawing& mode_drawing_;
    const Settings& settings_;
    FramePipe& frame_pipe_;
    const eng::CollisionWorld* const& collision_;
    bool sun_shadows_drawn_ = false;
};

}  // namespace brn
