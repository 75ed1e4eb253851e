/*
 * Draws what a mode lays in the world beside the soldiers, from the server's mode objects and the
 * launched cannon balls, and builds the weapon prompt's text. It only reads the world state:
 * place, turn and blinking are worked out anew for each draw from the records and the clock. Two
 * things are kept between draws: the hand scale, stored in the prepared weapon, and the cannon and
 * ball models, uploaded on the first cannon draw of a ready pirate match. Until that upload
 * has_ball_model() is false.
 */
#include "Game/World/ModeDrawing.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "Common/Rules/Cannons.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Weapons.h"
#include "Data/Models/Model.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Angles.h"
#include "Engine/Platform/KeyCodes.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Fonts.h"
#include "Game/World/MatchLoader.h"
#include "Game/World/ModeKeys.h"
#include "Game/World/OwnActions.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float quarter_turn = eng::pi / 2;
// Seconds left at which a lying weapon starts to blink; at exactly 5 it is still steady.
constexpr double blink_below_s = 5;
// Keeps the weapon's underside just off the floor, so that the two surfaces do not coincide and
// flicker.
constexpr float rest_lift_cm = 0.5f;
constexpr float ball_spin = 6;  // radians a second
constexpr float ball_scale = 0.6f;

// The prompt stands centred this far above the bottom of the design space.
constexpr float prompt_rise = 238;
constexpr float prompt_size = 17;
constexpr float prompt_shadow = 1.5f;
constexpr ImU32 prompt_shadow_colour = IM_COL32(0, 0, 0, 200);
constexpr ImU32 prompt_colour = IM_COL32(255, 222, 96, 255);

}  // namespace

// Local poses must be composed into world poses before the skin matrices can be taken from them.
// The result goes with each skinned draw of a model that is never animated, so it is worked out
// once.
void bind_pose_matrices(const qv::Model& model, std::vector<eng::Mat4>& bones) {
    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    model.bind_pose(local);
    model.compose_pose(local, world);
    model.skin_matrices(world, bones);
}

// Built only from the record, so the heading stays the same from frame to frame while weapons at
// different spots differ. Field 2 at x 100.7, z -50.6 gives a spread of 151, and (146 + 151) % 360
// = 297 degrees. The product may wrap, which is harmless for unsigned numbers.
uint32_t ground_weapon_yaw(uint32_t field, const eng::Vec3& position) {
    const uint32_t spread = static_cast<uint32_t>(std::trunc(std::fabs(position.x) + std::fabs(position.z)));
    return (field * 73u + spread) % 360u;
}

// Each quarter of a second starts with 35% hidden: at now = 10.05 the fraction is 0.2 and the
// weapon is hidden, at 10.1 it is 0.4 and the weapon shows.
bool ground_weapon_shown(float seconds_left, double now) {
    return seconds_left >= blink_below_s || std::fmod(now * 4, 1.0) >= 0.35;
}

std::optional<eng::Mat4> ground_weapon_matrix(const qv::Model& model, const eng::Vec3& pivot, float hand_scale,
                                              uint32_t field, const eng::Vec3& position) {
    const eng::Box bounds = model.bounds();
    if (!bounds.valid()) return std::nullopt;
    const eng::Vec3 extent = bounds.size();
    eng::Mat4 turn = eng::Mat4::translation({});
    float thinnest = extent.y;
    // The thinnest axis is turned upright so that the weapon lies flat; y needs no turn. On a tie
    // x wins over y and z, and z wins over y.
    if (extent.x <= extent.y && extent.x <= extent.z) {
        turn = eng::Mat4::rotation_z(quarter_turn);
        thinnest = extent.x;
    } else if (extent.z <= extent.y) {
        turn = eng::Mat4::rotation_x(quarter_turn);
        thinnest = extent.z;
    }
    const float yaw = eng::radians(static_cast<float>(ground_weapon_yaw(field, position)));
    // Half the scaled thickness lifts the pivot, so the pivot should be the middle of the bounds.
    // A weapon 4 thick at scale 0.5 is raised by 4 * 0.5 * 0.5 + 0.5 = 1.5 cm.
    const eng::Vec3 rest = position + eng::Vec3{0, thinnest * 0.5f * hand_scale + rest_lift_cm, 0};
    // The factors apply from left to right: pivot to the origin, lay flat, scale, turn to the
    // heading, then move into place. Turning after the move would swing the weapon round the
    // world's origin.
    return eng::Mat4::translation(pivot * -1.0f) * turn * eng::Mat4::scaling({hand_scale, hand_scale, hand_scale}) *
           eng::Mat4::rotation_y(yaw) * eng::Mat4::translation(rest);
}

std::string pick_up_prompt_text(const WorldState& world, const Settings& settings) {
    if (!world.own.own_alive || is_undead(world)) return {};
    const proto::ModeObject* lying = nearest_ground_weapon(world);
    if (!lying) return {};
    // Only the low 16 bits of the value name the weapon; an id without a definition gives no
    // prompt.
    const WeaponDef* weapon = weapon_def(static_cast<uint16_t>(lying->value & 0xFFFF));
    if (!weapon) return {};
    const int code = settings.key(Action::pick_up);
    // An unbound action, or a key without a name, leaves this empty, and the prompt then asks for
    // a binding.
    const std::string key = code > 0 ? eng::key_name(code) : std::string();
    if (key.empty()) return "Bind a key to Pick up a weapon to take the " + weapon->display_name;
    return key + "   Pick up the " + weapon->display_name;
}

void draw_pick_up_prompt(const WorldState& world, const Settings& settings) {
    const std::string text = pick_up_prompt_text(world, settings);
    if (text.empty()) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    ImFont* font = ui::font_semibold();
    const float size = ui::scaled(prompt_size);
    const ImVec2 measured = ui::measure_text(font, size, text);
    const ImVec2 centre = ui::to_screen(ui::design_width() / 2, ui::design_height() - prompt_rise);
    const ImVec2 at{centre.x - measured.x / 2, centre.y - measured.y / 2};
    const float shadow = ui::scaled(prompt_shadow);
    // The shadow goes first so that the text covers it.
    ui::add_text(list, font, size, {at.x + shadow, at.y + shadow}, prompt_shadow_colour, text);
    ui::add_text(list, font, size, at, prompt_colour, text);
}

// The size a weapon has in a soldier's hand, taken from the first soldier who holds a hand.
float ModeDrawing::hand_scale(PreparedCarried& weapon) const {
    // Once found the scale is kept in the weapon, so the soldiers are searched only until one of
    // them has a posed hand.
    if (weapon.hand_scale > 0) return weapon.hand_scale;
    for (const auto& [id, soldier] : world_.soldiers) {
        if (!soldier.model) continue;
        const int hand = soldier.model->find_node("Bip01 R Hand");
        if (hand < 0 || static_cast<size_t>(hand) >= soldier.world_pose.size()) continue;
        const eng::Mat4 held = weapon.carried->hand_place * soldier.world_pose[static_cast<size_t>(hand)];
        // The length of the first row is the scale along the x axis; it stands for all three,
        // which holds as long as the hand scales evenly.
        weapon.hand_scale = eng::length(held.row(0));
        return weapon.hand_scale;
    }
    // Zero means not known yet: the weapon stays undrawn and the next draw asks again.
    return 0;
}

void ModeDrawing::draw_ground_weapons(double now) {
    for (const proto::ModeObject& object : world_.mode.state.objects) {
        if (object.kind != ModeObjectKind::dropped_weapon) continue;
        PreparedCarried* prepared = models_.carried.carried_model(static_cast<uint16_t>(object.value & 0xFFFF));
        if (!prepared) continue;
        PreparedCarried& weapon = *prepared;
        const float scale = hand_scale(weapon);
        if (scale <= 0 || !ground_weapon_shown(object.seconds_left, now)) continue;
        const std::optional<eng::Mat4> place =
            ground_weapon_matrix(weapon.carried->model, weapon.center, scale, object.value, object.position);
        if (place) renderer_.draw_model(*weapon.gpu, *place);
    }
}

void ModeDrawing::prepare_cannons() {
    // Set even when a model is absent, so the attempt is made once and the models must be loaded
    // before the first cannon draw.
    cannons_prepared_ = true;
    if (const qv::Model* cannon = models_.cannon_model.get()) {
        gpu_cannon_ = upload_model(device_, renderer_.textures, *cannon);
        bind_pose_matrices(*cannon, cannon_bones_);
        const eng::Box box = cannon->bounds();
        eng::log_print(eng::LogLevel::info,
                       "Cannon model: %zu meshes, %zu bones, bounds (%.0f %.0f %.0f) - (%.0f %.0f %.0f)",
                       cannon->meshes.size(), cannon->nodes.size(), box.min.x, box.min.y, box.min.z, box.max.x,
                       box.max.y, box.max.z);
    }
    if (const qv::Model* ball = models_.cannon_ball.get()) {
        gpu_ball_ = upload_model(device_, renderer_.textures, *ball);
        bind_pose_matrices(*ball, ball_bones_);
        const eng::Box box = ball->bounds();
        eng::log_print(eng::LogLevel::info, "Cannon ball model: %zu meshes, bounds (%.1f %.1f %.1f) - (%.1f %.1f %.1f)",
                       ball->meshes.size(), box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z);
    }
}

void ModeDrawing::draw_cannons(double now) {
    if (world_.room.mode != GameMode::pirate || !world_.ready) return;
    if (!cannons_prepared_) prepare_cannons();
    const std::span<const Cannon> places = map_cannons(world_.room.map);
    if (gpu_cannon_) {
        for (const proto::ModeObject& object : world_.mode.state.objects) {
            // The object's index picks the place in the map's own list, so one beyond the list is
            // skipped.
            if (object.kind != ModeObjectKind::cannon || object.index >= places.size()) continue;
            const Cannon& place = places[object.index];
            // A facing along +x gives atan2(1, 0) - pi / 2 = 0, so the unturned model is taken to
            // point along +x.
            const float yaw = std::atan2(place.facing.x, place.facing.z) - quarter_turn;
            renderer_.draw_model(*gpu_cannon_, eng::Mat4::rotation_y(yaw) * eng::Mat4::translation(place.position),
                                 cannon_bones_);
        }
    }
    if (!gpu_ball_) return;
    // The ball is moved to its own middle first, or it would tumble round the model's origin.
    const eng::Vec3 centre = models_.cannon_ball->bounds().centre();
    for (const CannonBall& ball : world_.effects.cannon_balls) {
        const double age = now - ball.launch_time;
        // A ball not launched yet, or past its life, is passed over; removing it from the list is
        // not done here.
        if (age < 0 || age > cannon_ball_life_s) continue;
        const float t = static_cast<float>(age);
        const eng::Mat4 place = eng::Mat4::translation(centre * -1.0f) * eng::Mat4::rotation_x(ball_spin * t) *
                                eng::Mat4::scaling({ball_scale, ball_scale, ball_scale}) *
                                eng::Mat4::translation(throw_arc_point(ball.position, ball.velocity, t));
        renderer_.draw_model(*gpu_ball_, place, ball_bones_);
    }
}

std::string ModeDrawing::describe_cannon_ball(double now, const ToScreen& to_screen) const {
    if (world_.effects.cannon_balls.empty()) return "no ball";
    const CannonBall& ball = world_.effects.cannon_balls.front();
    // No age limit applies here, so a ball that is no longer drawn is still described.
    const float t = static_cast<float>(now - ball.launch_time);
    const eng::Vec3 point = throw_arc_point(ball.position, ball.velocity, t);
    eng::Vec3 screen;
    const bool shown = to_screen && to_screen(point, screen);
    // Clears whatever a failed projection left, so that off screen prints (0, 0).
    if (!shown) screen = {};
    char text[256];
    std::snprintf(text, sizeof text,
                  "%.2f s old at (%.0f %.0f %.0f), %.0f cm from the eye, %s (%.0f, %.0f) of the stage", t, point.x,
                  point.y, point.z, eng::length(point - world_.camera.eye), shown ? "on screen at" : "off screen",
                  screen.x, screen.y);
    return text;
}

}  // namespace brn
