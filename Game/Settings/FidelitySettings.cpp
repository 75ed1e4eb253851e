// The four Fidelity presets, each as it differs from the defaults.
#include "Game/Settings/FidelitySettings.h"

#include "Game/Settings/Tables.h"

namespace brn {
namespace {

// Defines the looks on offer, applies them to a player's settings and finds which one is in use.
// Fields left out of a preset keep the struct's defaults, so changing a default also changes the
// presets that do not set it. Applying a look carries over four fields of the player's, and
// recognition relies on that same function.
constexpr FidelitySettings rich{
    .shade = ShadeQuality::high,
    .shade_strength = 0.8f,
    .shade_radius = 64,
    .glow_strength = 0.35f,
    .glow_threshold = 0.72f,
    .shafts = true,
    .shafts_strength = 0.6f,
    .lights_strength = 1.3f,
    .shine = 1.4f,
    .corona = 0.9f,
    .saturation = 1.1f,
    .contrast = 1.06f,
    .sharpen = 0.35f,
    .vignette = 0.15f,
};

constexpr FidelitySettings cinematic{
    .shade = ShadeQuality::high,
    .shade_strength = 0.9f,
    .shade_radius = 72,
    .glow_strength = 0.45f,
    .glow_threshold = 0.68f,
    .shafts = true,
    .shafts_strength = 0.8f,
    .lights_strength = 1.5f,
    .shine = 1.6f,
    .corona = 1.2f,
    .curve = ToneCurve::filmic,
    .saturation = 0.94f,
    .contrast = 1.1f,
    .sharpen = 0.2f,
    .vignette = 0.35f,
};

constexpr FidelitySettings clean{
    .shade = ShadeQuality::off,
    .glow = false,
    .lights = false,
    .sun = false,
    .curve = ToneCurve::as_drawn,
    .saturation = 1,
    .contrast = 1,
    .sharpen = 0.3f,
    .vignette = 0,
};

constexpr FidelityPreset presets[fidelity_preset_count] = {
    {"Subtle", {}},
    {"Rich", rich},
    {"Cinematic", cinematic},
    {"Clean", clean},
};

}  // namespace

int FidelitySettings::preset() const {
    for (int index = 0; index < fidelity_preset_count; ++index) {
        // Applying the preset first copies the player's own four fields into the candidate, so
        // they cannot cause a difference. All other fields count, even those of a part that is
        // off: "Clean" with another glow_strength gives -1.
        if (apply_fidelity_preset(*this, index) == *this) return index;
    }
    return -1;
}

const FidelityPreset& fidelity_preset(int index) {
    // Unlike the clamping lookups below, a bad index goes to the first row: 9 gives "Subtle" here
    // but "Clean" from fidelity_preset_name.
    return presets[index >= 0 && index < fidelity_preset_count ? index : 0];
}

const FidelitySettings& fidelity_preset_settings(int index) {
    return clamped_row(presets, index).settings;
}

const char* fidelity_preset_name(int index) {
    return clamped_row(presets, index).name;
}

FidelitySettings apply_fidelity_preset(const FidelitySettings& settings, int index) {
    FidelitySettings result = fidelity_preset_settings(index);
    // A field added to this list is thereby left out of the look that preset() compares.
    result.exposure = settings.exposure;
    result.dither = settings.dither;
    result.smooth_edges = settings.smooth_edges;
    result.render_scale = settings.render_scale;
    return result;
}

}  // namespace brn
