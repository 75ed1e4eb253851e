/*
 * Shows from which eighth of the circle the last damage came, as a picture in the middle of the
 * screen. draw_damage_direction checks the time since the hit, damage_sector turns the two
 * positions and the yaw into a sector, and the sector picks the picture. Nothing is kept between
 * frames.
 */
#include "Game/Hud/DamageDirection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Data/Lobby/HudArt.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/DesignSpace.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

constexpr double shown_seconds = 1.2;
constexpr double fade_seconds = 0.6;
constexpr float picture_height = 420;

}  // namespace

std::optional<int> damage_sector(const eng::Vec3& own, float own_yaw, const eng::Vec3& attacker) {
    const float dx = attacker.x - own.x;
    const float dz = attacker.z - own.z;
    // Height plays no part, so an attacker straight above also counts as having no direction.
    if (dx * dx + dz * dz < 1) return std::nullopt;
    double bearing = std::atan2(dx, dz) * 180 / 3.14159265358979 - own_yaw;
    // The two fmod calls bring a negative angle into range: -90 becomes 270. Rounding can still
    // give 8, as for 350 / 45, and the modulo below turns that into sector 0.
    bearing = std::fmod(std::fmod(bearing, 360) + 360, 360);
    const auto sector = static_cast<int>(std::round(bearing / 45));
    return sector % 8;
}

std::string damage_direction_picture(int sector) {
    return hud_art::damage_directions[static_cast<size_t>(sector) % hud_art::damage_directions.size()];
}

void draw_damage_direction(const HudView& view) {
    const WorldState& world = view.world;
    const double t = view.now - world.round.damaged_time;
    if (t < 0 || t > shown_seconds || !world.own.own_alive) return;
    const std::optional<int> sector =
        damage_sector(world.own.own_state.position, world.own.yaw, world.round.attacker_position);
    ui::ImageStore* store = ui::images();
    if (!sector || !store) return;
    const ui::ImageRef picture = store->glow_image(ui::LibraryKind::menu, damage_direction_picture(*sector));
    if (!picture) return;
    // Full for the first 0.6 s, then falling evenly: 0.5 at t = 0.9.
    const float alpha = std::clamp(static_cast<float>((shown_seconds - t) / fade_seconds), 0.0f, 1.0f);
    const float width = picture.width * picture_height / std::max(picture.height, 1.0f);
    const float top = ui::design_height() / 2 - picture_height / 2;
    ui::draw_image(ImGui::GetBackgroundDrawList(), picture,
                   {ui::design_width() / 2 - width / 2, top, width, picture_height},
                   ui::white(static_cast<uint32_t>(alpha * 255)));
}

}  // namespace brn
