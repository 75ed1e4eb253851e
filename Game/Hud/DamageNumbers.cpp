/*
 * Draws a column of damage figures over each soldier with a live record in the round's
 * damage_numbers. For each record the head's place is projected to the screen, the total is
 * written just above it, and the single hits are stacked upwards from there. The whole column
 * shares one opacity, which damage_marks_fade derives from the time of the last hit, so a new hit
 * brings older numbers back to full.
 */
#include "Game/Hud/DamageNumbers.h"

#include <algorithm>
#include <string>

#include "Common/Protocol/MatchFlags.h"
#include "Data/Movement/Stance.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/World/ScreenProjection.h"

namespace brn {
namespace {

constexpr float head_lift_cm = 26;
constexpr ImU32 total_colour = IM_COL32(255, 222, 96, 255);
constexpr ImU32 head_colour = IM_COL32(255, 196, 60, 255);
constexpr ImU32 hit_colour = IM_COL32(240, 239, 236, 255);
constexpr double pop_seconds = 0.18;

// Draws the text twice, first in black and offset by `shadow`, then in its colour on top; `fade`
// scales both alphas, so shadow and text vanish together.
void shadowed(ImDrawList* list, float size, float x, float y, float shadow, ImU32 colour, float fade,
              const std::string& text) {
    const auto alpha = [&](float full) { return static_cast<uint32_t>(full * fade); };
    ui::draw_text(list, ui::font_display(), size, x + shadow, y + shadow, ui::black(alpha(200)), text,
                  ui::Align::centre, false);
    ui::draw_text(list, ui::font_display(), size, x, y, ui::with_alpha(colour, alpha(255)), text, ui::Align::centre,
                  false);
}

}  // namespace

bool damage_marks_live(const DamageMarks& marks, double now) {
    return now - marks.last_time <= damage_marks_seconds;
}

float damage_marks_fade(const DamageMarks& marks, double now) {
    return std::clamp(static_cast<float>((damage_marks_seconds - (now - marks.last_time)) * 2), 0.0f, 1.0f);
}

void draw_damage_numbers(const HudView& view) {
    const WorldState& world = view.world;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const auto& [id, marks] : world.round.damage_numbers) {
        if (!damage_marks_live(marks, view.now) || marks.marks.empty()) continue;
        // A soldier out of sight keeps his numbers where his head was last seen.
        const WorldSoldier* soldier = world.find(id);
        const bool seen = soldier && !soldier->hidden;
        // With no visible soldier and no stored point there is nowhere to put the numbers.
        if (!seen && !marks.placed) continue;
        eng::Vec3 head = seen ? soldier->position : marks.point;
        // The stance must come from the same source as the position: the live flags with the live
        // position, the stored flags with the stored point.
        head.y += stance_height(world.move, seen ? soldier->flags : marks.point_flags) + head_lift_cm;
        const std::optional<eng::Vec3> point = to_screen(world.camera, head, ui::design_width(), ui::design_height());
        if (!point) continue;
        const float x = point->x;
        const float y = point->y;
        const float fade = damage_marks_fade(marks, view.now);
        shadowed(list, 28, x, y - 28, 1.5f, total_colour, fade, std::to_string(marks.total));
        if (marks.marks.size() >= 2) {
            list->AddLine(ui::to_screen(x + 22, y - 30), ui::to_screen(x - 22, y - 30),
                          ui::with_alpha(total_colour, static_cast<uint32_t>(255 * fade)), ui::scaled(1.5f));
        }
        float row = y - 52;
        // Runs from the back of the list, so the last entry stands lowest, next to the total, and
        // earlier ones sit 20 units higher each.
        for (auto hit = marks.marks.rbegin(); hit != marks.marks.rend(); ++hit, row -= 20) {
            // A hit starts at 1.35 times its size and shrinks to normal over 0.18 s: halfway, at
            // 0.09 s, the factor is 1.175.
            const float pop = 1 + 0.35f * std::max(0.0f, 1 - static_cast<float>((view.now - hit->time) / pop_seconds));
            shadowed(list, 20 * pop, x, row, 1.2f, hit->head ? head_colour : hit_colour, fade,
                     std::to_string(hit->damage));
        }
    }
}

}  // namespace brn
