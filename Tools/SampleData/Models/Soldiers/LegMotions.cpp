// Gaits, the crouch and the jump. The hit boxes reach 80 cm ahead of a soldier but only 30 cm behind him, so every
// stride is taken a little in front of the hips.
#include <cmath>

#include "Tools/SampleData/Models/Soldiers/SoldierMotions.h"

namespace sample::models {
namespace {

constexpr float crouch_drop = 37;
constexpr float foot_track = 10;  // from the middle to either foot
constexpr float toe_tip = 18;     // ahead of the ankle

struct Gait {
    const char* name;
    float speed;          // cm/s over the ground at which the feet do not slide; negative is backwards
    float seconds;        // for two steps
    float contact;        // the share of that time for which a foot is down
    float stride_centre;  // ahead of the soldier's place
    float lift;
    float heel_lift;  // degrees, as the foot leaves the ground
    float hips_height;
    float bounce;  // positive when he is highest in mid-step, as in a walk
};

constexpr Gait gaits[] = {
    {"l_uwf_01", 115, 1.1f, 0.55f, 6, 7, 32, 94, 1.8f},
    {"l_urf_01", 385, 0.8f, 0.22f, 8, 21, 56, 94, -2.4f},
    {"l_urb_01", -285, 0.8f, 0.27f, 8, 13, 26, 93.5f, -1.8f},
    {"l_dwf_01", 80, 1.3f, 0.54f, 12, 8, 38, 95 - crouch_drop, 1},
};

// A foot whose sole is at `sole`, rolled onto its toes by a negative pitch or onto its heel by a positive one.
Mat4 foot_at(Vec3 sole, float pitch, float yaw = 0) {
    const Vec3 pivot{0, -ankle_height, pitch < 0 ? toe_tip : -5};
    return turned_about(pivot, {.pitch = pitch}) * place(sole + Vec3{0, ankle_height, 0}, {.yaw = yaw});
}

Mat4 striding_foot(const Gait& gait, float phase) {
    const float half_stride = gait.speed * gait.seconds * gait.contact / 2;
    float ahead = 0;
    float height = 0;
    if (phase < gait.contact) {
        ahead = half_stride * (1 - 2 * phase / gait.contact);
    } else {
        const float swing = (phase - gait.contact) / (1 - gait.contact);
        ahead = half_stride * (2 * smoothstep(0.08f, 0.92f, swing) - 1);
        height = gait.lift * wave(std::pow(swing, 0.75f) / 2);
    }
    // Far behind, the heel is up; far ahead, the toes are.
    const float reach = ahead / std::abs(half_stride);
    const float pitch =
        -gait.heel_lift * (smoothstep(-0.2f, -1, reach) + height / gait.lift / 2) + 14 * smoothstep(0.4f, 1, reach);
    return foot_at({foot_track, height, gait.stride_centre + ahead}, pitch, 5);
}

Motion gait_motion(const Gait& gait) {
    return {gait.name, gait.seconds, [&gait](float phase) {
                const float from_mid_step = phase - gait.contact / 2;
                Posture posture;
                posture.hips = place(
                    {wave(from_mid_step + 0.25f), gait.hips_height + gait.bounce * wave(2 * from_mid_step + 0.25f), 4});
                posture.right_foot = striding_foot(gait, phase);
                posture.left_foot = mirrored(striding_foot(gait, std::fmod(phase + 0.5f, 1.0f)));
                return pose_of(posture);
            }};
}

Motion breathing(const char* name, const Posture& still) {
    return {name, 3, [still](float phase) {
                Posture posture = still;
                posture.hips = nudged(still.hips, {0.4f * wave(phase), 0.35f * wave(phase + 0.25f), 0});
                return pose_of(posture);
            }};
}

Motion changing(const char* name, float seconds, const Posture& from, const Posture& to) {
    return {name, seconds, [=](float phase) { return pose_of(mix(from, to, smoothstep(0, 1, phase))); }};
}

Posture with_feet(Mat4 right, Mat4 left) {
    return {.right_foot = right, .left_foot = left};
}

}  // namespace

Posture crouched(Posture standing) {
    for (Mat4* carried : {&standing.hips, &standing.right_hand, &standing.left_hand}) {
        *carried = nudged(*carried, {0, -crouch_drop, 0});
    }
    standing.right_foot = foot_at({17, 0, -18}, -38, 24);
    standing.left_foot = foot_at({-16, 0, 25}, 0, -8);
    return standing;
}

std::vector<Motion> leg_motions() {
    const Posture standing;
    const Posture pushing_off = with_feet(foot_at({13, -2, -14}, -45), foot_at({-11, 14, 16}, -20));
    const Posture tucked = with_feet(foot_at({13, 22, -16}, -50), foot_at({-11, 36, 20}, -15));
    const Posture landing = with_feet(foot_at({15, 3, -10}, -25), foot_at({-13, 9, 20}, -8));

    std::vector<Motion> motions = {
        breathing("l_us", standing),
        breathing("l_ds", crouched(standing)),
        changing("l_ud", 0.2f, standing, crouched(standing)),
        changing("l_uj_00", 0.25f, pushing_off, tucked),
        changing("l_uj_01", 0.45f, tucked, landing),
    };
    for (const Gait& gait : gaits) {
        motions.push_back(gait_motion(gait));
    }
    return motions;
}

}  // namespace sample::models
