#include "Game/World/MatchScene.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/Modes.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Weapons.h"
#include "Game/Render/Float4.h"
#include "Game/Render/FramePipe.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/Settings/Settings.h"
#include "Game/World/CarriedWeapons.h"
#include "Game/World/EffectDrawing.h"
#include "Game/World/MatchEffects.h"
#include "Game/World/MatchLoader.h"
#include "Game/World/ModeDrawing.h"
#include "Game/World/Observer.h"
#include "Game/World/SoldierBodies.h"
#include "Game/World/ThrownObjects.h"
#include "Game/World/ViewModel.h"
#include "Game/World/WorldLights.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

// The soldiers' sun shadows cover the ground ahead of the eye, where the player looks.
constexpr float sun_shadow_ahead_cm = 800;
constexpr float sun_shadow_reach_cm = 2600;

}  // namespace

FrameSun frame_sun(const HourGrade& grade, const SceneLight& light, TimeOfDay hour) {
    FrameSun sun;
    sun.night = hour == TimeOfDay::night;
    sun.colour = grade.applied_to(light).sun_colour;
    // On a graded night the map's sun is down and the moon takes its place; a night map's own light is its moon.
    const bool graded_night = sun.night && grade.on && !grade.own_colours;
    sun.toward = graded_night ? grade.moon_direction(light.sun_dir) : eng::normalize(light.sun_dir * -1.0f);
    sun.direction = sun.toward * -1.0f;
    return sun;
}

void MatchScene::set_switches() {
    const FidelitySettings& look = frame_pipe_.settings().look;
    const bool finishes = frame_pipe_.finishes();
    renderer_.set_anisotropy(settings_.texture_filter);
    // The frame pipe draws the moon in its phase when it can; else the sky box draws its own, at night only.
    const bool pipe_draws_bodies = finishes && frame_pipe_.lights_ok() && look.sun;
    renderer_.moon = !pipe_draws_bodies && state_.room.time_of_day == TimeOfDay::night;
    renderer_.clouds = finishes && look.clouds;
    renderer_.water = frame_pipe_.surface_this_frame() && look.water;
    renderer_.surface_targets = false;  // not for the shadow pass
}

void MatchScene::draw_world(double now) {
    const Camera& camera = state_.camera;
    set_switches();
    renderer_.begin_scene(camera, state_.light, now);
    bool shadows_drawn = false;
    if (settings_.shadows == Shadows::sun) {
        if (renderer_.begin_shadows(camera.eye + camera.forward() * sun_shadow_ahead_cm, sun_shadow_reach_cm)) {
            draw_soldiers(true, now);
            renderer_.end_shadows();
            shadows_drawn = true;
        }
    }
    renderer_.surface_targets = frame_pipe_.surface_this_frame() && renderer_.has_surface_programs();
    renderer_.draw_sky(level_draw_, camera);
    renderer_.draw_level(level_draw_, camera);
    // The shade under each soldier lies on the ground before he stands on it.
    draw_blob_shadows(renderer_, state_, textures_, collision_, static_cast<int>(settings_.shadows), shadows_drawn,
                      now);
    draw_soldiers(false, now);
    mode_drawing_.draw_ground_weapons(now);
    mode_drawing_.draw_cannons(now);
    // Tracers, flashes, thrown things and effects are in the world before its lights and passes see it.
    draw_tracers(now);
    draw_muzzle_flashes(now);
    draw_thrown();
    draw_effects(now);
    sun_shadows_drawn_ = shadows_drawn;
    lights_.add_lights(now, frame_pipe_, renderer_);
    frame_pipe_.apply_world_passes(camera, frame_sun(renderer_.grade(), state_.light, state_.room.time_of_day));
    renderer_.surface_targets = false;
    renderer_.bind_frame_resources();
    const double time = now;
    renderer_.draw_lines();
    renderer_.draw_sprites(camera);

    // The setting hides the gun and its flash; the tracers still leave from where its muzzle would be. Through a
    // scope the eye sees no gun at all.
    if (view_.drawn && view_.drawn->gpu && !settings_.hide_weapon && !state_.own.scoped) {
        renderer_.begin_view_model(camera, settings_.viewmodel_fov);
        renderer_.draw_model(*view_.drawn->gpu, view_.view_model_matrix, view_.drawn->bones, no_tint, 0.12f);
        const OwnSoldier& own = state_.own;
        if (time - own.last_shot_time < 0.05 && models_.effect_textures.size() > 3) {
            const eng::Vec3 point = view_.muzzle + view_.muzzle_dir * 3;
            const uint32_t turn = static_cast<uint32_t>(own.last_shot_time * 1000) * 2654435761u;
            renderer_.add_sprite(models_.effect_textures[static_cast<size_t>(std::clamp(own.flash_variant, 0, 2))],
                                 point, 22, opaque_white, static_cast<float>(turn >> 8) * (6.28f / 16777216.0f));
            renderer_.add_beam(models_.effect_textures[3], point - view_.muzzle_dir * 2, point + view_.muzzle_dir * 30,
                               12, opaque_white, UvRect{0, 0, 0.5f, 1.0f / 6});
            renderer_.draw_sprites(camera);
        }
    }
}

// Each tracer as a streak that flies from its start towards its end.
void MatchScene::draw_tracers(double now) {
    const TextureEntry* tail = models_.effect_textures.size() > 5 ? models_.effect_textures[5] : nullptr;
    for (const Tracer& tracer : state_.effects.tracers) {
        const float length = eng::length(tracer.to - tracer.from);
        if (length < 1) continue;
        const eng::Vec3 direction = (tracer.to - tracer.from) / length;
        const float head = std::min(static_cast<float>((now - tracer.time) * tracer_speed) + 91, length);
        const float tail_at = std::max(head - tracer_length, 0.0f);
        if (head - tail_at > 1)
            renderer_.add_beam(tail, tracer.from + direction * tail_at, tracer.from + direction * head, 4,
                               opaque_white);
    }
}

void MatchScene::draw_soldiers(bool shadow_pass, double time) {
    // Looking through the scope he sees nothing of himself, even from behind; his shadow still falls.
    const bool own_seen = state_.third_person && !state_.own.scoped;
    for (const auto& [id, soldier] : state_.soldiers) {
        const bool own = state_.is_own(id);
        if (own && !own_seen && !shadow_pass) continue;
        // Watched through his eyes, his body is not in the picture, but his shadow still falls.
        if (!shadow_pass && id != 0 && id == observer_.observed_soldier()) continue;
        if (soldier.hidden || soldier.escaped || soldier.bones.empty()) continue;
        if (!own && !body_still_shown(soldier, time)) continue;
        draw_soldier(soldier);
    }
}

// His body, tinted for the blue side in a team mode, and the weapon in his hand while he lives as a human.
void MatchScene::draw_soldier(const WorldSoldier& soldier) {
    const auto body = models_.gpu_models.find(soldier.model_key);
    if (body == models_.gpu_models.end()) return;
    const bool teams = mode_info(state_.room.mode).team;
    const Float4 tint = teams && soldier.side == Side::blue ? Float4{0.92f, 0.95f, 1.05f, 1} : Float4{1, 1, 1, 1};
    renderer_.draw_model(*body->second, soldier_world_matrix(soldier), soldier.bones, tint);
    if (!soldier.alive || soldier.model_key.rfind("undead:", 0) == 0) return;
    const PreparedCarried* weapon = models_.carried.carried_model(soldier.weapon);
    if (!weapon) return;
    if (const std::optional<eng::Mat4> place = weapon_in_hand_matrix(soldier, *weapon))
        renderer_.draw_model(*weapon->gpu, *place, {}, tint);
}

// Other soldiers' muzzle flashes, for a moment after each shot. The turn of each flash comes from its shot's time,
// so that drawing draws nothing from the world's generator.
void MatchScene::draw_muzzle_flashes(double now) {
    if (models_.effect_textures.size() < 5) return;
    for (const auto& [id, soldier] : state_.soldiers) {
        if (state_.is_own(id) && !(state_.third_person && !state_.own.scoped)) continue;
        if (!soldier.alive || now - soldier.last_shot_time > 0.06 || now - soldier.muzzle_time > 0.25) continue;
        const WeaponDef* weapon = weapon_def(soldier.weapon);
        if (!weapon || weapon->weapon_class == WeaponClass::melee || weapon->weapon_class == WeaponClass::throwing)
            continue;
        const uint32_t turn = static_cast<uint32_t>(soldier.last_shot_time * 1000) * 2654435761u ^ id;
        renderer_.add_sprite(models_.effect_textures[4], soldier.muzzle + soldier.muzzle_dir * 6, 34, opaque_white,
                             static_cast<float>(turn >> 8) * (6.28f / 16777216.0f));
    }
}

void MatchScene::draw_thrown() {
    for (const Grenade& grenade : state_.effects.grenades) {
        const PreparedCarried* weapon = models_.carried.carried_model(grenade.weapon);
        if (!weapon) continue;
        // As large as it is in a hand.
        const float scale = eng::length(weapon->carried->hand_place.row(0));
        const eng::Mat4 place = eng::Mat4::translation(weapon->center * -1.0f) * eng::Mat4::rotation_x(grenade.spin) *
                                eng::Mat4::rotation_y(grenade.spin * 0.6f) * eng::Mat4::scaling({scale, scale, scale}) *
                                eng::Mat4::translation(grenade.position);
        renderer_.draw_model(*weapon->gpu, place);
    }
}

// The spent cases first, then every mark, spray, puff, blast and smoke.
void MatchScene::draw_effects(double now) {
    for (const SpentCase& spent : state_.effects.cases) {
        const std::unique_ptr<GpuModel>& model = models_.gpu_cases[spent.shotgun ? 1 : 0];
        if (!model) continue;
        const float alpha = case_alpha(spent, now);
        const eng::Mat4 place = eng::Mat4::scaling({0.2f, 0.2f, 0.2f}) * eng::Mat4::rotation_x(spent.tumble) *
                                eng::Mat4::rotation_y(spent.yaw) * eng::Mat4::translation(spent.position);
        renderer_.draw_model(*model, place, {}, Float4{1, 1, 1, alpha});
    }
    brn::draw_effects(renderer_, state_, textures_, now);
}

}  // namespace brn
