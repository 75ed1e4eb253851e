// The match HUD's pictures: digits, team marks, the damage directions, the hit-zone figure, the round results and
// the forces' name plates.
#include <cmath>
#include <cstdio>
#include <string>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/ScoreBoardLayouts.h"
#include "Data/Lobby/HudArt.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Menus/Art.h"

namespace sample::menus {
namespace {

namespace art = brn::hud_art;
using qv1::data::LibraryKind;

// Draws the match HUD's pictures and adds each to the menu library as a file of its own, without a
// sprite sheet. add_hud_art goes through the name lists in brn::hud_art, the base forces and the
// score layouts, and calls one drawing function for each picture. A position in those lists
// decides what is drawn, so their order has to agree with the switches and tables here. The score
// boards take their positions from the same layout that names their file.
constexpr int digit_side = 64;
constexpr int direction_side = 420;
constexpr int figure_width = 96;
constexpr int figure_height = 146;
constexpr Colour figure_grey = rgb(0x8A8C84, 0.85f);
constexpr Colour figure_edge = rgb(0x1A1B18, 0.9f);
constexpr Colour hit_red = rgb(0xFF3A22);

// White, so that the HUD tints it; the glyph stays within the middle of the square.
eng::Image digit(const char* text) {
    Canvas canvas(digit_side, digit_side);
    // The width limit is 32 of the 64 pixels, so a wide glyph is held to the middle half.
    const TextStyle style = {.height = 44, .face = Typeface::display, .max_width = digit_side * 0.5f};
    canvas.fill(lettering(text, {digit_side / 2.0f, digit_side / 2.0f}, style), white);
    return canvas.image();
}

eng::Image team_mark(Colour field, const char* letter) {
    Canvas canvas(44, 44);
    const Rect plate = canvas.bounds().inset(2);
    canvas.fill(Shape::chamfered_box(plate, 7), Paint::vertical(plate, field.shaded(1.2f), field.shaded(0.6f)));
    canvas.fill(Shape::frame(plate, 2), rgb(0xD6AC56));
    canvas.fill(lettering(letter, plate.centre(), {.height = 22, .face = Typeface::display}), rgb(0xF4F2EA));
    return canvas.image();
}

// A red glow along the rim of the screen in one of the eight directions, on black, for the HUD's additive art.
eng::Image damage_direction(int sector) {
    // Sectors are an eighth of a turn apart, in radians.
    const float aim = static_cast<float>(sector) * 0.7853982f;
    return render_image(direction_side, direction_side, [aim](float u, float v) {
        const float x = u - 0.5f;
        const float y = v - 0.5f;
        const float radius = std::hypot(x, y);
        // With the arguments this way round the angle is 0 at the top and grows clockwise, so
        // sector 0 glows at the top and sector 2 on the right.
        float off = std::atan2(x, -y) - aim;
        // Brings the difference into the range from minus to plus half a turn. Sector 7 aims at
        // 315 degrees while atan2 gives -45 for the same direction; the -360 between them becomes
        // 0. Without this the glow of that sector would be lost.
        off = std::remainder(off, 6.2831853f);
        // Falls off with the square of the angle: half strength at about 12 degrees from the aim
        // and 8% at 22.5, halfway to the next sector.
        const float across = std::exp(-off * off / 0.06f);
        const float rim = std::exp(-(radius - 0.44f) * (radius - 0.44f) / 0.0015f);
        // The factor pushes the core over 1 and the limit cuts it off there, which gives a flat
        // bright middle instead of a single peak.
        const float glow = std::min(across * rim * 1.3f, 1.0f);
        return Colour{0.95f * glow, 0.16f * glow, 0.1f * glow, 1};
    });
}

// Zone numbers are positions in art::hit_zones: head, trunk, both arms, and both legs for anything
// else. Paired limbs are one shape, so they light together.
Shape figure_part(int zone) {
    switch (zone) {
        case 0: return Shape::circle({48, 16}, 11);
        case 1: return Shape::box({33, 30, 63, 78}, 5);
        case 2: return Shape::box({20, 31, 31, 76}, 4) + Shape::box({65, 31, 76, 76}, 4);
        default: return Shape::box({34, 80, 46, 140}, 4) + Shape::box({50, 80, 62, 140}, 4);
    }
}

// The figure with one zone lit, brighter in the middle frames; `lit` -1 lights none.
eng::Image hit_zone_figure(int lit, int frame) {
    Canvas canvas(figure_width, figure_height);
    // Half a sine wave over the frames: full strength halfway through, and back to 0.55 in the
    // last frame. The lit zone is therefore never plain grey.
    const float strength = 0.55f + 0.45f * std::sin(static_cast<float>(frame) / art::hit_zone_frames * 3.14159f);
    for (int zone = 0; zone < static_cast<int>(art::hit_zones.size()); ++zone) {
        const Shape part = figure_part(zone);
        canvas.shadow(part, {0, 0}, 2, figure_edge);
        // A lit value of -1 equals no zone, so the whole figure stays grey and the frame has no
        // effect.
        canvas.fill(part, zone == lit ? mix(figure_grey, hit_red, strength) : figure_grey);
    }
    return canvas.image();
}

eng::Image round_result(const char* word, Colour colour) {
    Canvas canvas(320, 160);
    const Rect band = {0, 46, 320, 114};
    canvas.fill(band, Paint::horizontal(band, rgb(0x0C0C0A, 0), rgb(0x0C0C0A, 0.75f)));
    canvas.fill(Rect{0, 46, 320, 48}, colour.with_alpha(0.8f));
    canvas.fill(Rect{0, 112, 320, 114}, colour.with_alpha(0.8f));
    // Centred on the band, whose middle at y = 80 is also the middle of the picture.
    const Shape text = lettering(word, band.centre(), {.height = 40, .face = Typeface::display, .tracking = 4});
    canvas.shadow(text, {0, 2}, 4, black.with_alpha(0.8f));
    canvas.fill(text, Paint::vertical(band, colour.shaded(1.25f), colour.shaded(0.8f)));
    return canvas.image();
}

// The force's name on a plate 128 by 32, light so that the HUD's tint shows.
eng::Image force_plate(const std::string& name) {
    Canvas canvas(128, 32);
    const Rect plate = canvas.bounds();
    // The strip is 20 pixels high and fades out to the right. Its gradient spans the whole plate.
    canvas.fill(plate.inset(0, 6), Paint::horizontal(plate, rgb(0x101010, 0.7f), rgb(0x101010, 0)));
    canvas.fill(lettering(name, {6, 16}, {.height = 11, .align = Align::left, .tracking = 1.2f, .max_width = 118}),
                white);
    return canvas.image();
}

constexpr int tab_width = 575;
constexpr int tab_height = 517;
constexpr float tab_list_end = 513;
constexpr Colour tab_heading = rgb(0xD6AC56);
constexpr Colour tab_field = rgb(0x0C0C0A, 0.92f);

// The mode whose score labels a layout's mode columns carry.
brn::GameMode mode_of_layout(const brn::ScoreBoardLayout& layout) {
    for (int mode = 0; mode < brn::game_mode_count; ++mode) {
        // Compares addresses, not contents, so it works only with the layout object that
        // score_board_layout itself returns; a copy would fall through to team_battle. If several
        // modes share a layout, the first one names the columns.
        if (&brn::score_board_layout(static_cast<brn::GameMode>(mode)) == &layout)
            return static_cast<brn::GameMode>(mode);
    }
    return brn::GameMode::team_battle;
}

const char* column_heading(brn::ScoreColumn kind, const brn::ModeInfo& mode) {
    using enum brn::ScoreColumn;
    switch (kind) {
        case kills: return "KILLS";
        case deaths: return "DEATHS";
        case assists: return "ASSISTS";
        case points: return "POINTS";
        case head_shots: return "HEADSHOTS";
        case ping: return "PING";
        default: {
            // The mode's own columns count on from mode_score_1, which is label 0. Any kind that
            // comes before it needs a case above, or the subtraction gives no valid index. A mode
            // without a label for the column gets an empty heading.
            const char* label = mode.score_labels[static_cast<size_t>(kind) - static_cast<size_t>(mode_score_1)];
            return label ? label : "";
        }
    }
}

void paint_rows(Canvas& canvas, float top, float bottom, Colour tint) {
    const Rect band = {6, top, tab_width - 6.0f, bottom};
    canvas.fill(band, Paint::horizontal(band, tint.with_alpha(0.28f), tint.with_alpha(0.06f)));
    canvas.fill(Rect{6, top, 10, bottom}, tint.with_alpha(0.9f));
    // Lines are drawn between rows only. From 100 to 187 they fall at 129 and 158, and the one at
    // 187 is left out because it would lie on the lower edge.
    for (float y = top + 29; y + 1 < bottom; y += 29) {
        canvas.fill(Rect{14, y, tab_width - 14.0f, y + 1}, white.with_alpha(0.06f));
    }
}

// The board's base picture: a dark field, the column headings at the layout's places, and a band for each side.
eng::Image score_tab(const brn::ScoreBoardLayout& layout) {
    const brn::ModeInfo& mode = brn::mode_info(mode_of_layout(layout));
    Canvas canvas(tab_width, tab_height);
    const Rect field = canvas.bounds();
    canvas.fill(Shape::box(field, 6), tab_field);
    canvas.fill(Shape::frame(field, 2, 6), tab_heading.with_alpha(0.55f));
    // Halfway between the top of the board and the first row.
    const float heading_y = layout.first_row / 2;
    const TextStyle left = {.height = 8, .align = Align::left, .tracking = 1};
    canvas.fill(lettering("NAME", {layout.name_x, heading_y}, left), tab_heading);
    for (uint32_t c = 0; c < layout.column_count; ++c) {
        const brn::ScoreBoardLayout::Column& column = layout.columns[c];
        canvas.fill(lettering(column_heading(column.kind, mode), {column.x, heading_y},
                              {.height = 8, .tracking = 0.6f, .max_width = 64}),
                    tab_heading);
    }
    canvas.fill(Rect{8, layout.first_row - 3, tab_width - 8.0f, layout.first_row - 2}, tab_heading.with_alpha(0.6f));
    // Two bands need both a layout with an end for the red side and a mode with teams. Otherwise
    // one grey band runs down to the end of the list.
    if (layout.red_end > 0 && mode.team) {
        paint_rows(canvas, layout.first_row, layout.red_end, rgb(0xCC230F));
        // Starts 4 pixels lower, which leaves a strip of the dark field between the sides.
        paint_rows(canvas, layout.red_end + 4, tab_list_end, rgb(0x2B43D3));
    } else {
        paint_rows(canvas, layout.first_row, tab_list_end, rgb(0x96968C));
    }
    return canvas.image();
}

eng::Image underbar(int height) {
    Canvas canvas(576, height);
    const Rect bar = canvas.bounds();
    canvas.fill(Shape::box(bar, 5), Paint::vertical(bar, rgb(0x1E1F1A, 0.95f), rgb(0x0A0A08, 0.95f)));
    canvas.fill(Shape::frame(bar, 1.5f, 5), tab_heading.with_alpha(0.55f));
    return canvas.image();
}

// Three bars, as many lit as the connection is good.
eng::Image ping_icon(int lit, Colour colour) {
    Canvas canvas(20, 20);
    for (int bar = 0; bar < 3; ++bar) {
        const float left = 3 + bar * 5.0f;
        // All bars stand on y = 17 and each is 5 pixels taller than the last: 2, 7 and 12. Unlit
        // bars are still drawn, in grey, so the icon keeps its outline.
        const Rect shape = {left, 15 - bar * 5.0f, left + 3.5f, 17};
        canvas.fill(shape, bar < lit ? colour : grey(0.35f, 0.8f));
    }
    return canvas.image();
}

}  // namespace

void add_hud_art(Collector& files) {
    for (size_t i = 0; i < art::digits.size(); ++i) {
        // The first ten entries are the digits in order; whatever follows them is the slash.
        const std::string glyph = i < 10 ? std::to_string(i) : "/";
        files.add(LibraryKind::menu, art::digits[i], encode_tga(digit(glyph.c_str())));
    }
    files.add(LibraryKind::menu, art::red_team, encode_bmp(team_mark(rgb(0xB8281A), "R")));
    files.add(LibraryKind::menu, art::blue_team, encode_bmp(team_mark(rgb(0x2B46C8), "B")));
    for (size_t sector = 0; sector < art::damage_directions.size(); ++sector) {
        files.add(LibraryKind::menu, art::damage_directions[sector],
                  encode_jpeg(damage_direction(static_cast<int>(sector))));
    }
    for (size_t zone = 0; zone < art::hit_zones.size(); ++zone) {
        // Frames count from 1, as the file names do, so the brightening starts a step above its
        // lowest value.
        for (int frame = 1; frame <= art::hit_zone_frames; ++frame) {
            char name[64];
            // The pattern must take the zone's name first and the frame second. A result longer
            // than 63 characters would be cut short.
            std::snprintf(name, sizeof name, art::hit_zone_pattern, art::hit_zones[zone], frame);
            files.add(LibraryKind::menu, name, encode_tga(hit_zone_figure(static_cast<int>(zone), frame)));
        }
    }
    files.add(LibraryKind::menu, art::hit_zone_basic, encode_tga(hit_zone_figure(-1, 0)));
    // In the order of art::round_results, and with at least as many entries, since the loop below
    // uses one index for both.
    const std::pair<const char*, Colour> results[] = {
        {"VICTORY", rgb(0xF0BE46)}, {"DEFEAT", rgb(0xCC3A2A)}, {"DRAW", rgb(0xC8C8BE)}};
    for (size_t i = 0; i < art::round_results.size(); ++i) {
        files.add(LibraryKind::menu, art::round_results[i],
                  encode_tga(round_result(results[i].first, results[i].second)));
    }
    files.add(LibraryKind::menu, art::result_wait, encode_tga(round_result("WAIT", rgb(0x9696A0))));
    // The file is named after the force's key, while the plate shows its display name in capitals.
    for (const brn::ForceDef& force : brn::base_forces()) {
        files.add(LibraryKind::menu, std::string(art::force_badge_folder) + force.key + ".tga",
                  encode_tga(force_plate(eng::upper_ascii(force.display_name))));
    }
    for (const brn::ScoreBoardLayout* layout : brn::all_score_layouts) {
        files.add(LibraryKind::menu, layout->art, encode_tga(score_tab(*layout)));
    }
    files.add(LibraryKind::menu, art::underbar_normal, encode_tga(underbar(35)));
    files.add(LibraryKind::menu, art::underbar_result, encode_tga(underbar(125)));
    // From the best connection to the worst: three green bars, two yellow, one red.
    files.add(LibraryKind::menu, art::ping_pictures[0], encode_tga(ping_icon(3, rgb(0x70C07A))));
    files.add(LibraryKind::menu, art::ping_pictures[1], encode_tga(ping_icon(2, rgb(0xF0BE46))));
    files.add(LibraryKind::menu, art::ping_pictures[2], encode_tga(ping_icon(1, rgb(0xE26C6C))));
}

}  // namespace sample::menus
