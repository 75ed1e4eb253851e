/*
 * Chooses what each object of the game mode shows, as a world marker or a radar square, and draws
 * it. The choice is kept apart from the drawing: objective_marker and radar_objective return an
 * empty optional for an object with nothing to show, and the draw loops skip it. Both work from
 * the view afresh on each call, so no state is held here between frames. World markers take
 * positions in centimetres and are placed in design units, while the radar works in pixels around
 * a centre given by its caller. Marks over soldiers come from a second list, joined to the world's
 * soldiers by id.
 */
#include "Game/Hud/ObjectiveMarkers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Protocol/MatchFlags.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"
#include "Game/World/ModeEvents.h"
#include "Game/World/ScreenProjection.h"

namespace brn {
namespace {

using Kind = ModeObjectKind;
using State = ModeObjectState;

// These paths are looked up in the menu library. One that yields no picture is not an error, as
// the drawing code then shows text alone.
constexpr const char* bomb_picture = "inf/bomb.bmp";
constexpr const char* escape_picture = "inf/escape.bmp";
constexpr const char* capture_picture = "ui/texture/icon/ui_icon_piratemode_3dpos_capture.tga";
constexpr const char* treasure_picture = "ui/texture/icon/ui_icon_piratemode_3dpos_tresurebox.tga";
constexpr const char* captain_red = "inf/mode/ctc_red.tga";
constexpr const char* captain_blue = "inf/mode/ctc_blue.tga";
// Reaches are in centimetres from the camera's eye, and the tests use >=, so an object at exactly
// 1800 (18 m) is already out of reach.
constexpr float supply_reach_cm = 1800;
constexpr float tag_reach_cm = 1200;
constexpr float cannon_reach_cm = 2500;
// Lifts are added to the y of a soldier's position. They differ so that a soldier with several
// marks at once, such as a captain who is also the last killer, has them at separate heights.
constexpr float captain_lift_cm = 230;
constexpr float killer_lift_cm = 215;
constexpr float ring_lift_cm = 200;
constexpr ImU32 alarm = IM_COL32(255, 40, 40, 255);
constexpr ImU32 killer_box = IM_COL32(150, 20, 20, 220);

ImU32 colour(const ImVec4& entry) {
    return ui::color_u32(entry);
}

// A side that is neither red nor blue gets the plain text colour, which is how an unclaimed
// stronghold stays neutral.
ImU32 side_colour(Side side) {
    const ui::Palette& palette = ui::palette();
    if (side == Side::red) return colour(palette.red_side);
    if (side == Side::blue) return colour(palette.blue_side);
    return colour(palette.text);
}

// Counts on from 'A', so 0 gives "A" and 2 gives "C". The index must stay below 26 for the result
// to be a letter.
std::string letter(uint8_t index) {
    return std::string(1, static_cast<char>('A' + index));
}

// Crates and the girl are for humans only.
bool human_helper_shown(const HudView& view) {
    // Either being undead now or the view's test switch is enough to hide the helpers.
    return !own_is_undead_now(view.world) && !view.test_undead;
}

// True when a bomb with the site's index has been planted. The >= takes in each state numbered
// after bomb_planted, so this depends on the order of the ModeObjectState values.
bool bomb_at_site(const WorldState& world, uint8_t index) {
    return std::ranges::any_of(world.mode.state.objects, [&](const proto::ModeObject& object) {
        return object.kind == Kind::bomb && object.index == index && object.state >= State::bomb_planted;
    });
}

// Measured from the camera, not from the player's own soldier, so the reach limits follow whatever
// the camera is looking from.
float eye_distance(const WorldState& world, const proto::ModeObject& object) {
    return eng::distance(world.camera.eye, object.position);
}

// The black copy goes down first, one unit right and below, so that the tinted text lies over it.
void draw_shadowed(ImDrawList* list, ImFont* font, float size, float x, float y, ImU32 tint, const std::string& text) {
    ui::draw_text(list, font, size, x + 1, y + 1, ui::black(200), text, ui::Align::centre, false);
    ui::draw_text(list, font, size, x, y, tint, text, ui::Align::centre, false);
}

// Draws up to three marks for one entry: the role and the status bits are tested independently, so
// one mark does not rule out another.
void draw_soldier_marks(const HudView& view, ImDrawList* list) {
    const WorldState& world = view.world;
    const float width = ui::design_width();
    const float height = ui::design_height();
    // The result is optional, and the callers below draw no mark when there is no screen point for
    // the lifted position.
    const auto above = [&](const WorldSoldier& soldier, float lift) {
        return to_screen(world.camera, soldier.position + eng::Vec3{0, lift, 0}, width, height);
    };
    for (const proto::ModeSoldier& entry : world.mode.state.soldiers) {
        const WorldSoldier* soldier = world.find(entry.soldier);
        // An entry may name a soldier the world does not hold, so the null test must come first.
        // The player's own soldier gets no marks.
        if (!soldier || !soldier->alive || soldier->hidden || world.is_own(entry.soldier)) {
            continue;
        }
        if (entry.role == ModeRole::captain) {
            if (const auto point = above(*soldier, captain_lift_cm)) {
                // Only blue is tested, so any other side takes the red picture.
                const char* picture = soldier->side == Side::blue ? captain_blue : captain_red;
                if (!draw_hud_picture(list, picture, point->x, point->y, 30)) {
                    // Stands in for the missing picture. Text is placed by its top, so lifting it
                    // by 9, half its size of 18, centres it on the point as the picture would be.
                    ui::draw_text(list, ui::font_display(), 18, point->x, point->y - 9,
                                  colour(ui::team_color(soldier->side)), "C", ui::Align::centre, false);
                }
            }
        }
        // The status is a set of bits, so a soldier can be the last killer and under spawn
        // protection together.
        if (entry.status & ModeStatus::last_killer) {
            if (const auto point = above(*soldier, killer_lift_cm)) {
                // The box goes down before its text and is 52 by 18 design units, turned into
                // pixels by ui::to_screen.
                list->AddRectFilled(ui::to_screen(point->x - 26, point->y - 10),
                                    ui::to_screen(point->x + 26, point->y + 8), killer_box, ui::scaled(6));
                ui::draw_text(list, ui::font_semibold(), 13, point->x, point->y - 8, ui::white(), "Killer",
                              ui::Align::centre, false);
            }
        }
        // Protection is shown for the player's own side only; an opponent's is not given away.
        if ((entry.status & ModeStatus::spawn_protection) && soldier->side == world.own.side) {
            if (const auto point = above(*soldier, ring_lift_cm)) {
                list->AddCircle(ui::to_screen(point->x, point->y), ui::scaled(9), ui::white(160), 16, 2);
            }
        }
    }
}

// Works in pixels throughout, so fixed sizes go through ui::scaled while the offset is used as it
// comes.
void draw_radar_mark(ImDrawList* list, ImVec2 centre, float radius, ImVec2 offset, ImU32 tint,
                     const std::string& label) {
    const float reach = radius - ui::scaled(6);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // An object beyond the rim is pulled back along its own direction, so the square still shows
    // the bearing. With a reach of 94, an offset of (120, 160) has length 200 and becomes (56.4,
    // 75.2). The length > 0 test prevents a division by zero when the radius is so small that the
    // reach is negative.
    if (length > reach && length > 0) offset = offset * (reach / length);
    const ImVec2 at = centre + offset;
    const float half = ui::scaled(5);
    list->AddRectFilled(at - ImVec2(half, half), at + ImVec2(half, half), ui::black(200));
    list->AddRect(at - ImVec2(half, half), at + ImVec2(half, half), tint, 0, 0, 1.5f);
    ImFont* font = ui::font_semibold();
    const float size = ui::scaled(9);
    // Without a font the size stays zero and the label is skipped, but the square is still drawn.
    const ImVec2 text = font ? font->CalcTextSizeA(size, FLT_MAX, 0, label.c_str()) : ImVec2{};
    // Taking off half the measured size centres the label in the square, whatever its width.
    if (font) list->AddText(font, size, at - text * 0.5f, tint, label.c_str());
}

}  // namespace

// Returning false leaves the caller free to draw text instead, and nothing has been added to the
// list by then.
bool draw_hud_picture(ImDrawList* list, const char* path, float x, float y, float height, ImU32 tint) {
    ui::ImageStore* store = ui::images();
    const ui::ImageRef picture = store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{};
    if (!picture) return false;
    // The width follows the picture's shape: a 64 by 32 picture at height 30 is 60 wide. The floor
    // of 1 keeps a zero height from dividing.
    const float width = height * picture.width / std::max(picture.height, 1.0f);
    ui::draw_image(list, picture, {x - width / 2, y - height / 2, width, height}, tint);
    return true;
}

// The label is filled in even where a picture is given, because draw_world_marker writes it above
// the picture and relies on it when the picture can't be drawn.
std::optional<ObjectiveMarker> objective_marker(const HudView& view, const proto::ModeObject& object) {
    const WorldState& world = view.world;
    const ui::Palette& palette = ui::palette();
    const Side own_side = world.own.side;
    const MissionKind mission = view.mission_kind;
    switch (object.kind) {
        case Kind::bomb_site:
            // A planted bomb hides the site of the same index, so that the site's letter and the
            // bomb's countdown don't lie over each other.
            if (bomb_at_site(world, object.index)) return std::nullopt;
            // The tint tells the viewer's side, not the site's: red for a red player, blue for
            // everyone else, spectators included.
            return ObjectiveMarker{letter(object.index),
                                   colour(own_side == Side::red ? palette.red_side : palette.blue_side), nullptr, 70};
        case Kind::bomb: {
            // A bomb that is not yet down, or is past defusing, has no marker.
            if (object.state != State::bomb_planted && object.state != State::bomb_defusing) return std::nullopt;
            char text[16];
            // Rounding up means 9.2 seconds reads "0:10", and "0:00" appears only when no time is
            // left.
            std::snprintf(text, sizeof text, "0:%02d", static_cast<int>(std::ceil(object.seconds_left)));
            return ObjectiveMarker{text, colour(palette.red_side), bomb_picture, 40};
        }
        case Kind::item: {
            const bool carried = object.state == State::item_carried;
            // While the item is carried, object.value is matched against the player's own id, so
            // the carrier doesn't see a label on himself.
            if (object.state == State::item_delivered || (carried && world.is_own(object.value))) return std::nullopt;
            std::string label = carried                               ? "CARRIED"
                                : object.state == State::item_dropped ? "DROPPED"
                                                                      : mission_item_name(world.room.map);
            // A carried item is lifted by 200 cm instead of 40 and takes the warning colour, which
            // sets it apart from one lying free.
            return ObjectiveMarker{std::move(label), colour(carried ? palette.warning : palette.gold), nullptr,
                                   carried ? 200.0f : 40.0f};
        }
        case Kind::zone: {
            // Players see their own side's zone in escape and dual missions.
            const bool own_base =
                object.side == own_side && (mission == MissionKind::escape || mission == MissionKind::dual);
            // In a takeback mission only red players get a marker, and only on red's zone; blue
            // players get none in the world view.
            const bool take_back =
                mission == MissionKind::takeback && object.side == Side::red && own_side == Side::red;
            if (!own_base && !take_back) return std::nullopt;
            const bool escape = mission == MissionKind::escape;
            // Dual and takeback missions reach this line too, and get "BASE" without a picture.
            return ObjectiveMarker{escape ? "ESCAPE" : "BASE", colour(palette.good), escape ? escape_picture : nullptr,
                                   60};
        }
        // Consoles are marked at any distance and in any state. Only red ownership changes the
        // tint; for any other side it is the text colour.
        case Kind::console:
            return ObjectiveMarker{"Console " + letter(object.index),
                                   colour(object.side == Side::red ? palette.red_side : palette.text), nullptr, 120};
        case Kind::stronghold: {
            // Index 0 and 1 are named outright and any other index falls to the marines' label.
            const char* label = object.index == 0 ? "PIRATES'" : object.index == 1 ? "CENTRE" : "MARINES'";
            return ObjectiveMarker{label, side_colour(object.side), capture_picture, 120};
        }
        case Kind::horror_box:
            // All three must hold: the box is ready, the player counts as a human, and the eye is
            // within 18 m.
            if (object.state != State::box_ready || !human_helper_shown(view) ||
                eye_distance(world, object) >= supply_reach_cm) {
                return std::nullopt;
            }
            return ObjectiveMarker{"SUPPLY", colour(palette.good), nullptr, 50};
        case Kind::heal_station:
            // No distance limit here, unlike the supply box, so the station can be found from
            // anywhere on the map.
            if (object.state != State::station_ready || !human_helper_shown(view)) return std::nullopt;
            return ObjectiveMarker{"HELP!", colour(palette.good), nullptr, 160};
        case Kind::treasure:
            // Shown while it lies or is being opened; in other states the marker goes.
            if (object.state != State::treasure_lying && object.state != State::treasure_opening) return std::nullopt;
            return ObjectiveMarker{"TREASURE", colour(palette.gold), treasure_picture, 60};
        case Kind::tag:
            if (eye_distance(world, object) >= tag_reach_cm) return std::nullopt;
            return ObjectiveMarker{"AMMO", colour(palette.muted), nullptr, 20};
        case Kind::cannon: {
            if (eye_distance(world, object) >= cannon_reach_cm) return std::nullopt;
            // A cannon counts as manned only with a non-zero value, which is then compared with
            // the player's own id. A manned state with value 0 reads "CANNON", as a free one does.
            const bool manned = object.state == State::cannon_manned && object.value != 0;
            if (manned && world.is_own(object.value))
                return ObjectiveMarker{"YOUR CANNON", colour(palette.good), nullptr, 150};
            if (manned) return ObjectiveMarker{"MANNED", colour(palette.muted), nullptr, 150};
            return ObjectiveMarker{"CANNON", colour(palette.gold), nullptr, 150};
        }
        // Kinds without a case here show nothing in the world view.
        default: return std::nullopt;
    }
}

// Makes its choices separately from objective_marker, so a new kind must be added to both. There
// are no distance limits here, and supply boxes, tags and cannons fall to the default and stay off
// the radar.
std::optional<RadarObjective> radar_objective(const HudView& view, const proto::ModeObject& object) {
    const ui::Palette& palette = ui::palette();
    const std::string a_or_b = object.index == 0 ? "A" : "B";
    switch (object.kind) {
        // The site stays on the radar after the bomb is planted, and in red for both sides, unlike
        // its world marker.
        case Kind::bomb_site: return RadarObjective{a_or_b, colour(palette.red_side)};
        case Kind::bomb:
            if (object.state != State::bomb_planted && object.state != State::bomb_defusing) return std::nullopt;
            return RadarObjective{"!", alarm};
        case Kind::item:
            // Only delivery removes the item, so the player's own carried item still shows here.
            if (object.state == State::item_delivered) return std::nullopt;
            return RadarObjective{"*", colour(palette.gold)};
        case Kind::zone:
            // Each side sees its own zones in any mission; takeback shows the zones of both sides.
            if (object.side != view.world.own.side && view.mission_kind != MissionKind::takeback) return std::nullopt;
            return RadarObjective{view.mission_kind == MissionKind::escape ? "E" : "H", colour(palette.good)};
        case Kind::console:
            return RadarObjective{a_or_b, colour(object.side == Side::red ? palette.red_side : palette.text)};
        case Kind::stronghold: return RadarObjective{object.index == 1 ? "C" : "S", side_colour(object.side)};
        case Kind::heal_station:
            if (object.state != State::station_ready || !human_helper_shown(view)) return std::nullopt;
            return RadarObjective{"+", colour(palette.good)};
        case Kind::treasure:
            if (object.state != State::treasure_lying && object.state != State::treasure_opening) return std::nullopt;
            return RadarObjective{"$", colour(palette.gold)};
        default: return std::nullopt;
    }
}

// Draws the marker in design units around the projected point: picture or letter at the point,
// label above, distance below. A point with no place on the screen draws nothing.
void draw_world_marker(const HudView& view, const eng::Vec3& point, const std::string& label, ImU32 tint,
                       const char* picture, float height_cm) {
    const WorldState& world = view.world;
    const auto at =
        to_screen(world.camera, point + eng::Vec3{0, height_cm, 0}, ui::design_width(), ui::design_height());
    if (!at) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    char distance[24];
    // The distance is taken from the object itself, not from the lifted marker, and turned from
    // centimetres to metres: 1234 reads "12m".
    std::snprintf(distance, sizeof distance, "%.0fm",
                  static_cast<double>(eng::distance(point, world.camera.eye) / 100));
    const ImU32 grey = colour(ui::palette().muted);
    // A null picture skips the lookup; a picture that can't be drawn ends in the same text
    // layouts.
    const bool drawn = picture && draw_hud_picture(list, picture, at->x, at->y - 10, 26);
    // The ring is only for a single letter without a picture. Longer labels, and any label over a
    // drawn picture, go higher up as shadowed text.
    if (!drawn && label.size() == 1) {
        const ImVec2 centre = ui::to_screen(at->x, at->y - 8);
        list->AddCircleFilled(centre, ui::scaled(11), ui::black(160), 20);
        list->AddCircle(centre, ui::scaled(11), tint, 20, ui::scaled(2));
        ui::draw_text(list, ui::font_semibold(), 14, at->x, at->y - 16, tint, label, ui::Align::centre, false);
    } else {
        draw_shadowed(list, ui::font_semibold(), 13, at->x, at->y - 38, tint, label);
    }
    ui::draw_text(list, ui::font_regular(), 11, at->x, at->y + 6, grey, distance, ui::Align::centre, false);
}

// Uses ImGui's background list, so markers lie behind the ImGui windows. Soldier marks are added
// last and so cover object markers where they meet.
void draw_objective_markers(const HudView& view) {
    for (const proto::ModeObject& object : view.world.mode.state.objects) {
        if (const std::optional<ObjectiveMarker> marker = objective_marker(view, object)) {
            draw_world_marker(view, object.position, marker->label, marker->colour, marker->picture, marker->height_cm);
        }
    }
    draw_soldier_marks(view, ImGui::GetBackgroundDrawList());
}

// Draws into the radar's own list, objects first, so that the dots of revealed soldiers lie over
// the squares.
void draw_radar_objectives(const HudView& view, ImDrawList* list, ImVec2 centre, float radius,
                           const std::function<ImVec2(const eng::Vec3&)>& to_radar) {
    const WorldState& world = view.world;
    for (const proto::ModeObject& object : world.mode.state.objects) {
        if (const std::optional<RadarObjective> mark = radar_objective(view, object)) {
            draw_radar_mark(list, centre, radius, to_radar(object.position), mark->colour, mark->label);
        }
    }
    for (const proto::ModeSoldier& entry : world.mode.state.soldiers) {
        const WorldSoldier* soldier = world.find(entry.soldier);
        // Being revealed is the only reason for a dot. Soldiers of either side qualify, and the
        // hidden flag is not consulted.
        if (!(entry.status & ModeStatus::revealed) || !soldier || !soldier->alive) continue;
        ImVec2 offset = to_radar(soldier->position);
        const float reach = radius - ui::scaled(4);
        const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        // Pulls a far soldier back to the rim as draw_radar_mark does, with a smaller margin.
        if (length > reach && length > 0) offset = offset * (reach / length);
        list->AddCircleFilled(centre + offset, ui::scaled(4.5f), alarm, 10);
    }
}

}  // namespace brn
