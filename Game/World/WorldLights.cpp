/*
 * Queues a frame's dynamic lights on the frame pipe and the lamp coronas as sprites on the
 * renderer. add_lights() settles first whether lights, coronas or both are wanted, then walks the
 * soldiers, the blasts and the level's lamps. Lamps pass a cheap distance and direction test
 * before a ray is spent on their visibility. The lamp counters and the corona texture are kept on
 * the object, so describe_lamps() can report them after the frame.
 */
#include "Game/World/WorldLights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Data/Maps/Map.h"
#include "Game/Render/Float4.h"
#include "Game/Render/FramePipe.h"
#include "Game/Render/WorldRenderer.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float near_eye_cm = 40;
constexpr float short_of_point_cm = 20;
constexpr double flash_light_s = 0.06;
constexpr double muzzle_placed_s = 0.25;
constexpr FrameLight muzzle_light{{}, 520, {2.6f, 1.924f, 1.092f}, 1};
constexpr float lamp_reach_sq = 9000000;  // 30 m
constexpr float lamp_behind_cm = -600;
constexpr float beam_offset_cm = 14;
constexpr float corona_fade_cm = 3000;

}  // namespace

// Divides by the largest channel, so 128, 64, 32 becomes 1, 0.5, 0.25. Alpha is ignored. Black has
// nothing to scale by and counts as white. When even the smallest scaled channel is above 0.85,
// the colour is replaced by the warm white.
eng::Vec3 lamp_colour(int32_t argb) {
    const uint32_t bits = static_cast<uint32_t>(argb);
    const float red = static_cast<float>((bits >> 16) & 0xFF);
    const float green = static_cast<float>((bits >> 8) & 0xFF);
    const float blue = static_cast<float>(bits & 0xFF);
    const float largest = std::max({red, green, blue});
    eng::Vec3 colour = largest > 1 ? eng::Vec3{red, green, blue} / largest : eng::Vec3{1, 1, 1};
    if (std::min({colour.x, colour.y, colour.z}) > 0.85f) colour = {1, 0.93f, 0.78f};
    return colour;
}

namespace {

uint8_t byte_of(float value) {
    // The clamp comes before the cast, because converting a float outside the byte's range is
    // undefined. Fractions are cut off: 82.25 gives 82.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

}  // namespace

bool point_visible(const eng::CollisionWorld* collision, const eng::Vec3& eye, const eng::Vec3& point) {
    const eng::Vec3 to = point - eye;
    const float distance = eng::length(to);
    // This return also protects the division below: from here on the distance is at least 40 cm,
    // so the shortened ray still ends 20 cm or more in front of the eye. Without a collision world
    // everything counts as visible.
    if (distance < near_eye_cm || !collision) return true;
    const eng::Vec3 short_of = point - to / distance * short_of_point_cm;
    return !collision->raycast(eye, short_of).blocked();
}

void WorldLights::add_lights(double now, FramePipe& pipe, WorldRenderer& renderer) {
    if (!pipe.finishes()) return;
    // Asked for again on later calls until a picture is there, then kept.
    if (!corona_texture) corona_texture = pipe.corona_picture();
    const bool lights = pipe.surface_this_frame() && pipe.settings().look.lights;
    const bool coronas = pipe.settings().look.coronas && corona_texture && corona_texture->texture;
    if (!lights && !coronas) return;
    const Camera& camera = world_.camera;
    const eng::Vec3 eye = camera.eye;
    const eng::Vec3 forward = camera.forward();
    const auto visible = [&](const eng::Vec3& point) {
        // The first two tests give the same answer as point_visible() and save the call.
        return !collision_ || eng::length(point - eye) < near_eye_cm || point_visible(collision_, eye, point);
    };

    if (lights) {
        for (const auto& [id, soldier] : world_.soldiers) {
            const WeaponDef* weapon = weapon_def(soldier.weapon);
            if (!soldier.alive || !weapon || weapon->weapon_class == WeaponClass::melee ||
                weapon->weapon_class == WeaponClass::throwing)
                continue;
            FrameLight light = muzzle_light;
            // Other soldiers, and the own one in third person, are lit at their gun's muzzle,
            // which must have been placed recently to be of use. In first person the light hangs
            // 70 cm ahead of the eye and 8 cm below it, and needs no sight test.
            if (!world_.is_own(id) || world_.third_person) {
                // A shot at 10.00 s still lights at 10.05 s and no longer at 10.07 s.
                if (now - soldier.last_shot_time > flash_light_s || now - soldier.muzzle_time > muzzle_placed_s)
                    continue;
                light.position = soldier.muzzle + soldier.muzzle_dir * 8;
                if (!point_visible(collision_, eye, light.position)) continue;
            } else {
                if (now - world_.own.last_shot_time > flash_light_s) continue;
                light.position = eye + forward * 70 - eng::Vec3{0, 8, 0};
            }
            pipe.lights.push_back(light);
        }
        for (const Blast& blast : world_.effects.blasts) {
            const double life = blast.full ? 0.6 : 0.3;
            const double age = now - blast.time;
            // A blast stamped later than now is left out until its time comes.
            if (age < 0 || age >= life) continue;
            const eng::Vec3 point = blast.position + eng::Vec3{0, 45, 0};
            if (!visible(point)) continue;
            // Falls from 1 to 0 over the blast's life. A full blast fades faster than that, by r
            // to the power 1.5: at half its life, red is 3.6 * 0.354, about 1.27.
            const float r = static_cast<float>(1 - age / life);
            if (blast.full) {
                const float g = 3.6f * r * std::sqrt(r);
                pipe.lights.push_back({point, 950, {g, 0.6f * g, 0.26f * g}, 1});
            } else {
                pipe.lights.push_back({point, 1500, {4 * r, 4 * r, 4 * r}, 1});
            }
        }
    }

    // Cleared past the early returns, so a call that stops before this line leaves the earlier
    // counts standing.
    lamps_near = lamps_seen = coronas_drawn = 0;
    if (!level_) return;
    for (const qv::MapLamp& lamp : level_->blended_spots) {
        const eng::Vec3 to = lamp.origin - eye;
        // Both tests avoid a square root. Lamps up to 6 m behind the eye stay in, since their
        // light can fall on what is in view.
        if (eng::dot(to, to) > lamp_reach_sq || eng::dot(to, forward) < lamp_behind_cm) continue;
        ++lamps_near;
        // A beam's sight test and corona use a point 14 cm along the beam instead of its origin.
        const eng::Vec3 point = lamp.beam ? lamp.origin + lamp.direction * beam_offset_cm : lamp.origin;
        if (!visible(point)) continue;
        ++lamps_seen;
        const eng::Vec3 colour = lamp_colour(lamp.param);
        if (lights) {
            if (lamp.beam) {
                // A beam is lit from 45 % along its length: one of 400 cm gets its light at 180 cm
                // with a size of 280, and one of 300 cm is raised from 210 to 260.
                pipe.lights.push_back({lamp.origin + lamp.direction * (0.45f * lamp.length),
                                       std::clamp(0.7f * lamp.length, 260.0f, 700.0f), colour * 1.2f, 0.35f});
            } else {
                pipe.lights.push_back(
                    {lamp.origin, std::clamp(1.5f * lamp.width + lamp.length, 260.0f, 600.0f), colour, 0.3f});
            }
        }
        if (!coronas) continue;
        const float d = eng::length(to);
        // Points from the lamp to the eye. The floor of 1 cm prevents a division by zero when the
        // eye is at the lamp.
        const eng::Vec3 n = to * (-1 / std::max(d, 1.0f));
        // A beam seen from the side gets 0.2, and full strength from a dot of about 0.62 upwards.
        // A lamp without a beam that is 90 cm or longer stays at 0 and so has no corona.
        float facing = 0;
        if (lamp.beam) {
            facing = std::clamp(1.3f * eng::dot(n, lamp.direction) + 0.2f, 0.0f, 1.0f);
        } else if (lamp.length < 90) {
            facing = 0.7f;
        }
        // With facing 0.7 at 15 m, w is 0.35 and the alpha byte 82. At 30 m it reaches 0.
        const float w = facing * std::clamp(1 - d / corona_fade_cm, 0.0f, 1.0f);
        if (w <= 0.02f) continue;
        // Grows with distance against the shrinking of perspective: a beam's corona is 85 at the
        // lamp and 170 at 15 m.
        const float size = (d / 1500 + 1) * (lamp.beam ? 85.0f : 55.0f);
        renderer.add_sprite(
            corona_texture, point + n * 12, size,
            rgba(byte_of(255 * colour.x), byte_of(255 * colour.y), byte_of(255 * colour.z), byte_of(235 * w)));
        ++coronas_drawn;
    }
}

std::string WorldLights::describe_lamps() const {
    if (!level_) return "no level";
    int beams = 0;
    for (const qv::MapLamp& lamp : level_->blended_spots)
        beams += lamp.beam ? 1 : 0;
    char text[200];
    std::snprintf(text, sizeof text, "%zu lamps (%d beams); last frame %d near, %d in sight, %d coronas, corona art %s",
                  level_->blended_spots.size(), beams, lamps_near, lamps_seen, coronas_drawn,
                  corona_texture && corona_texture->texture ? "loaded" : "MISSING");
    return text;
}

}  // namespace brn
