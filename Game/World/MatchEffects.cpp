/*
 * Turns shots, hits, footsteps and explosions into timed records in the world's EffectState, and
 * ages them. The spawn methods append cases, marks, puffs, blasts and clouds stamped with the
 * caller's `now`; update moves the cases and puffs and drops what has outlived its time, so both
 * must be given the same clock. The textures have to be loaded before the first spawn, because a
 * mark whose texture is null is not made. Distances are centimetres and times seconds. The random
 * draws come from one shared sequence, so adding, removing or reordering a draw changes what
 * follows.
 */
#include "Game/World/MatchEffects.h"

#include <cstdio>
#include <span>

#include "Data/Sounds/Materials.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/Weapons.h"
#include "Data/Collision/CollisionWorld.h"
#include "Game/Render/TextureCache.h"
#include "Game/Settings/Settings.h"
#include "Game/World/WorldState.h"

namespace brn {

namespace {

constexpr float two_pi = 6.28318530718f;
constexpr float random_angle_top = 6.28f;
// Compared with a squared length, which spares the square root: 4000 cm times 4000 cm.
constexpr float step_dust_reach_sq = 16000000;  // 40 m
constexpr double blast_life = 1.4;
constexpr double case_life = 6;
constexpr float smoke_seconds = 16;

EffectTextures::Ref load_one(TextureCache& textures, qv1::data::LibraryKind library, const char* name) {
    return EffectTextures::usable(textures.load(library, std::nullopt, name, TextureCache::Variant::plain));
}

}  // namespace

// Folds both failures, no entry at all and an entry without a texture, into null, so that the
// spawn methods have one pointer to test. The entry stays the cache's; the refs do not own it.
EffectTextures::Ref EffectTextures::usable(Ref entry) {
    return entry && entry->texture ? entry : nullptr;
}

void EffectTextures::load(TextureCache& cache) {
    using qv1::data::LibraryKind;
    constexpr std::array<const char*, 3> bullet_names = {"mark/bulletmark01.tga", "mark/bulletmark02.tga",
                                                         "mark/bulletmark03.tga"};
    // Ties the list of names to the slots: a longer list would write past the end of the array, a
    // shorter one would leave slots null.
    static_assert(bullet_names.size() == std::tuple_size_v<decltype(bullet_marks)>);
    for (size_t i = 0; i < bullet_names.size(); ++i)
        bullet_marks[i] = load_one(cache, LibraryKind::weapon, bullet_names[i]);
    for (size_t i = 0; i < blood_marks.size(); ++i) {
        // The files count from 1 and the slots from 0: slot 0 takes mark/blood1.tga and slot 5
        // mark/blood6.tga.
        const std::string name = "mark/blood" + std::to_string(i + 1) + ".tga";
        blood_marks[i] = load_one(cache, LibraryKind::weapon, name.c_str());
    }
    scorch = load_one(cache, LibraryKind::weapon, "mark/dust1.tga");
    blood_spray = load_one(cache, LibraryKind::effect, "dust/blood.tga");
    blood_clot = load_one(cache, LibraryKind::effect, "dust/bloodcake1.tga");
    constexpr std::array<const char*, 3> dust_names = {"dust/dust1.tga", "dust/dust2.tga", "dust/dust3.tga"};
    static_assert(dust_names.size() == std::tuple_size_v<decltype(dust)>);
    for (size_t i = 0; i < dust_names.size(); ++i)
        dust[i] = load_one(cache, LibraryKind::effect, dust_names[i]);
    impact_smoke = load_one(cache, LibraryKind::effect, "bulletcrashsmoke/bulletcrashsmoke1.tga");
    water_splash = load_one(cache, LibraryKind::effect, "bulletcrashsmoke/water_splash.tga");
    grass = load_one(cache, LibraryKind::effect, "particle/particle_grass.tga");
    snow = load_one(cache, LibraryKind::effect, "particle/particle_snow.tga");
    water_drop = load_one(cache, LibraryKind::effect, "particle/particle_water.tga");
    fireball = load_one(cache, LibraryKind::effect, "particle/explosion01.tga");
    flash = load_one(cache, LibraryKind::effect, "objectsmoke/object_boom1.tga");
    for (size_t i = 0; i < boom.size(); ++i) {
        const std::string name = "explosion/boom" + std::to_string(i + 1) + ".tga";
        boom[i] = load_one(cache, LibraryKind::effect, name.c_str());
    }
    smoke = load_one(cache, LibraryKind::effect, "smokegrenade/smokegrenade.tga");
    // Goes round load_one, which asks for the plain variant, because the shadow is wanted as a
    // mask.
    shadow = usable(cache.load(LibraryKind::effect, std::nullopt, "shadow/shadow.bmp", TextureCache::Variant::mask));
}

// The generator is built on the first call. Each MatchEffects keeps a reference to this same
// object, so a draw by one moves the sequence on for all; the draws themselves take no lock.
std::mt19937& effect_random() {
    static std::mt19937 random(MatchEffects::random_seed);
    return random;
}

// Takes the top 24 bits of the draw, as many as a float holds exactly, and divides by 2^24, so the
// fraction runs from 0 to just below 1. A draw of 0x80000000 gives 8388608 / 16777216 = 0.5, which
// between 50 and 80 is 65. The standard's own float distributions may differ from library to
// library; this arithmetic does not depend on them.
float effect_uniform(std::mt19937& random, float from, float to) {
    const uint32_t value = random();
    return static_cast<float>(value >> 8) * (1.0f / 16777216.0f) * (to - from) + from;
}

float MatchEffects::uniform(float from, float to) {
    return effect_uniform(random_, from, to);
}

// Marks carry no kind, so they are told apart by looking their texture up among the bullet and the
// blood slots; a scorch falls in neither count.
std::string MatchEffects::describe_effects() const {
    const EffectState& effects = world_.effects;
    const auto counted = [](const SurfaceMark& mark, std::span<const EffectTextures::Ref> slots) {
        // The null test comes first because a picture that failed to load leaves a null slot,
        // which a mark without a texture would otherwise match.
        return mark.texture && std::find(slots.begin(), slots.end(), mark.texture) != slots.end();
    };
    size_t bullet_marks = 0;
    size_t blood_marks = 0;
    for (const SurfaceMark& mark : effects.marks) {
        bullet_marks += counted(mark, textures.bullet_marks) ? 1 : 0;
        blood_marks += counted(mark, textures.blood_marks) ? 1 : 0;
    }
    std::string steps;
    for (unsigned material = 0; material < effects.footsteps_seen.size(); ++material) {
        if (effects.footsteps_seen[material] == 0) continue;
        steps += (steps.empty() ? "" : ", ") + std::string(qv::material_name(material)) + " " +
                 std::to_string(effects.footsteps_seen[material]);
    }
    char text[256];
    // snprintf stops at the buffer's end and still closes the string, so a long list of footsteps
    // is cut off rather than written past the 256 bytes.
    std::snprintf(text, sizeof text,
                  "%zu cases, %zu bullet marks, %zu blood marks, %zu puffs, %zu blasts, %zu grenades in the air, %zu "
                  "smokes; footsteps seen: %s",
                  effects.cases.size(), bullet_marks, blood_marks, effects.puffs.size(), effects.blasts.size(),
                  effects.grenades.size(), effects.smokes.size(), steps.empty() ? "none" : steps.c_str());
    return text;
}

// Tries the size as given, then its halves, until the surface is found under four points around
// the centre. From 240 it tries 240, 120 and 60, and gives up at 30, which is below the smallest.
// It uses `collision_` without a test, so the caller must have checked it.
float MatchEffects::fitted_mark_size(const eng::Vec3& point, const eng::Vec3& normal, float size) const {
    constexpr float smallest = 40;
    constexpr float edge_share = 0.45f;  // of the size: the mark's art fades out before its square's corners
    constexpr float probe_cm = 20;       // above and below the surface
    // The cross product of two parallel vectors is zero and cannot be normalised. The helper axis
    // is therefore Y for walls and slopes, and X once the normal comes close to vertical, as on a
    // floor.
    const eng::Vec3 side =
        eng::normalize(eng::cross(normal, std::abs(normal.y) < 0.9f ? eng::Vec3{0, 1, 0} : eng::Vec3{1, 0, 0}));
    const eng::Vec3 other = eng::cross(normal, side);
    for (; size >= smallest; size *= 0.5f) {
        bool under = true;
        for (const eng::Vec3& way : {side, side * -1.0f, other, other * -1.0f}) {
            const eng::Vec3 edge = point + way * (edge_share * size);
            // The probe passes through the surface from 20 above to 20 below. A miss means that
            // the floor has dropped away there; a start in solid means that something stands on
            // the edge. Either one refuses this size.
            const eng::CollisionHit below = collision_->raycast(edge + normal * probe_cm, edge - normal * probe_cm);
            under = under && below.fraction < 1 && !below.start_solid;
        }
        if (under) return size;
    }
    return 0;
}

// Bullet marks, blood and scorches share one queue in order of arrival. One goes in and at most
// one comes out at the front, which holds the queue at max_marks as long as new marks come through
// here.
void MatchEffects::add_mark(const eng::Vec3& point, const eng::Vec3& normal, const EffectTextures::Ref& texture,
                            float size, const std::array<uint8_t, 4>& colour) {
    SurfaceMark mark;
    mark.point = point;
    mark.normal = normal;
    mark.texture = texture;
    mark.size = size;
    mark.rotation = uniform(0, random_angle_top);
    mark.colour = colour;
    std::deque<SurfaceMark>& marks = world_.effects.marks;
    marks.push_back(mark);
    if (marks.size() > max_marks) marks.pop_front();
}

// Throws the optional puffs along the shot, then looks for a place for the stain: first a surface
// up to 170 ahead, and failing that the floor below a point 40 ahead.
void MatchEffects::spawn_blood(const eng::Vec3& point, const eng::Vec3& direction, bool with_puffs, double now) {
    if (!settings_.blood) return;
    // A direction of almost no length cannot be normalised, so +Z stands in for it.
    const eng::Vec3 dir = eng::length_squared(direction) <= 1e-6f ? eng::Vec3{0, 0, 1} : eng::normalize(direction);
    std::vector<Puff>& puffs = world_.effects.puffs;
    if (with_puffs) {
        Puff spray;
        spray.position = point;
        spray.velocity = dir * 60;
        spray.texture = textures.blood_spray;
        spray.birth = now;
        spray.life = 0.35f;
        spray.start_size = 18;
        spray.end_size = 62;
        spray.rotation = uniform(0, random_angle_top);
        spray.colour = {255, 255, 255, 240};
        puffs.push_back(spray);
        // The clot starts as a copy of the spray and so keeps its position, birth and colour; it
        // flies faster, sinks and gets a rotation of its own.
        Puff clot = spray;
        clot.velocity = dir * 120 - eng::Vec3{0, 40, 0};
        clot.texture = textures.blood_clot;
        clot.life = 0.5f;
        clot.start_size = 10;
        clot.end_size = 40;
        clot.rotation = uniform(0, random_angle_top);
        puffs.push_back(clot);
    }
    // The puffs above need no collision, so they appear even before there is a map; the stains do
    // need it.
    if (!collision_) return;
    const EffectTextures::Ref& texture = textures.blood_marks[raw() % textures.blood_marks.size()];
    if (!texture) return;
    const eng::CollisionHit hit = collision_->raycast(point, point + dir * 170);
    float size = uniform(50, 80);
    // A ray that begins inside something solid tells of no surface to stain, and the floor is not
    // tried either.
    if (hit.start_solid) return;
    if (hit.fraction < 1) {
        add_mark(hit.point, hit.normal, texture, size, {255, 255, 255, 230});
        return;
    }
    // The ray ahead has just been found clear for 170, so this point at 40 lies in the open. With
    // the wound 150 above the floor and a level shot, the drop of 260 meets the floor at 150 /
    // 260, about 0.58 of its way.
    const eng::Vec3 drop = point + dir * 40;
    const eng::CollisionHit floor = collision_->raycast(drop, drop - eng::Vec3{0, 260, 0});
    size = uniform(40, 65);
    if (floor.fraction < 1 && !floor.start_solid)
        add_mark(floor.point, floor.normal, texture, size, {255, 255, 255, 230});
}

// The mark and the dust have separate settings, and the dust does not depend on the mark's
// texture. The puffs are added without a look at max_puffs, since update trims the list.
void MatchEffects::spawn_impact(const eng::Vec3& point, const eng::Vec3& normal, double now) {
    const EffectTextures::Ref& texture = textures.bullet_marks[raw() % textures.bullet_marks.size()];
    if (texture && settings_.bullet_marks) add_mark(point, normal, texture, uniform(7, 10), {34, 31, 28, 235});
    if (!settings_.impact_dust) return;
    Puff dust;
    dust.position = point + normal * 2;
    dust.velocity = normal * 30 + eng::Vec3{0, 12, 0};
    dust.texture = textures.dust[0];
    dust.birth = now;
    dust.life = 0.45f;
    dust.start_size = 6;
    dust.end_size = 26;
    dust.rotation = uniform(0, random_angle_top);
    dust.colour = {200, 192, 180, 220};
    // The smoke copies the dust's position, birth and rotation, then rises longer and spreads
    // wider: 1.1 s against 0.45 s, and up to 48 against 26.
    Puff smoke = dust;
    smoke.velocity = normal * 18 + eng::Vec3{0, 20, 0};
    smoke.texture = textures.impact_smoke;
    smoke.life = 1.1f;
    smoke.start_size = 10;
    smoke.end_size = 48;
    smoke.spin = uniform(-0.6f, 0.6f);
    smoke.colour = {170, 165, 158, 150};
    world_.effects.puffs.push_back(dust);
    world_.effects.puffs.push_back(smoke);
}

// Throws a case out to the right and up, a little backwards, on top of the `velocity` passed in.
// Unknown weapons, melee and throwing weapons and those without a magazine leave no case, and
// neither does a weapon whose case model is not there to draw.
void MatchEffects::spawn_case(const eng::Vec3& point, const eng::Vec3& right, const eng::Vec3& up,
                              const eng::Vec3& forward, const eng::Vec3& velocity, uint16_t weapon, double now) {
    const WeaponDef* def = weapon_def(weapon);
    if (!settings_.spent_cases || !def) return;
    if (def->weapon_class == WeaponClass::melee || def->weapon_class == WeaponClass::throwing || def->magazine == 0)
        return;
    const bool shotgun = def->weapon_class == WeaponClass::shotgun;
    if (!case_models[shotgun ? 1 : 0]) return;
    SpentCase spent;
    spent.position = point;
    const float out = uniform(150, 230);
    const float lift = uniform(140, 220);
    const float back = uniform(10, 50);
    spent.velocity = right * out + up * lift - forward * back + velocity;
    // The yaw is measured from +Z towards +X, so a `right` along +X gives a quarter turn.
    spent.yaw = std::atan2(right.x, right.z);
    spent.tumble = uniform(-0.3f, 0.3f);
    // The lowest bit of a draw picks the way of tumbling, so that the cases do not all roll over
    // the same way.
    const bool negative = (raw() & 1) == 0;
    spent.tumble_spin = uniform(14, 26) * (negative ? -1.0f : 1.0f);
    spent.yaw_spin = uniform(-8, 8);
    spent.thrown_at = now;
    spent.shotgun = shotgun;
    std::vector<SpentCase>& cases = world_.effects.cases;
    cases.push_back(spent);
    // New cases are added at the back and expiry keeps their order, so the first is the oldest.
    if (cases.size() > max_cases) cases.erase(cases.begin());
}

// Raises the puffs of one footstep or landing according to the ground. Steps beyond the camera's
// reach, or with the setting off, are neither drawn nor counted in footsteps_seen.
void MatchEffects::spawn_step_dust(const eng::Vec3& feet, uint8_t material, bool landing, double now) {
    if (!settings_.step_effects) return;
    if (eng::length_squared(feet - world_.camera.eye) > step_dust_reach_sq) return;
    EffectState& effects = world_.effects;
    // The material is a plain byte, so it is checked against the table; a number beyond it is not
    // counted.
    if (material < effects.footsteps_seen.size()) effects.footsteps_seen[material] += 1;
    // A landing makes the puffs faster and larger by 1.7 and adds two of them. On soil a step
    // gives 2 puffs growing from 10 to 44, a landing 4 growing from 17 to about 75.
    const float s = landing ? 1.7f : 1.0f;
    const int k = landing ? 2 : 0;

    struct Look {
        int count;
        float speed_min, speed_max, rise_min, rise_max, life, size0, size1;
        std::array<uint8_t, 4> colour;
        float height;
    };
    // With `fixed` all puffs wear that texture; with null each one draws its own from the three
    // dust pictures. The heading spans a full turn, so they spread to all sides.
    auto emit = [&](const Look& look, const EffectTextures::Ref* fixed) {
        for (int i = 0; i < look.count; ++i) {
            Puff puff;
            const float x = uniform(-7, 7);
            const float z = uniform(-7, 7);
            puff.position = feet + eng::Vec3{x, look.height, z};
            const float heading = uniform(0, two_pi);
            const float speed = uniform(look.speed_min, look.speed_max) * s;
            const float rise = uniform(look.rise_min, look.rise_max) * s;
            puff.velocity = {std::cos(heading) * speed, rise, std::sin(heading) * speed};
            puff.texture = fixed ? *fixed : textures.dust[raw() % textures.dust.size()];
            puff.birth = now;
            puff.life = look.life;
            puff.start_size = look.size0 * s;
            puff.end_size = look.size1 * s;
            puff.rotation = uniform(0, random_angle_top);
            puff.spin = uniform(-0.8f, 0.8f);
            puff.colour = look.colour;
            effects.puffs.push_back(puff);
        }
    };
    // These are material numbers, from the same numbering that indexes footsteps_seen.
    enum : uint8_t { soil = 0, grass = 2, water = 3, snow = 6, mud = 7, sand = 12 };
    switch (material) {
        // The numbers follow the order of Look: count, outward speed from and to, rise from and
        // to, life, first and last size, colour and height above the feet.
        case soil: emit({k + 2, 15, 35, 12, 30, 0.75f, 10, 44, {168, 148, 118, 165}, 6}, nullptr); break;
        case grass: emit({k + 3, 20, 45, 35, 70, 0.45f, 7, 11, {225, 235, 205, 235}, 8}, &textures.grass); break;
        // Water gets one splash that goes straight up, and around it the scattered drops.
        case water: {
            Puff splash;
            const float x = uniform(-7, 7);
            const float z = uniform(-7, 7);
            splash.position = feet + eng::Vec3{x, 2, z};
            splash.velocity = {0, 45 * s, 0};
            splash.texture = textures.water_splash;
            splash.birth = now;
            splash.life = 0.4f;
            splash.start_size = 16 * s;
            splash.end_size = 54 * s;
            splash.rotation = uniform(0, random_angle_top);
            splash.spin = uniform(-0.8f, 0.8f);
            splash.colour = {220, 232, 242, 210};
            effects.puffs.push_back(splash);
            emit({landing ? 6 : 4, 40, 90, 90, 160, 0.35f, 4, 7, {230, 240, 250, 230}, 6}, &textures.water_drop);
            break;
        }
        case snow: emit({k + 2, 15, 40, 18, 40, 0.7f, 8, 32, {242, 246, 252, 140}, 6}, &textures.snow); break;
        case mud: emit({k + 2, 10, 25, 4, 12, 0.4f, 8, 26, {88, 72, 54, 190}, 3}, nullptr); break;
        case sand: emit({k + 2, 20, 45, 15, 35, 0.85f, 12, 52, {214, 192, 148, 175}, 6}, nullptr); break;
        default: break;
    }
    // The front holds the puffs added first: when the list is three over, the first three go in a
    // single erase.
    if (effects.puffs.size() > max_puffs)
        effects.puffs.erase(effects.puffs.begin(),
                            effects.puffs.begin() + static_cast<std::ptrdiff_t>(effects.puffs.size() - max_puffs));
}

// A smoke grenade leaves just its cloud, without blast or shake. A flash gives a blast and a
// weaker shake, but no debris and no scorch. An id without a definition counts as an explosive.
float MatchEffects::spawn_explosion(const eng::Vec3& point, uint16_t weapon, double now) {
    EffectState& effects = world_.effects;
    const WeaponDef* def = weapon_def(weapon);
    const GrenadeKind kind = def ? def->grenade : GrenadeKind::explosive;
    if (kind == GrenadeKind::smoke) {
        effects.smokes.push_back(SmokeCloud{point, now + smoke_seconds, now});
        return 0;
    }
    effects.blasts.push_back(Blast{point, now, kind != GrenadeKind::flash});
    float rumble = 0;
    const float distance = eng::length(world_.camera.eye - point);
    // The shake falls off evenly from the blast to its reach. A radius of 400 reaches 1000, so a
    // camera 250 away gets 0.75, or 0.3 from a flash. Without a radius the reach is 1200.
    const float reach = def && def->blast_radius > 0 ? def->blast_radius * 2.5f : 1200;
    if (distance < reach) {
        rumble = (1 - distance / reach) * (kind == GrenadeKind::flash ? 0.4f : 1.0f);
        // A weaker blast does not cut short a stronger shake still running; the returned rumble is
        // this blast's own.
        effects.shake = std::max(effects.shake, rumble);
    }
    if (kind == GrenadeKind::flash) return rumble;
    for (int i = 0; i < 10; ++i) {
        // The ten puffs stand 0.63 radians apart and stray by at most 0.2 each, so neighbours
        // cannot change places and the ring stays closed.
        const float heading = uniform(-0.2f, 0.2f) + static_cast<float>(i) / 10 * two_pi;
        const float upward = uniform(0.15f, 0.5f);
        const float speed = uniform(180, 320);
        Puff debris;
        debris.position = point + eng::Vec3{0, 25, 0};
        debris.velocity = {std::cos(heading) * speed, upward * speed, std::sin(heading) * speed};
        debris.texture = textures.impact_smoke;
        // The birth may lie up to 0.08 s ahead, which staggers the burst; update leaves such a
        // puff where it is until then.
        debris.birth = now + uniform(0, 0.08f);
        debris.life = uniform(2.2f, 3.2f);
        debris.start_size = 70;
        debris.end_size = uniform(240, 320);
        debris.rotation = uniform(0, random_angle_top);
        debris.spin = uniform(-0.4f, 0.4f);
        debris.colour = {120, 112, 100, 200};
        effects.puffs.push_back(debris);
    }
    if (collision_ && textures.scorch) {
        // The ray ends 120 below the blast, so an explosion higher up than that leaves no scorch.
        const eng::CollisionHit hit = collision_->raycast(point + eng::Vec3{0, 30, 0}, point - eng::Vec3{0, 120, 0});
        if (hit.fraction < 1 && !hit.start_solid) {
            // A scorch is wider than a step or a basin's rim: where the floor falls away it would hang in the air.
            const float size = fitted_mark_size(hit.point, hit.normal, uniform(200, 260));
            if (size > 0) add_mark(hit.point, hit.normal, textures.scorch, size, {18, 16, 14, 200});
        }
    }
    return rumble;
}

// Moves everything by `dt` and retires it by `now`. The movement comes before the expiry, and the
// puffs added since the last call are trimmed here too.
void MatchEffects::update(float dt, double now) {
    EffectState& effects = world_.effects;
    for (SpentCase& spent : effects.cases) {
        if (spent.resting) continue;
        eng::Vec3 next = spent.position + spent.velocity * dt;
        spent.velocity.y -= 980 * dt;
        spent.tumble += spent.tumble_spin * dt;
        spent.yaw += spent.yaw_spin * dt;
        if (collision_) {
            // The ray covers the whole way of this step, so a fast case cannot jump through a thin
            // wall between two frames.
            const eng::CollisionHit hit = collision_->raycast(spent.position, next);
            if (hit.blocked()) {
                const eng::Vec3& n = hit.normal;
                // Held 0.6 off the surface, so that the next ray does not start in it.
                next = hit.point + n * 0.6f;
                // Mirrors the velocity at the surface and keeps 0.35 of it. A case that falls on a
                // level floor at 200 leaves it at 70 and bounces once more; coming down at 70 it
                // leaves at 24.5, slow enough to rest.
                spent.velocity = (spent.velocity - n * (2 * eng::dot(spent.velocity, n))) * 0.35f;
                spent.tumble_spin *= 0.5f;
                spent.yaw_spin = spent.yaw_spin * 0.5f + uniform(-6, 6);
                // Rest needs ground no steeper than about 53 degrees; a slow touch on a wall lets
                // the case fall on.
                if (n.y > 0.6f && eng::length(spent.velocity) < 60) {
                    spent.resting = true;
                    spent.tumble = 0;
                }
            }
        }
        spent.position = next;
    }
    // The age counts from the throw, so a case at rest goes as well.
    std::erase_if(effects.cases, [now](const SpentCase& spent) { return now - spent.thrown_at > case_life; });
    for (Puff& puff : effects.puffs) {
        if (puff.birth > now) continue;
        puff.position = puff.position + puff.velocity * dt;
        // Drag takes 2.2 of the speed per second: a step of 0.1 s keeps 0.78 of it. Without the
        // floor at 0, a step longer than about 0.45 s would turn the puff round.
        puff.velocity = puff.velocity * std::max(0.0f, 1 - 2.2f * dt);
        puff.rotation += puff.spin * dt;
    }
    // A puff not yet born has a negative age and so stays.
    std::erase_if(effects.puffs, [now](const Puff& puff) { return now - puff.birth > puff.life; });
    if (effects.puffs.size() > max_puffs)
        effects.puffs.erase(effects.puffs.begin(),
                            effects.puffs.begin() + static_cast<std::ptrdiff_t>(effects.puffs.size() - max_puffs));
    std::erase_if(effects.blasts, [now](const Blast& blast) { return now - blast.time > blast_life; });
    for (Grenade& grenade : effects.grenades) {
        // The spin follows the speed, 0.012 radians for each centimetre flown, and levels off at
        // 14 a second, from a speed of about 1167.
        grenade.spin += std::min(eng::length(grenade.velocity) * 0.012f, 14.0f) * dt;
    }
    // A full shake of 1 dies away in 0.625 s.
    effects.shake = std::max(0.0f, effects.shake - 1.6f * dt);
}

bool MatchEffects::is_flashed(double now) const {
    return world_.effects.flashed_until > now;
}

}  // namespace brn
