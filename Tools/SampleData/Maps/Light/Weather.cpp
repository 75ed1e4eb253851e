// Paints the skies.
#include "Tools/SampleData/Maps/Light/Weather.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Noise.h"

namespace sample::maps {

namespace weather {

// clang-format off
//                          name            sun       sunlight               skylight
//                          zenith         horizon        cloud          hills          cover  height
const Weather afternoon    {"afternoon",    215, 50,  {0.33f, 0.28f, 0.20f}, {0.17f, 0.20f, 0.26f},
                            rgb(0x3B78CC), rgb(0xC4DCEC), rgb(0xFFFBF0), rgb(0x6C8C7C), 0.42f, 0.13f};
const Weather morning      {"morning",      125, 40,  {0.35f, 0.31f, 0.24f}, {0.17f, 0.20f, 0.26f},
                            rgb(0x4A84CC), rgb(0xD8E2E6), rgb(0xFFF6E8), rgb(0x54786C), 0.48f, 0.22f};
const Weather desert_noon  {"desert_noon",  140, 52,  {0.30f, 0.26f, 0.19f}, {0.17f, 0.19f, 0.25f},
                            rgb(0x3874C4), rgb(0xE6DCC4), rgb(0xFFFAEE), rgb(0xB48864), 0.28f, 0.17f};
const Weather evening      {"evening",      245, 30,  {0.46f, 0.32f, 0.16f}, {0.19f, 0.20f, 0.27f},
                            rgb(0x44609E), rgb(0xF6C494), rgb(0xFFD8B4), rgb(0x645C78), 0.48f, 0.16f};
const Weather alpine       {"alpine",       205, 34,  {0.32f, 0.27f, 0.19f}, {0.19f, 0.23f, 0.31f},
                            rgb(0x2E66BC), rgb(0xD0E0F0), rgb(0xFFFFFF), rgb(0x5C708C), 0.36f, 0.30f, true};
const Weather tropical     {"tropical",     205, 48,  {0.30f, 0.26f, 0.20f}, {0.17f, 0.21f, 0.27f},
                            rgb(0x2478D4), rgb(0xBCE6F0), rgb(0xFFFFFA), rgb(0x4C8C74), 0.44f, 0.07f};
const Weather hazy         {"hazy",         150, 44,  {0.29f, 0.27f, 0.21f}, {0.20f, 0.23f, 0.26f},
                            rgb(0x6C94B8), rgb(0xDCE2DA), rgb(0xF4F2E8), rgb(0x647C70), 0.60f, 0.15f};
const Weather moonlit      {"moonlit",      30,  38,  {0.12f, 0.15f, 0.23f}, {0.07f, 0.09f, 0.15f},
                            rgb(0x080E22), rgb(0x2C3C5E), rgb(0x4A5878), rgb(0x0E1424), 0.45f, 0.20f, false, true};
const Weather sickly_night {"sickly_night", 320, 42,  {0.10f, 0.15f, 0.17f}, {0.07f, 0.10f, 0.12f},
                            rgb(0x06121A), rgb(0x2A4A44), rgb(0x44625A), rgb(0x0A1618), 0.55f, 0.14f, false, true};
// clang-format on

}  // namespace weather

namespace {

using eng::Vec3;

constexpr int face_side = 512;
// sky_at gives one flat colour for directions that point down, so the bottom face loses nothing by
// being tiny.
constexpr int bottom_face_side = 16;

struct SkyFace {
    const char* name;
    Vec3 centre, right, up;  // of the stored picture; the game expects those of the sides upside down
};

// sky_file_name and sky_face both index this table, so a face must be below 6 and the order must
// stay the one in the header.
constexpr SkyFace sky_faces[] = {
    {"east", {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {"west", {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {"top", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},    {"bottom", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {"south", {0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {"north", {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
};

// Adds the two angles and drops the fraction: afternoon gives 215 + 50 = 265. A weather thus keeps
// its clouds and hills from run to run, but moving its sun reshapes them. The sum must not be
// negative, as it is cast to unsigned.
uint32_t seed_of(const Weather& weather) {
    return static_cast<uint32_t>(weather.sun_yaw + weather.sun_pitch);
}

Colour with_sun(const Weather& weather, Colour sky, const Vec3& direction) {
    const float off_sun = eng::distance(direction, weather.towards_sun());
    const Colour disc = weather.night ? rgb(0xE4ECF8) : rgb(0xFFFDF0);
    const float glow = (weather.night ? 0.3f : 0.9f) / (1 + 60 * off_sun * off_sun);
    // The moon is a faint disc: the game's finer sky adds the moon in its phase over it, which a bright one would
    // burn out.
    const float disc_share = weather.night ? 0.15f : 1;
    // Takes the greater share rather than the sum, which could pass 1. The disc's edge falls from
    // full at a distance of 0.03 to nothing at 0.036.
    return mix(sky, disc, std::max(glow, disc_share * smoothstep(0.036f, 0.03f, off_sun)));
}

Colour with_stars(Colour sky, const Vec3& direction) {
    const Vec3 at = direction * 70;
    const Vec3 cell{std::floor(at.x), std::floor(at.y), std::floor(at.z)};
    // The height serves as the seed and must not be negative; sky_at comes here with a direction.y
    // above 0.
    const float luck = white_noise(static_cast<int>(cell.x), static_cast<int>(cell.z), static_cast<uint32_t>(cell.y));
    const float core = smoothstep(0.32f, 0.08f, eng::distance(at - cell, {0.5f, 0.5f, 0.5f}));
    return mix(sky, white, core * smoothstep(0.9f, 1, luck) * smoothstep(0.1f, 0.4f, direction.y));
}

Colour with_clouds(const Weather& weather, Colour sky, const Vec3& direction) {
    // Projects the ray onto a flat ceiling, so that clouds shrink and crowd towards the horizon:
    // the factor grows from 0.16 / 1.22 = 0.13 overhead to 0.16 / 0.22 = 0.73. The 0.22 keeps it
    // finite there.
    const Vec3 on_ceiling = direction * (0.16f / (direction.y + 0.22f));
    const float density = fractal_noise(on_ceiling.x, on_ceiling.z, 9, 6, seed_of(weather), 0.55f);
    // More cover lowers the bar that the noise must pass: a cover of 0.42 sets it at 0.72 - 0.38 *
    // 0.42 = 0.56.
    const float thickness = density - mix(0.72f, 0.34f, weather.cloud_cover);
    const Colour belly = mix(weather.cloud, weather.zenith, 0.24f);
    const Colour cloud = mix(weather.cloud, belly, smoothstep(0.02f, 0.34f, thickness));
    return mix(sky, cloud, smoothstep(-0.02f, 0.09f, thickness) * smoothstep(0, 0.18f, direction.y) * 0.95f);
}

// Three ranges, each lower, nearer and darker than the last.
Colour with_hills(const Weather& weather, Colour sky, const Vec3& direction) {
    const float around = eng::yaw_of(direction) / 360;
    for (int range = 0; range < 3; ++range) {
        const uint32_t seed = seed_of(weather) + range;
        // A noise of 0.5 becomes a profile of 0.65, which puts afternoon's crests at 0.085, 0.061
        // and 0.037 from the far range to the near one.
        const float profile = fractal_noise(around, 0, {9 + range * 3, 1}, 6, seed, 0.55f) * 1.5f - 0.1f;
        const float crest = weather.hill_height * (1 - range * 0.28f) * profile;
        if (direction.y > crest + 0.002f) continue;
        const float folds = fractal_noise(around + direction.y * 0.04f, direction.y, {130, 9}, 3, seed, 0.65f);
        Colour slope = weather.hills;
        const float altitude = direction.y / weather.hill_height + (folds - 0.5f) * 1.3f;
        if (weather.snowy_peaks) slope = mix(slope, rgb(0xE8F0FC), smoothstep(0.4f, 0.52f, altitude));
        slope = slope.shaded(0.85f + folds * 0.3f);
        // Far ranges are hazier: 0.55, 0.38 and 0.21, with up to 0.25 more at the foot. The
        // nearest thus ends at 0.46, the share that sky_at uses below the horizon; change both
        // together or the join will show.
        const float haze = (0.55f - range * 0.17f) + 0.25f * smoothstep(crest, 0, direction.y);
        sky = mix(sky, mix(slope, weather.horizon, haze), smoothstep(crest + 0.002f, crest - 0.002f, direction.y));
    }
    return sky;
}

}  // namespace

Vec3 Weather::towards_sun() const {
    return eng::direction_from_angles(sun_yaw, sun_pitch);
}

// Paints from back to front, as each layer covers those before it: gradient, stars, sun or moon,
// clouds, hills. The direction must have unit length, since its y is read as a sine.
Colour Weather::sky_at(const Vec3& direction) const {
    if (direction.y <= 0) return mix(hills, horizon, 0.46f);
    const float from_zenith = 1 - direction.y;
    Colour sky = mix(zenith, horizon, from_zenith * from_zenith * from_zenith);
    if (night) sky = with_stars(sky, direction);
    sky = with_clouds(*this, with_sun(*this, sky, direction), direction);
    return direction.y < hill_height * 1.3f ? with_hills(*this, sky, direction) : sky;
}

std::string Weather::sky_file_name(size_t face) const {
    return std::string(name) + "_" + sky_faces[face].name + ".jpg";
}

eng::Image Weather::sky_face(size_t face) const {
    const SkyFace& axes = sky_faces[face];
    const int side = axes.centre.y < 0 ? bottom_face_side : face_side;
    return render_image(side, side, [&](float u, float v) {
        // Turns u and v, which run from 0 to 1 with v downwards, into offsets from -1 to 1 on a
        // cube's face. Points off the face's centre are further than 1 away, hence the
        // normalising.
        return sky_at(eng::normalize(axes.centre + axes.right * (2 * u - 1) + axes.up * (1 - 2 * v)));
    });
}

}  // namespace sample::maps
