/*
 * Shows the own soldier what he can do with a cannon, and draws the balls in flight where no model
 * does. draw_cannon_hud is the entry and does nothing outside Pirate Mode. cannon_prompt decides
 * the text from the mode's objects without drawing, and an empty text means no line.
 */
#include "Game/Hud/CannonHud.h"

#include <algorithm>
#include <cstdio>

#include "Common/Rules/Cannons.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/World/ScreenProjection.h"

namespace brn {
namespace {

constexpr ImU32 ball_colour = IM_COL32(18, 18, 20, 255);
constexpr ImU32 shine_colour = IM_COL32(120, 120, 126, 200);

void draw_balls(const HudView& view, ImDrawList* list) {
    const WorldState& world = view.world;
    for (const CannonBall& ball : world.effects.cannon_balls) {
        const double age = view.now - ball.launch_time;
        if (age > cannon_ball_seconds) continue;  // the world lets go of it
        // The place is worked out from the launch data and the age, so no position is carried from
        // frame to frame.
        const eng::Vec3 point = throw_arc_point(ball.position, ball.velocity, static_cast<float>(age));
        const auto at = to_screen(world.camera, point, ui::design_width(), ui::design_height());
        if (!at) continue;
        const float r = cannon_ball_radius(eng::distance(world.camera.eye, point));
        list->AddCircleFilled(ui::to_screen(at->x, at->y), ui::scaled(r), ball_colour, 20);
        // The shine sits up and to the left, and reaches about 0.72 of the radius from the centre,
        // so it stays inside the ball.
        list->AddCircleFilled(ui::to_screen(at->x - 0.3f * r, at->y - 0.3f * r), ui::scaled(0.3f * r), shine_colour,
                              12);
    }
}

}  // namespace

CannonPrompt cannon_prompt(const HudView& view) {
    const WorldState& world = view.world;
    // No prompt for the dead, nor in a playback or replay, where the keys would not work a cannon
    // for the viewer.
    if (!world.own.own_alive || world.playback || world.replay) return {};
    const std::string use = bound_key_name(view.settings, Action::use, "Use");
    const std::string fire = bound_key_name(view.settings, Action::shoot, "Fire");
    const std::vector<proto::ModeObject>& objects = world.mode.state.objects;
    // A cannon's value names who mans it, and 0 means that it is free.
    const auto manned = std::ranges::find_if(objects, [&](const proto::ModeObject& object) {
        return object.kind == ModeObjectKind::cannon && object.value != 0 && world.is_own(object.value);
    });
    if (manned != objects.end()) {
        // Both outcomes return, so a soldier at a cannon is never asked to man another one nearby.
        // While it loads, the line names only the key for leaving.
        if (manned->seconds_left > 0) {
            char text[128];
            std::snprintf(text, sizeof text, "Loading...  %.1f s        %s: leave the cannon",
                          static_cast<double>(manned->seconds_left), use.c_str());
            return {text, true};
        }
        return {fire + ": fire        " + use + ": leave the cannon", false};
    }
    const eng::Vec3& own = world.own.own_state.position;
    // A cannon manned by someone else does not count, however near; a distance of exactly 170
    // does.
    const bool near_free = std::ranges::any_of(objects, [&](const proto::ModeObject& object) {
        return object.kind == ModeObjectKind::cannon && object.value == 0 &&
               eng::distance(object.position, own) <= cannon_reach_cm;
    });
    if (near_free) return {use + ": man the cannon", false};
    return {};
}

float cannon_ball_radius(float distance_cm) {
    // At 900 cm the radius is 10. Nearer than about 346 cm it stays at 26, and beyond 4500 cm at
    // 2; the lower limit on the distance avoids dividing by zero.
    return std::clamp(9000 / std::max(distance_cm, 60.0f), 2.0f, 26.0f);
}

void draw_cannon_hud(const HudView& view) {
    if (view.world.room.mode != GameMode::pirate) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // A model replaces only the dots; the prompt is drawn either way.
    if (!view.cannon_ball_model) draw_balls(view, list);
    const CannonPrompt prompt = cannon_prompt(view);
    if (prompt.text.empty()) return;
    const ui::Palette& palette = ui::palette();
    ui::draw_text(list, ui::font_display(), 20, ui::design_width() / 2, 0.68f * ui::design_height(),
                  ui::color_u32(prompt.loading ? palette.muted : palette.light_gold), prompt.text, ui::Align::centre,
                  true);
}

}  // namespace brn
