// The game finds bones and hit zones by these names, capitals included.
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"

#include <cmath>

namespace sample::models {
namespace {

// A corner goes over from one bone to the next as `position` goes from `from` to `to`. There are few steps, since the
// files keep one list of weights for each.
Binding across_joint(int first, int second, float from, float to, float position) {
    // Rounds the share to quarters. Between 100 and 112, a height of 103 gives 0.156 after
    // smoothing, which becomes 0.25: three quarters for the first bone and one for the second.
    // Shares that round to 0 or 1 leave a single bone.
    const float share = std::round(smoothstep(from, to, position) * 4) / 4;
    if (share <= 0) return {first};
    if (share >= 1) return {second};
    return {first, second, share};
}

// Neighbouring bands meet without a jump: at 112 the lower one has gone over to the spine entirely
// and the upper one still starts there. From 140 upwards everything follows spine2.
Binding trunk_binding(Vec3 place) {
    if (place.y < 112) return across_joint(bone::pelvis, bone::spine, 100, 112, place.y);
    if (place.y < 126) return across_joint(bone::spine, bone::spine1, 112, 126, place.y);
    return across_joint(bone::spine1, bone::spine2, 126, 140, place.y);
}

Binding arm_binding(Vec3 place) {
    const int upper = place.x < 0 ? bone::left_upper_arm : bone::right_upper_arm;
    // Counting on from the upper arm relies on the enum listing upper arm, forearm and hand in a
    // row.
    const Vec3 elbow = soldier_rig()[upper + 1].rest;
    // At rest the arm turns a corner at the elbow, so the way along it is measured downwards and
    // then forwards. The shoulder, at height 146, gives -28, the elbow 0, and a place 10 ahead of
    // it 10.
    const float past_elbow = (elbow.y - place.y) + (place.z - elbow.z);
    if (place.z < 15) return across_joint(upper, upper + 1, -7, 7, past_elbow);
    return across_joint(upper + 1, upper + 2, 22, 28, place.z);
}

// Heights grow towards the hip, so the lower bone is named first at each joint, the reverse of the
// arm. The blends lie around the joints: 44 to 60 encloses the knee at 52.
Binding leg_binding(Vec3 place) {
    const int thigh = place.x < 0 ? bone::left_thigh : bone::right_thigh;
    if (place.y > 70) return across_joint(thigh, bone::pelvis, 84, 101, place.y);
    if (place.y > 30) return across_joint(thigh + 1, thigh, 44, 60, place.y);
    return across_joint(thigh + 2, thigh + 1, 9, 19, place.y);
}

// Puts a bone on its parent, turned against the hips.
void attach(int index, const Mat4& turn, Pose& pose) {
    pose[index] = turn * pose[bone::pelvis];
    // Row 3 holds the position. It is worked out from the pose so far, so a bone's parent must be
    // posed before the bone itself.
    pose[index].set_row(3, joint_position(soldier_rig(), pose, index));
}

// The yaw comes first in the product and so acts before the lean; together they twist the chest
// about its own leaning axis.
Mat4 bent_spine(Turn chest, float share) {
    return turned({.yaw = chest.yaw * share}) * turned({.pitch = chest.pitch * share, .roll = chest.roll * share});
}

// The shares are of the whole bend against the hips and don't add up along the spine. A chest
// pitch of -24 gives -12, -20.4 and then the full -24.
void pose_trunk(const Posture& posture, Pose& pose) {
    pose[bone::root] = posture.hips;
    pose[bone::pelvis] = posture.hips;
    attach(bone::spine, bent_spine(posture.chest, 0.5f), pose);
    attach(bone::spine1, bent_spine(posture.chest, 0.85f), pose);
    for (const int index : {bone::spine2, bone::left_clavicle, bone::right_clavicle}) {
        attach(index, bent_spine(posture.chest, 1), pose);
    }
    // The neck turns by a third of both yaws together, which eases the twist between chest and
    // head. The head takes its own turn against the hips, so it doesn't inherit the lean of the
    // chest.
    attach(bone::neck,
           turned({(posture.chest.yaw + posture.head.yaw) / 3, posture.chest.pitch * 1.3f, posture.chest.roll}), pose);
    attach(bone::head, turned(posture.head), pose);
}

void pose_arm(int upper_arm, const Mat4& fist, Vec3 elbow, Pose& pose) {
    const Vec3 elbow_towards = pose[bone::pelvis].transform_vector(elbow);
    // The posture gives the middle of the fist, but the hand bone sits at the wrist. The target is
    // therefore shifted 7 back along the fist's own axis.
    reach(soldier_rig(), upper_arm, Mat4::translation(-grip_from_wrist) * fist, elbow_towards, pose);
}

void pose_leg(int thigh, const Mat4& ankle, Pose& pose) {
    // The cross product is the direction in which the foot points, level with the hips. Adding the
    // hips' own forward direction makes the knee point between the two.
    const Vec3 knee_towards = eng::cross(ankle.row(0), pose[bone::pelvis].row(1)) + pose[bone::pelvis].row(2);
    reach(soldier_rig(), thigh, ankle, knee_towards, pose);
}

}  // namespace

// The entries must stand in the order of bone::Index, which is used to look them up, and parents
// come before their children. The rig is built at the first call and shared from then on.
const Rig& soldier_rig() {
    static const Rig rig = {
        {"Bip01", -1, {0, 98, 0}},
        {"Bip01 Pelvis", bone::root, {0, 98, 0}},
        {"Bip01 L Thigh", bone::pelvis, {-9.5f, 94, 0}},
        {"Bip01 L Calf", bone::left_thigh, {-10.25f, 52, 2}},
        {"Bip01 L Foot", bone::left_calf, {-11, ankle_height, -1}},
        {"Bip01 R Thigh", bone::pelvis, {9.5f, 94, 0}},
        {"Bip01 R Calf", bone::right_thigh, {10.25f, 52, 2}},
        {"Bip01 R Foot", bone::right_calf, {11, ankle_height, -1}},
        {"Bip01 Spine", bone::pelvis, {0, 106, 0}},
        {"Bip01 Spine1", bone::spine, {0, 119, 0}},
        {"Bip01 Spine2", bone::spine1, {0, 133, 0}},
        {"Bip01 Neck", bone::spine2, {0, 153, -1}},
        {"Bip01 Head", bone::neck, {0, 161, -1}},
        {"Bip01 L Clavicle", bone::spine2, {-4, 148, 0}},
        {"Bip01 L UpperArm", bone::left_clavicle, {-20, 146, 0}},
        {"Bip01 L Forearm", bone::left_upper_arm, {-22, 118, 0}},
        {"Bip01 L Hand", bone::left_forearm, {-22, 118, 26}},
        {"Bip01 R Clavicle", bone::spine2, {4, 148, 0}},
        {"Bip01 R UpperArm", bone::right_clavicle, {20, 146, 0}},
        {"Bip01 R Forearm", bone::right_upper_arm, {22, 118, 0}},
        {"Bip01 R Hand", bone::right_forearm, {22, 118, 26}},
    };
    return rig;
}

Mat4 match_facing() {
    return turned({.yaw = 90});
}

// The scale is 186.9 / 176, about 1.062. Skeleton, pieces and match motions must share this
// framing to fit one another.
Framing match_framing() {
    return {match_facing(), soldier_size};
}

Framing menu_framing() {
    return {turned({.yaw = 180}), soldier_size};
}

Mesh on_head(const Mesh& mesh) {
    return mesh.bound_to(bone::head);
}

Mesh on_trunk(const Mesh& mesh) {
    return mesh.skinned(trunk_binding);
}

Mesh on_arms(const Mesh& mesh) {
    return mesh.skinned(arm_binding);
}

Mesh on_legs(const Mesh& mesh) {
    return mesh.skinned(leg_binding);
}

Posture mix(const Posture& from, const Posture& to, float share) {
    // The values are matched to the members by position, so they must follow the order of Posture;
    // swapped hands or feet would still compile.
    return {mix(from.hips, to.hips, share),
            mix(from.chest, to.chest, share),
            mix(from.head, to.head, share),
            mix(from.right_hand, to.right_hand, share),
            mix(from.left_hand, to.left_hand, share),
            mix(from.right_elbow, to.right_elbow, share),
            mix(from.left_elbow, to.left_elbow, share),
            mix(from.right_foot, to.right_foot, share),
            mix(from.left_foot, to.left_foot, share)};
}

Pose pose_of(const Posture& posture) {
    Pose pose(bone::count);
    // The trunk comes first: the limbs read the pose of the pelvis, and the arms hang from
    // clavicles that are set there.
    pose_trunk(posture, pose);
    pose_arm(bone::left_upper_arm, posture.left_hand, posture.left_elbow, pose);
    pose_arm(bone::right_upper_arm, posture.right_hand, posture.right_elbow, pose);
    pose_leg(bone::left_thigh, posture.left_foot, pose);
    pose_leg(bone::right_thigh, posture.right_foot, pose);
    return pose;
}

}  // namespace sample::models
