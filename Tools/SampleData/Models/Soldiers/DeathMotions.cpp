// A death is a change of posture (hit, buckled, limp) while the whole body tips over. At every moment the body is
// lowered until it rests on the ground, so it neither floats nor sinks whatever the two add up to.
#include <algorithm>

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Models/Soldiers/SoldierMotions.h"

namespace sample::models {
namespace {

enum class Start { standing, crouching };
enum class Onto { face, back };

struct Death {
    const char* name;
    Start start;
    Onto onto;
    float spin;    // degrees that he turns while he falls
    float buckle;  // how far the hips drop before he tips
    float flung;   // 0 leaves the arms by his sides, 1 throws them over his head
    float seconds;
};

constexpr Death deaths[] = {
    {"a_ud_00", Start::standing, Onto::back, 0, 26, 0.55f, 1.1f},
    {"a_ud_01", Start::standing, Onto::face, 0, 42, 0.8f, 1.3f},
    {"a_ud_02", Start::standing, Onto::back, 70, 18, 1, 1},
    {"a_ud_03", Start::standing, Onto::face, -80, 30, 0.3f, 1.2f},
    {"a_ud_04", Start::standing, Onto::back, -55, 44, 0.15f, 1.3f},
    {"a_ud_05", Start::standing, Onto::face, 140, 22, 0.65f, 1.2f},
    {"a_ud_06", Start::standing, Onto::back, -15, 6, 0.9f, 0.9f},
    {"a_dd_00", Start::crouching, Onto::back, 10, 48, 0.5f, 1},
    {"a_dd_01", Start::crouching, Onto::face, -15, 48, 0.75f, 1},
    {"a_dd_02", Start::crouching, Onto::back, -75, 48, 0.25f, 1},
};

// How far the flesh reaches beyond a joint.
struct Padding {
    int joint;
    float centimetres;
};

constexpr Padding paddings[] = {
    {bone::pelvis, 11},
    {bone::spine2, 13},
    {bone::head, 10},
    {bone::left_calf, 7},
    {bone::right_calf, 7},
    {bone::left_foot, ankle_height},
    {bone::right_foot, ankle_height},
};

bool falls_forward(const Death& death) {
    return death.onto == Onto::face;
}

// An arm lying in the plane of the body, from beside the hip (0) to above the head (1).
Mat4 limp_hand(float flung, float towards_ground) {
    const float angle = eng::radians(mix(-68, 52, flung));
    const Vec3 from_shoulder = Vec3{std::cos(angle), std::sin(angle), 0} * 57;
    return place(Vec3{20, 144, towards_ground} + from_shoulder, {90, eng::degrees(angle), 0});
}

// As he will lie, but still upright.
Posture limp(const Death& death) {
    const float towards_ground = falls_forward(death) ? 8 : -8;
    const float toes = falls_forward(death) ? -70 : -25;
    const float ankles = falls_forward(death) ? 8 : 12;  // a bent knee would prop up a body that lies on its face
    const Mat4 right_hand = limp_hand(death.flung, towards_ground);
    const Mat4 left_hand = mirrored(limp_hand(death.flung * 0.45f, towards_ground));
    return {.hips = place({0, 97, 0}),
            .chest = {.roll = death.spin / 12},
            .head = {.yaw = death.spin < 0 ? -60.0f : 55.0f},
            .right_hand = right_hand,
            .left_hand = left_hand,
            .right_elbow = -right_hand.row(1),
            .left_elbow = -left_hand.row(1),
            .right_foot = place({24, ankles, towards_ground / 3}, {35, toes, 0}),
            .left_foot = place({-14, ankles, towards_ground / 3}, {-40, toes, 0})};
}

Posture posture_at(const Death& death, float phase) {
    const Posture alive = death.start == Start::crouching ? crouched(aiming_rifle()) : aiming_rifle();
    const float drop = alive.hips.row(3).y - (Posture{}.hips.row(3).y - death.buckle);

    Posture hit = alive;
    hit.chest = {10, falls_forward(death) ? -36.0f : 4.0f, -5};
    hit.head.pitch = falls_forward(death) ? -25 : 28;
    hit.right_hand = nudged(alive.right_hand, {16, -10, -6}, {.yaw = 20});
    hit.left_hand = nudged(alive.left_hand, {-36, -8, -24});

    Posture buckled = hit;
    buckled.hips = nudged(alive.hips, {0, -drop, -4});
    buckled.chest = {0, falls_forward(death) ? -30.0f : -14.0f, 6};
    buckled.right_hand = nudged(hit.right_hand, {10, -drop - 18, -8}, {.pitch = -30});
    buckled.left_hand = nudged(hit.left_hand, {-10, -drop - 22, -8}, {.pitch = -30});
    return keyed<Posture>(phase, {{0, alive}, {0.14f, hit}, {0.42f, buckled}, {0.88f, limp(death)}});
}

// Faster and faster, as things fall, with a small rebound.
float tipped_degrees(float phase) {
    constexpr float start = 0.12f;
    constexpr float landing = 0.8f;
    if (phase > landing) return 90 - 3 * wave((phase - landing) / (1 - landing) / 2);
    const float share = std::max(phase - start, 0.0f) / (landing - start);
    return 90 * share * share;
}

Pose dying(const Death& death, float phase) {
    // The feet slide out from under him, so that he comes to lie where he stood and not a body's length away.
    const float tipped = tipped_degrees(phase);
    const float direction = falls_forward(death) ? 1 : -1;
    const Mat4 fall = place({0, 0, -direction * tipped * 0.8f}, {.pitch = -direction * tipped}) *
                      turned({.yaw = death.spin * smoothstep(0.05f, 0.8f, phase)});

    Pose pose = pose_of(posture_at(death, phase));
    for (Mat4& joint : pose) {
        joint = joint * fall;
    }
    const auto clearance = [&](const Padding& padding) { return pose[padding.joint].row(3).y - padding.centimetres; };
    const Mat4 to_ground = Mat4::translation({0, -clearance(std::ranges::min(paddings, {}, clearance)), 0});
    for (Mat4& joint : pose) {
        joint = joint * to_ground;
    }
    return pose;
}

}  // namespace

std::vector<Motion> death_motions() {
    std::vector<Motion> motions;
    for (const Death& death : deaths) {
        motions.push_back({death.name, death.seconds, [&death](float phase) { return dying(death, phase); }});
    }
    return motions;
}

}  // namespace sample::models
