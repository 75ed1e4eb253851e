// Fidelity: the optional finishing of the match picture. A field's key in the settings file is "fidelity_" and its
// name.
#pragma once

namespace brn {

enum class ShadeQuality { off, low, medium, high };
enum class ToneCurve { as_drawn, soft, filmic };

// The defaults are the Subtle preset.
struct FidelitySettings {
    ShadeQuality shade = ShadeQuality::medium;  // contact shadows
    float shade_strength = 0.55f;
    float shade_radius = 48;  // centimetres
    bool glow = true;
    float glow_strength = 0.2f;
    float glow_threshold = 0.8f;
    bool shafts = false;  // of light, toward the map's sun
    float shafts_strength = 0.5f;
    bool lights = true;  // flashes, blasts and lamps light the surfaces near them
    float lights_strength = 1;
    float shine = 1;
    bool coronas = false;  // at the map's lamps
    bool reflections = false;
    bool water = false;
    bool clouds = false;
    bool sun = true;      // the disc of the sun or the moon
    float corona = 0.6f;  // round that disc
    ToneCurve curve = ToneCurve::soft;
    float exposure = 1;
    float saturation = 1.04f;
    float contrast = 1.03f;
    float sharpen = 0.25f;
    float vignette = 0.12f;
    bool dither = true;
    bool smooth_edges = true;
    float render_scale = 1;

    // The first preset with this look, or -1 for the player's own. The look is everything but exposure, dither,
    // smooth_edges and render_scale, which stay the player's whatever the preset.
    int preset() const;

    bool operator==(const FidelitySettings&) const = default;
};

struct FidelityPreset {
    const char* name;
    FidelitySettings settings;
};

constexpr int fidelity_preset_count = 4;

// Subtle for an index that is none.
const FidelityPreset& fidelity_preset(int index);

// These clamp the index.
const FidelitySettings& fidelity_preset_settings(int index);
const char* fidelity_preset_name(int index);
// The settings with the preset's look.
FidelitySettings apply_fidelity_preset(const FidelitySettings& settings, int index);

}  // namespace brn
