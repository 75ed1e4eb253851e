// The centre kill effects: a medal and a caption for each, and the table that ties them to the effects' names. The
// normal set is gold on charcoal, the horror set blood on black and the pirate set brass on deep sea.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Tools/SampleData/Hud/Families.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Menus/Look.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::hud {
namespace {

using menus::Symbol;
namespace look = menus::look;

constexpr const char* folder = "inf/killeffect/";
// The table gives sizes in drawn units, so a medal listed as 100 by 100 is stored as a 200 by 200
// picture.
constexpr float detail = 2;  // pixels per drawn unit
constexpr float caption_width = 200;
constexpr float caption_height = 40;

// The metal colours rims and caption lines, the ground fills the medal behind its symbol, and the
// glow tints halos, brackets and the lighter parts of symbols and letters.
struct Theme {
    Colour metal;
    Colour ground;
    Colour glow;
};

constexpr Theme normal = {look::gold, rgb(0x262619), rgb(0xFFD77A)};
constexpr Theme horror = {rgb(0xC8321E), rgb(0x1E0D0B), rgb(0xFF5A3C)};
constexpr Theme pirate = {rgb(0xC89A4E), rgb(0x0E2630), rgb(0x7CD8E0)};

// One row gives both the pictures and the table entries. An animated row needs at least two
// frames, because icon divides by frames - 1, and badges must be at least 1 or no medal is drawn.
struct Effect {
    const char* name;
    const char* icon;  // the file's stem in the folder
    int frames;        // 0 for a still picture
    int badges;        // medals side by side; the picture is as wide as that many
    Symbol symbol;
    const char* caption;
    const char* text;  // the caption's stem
    const Theme* theme;
};

// The first seven are also the set that the game falls back on, under the same names.
const std::vector<Effect>& effects() {
    // Row order is part of the output: row n gets picture index 2n and caption index 2n + 1.
    // DOUBLEKILL, at row 3, has 6 and 7, and a row put in before it moves both.
    static const std::vector<Effect> table = {
        {"HEADSHOT", "icon_headshot", 5, 1, Symbol::crosshair, "HEADSHOT", "text_headshot", &normal},
        {"GRENADEKILL", "icon_grenadekill", 5, 1, Symbol::flame, "GRENADE KILL", "text_grenadekill", &normal},
        {"KNIFEKILL", "icon_knifekill", 0, 1, Symbol::dagger, "KNIFE KILL", "text_knifekill", &normal},
        {"DOUBLEKILL", "icon_killeffectcenter", 0, 2, Symbol::star, "DOUBLE KILL", "text_killeffectcenter", &normal},
        {"MULTIKILL", "icon_multikille", 0, 3, Symbol::star, "MULTI KILL", "text_multikille", &normal},
        {"WEXMOOR", "icon_wexmoor", 0, 4, Symbol::star, "UNSTOPPABLE", "text_wexmoor", &normal},
        {"REVENGEKILL_CENTERIMAGE", "icon_revengekill", 0, 1, Symbol::crossed_swords, "REVENGE", "text_revengekill",
         &normal},
        {"RAGEKILL_CENTERIMAGE", "icon_ragekill", 0, 1, Symbol::bolt, "RAGE KILL", "text_ragekill", &normal},
        {"CAPTAINKILL", "icon_captainkill", 0, 1, Symbol::crown, "CAPTAIN DOWN", "text_captainkill", &normal},
        {"SPECIALPOINT", "icon_specialpoint", 0, 1, Symbol::sun, "SPECIAL POINT", "text_specialpoint", &normal},
        {"C4BOMB", "icon_c4bomb", 0, 1, Symbol::bolt, "BOMB KILL", "text_c4bomb", &normal},
        {"H_DIE", "icon_h_die", 0, 1, Symbol::paw, "INFECTED", "text_h_die", &horror},
        {"H_HEADSHOT", "icon_h_headshot", 0, 1, Symbol::crosshair, "HEADSHOT", "text_h_headshot", &horror},
        {"Z_DIE", "icon_z_die", 0, 1, Symbol::skull, "UNDEAD DOWN", "text_z_die", &horror},
        {"Z_HEADSHOT", "icon_z_headshot", 0, 1, Symbol::skull, "SKULL SPLIT", "text_z_headshot", &horror},
        {"Z_KNIFE", "icon_z_knife", 0, 1, Symbol::dagger, "KNIFE KILL", "text_z_knife", &horror},
        {"Z_GRANADE", "icon_z_grenade", 0, 1, Symbol::flame, "GRENADE KILL", "text_z_grenade", &horror},
        {"Z_DOUBLE", "icon_z_double", 0, 2, Symbol::skull, "DOUBLE KILL", "text_z_double", &horror},
        {"Z_MULTI", "icon_z_multi", 0, 3, Symbol::skull, "MULTI KILL", "text_z_multi", &horror},
        {"Z_WEXMOOR", "icon_z_wexmoor", 0, 4, Symbol::skull, "UNSTOPPABLE", "text_z_wexmoor", &horror},
        {"Z_SPECIALPOINT", "icon_z_specialpoint", 0, 1, Symbol::sun, "SPECIAL POINT", "text_z_specialpoint", &horror},
        {"P_NORMAL", "icon_p_normal", 0, 1, Symbol::anchor, "OVERBOARD", "text_p_normal", &pirate},
        {"P_HEADSHOT", "icon_p_headshot", 0, 1, Symbol::crosshair, "HEADSHOT", "text_p_headshot", &pirate},
        {"P_KNIFE", "icon_p_knife", 0, 1, Symbol::crossed_swords, "CUTLASS", "text_p_knife", &pirate},
        {"P_CANNON", "icon_p_cannon", 0, 1, Symbol::bullets, "CANNON SHOT", "text_p_cannon", &pirate},
        {"P_DOUBLEKILL", "icon_p_double", 0, 2, Symbol::anchor, "DOUBLE KILL", "text_p_double", &pirate},
        {"P_MULTIKILL", "icon_p_multi", 0, 3, Symbol::anchor, "MULTI KILL", "text_p_multi", &pirate},
        {"P_WEXMOOR", "icon_p_wexmoor", 0, 4, Symbol::anchor, "UNSTOPPABLE", "text_p_wexmoor", &pirate},
        {"P_SPECIALPOINT", "icon_p_specialpoint", 0, 1, Symbol::compass, "SPECIAL POINT", "text_p_specialpoint",
         &pirate},
        {"P_OCCUPY", "icon_p_occupy", 0, 1, Symbol::tower, "SHIP TAKEN", "text_p_occupy", &pirate},
    };
    return table;
}

// The drawn size of a medal picture; the row of two to four is a little narrower than that many medals.
float icon_width(const Effect& effect) {
    // A single medal is 94 wide, or 100 when animated to leave room for the brackets. Two, three
    // and four medals give 176, 264 and 352.
    return effect.badges == 1 ? (effect.frames > 0 ? 100 : 94) : 88.0f * effect.badges;
}

float icon_height(const Effect& effect) {
    return effect.frames > 0 ? 100 : 94;
}

// One hexagonal medal round `centre`; `settle` runs from 0 (arriving, large and bright) to 1 (at rest).
void medal(Canvas& canvas, Point centre, float radius, const Effect& effect, float settle) {
    const Theme& theme = *effect.theme;
    // The medal shrinks to its resting size as it settles: a radius of 38 is drawn at 47.5 for
    // settle 0 and at 38 for settle 1, which still fits the 100 unit picture.
    const float size = radius * (1.25f - 0.25f * settle);
    const Shape badge = Shape::regular_polygon(centre, size, 6);
    // The halo goes down first so that the dark shadow and the body cover its middle. Its alpha
    // falls from about 0.72 on arrival to about 0.17 at rest.
    canvas.shadow(badge, {0, 0}, size * 0.22f, theme.glow.with_alpha(0.55f * (1.3f - settle)), Blend::add);
    canvas.shadow(badge, {0, size * 0.05f}, size * 0.08f, black.with_alpha(0.7f));
    canvas.fill(badge, Paint::radial(centre, size, {{0, theme.ground.shaded(1.8f)}, {1, theme.ground}}));
    // Taking a copy at 0.86 of the size out of the hexagon leaves only the rim to emboss.
    menus::emboss(canvas, badge - badge.scaled(0.86f, centre), theme.metal, size * 0.03f);
    const Shape inner = Shape::regular_polygon(centre, size * 0.78f, 6);
    canvas.fill(inner - inner.scaled(0.96f, centre), theme.metal.with_alpha(0.5f));
    // The rectangle starts with no size at the centre, and the negative inset grows it into a
    // square with sides of length size.
    const Rect middle = Rect{centre.x, centre.y, centre.x, centre.y}.inset(-size * 0.5f);
    menus::emboss(canvas, menus::symbol_shape(effect.symbol).fitted(middle), mix(look::paper, theme.glow, 0.25f),
                  size * 0.03f);
}

// Frames count from 1 for an animated effect. A still one ignores the number and is drawn at rest.
eng::Image icon(const Effect& effect, int frame) {
    const float width = icon_width(effect);
    const float height = icon_height(effect);
    Canvas canvas(static_cast<int>(width), static_cast<int>(height), clear, detail);
    // With five frames, frame 1 gives 0, frame 3 gives 0.5 and frame 5 gives 1, so the last frame
    // is the resting medal.
    const float settle = effect.frames > 0 ? static_cast<float>(frame - 1) / static_cast<float>(effect.frames - 1) : 1;
    const float radius = height * 0.38f;
    // The centres are spread so that the outer medals stay 4 units from the sides. For two badges
    // the width is 176 and the radius 35.72, so the step is 96.56 and the centres lie at 39.72 and
    // 136.28. A single badge skips the division by zero and sits in the middle.
    const float step = effect.badges > 1 ? (width - 2 * radius - 8) / static_cast<float>(effect.badges - 1) : 0;
    for (int badge = 0; badge < effect.badges; ++badge) {
        const Point centre = {effect.badges > 1 ? radius + 4 + step * static_cast<float>(badge) : width / 2,
                              height / 2};
        medal(canvas, centre, radius, effect, settle);
    }
    if (effect.frames > 0) {
        // Four brackets close in on the medal as it settles.
        const float reach = height * (0.48f - 0.06f * settle);
        const Colour bracket = effect.theme->glow.with_alpha(0.5f + 0.5f * settle);
        const Point centre = {width / 2, height / 2};
        for (int corner = 0; corner < 4; ++corner) {
            // The tips lie on the diagonals, at 45, 135, 225 and 315 degrees.
            const float turn = 45.0f + 90.0f * static_cast<float>(corner);
            const Point tip = centre + polar(turn, reach);
            // Turning 135 degrees either way from the outward direction makes two arms at a right
            // angle. For the tip at 45 they run along 180 and -90 degrees, so the bracket lies
            // square to the picture.
            const Points arm = {tip + polar(turn + 135, height * 0.14f), tip, tip + polar(turn - 135, height * 0.14f)};
            canvas.fill(Shape::stroke(arm, 3, Cap::flat), bracket);
        }
    }
    return canvas.image();
}

eng::Image caption(const Effect& effect) {
    const Theme& theme = *effect.theme;
    Canvas canvas(static_cast<int>(caption_width), static_cast<int>(caption_height), clear, detail);
    // The band covers heights 8 to 32 of the 40, leaving room above and below for the glow of the
    // letters.
    const Rect band = {0, 8, caption_width, caption_height - 8};
    canvas.fill(band,
                Paint::linear({0, 0}, {caption_width, 0},
                              {{0, black.with_alpha(0)}, {0.5f, black.with_alpha(0.55f)}, {1, black.with_alpha(0)}}));
    // The two lines are one unit thick, at 8 and at 31, so both lie inside the band. They fade out
    // towards the sides as the band does.
    for (const float y : {band.top, band.bottom - 1}) {
        canvas.fill(
            Rect{0, y, caption_width, y + 1},
            Paint::linear({0, 0}, {caption_width, 0},
                          {{0, theme.metal.with_alpha(0)}, {0.5f, theme.metal}, {1, theme.metal.with_alpha(0)}}));
    }
    // Long captions are held to 184 of the 200 units. Slanting about the band's middle height
    // leans the word without shifting it off centre.
    const Shape word = lettering(effect.caption, band.centre(),
                                 {.height = 17, .face = Typeface::display, .tracking = 1.5f, .max_width = 184})
                           .slanted(0.12f, band.centre().y);
    // The glow, then the dark outline, then the letters: the outline is wider than the word and
    // would cover its edges if it were drawn last.
    canvas.shadow(word, {0, 0}, 4, theme.glow.with_alpha(0.5f), Blend::add);
    canvas.fill(word.outlined(1.5f), black.with_alpha(0.85f));
    canvas.fill(word, Paint::vertical(word.bounds(), mix(look::paper, theme.glow, 0.3f), theme.metal));
    return canvas.image();
}

// The %g format drops needless zeros, so 94 is written as 94, where std::to_string would give
// 94.000000.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The table the game reads: every picture with its place, size, timing and textures, then the effects by name.
std::string table() {
    std::string text =
        "// The centre kill effects of the sample data.\n\n[BASIC]\nX_POS = 0.5\nY_POS = 0.28\n"
        "SHOW_TIME = 1.8\nFADE_OUT_TIME = 0.1\nFADE_STATE = 2\n[END]\n\n";
    // Pictures and captions share one run of numbers, so each effect takes two: the even one for
    // its picture and the odd one for its caption.
    int index = 0;
    for (const Effect& effect : effects()) {
        text += "[IMAGE]\nINDEX = " + std::to_string(index) + "\nWIDTH = " + number(icon_width(effect)) +
                "\nHEIGHT = " + number(icon_height(effect)) + "\n";
        if (effect.frames > 0) {
            text += "FADE_STATE = 7\n";
            // The texture lines follow the order of the frames, and their names must match those
            // that add_kill_effects builds from the same folder, stem and number.
            for (int frame = 1; frame <= effect.frames; ++frame) {
                text += "TEXTURE = " + std::string(folder) + effect.icon + std::to_string(frame) + ".tga\n";
            }
        } else {
            text += "TEXTURE = " + std::string(folder) + effect.icon + ".tga\n";
        }
        text += "[END]\n[TEXT]\nINDEX = " + std::to_string(index + 1) +
                "\nY_POS = 0.18\nWIDTH = " + number(caption_width) + "\nHEIGHT = " + number(caption_height) +
                "\nTEXTURE = " + folder + effect.text + ".tga\n[END]\n\n";
        index += 2;
    }
    // The second pass counts again from 0 over the same rows. It must step by two as the first
    // does, or the names would point at other effects' pictures. KNIFEKILL, at row 2, refers to 4
    // and 5.
    index = 0;
    for (const Effect& effect : effects()) {
        text += "<" + std::string(effect.name) + ">\nIMAGE_INDEX = " + std::to_string(index) +
                "\nTEXT_INDEX = " + std::to_string(index + 1) + "\n<END>\n";
        index += 2;
    }
    return text;
}

}  // namespace

void add_kill_effects(Collector& files) {
    for (const Effect& effect : effects()) {
        const std::string stem = std::string(folder) + effect.icon;
        // A still effect has one file without a number, and the loop below does not run for it.
        // HEADSHOT skips this line and gets icon_headshot1.tga to icon_headshot5.tga.
        if (effect.frames == 0) files.add(LibraryKind::menu, stem + ".tga", encode_tga(icon(effect, 0)));
        for (int frame = 1; frame <= effect.frames; ++frame) {
            files.add(LibraryKind::menu, stem + std::to_string(frame) + ".tga", encode_tga(icon(effect, frame)));
        }
        files.add(LibraryKind::menu, std::string(folder) + effect.text + ".tga", encode_tga(caption(effect)));
    }
    // The table is built from the same rows as the files above, so a new row needs no second list
    // to be kept in step.
    files.add_text(LibraryKind::menu, std::string(folder) + "killimage.txt", table());
}

}  // namespace sample::hud
