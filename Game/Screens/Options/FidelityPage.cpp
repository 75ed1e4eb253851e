// The Fidelity tab: the optional finishing of the match picture. The match behind the window shows the copy's values.
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Options/FidelitySteps.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"

namespace brn {
namespace {

// Ids tell the controls apart, so each has to be unique; a check box and the slider beside it need
// one each.
constexpr int switch_id = 9450;
constexpr int look_id = 9451;
constexpr int shade_id = 9452;
constexpr int shade_strength_id = 9453;
constexpr int shade_radius_id = 9454;
constexpr int lights_id = 9455;
constexpr int lights_strength_id = 9456;
constexpr int shine_id = 9457;
constexpr int coronas_id = 9458;
constexpr int reflections_id = 9459;
constexpr int water_id = 9460;
constexpr int clouds_id = 9461;
constexpr int sun_id = 9462;
constexpr int corona_id = 9463;
constexpr int shafts_id = 9464;
constexpr int shafts_strength_id = 9465;
constexpr int curve_id = 9466;
constexpr int exposure_id = 9467;
constexpr int saturation_id = 9468;
constexpr int contrast_id = 9469;
constexpr int sharpen_id = 9470;
constexpr int vignette_id = 9471;
constexpr int glow_id = 9472;
constexpr int glow_strength_id = 9473;
constexpr int glow_threshold_id = 9474;
constexpr int smooth_edges_id = 9475;
constexpr int dither_id = 9476;
constexpr int render_scale_id = 9477;

constexpr float group_gap = 24;
constexpr float slider_beside_box = 124;

// The position in each table is the number of the enum value, as the code casts between the two. A
// new quality or curve needs its text at the matching place.
const std::string shade_texts[] = {"Off", "Low", "Medium", "High"};
const std::string curve_texts[] = {"As drawn", "Soft", "Filmic"};

// A check box with a slider on the same row.
void checked_slider(int box_id, int slider_id, float x0, float y, float x1, const char* label, bool* on, float* value,
                    float min, float max, bool live, const char* help) {
    ui::kit::checkbox(box_id, x0, y, label, on, live, help);
    // Uses the box's value after the checkbox call, so ticking it enables the slider in the same
    // frame. Clearing it disables the slider but leaves its value.
    ui::kit::track_bar(slider_id, {x0 + slider_beside_box, y, x1, y + row_height}, value, min, max, "%.2f",
                       live && *on);
}

// Draws the switch, the look and the effects in the scene. Nothing is reset when Fidelity or a
// single effect is off: its rows are disabled and their values wait in the copy.
void shape_column(Settings& copy, float x0, float x1, float y) {
    FidelitySettings& look = copy.fidelity_settings;
    // Taken before the switch row, so the rest of this column follows a click on the switch one
    // frame later.
    const bool live = copy.fidelity;
    ui::kit::section_title(x0, y, x1, "FIDELITY");
    y += first_row_below_heading;
    if (selector_row(switch_id, x0, y, x1, "Fidelity", copy.fidelity ? "On" : "Off") != 0)
        copy.fidelity = !copy.fidelity;
    y += row_pitch;
    // The look is not stored but recognised from the values. A negative result means that they
    // match no preset, and the row says "Your own".
    const int preset = look.preset();
    if (const int step =
            selector_row(look_id, x0, y, x1, "Look", preset < 0 ? "Your own" : fidelity_preset_name(preset), live)) {
        // Replaces the values in the copy before the rows below are drawn, so they show the new
        // look at once.
        look = apply_fidelity_preset(look, step_fidelity_look(preset, step));
    }
    y += group_gap;

    // The row works on an int, so the enum is turned into one and back. The result is written
    // before shaded is worked out, so choosing "Off" disables Strength and Reach in the same
    // frame.
    int shade = static_cast<int>(look.shade);
    choice_row(shade_id, x0, y, x1, "Contact shadow", &shade, shade_texts, live);
    look.shade = static_cast<ShadeQuality>(shade);
    const bool shaded = live && look.shade != ShadeQuality::off;
    y += row_pitch;
    slider_row(shade_strength_id, x0, y, x1, "  Strength", &look.shade_strength, 0, 1.5f, "%.2f", shaded);
    y += row_pitch;
    slider_row(shade_radius_id, x0, y, x1, "  Reach", &look.shade_radius, 16, 160, "%.0f cm", shaded);
    y += group_gap;

    ui::kit::checkbox(lights_id, x0, y, "Lights on surfaces", &look.lights, live,
                      "A muzzle flash, a grenade's blast and the map's lamps light what they are next to, and glint "
                      "off tile, metal and glass");
    y += row_pitch;
    // Strength and Shine both hang on the check box above, as they tune the light it switches on;
    // with the box clear their values stay as set.
    slider_row(lights_strength_id, x0, y, x1, "  Strength", &look.lights_strength, 0, 2, "%.2f", live && look.lights);
    y += row_pitch;
    slider_row(shine_id, x0, y, x1, "  Shine", &look.shine, 0, 2, "%.2f", live && look.lights);
    y += group_gap;

    const float x_second = x0 + second_checkbox_offset;
    ui::kit::checkbox(coronas_id, x0, y, "Lamp coronas", &look.coronas, live,
                      "A corona at each of the map's lamps: a headlight, a spot, a bulb");
    ui::kit::checkbox(reflections_id, x_second, y, "Reflections", &look.reflections, live,
                      "What shines mirrors the picture: tiled floors, steel, water");
    y += row_pitch;
    ui::kit::checkbox(water_id, x0, y, "Water", &look.water, live,
                      "Water drawn as water: rippling, mirroring the sky above it");
    ui::kit::checkbox(clouds_id, x_second, y, "Clouds", &look.clouds, live,
                      "Cloud drifting over the map's own sky, in the map's own light");
    y += group_gap;
    checked_slider(sun_id, corona_id, x0, y, x1, "Sun and moon", &look.sun, &look.corona, 0, 1.5f, live,
                   "The sun's disc where the map's light comes from (the moon, in tonight's phase, when the room's "
                   "hour is night); the slider is its corona");
    y += row_pitch;
    checked_slider(shafts_id, shafts_strength_id, x0, y, x1, "Light shafts", &look.shafts, &look.shafts_strength, 0,
                   1.5f, live, "Sunlight past rooftops and through gaps, looking toward the map's own sun");
    y += row_pitch;
    note(x0, y, x1, "A map's light and hour are always its own.");
}

// Draws the grading, glow and smoothing of the finished picture, then the render scale and its
// notes. It shares the settings copy with the left column and must come after it to show a look
// chosen there in the same frame.
void picture_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    FidelitySettings& look = copy.fidelity_settings;
    // By now the left column has handled the switch, so this column follows a click on it without
    // a frame's delay.
    const bool live = copy.fidelity;
    ui::kit::section_title(x0, y, x1, "PICTURE");
    y += first_row_below_heading;
    // The same trip through an int as for the contact shadow: curve_texts must keep the order of
    // ToneCurve.
    int curve = static_cast<int>(look.curve);
    choice_row(curve_id, x0, y, x1, "Highlights", &curve, curve_texts, live);
    look.curve = static_cast<ToneCurve>(curve);
    y += row_pitch;
    slider_row(exposure_id, x0, y, x1, "Exposure", &look.exposure, 0.5f, 2, "%.2f", live);
    y += row_pitch;
    slider_row(saturation_id, x0, y, x1, "Saturation", &look.saturation, 0, 2, "%.2f", live);
    y += row_pitch;
    slider_row(contrast_id, x0, y, x1, "Contrast", &look.contrast, 0.5f, 1.5f, "%.2f", live);
    y += row_pitch;
    slider_row(sharpen_id, x0, y, x1, "Sharpening", &look.sharpen, 0, 1, "%.2f", live);
    y += row_pitch;
    slider_row(vignette_id, x0, y, x1, "Vignette", &look.vignette, 0, 1, "%.2f", live);
    y += group_gap;
    checked_slider(glow_id, glow_strength_id, x0, y, x1, "Glow", &look.glow, &look.glow_strength, 0, 1, live,
                   "A glow off the brightest light: the sky, a lamp, a muzzle flash");
    y += row_pitch;
    // The threshold needs both the Fidelity switch and the Glow box, which was drawn just above
    // and so is up to date.
    slider_row(glow_threshold_id, x0, y, x1, "  Threshold", &look.glow_threshold, 0.4f, 1.2f, "%.2f",
               live && look.glow);
    y += group_gap;
    ui::kit::checkbox(smooth_edges_id, x0, y, "Smooth edges", &look.smooth_edges, live,
                      "Edges softened after the picture is drawn (FXAA), on top of anti-aliasing");
    ui::kit::checkbox(dither_id, x0 + second_checkbox_offset, y, "Smooth gradients", &look.dither, live,
                      "A fine dither, so a glow or a vignette does not band");
    y += group_gap;

    // The stored scale may lie between the steps. The row shows the nearest one, but the stored
    // value is left alone until the player clicks an arrow.
    const int shown = nearest_render_scale(look.render_scale);
    // A click moves from the step shown and wraps at both ends: -1 from the first gives (0 - 1 +
    // count) % count, the last.
    if (const int step =
            selector_row(render_scale_id, x0, y, x1, "Render scale", render_scale_steps[shown].label, live))
        look.render_scale = render_scale_steps[(shown + step + render_scale_count) % render_scale_count].scale;
    y += row_pitch;
    // Given the stored scale, not the step shown, so the note holds for a value between steps and
    // already counts a click made above.
    note(x0, y, x1, drawn_size_note(context.program.picture_size(), look.render_scale));
    y += note_pitch;
    // Without a loaded world there is no match behind the window to show the changes, so the hint
    // is left out and the notes below move up.
    if (context.match.world()) {
        note(x0, y, x1, "What you change shows in the match behind this.");
        y += note_pitch;
    }
    y += 8;
    note(x0, y, x1, "A light is drawn only while its source is in your");
    note(x0, y + note_pitch, x1, "own sight: Fidelity shows nothing the plain game");
    note(x0, y + 2 * note_pitch, x1, "would not.");
}

}  // namespace

// The order matters: the left column holds the Fidelity switch and the look, and the right one
// reads what they have just written.
void fidelity_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    shape_column(copy, columns.left_x0, columns.left_x1, columns.top);
    picture_column(context, copy, columns.right_x0, columns.right_x1, columns.top);
}

}  // namespace brn
