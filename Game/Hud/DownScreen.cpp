/*
 * Builds the texts and draws the panels for a player who is down, spectating or watching a replay.
 * draw_down_screen works out the time since death and passes it to spectate_banner_shown, which
 * decides between the full panel and the spectator's banner with a compact panel, and to
 * return_line for the waiting text. The text functions take their input as arguments and draw
 * nothing. draw_replay_hud is a separate entry that shares only the small helpers here.
 */
#include "Game/Hud/DownScreen.h"

#include <algorithm>
#include <array>

#include "Common/Protocol/MatchFlags.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Hud/ClockPanel.h"
#include "Game/Hud/HudPictures.h"
#include "Game/Hud/KillFeed.h"
#include "Game/Hud/ModeColumn.h"
#include "Game/Hud/ScoreBoard.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"

namespace brn {
namespace {

constexpr float panel_width = 560;
constexpr float banner_delay = 2.5f;
constexpr float banner_top = 96;
constexpr float banner_height = 52;
constexpr float weapon_height = 44;
constexpr float widest_weapon = 190;
constexpr const char* separator = "   -   ";
constexpr std::array<const char*, 3> camera_modes = {"EYES", "CHASE", "FREE"};
constexpr const char* replay_keys = "Left / Right or click: next soldier    V: eyes, chase, free    Tab: scores";
constexpr float replay_keys_top = 54;

ImU32 palette_colour(const ImVec4& colour) {
    return ui::color_u32(colour);
}

// A soldier's name in his side's colour; gold for a soldier of no side.
ImU32 name_colour(Side side) {
    const ui::Palette& palette = ui::palette();
    if (side == Side::blue) return palette_colour(palette.blue_side);
    if (side == Side::red) return palette_colour(palette.red_side);
    return palette_colour(palette.light_gold);
}

// Zero takes the plural too: "0 times".
const char* plural(int count) {
    return count == 1 ? "" : "s";
}

// Where the panel stands in design units. When `compact` is set, draw_killer leaves out the weapon
// picture and the two detail lines, which would not fit the lower height.
struct Panel {
    float x = 0;
    float top = 0;
    float height = 0;
    bool compact = false;
};

void draw_banner(ImDrawList* list, const HudView& view, float width) {
    const WorldState& world = view.world;
    // death_stage serves as the id of the watched soldier, with 0 for nobody. The id may match no
    // soldier in the world, and the name is then shown as "?".
    const WorldSoldier* watched = world.find(world.watch.death_stage);
    const float top = spectate_banner_top(view);
    ui::draw_frame(list, {width / 2 - 230, top, 460, banner_height});
    const std::string name = std::string("SPECTATING  ") + (watched ? watched->name : "?");
    ui::draw_text(list, ui::font_semibold(), 17, width / 2, top + 6, palette_colour(ui::palette().light_gold), name,
                  ui::Align::centre, true);
    ui::draw_text(list, ui::font_regular(), 12, width / 2, top + 30, palette_colour(ui::palette().muted),
                  spectate_help(world.touch.touched, world.watch.behind), ui::Align::centre, true);
}

void draw_killer(ImDrawList* list, const DeathReport& report, const Panel& panel) {
    const ui::Palette& palette = ui::palette();
    const char* head = (report.flags & KillFlags::team_kill) ? "KILLED BY A TEAMMATE" : "KILLED BY";
    ui::draw_text(list, ui::font_semibold(), 14, panel.x + 16, panel.top + 10, palette_colour(palette.muted), head,
                  ui::Align::left, true);
    ui::draw_text(list, ui::font_black(), 28, panel.x + 16, panel.top + 26, name_colour(report.killer_side),
                  report.killer_name, ui::Align::left, true);
    const float right = panel.x + panel_width - 16;
    // An unknown weapon leaves the right side empty; a known one without a picture still gets its
    // name.
    if (const WeaponDef* weapon = weapon_def(report.weapon)) {
        if (!panel.compact) {
            if (const ui::ImageRef picture = weapon_picture(*weapon, 'h')) {
                // Scaled to 44 high in proportion, but never wider than 190: a 400 by 80 picture
                // would come to 220 and is drawn squeezed to 190 by 44. The picture ends at 56,
                // just above the name at 58.
                const float w = std::min(picture.width * weapon_height / std::max(picture.height, 1.0f), widest_weapon);
                ui::draw_image(list, picture, {right - w, panel.top + 12, w, weapon_height});
            }
        }
        ui::draw_text(list, ui::font_regular(), 13, right, panel.top + (panel.compact ? 12 : 58),
                      palette_colour(palette.muted), weapon->display_name, ui::Align::right, true);
    }
    // The lines below start 66 and 90 units down, past the end of the compact panel's 58.
    if (panel.compact) return;
    // The warning colour marks a killer who survived with 1 to 25 health. Zero and negative values
    // stay in the plain colour.
    const bool weak = report.killer_health >= 1 && report.killer_health <= 25;
    ui::draw_text(list, ui::font_semibold(), 15, panel.x + 16, panel.top + 66,
                  palette_colour(weak ? palette.warning : palette.text), death_details(report), ui::Align::left, true);
    ui::draw_text(list, ui::font_regular(), 13, panel.x + 16, panel.top + 90, palette_colour(palette.muted),
                  death_exchange(report), ui::Align::left, true);
}

}  // namespace

std::string death_details(const DeathReport& report) {
    std::string details;
    // Puts the separator in front of each part but the first, so parts can be left out without
    // stray dashes.
    const auto add = [&](const std::string& part) {
        if (!details.empty()) details += separator;
        details += part;
    };
    // A negative health means unknown and is left out, while 0 is printed. The distance is the
    // other way round: 0 is left out.
    if (report.killer_health >= 0) add(eng::stringf("They had %d HP left", report.killer_health));
    if (report.distance_m > 0) add(eng::stringf("%.0f m away", static_cast<double>(report.distance_m)));
    if (report.flags & KillFlags::wall_shot) add("THROUGH A WALL");
    if (report.flags & KillFlags::head_shot) add("HEADSHOT");
    return details;
}

std::string death_exchange(const DeathReport& report) {
    const auto taken_hits = static_cast<int>(report.taken.hits);
    const auto given_hits = static_cast<int>(report.given.hits);
    return eng::stringf("They hit you %d time%s for %d.   You hit them %d time%s for %d.", taken_hits,
                        plural(taken_hits), static_cast<int>(report.taken.damage), given_hits, plural(given_hits),
                        static_cast<int>(report.given.damage));
}

// The order of the checks matters: the undead cases come first, so in horror2 an undead soldier
// gets his six-second countdown whatever his role or the mode's respawn setting.
std::string return_line(const WorldState& world, double t) {
    const GameMode mode = world.room.mode;
    const bool undead = own_is_undead_now(world);
    // Only the first three seconds; after that a horror undead falls through to the general rules
    // below.
    if (mode == GameMode::horror && undead && t < 3) return "Rising...";
    if (mode == GameMode::horror2 && undead) return eng::stringf("Back in %.1f s", std::max(6 - t, 0.0));
    const proto::ModeSoldier* own = mode_soldier(world, world.own_id);
    // A captain or an escaped soldier waits for the round to end even in a mode that respawns
    // others. Without a mode record for the own soldier only the mode's setting counts.
    const bool out_for_the_round = own && (own->role == ModeRole::captain || own->role == ModeRole::escaped);
    if (!mode_info(mode).respawn || out_for_the_round) return "Waiting for the next round";
    // At t = 1.2 this reads "Back in 1.8 s". The max holds it at 0.0 when the return comes later
    // than expected.
    return eng::stringf("Back in %.1f s", std::max(3 - t, 0.0));
}

std::string spectate_help(bool touched, bool behind) {
    const char* view = behind ? "their eyes" : "behind them";
    // Both variants end with the label of the view key, so the view's name can simply be appended.
    return std::string(touched ? "FIRE: next   JUMP: " : "Click: next   Right click: previous   Space: ") + view;
}

// Needs somebody to watch and a mode without respawn. For the first 2.5 s after death the full
// panel stays up, giving time to read the killer's details before it shrinks.
bool spectate_banner_shown(const WorldState& world, double t) {
    return world.watch.death_stage != 0 && !mode_info(world.room.mode).respawn && t > banner_delay;
}

// Where the column's next line would stand, when that is lower: the column holds the bomb's countdown and bars, which
// the banner and its key help would otherwise cover for as long as the player watches.
float spectate_banner_top(const HudView& view) {
    // A column ending at 60 leaves the banner at 96; one ending at 140 pushes it down to 140.
    return std::max(banner_top, mode_column_bottom(view));
}

void draw_down_screen(const HudView& view) {
    const WorldState& world = view.world;
    // Under the match menu and the staff panel, as the rest of the HUD.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float width = ui::design_width();
    const float height = ui::design_height();
    const double t = view.now - world.own.death_time;
    Panel panel{.x = width / 2 - panel_width / 2, .top = 0.58f * height, .height = 132};
    if (spectate_banner_shown(world, t)) {
        draw_banner(list, view, width);
        // The panel moves to the bottom and shrinks, out of the way of the watched view. The
        // assignment replaces the whole struct, so x has to be carried over by hand.
        panel = {.x = panel.x, .top = height - 190, .height = 58, .compact = true};
    }
    ui::draw_frame(list, {panel.x, panel.top, panel_width, panel.height});
    const RoundState& round = world.round;
    // A report with killer 0 means nobody else was to blame: it goes to the other branch, where
    // the fall flag picks the title. With no report at all the neutral title stays.
    if (round.has_death_report && round.death_report.killer != 0) {
        draw_killer(list, round.death_report, panel);
    } else {
        const char* title = "YOU ARE DOWN";
        if (round.has_death_report) {
            title = (round.death_report.flags & KillFlags::fall) ? "YOU FELL TOO FAR" : "YOU TOOK YOURSELF OUT";
        }
        ui::draw_text(list, ui::font_black(), 28, panel.x + panel_width / 2, panel.top + 12,
                      palette_colour(ui::palette().text), title, ui::Align::centre, true);
    }
    // Measured from the panel's bottom edge, so the line fits both heights: 110 units down in the
    // full panel, 36 in the compact one.
    ui::draw_text(list, ui::font_semibold(), 14, panel.x + panel_width - 16, panel.top + panel.height - 22,
                  palette_colour(ui::palette().yellow), return_line(world, t), ui::Align::right, true);
}

void draw_replay_hud(const HudView& view) {
    const WorldState& world = view.world;
    draw_clock_panel(view);
    draw_kill_feed(view);
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float width = ui::design_width();
    const float height = ui::design_height();
    const ui::Palette& palette = ui::palette();
    if (const WorldSoldier* watched = world.find(world.watch.observed)) {
        ui::draw_frame(list, {24, height - 200, 360, 66});
        ui::draw_text(list, ui::font_semibold(), 18, 38, height - 192, name_colour(watched->side),
                      watched->name.empty() ? "?" : watched->name, ui::Align::left, true);
        // The clamp has to come before the cast: a negative mode would turn into a huge index, and
        // one above 2 would run past camera_modes.
        const size_t mode = static_cast<size_t>(std::clamp(world.watch.view_mode, 0, 2));
        ui::draw_text(list, ui::font_regular(), 13, 370, height - 189, palette_colour(palette.muted),
                      camera_modes[mode], ui::Align::right, true);
        if (watched->alive) {
            // May be null for an unknown weapon; the line then keeps an empty place for the name.
            const WeaponDef* weapon = weapon_def(watched->weapon);
            // scores[0] is read as kills and scores[1] as deaths.
            const std::string line =
                eng::stringf("%d HP   %s   %u kills, %u deaths", static_cast<int>(watched->health),
                             weapon ? weapon->display_name.c_str() : "", static_cast<unsigned>(watched->scores[0]),
                             static_cast<unsigned>(watched->scores[1]));
            ui::draw_text(list, ui::font_regular(), 14, 38, height - 162, palette_colour(palette.text), line,
                          ui::Align::left, true);
        } else {
            ui::draw_text(list, ui::font_regular(), 14, 38, height - 162, palette_colour(palette.dim), "Down",
                          ui::Align::left, true);
        }
    }
    ui::draw_text(list, ui::font_regular(), 13, width / 2, replay_keys_top, palette_colour(palette.muted), replay_keys,
                  ui::Align::centre, true);
    if (world.watch.scores_held) draw_score_board(view);
}

}  // namespace brn
