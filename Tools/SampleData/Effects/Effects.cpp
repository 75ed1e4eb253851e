/*
 * Paints each effect picture from a formula: a shader turns u and v, which run from 0 to 1 across
 * the picture, into a colour with alpha, and add_picture renders, encodes and files the result
 * under its library and name. The shaders near the top are shared, and their callers tell the
 * pictures apart by colour, size, density and seed. The seeds are fixed numbers, so frames and
 * variants differ from each other but not from run to run.
 */
#include "Tools/SampleData/Effects/Effects.h"

#include <cmath>
#include <string>

#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Noise.h"

namespace sample {
namespace {

constexpr float pi = 3.14159265f;

// Distance from the picture's middle, 0 there and 1 at the edge's middle.
float radius(float u, float v) {
    // The corners lie at about 1.41, so a shader that has faded out by 1 leaves them empty.
    return std::hypot(u * 2 - 1, v * 2 - 1);
}

// In radians from -pi to pi, 0 towards greater u. The value jumps at the middle of the left side,
// so a pattern made from it must meet itself there.
float angle(float u, float v) {
    return std::atan2(v * 2 - 1, u * 2 - 1);
}

// A bright core that fades out, with `rays` points round it; the flashes at the muzzle.
Colour flash(float u, float v, int rays, uint32_t seed) {
    const float r = radius(u, v);
    // |cos| repeats every pi and its argument covers rays * pi in a full turn, which gives exactly
    // `rays` peaks, for odd counts too. The cube narrows them; the reach is 1 at a peak and 0.55
    // between two.
    const float wobble = 0.55f + 0.45f * std::pow(std::fabs(std::cos(angle(u, v) * rays / 2)), 3.0f);
    const float jitter = 0.85f + 0.3f * smooth_noise(angle(u, v) / (2 * pi) + 0.5f, 0, {rays * 2, 1}, seed);
    const float reach = wobble * jitter;
    const float glow = 1 - smoothstep(0, reach, r);
    const float core = 1 - smoothstep(0, 0.25f, r);
    return mix(rgb(0xFF9A2E), rgb(0xFFF4C8), core).with_alpha(std::clamp(glow * 1.2f, 0.0f, 1.0f));
}

// The flame along the barrel: two columns of six frames, each a cone that opens from the left.
Colour flame(float u, float v) {
    const float cell_u = std::fmod(u * 2, 1.0f);
    const float cell_v = std::fmod(v * 6, 1.0f);
    // Frames count down the first column, then the second: u 0.75 and v 0.4 fall in column 1, row
    // 2, which is frame 2 + 6 = 8. The number picks the frame's own place in the noise, so the
    // flames differ in length.
    const int frame = static_cast<int>(v * 6) + 6 * static_cast<int>(u * 2);
    // Half the cone's height, from 0.15 at the left to 0.5 at the right. As it never passes 0.5,
    // `across` is at least 1 on a cell's upper and lower border and the flame cannot bleed into
    // the next frame.
    const float width = 0.15f + 0.35f * cell_u;
    const float across = std::fabs(cell_v - 0.5f) / width;
    const float flicker = 0.8f + 0.4f * smooth_noise(cell_u, static_cast<float>(frame) / 12, {4, 12}, 91);
    const float body = (1 - smoothstep(0.2f, 1, across)) * (1 - smoothstep(0.55f * flicker, 1, cell_u));
    return mix(rgb(0xFF8A24), rgb(0xFFF2C0), 1 - across).with_alpha(std::clamp(body, 0.0f, 1.0f));
}

// A round mark with a ragged rim, dark in the middle: bullet holes, scorches.
Colour hole(float u, float v, Colour inside, Colour rim, float size, uint32_t seed) {
    const float r = radius(u, v) / size;
    // The noise moves the rim in and out. At noise 0.5 `ragged` is 0.975: the mark is solid up to
    // r 0.54 and gone at 0.975, which for size 0.7 is 0.68 of the way to the picture's edge.
    const float ragged = 0.8f + 0.35f * fractal_noise(u, v, 6, 3, seed);
    const float alpha = 1 - smoothstep(0.55f * ragged, ragged, r);
    return mix(inside, rim, smoothstep(0, 0.6f, r)).with_alpha(alpha);
}

// Splashes of blood: a blot and drops thrown out of it.
Colour splat(float u, float v, uint32_t seed) {
    const float r = radius(u, v);
    const float blot = 0.35f + 0.25f * fractal_noise(u, v, 5, 4, seed);
    // Drops show only where a finer noise rises above 0.72, and they thin out from 0.6 to nothing
    // at the edge. The shifted seed keeps them from following the blot's outline.
    const float drops = smoothstep(0.72f, 0.8f, fractal_noise(u, v, 12, 2, seed + 7)) * (1 - smoothstep(0.6f, 1, r));
    // The larger alpha wins, so a drop that overlaps the blot does not darken it.
    const float alpha = std::max(1 - smoothstep(blot - 0.08f, blot + 0.04f, r), drops);
    return rgb(0x7A0A0A)
        .shaded(0.8f + 0.4f * white_noise(static_cast<int>(u * 64), static_cast<int>(v * 64), seed))
        .with_alpha(alpha * 0.9f);
}

// A soft cloud: dust, smoke, the blasts' fire.
Colour puff(float u, float v, Colour centre, Colour edge, float density, uint32_t seed) {
    const float r = radius(u, v);
    const float billow = fractal_noise(u, v, 4, 4, seed);
    // Billow above 0.5 acts as if the point were nearer the middle, so the cloud bulges there;
    // below 0.5 it is eaten away. Billow 0.7 turns r 0.6 into 0.5.
    const float alpha = (1 - smoothstep(0.3f, 1, r + (0.5f - billow) * 0.5f)) * density;
    return mix(centre, edge, std::clamp(r * 1.2f, 0.0f, 1.0f)).shaded(0.75f + 0.5f * billow).with_alpha(alpha);
}

void add_picture(Collector& files, LibraryKind library, const std::string& name, int width, int height,
                 const std::function<Colour(float, float)>& shader) {
    const eng::Image picture = render_image(width, height, shader);
    // The name's ending picks the format, and whatever is not ".bmp" in lower case becomes a TGA.
    files.add(library, name, name.ends_with(".bmp") ? encode_bmp(picture) : encode_tga(picture));
}

void muzzle_and_tracers(Collector& files) {
    constexpr int rays[] = {4, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const int ray_count = rays[i];
        // The number in the name is also the number of points: flare/4.tga has four.
        add_picture(files, LibraryKind::weapon, "flare/" + std::to_string(i + 4) + ".tga", 64, 64,
                    [i, ray_count](float u, float v) { return flash(u, v, ray_count, 11 + i); });
    }
    // Two columns and six rows make each of the flame's frames 64 x 64.
    add_picture(files, LibraryKind::weapon, "flare/qv_muzzle.tga", 128, 384, flame);
    add_picture(files, LibraryKind::weapon, "flare/qv_point_fire01.tga", 64, 64,
                [](float u, float v) { return flash(u, v, 5, 23); });
    // A tracer is drawn as light, so it needs no alpha: a hot line that fades to black on both sides.
    add_picture(files, LibraryKind::weapon, "flare/tail.bmp", 64, 16, [](float u, float v) {
        const float across = 1 - smoothstep(0, 0.5f, std::fabs(v - 0.5f));
        // Along its length the line grows from 0.4 of its heat at u = 0 to all of it at u = 1.
        return mix(black, rgb(0xFFE7A0), across * (0.4f + 0.6f * u));
    });
}

void marks(Collector& files) {
    for (int i = 0; i < 3; ++i) {
        add_picture(files, LibraryKind::weapon, "mark/bulletmark0" + std::to_string(i + 1) + ".tga", 32, 32,
                    [i](float u, float v) { return hole(u, v, grey(0.04f), grey(0.35f), 0.7f, 31 + i); });
    }
    for (int i = 0; i < 6; ++i) {
        add_picture(files, LibraryKind::weapon, "mark/blood" + std::to_string(i + 1) + ".tga", 64, 64,
                    [i](float u, float v) { return splat(u, v, 41 + i); });
    }
    add_picture(files, LibraryKind::weapon, "mark/dust1.tga", 64, 64,
                [](float u, float v) { return hole(u, v, grey(0.02f), grey(0.15f), 1, 53).with_alpha(0.8f); });
}

void particles(Collector& files) {
    const auto effect = [&files](const std::string& name, int size, const std::function<Colour(float, float)>& shader) {
        add_picture(files, LibraryKind::effect, name, size, size, shader);
    };
    effect("dust/blood.tga", 64, [](float u, float v) { return puff(u, v, rgb(0x8C1010), rgb(0x4A0606), 0.9f, 61); });
    effect("dust/bloodcake1.tga", 32, [](float u, float v) { return splat(u, v, 62); });
    for (int i = 0; i < 3; ++i) {
        effect("dust/dust" + std::to_string(i + 1) + ".tga", 64,
               [i](float u, float v) { return puff(u, v, rgb(0xB8A88C), rgb(0x8A7C66), 0.8f, 63 + i); });
    }
    effect("bulletcrashsmoke/bulletcrashsmoke1.tga", 64,
           [](float u, float v) { return puff(u, v, grey(0.75f), grey(0.55f), 0.7f, 67); });
    effect("bulletcrashsmoke/water_splash.tga", 64,
           [](float u, float v) { return puff(u, v, rgb(0xE8F4FF), rgb(0x9CC4E0), 0.8f, 68); });
    effect("particle/particle_grass.tga", 16, [](float u, float v) {
        // Doubling u squeezes the round spot to half its width, still centred: it is clear outside
        // u 0.275 to 0.725, which leaves an upright blade.
        return rgb(0x4C7A2A).with_alpha(1 - smoothstep(0.5f, 0.9f, radius(u * 2 - 0.5f, v)));
    });
    effect("particle/particle_snow.tga", 16,
           [](float u, float v) { return white.with_alpha(1 - smoothstep(0.3f, 1, radius(u, v))); });
    effect("particle/particle_water.tga", 16,
           [](float u, float v) { return rgb(0xCFE6FF).with_alpha(0.8f * (1 - smoothstep(0.3f, 1, radius(u, v)))); });
    effect("particle/explosion01.tga", 64,
           [](float u, float v) { return puff(u, v, rgb(0xFFE08A), rgb(0xE0501A), 1, 71); });
    effect("objectsmoke/object_boom1.tga", 64, [](float u, float v) { return flash(u, v, 8, 72); });
    for (int i = 0; i < 13; ++i) {
        // The blast's frames: fire that burns down to smoke.
        const float age = static_cast<float>(i) / 12;
        // Age runs from 0 to 1 over the 13 frames, hence the division by 12. boom7 has i = 6, age
        // 0.5 and density 0.75. Age and i are captured by value, and i also gives each frame its
        // own billows.
        effect("explosion/boom" + std::to_string(i + 1) + ".tga", 64, [age, i](float u, float v) {
            const Colour fire = mix(rgb(0xFFE9A0), rgb(0x3A3430), age);
            const Colour rim = mix(rgb(0xE85A1A), rgb(0x24201C), age);
            return puff(u, v, fire, rim, 1 - age * 0.5f, 80 + i);
        });
    }
    effect("smokegrenade/smokegrenade.tga", 128,
           [](float u, float v) { return puff(u, v, grey(0.86f), grey(0.7f), 0.85f, 97); });
    // Read as a mask: white is shadow.
    add_picture(files, LibraryKind::effect, "shadow/shadow.bmp", 64, 64,
                [](float u, float v) { return grey(1 - smoothstep(0.2f, 1, radius(u, v))); });
}

}  // namespace

void generate_effects(Collector& files) {
    muzzle_and_tracers(files);
    marks(files);
    particles(files);
}

}  // namespace sample
