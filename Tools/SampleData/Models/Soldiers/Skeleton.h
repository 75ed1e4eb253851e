// The one skeleton of all soldiers and undead, and how it is posed.
//
// At rest he stands upright, 181 cm tall, with his upper arms hanging and his forearms pointing ahead, thumbs up. So a
// hand at rest holds a gun level, and a gun's axes are simply those of the hand.
#pragma once

#include "Tools/SampleData/Models/Export.h"
#include "Tools/SampleData/Models/Rig.h"

namespace sample::models {

namespace bone {

enum Index : int {
    root,
    pelvis,
    left_thigh,
    left_calf,
    left_foot,
    right_thigh,
    right_calf,
    right_foot,
    spine,
    spine1,
    spine2,
    neck,
    head,
    left_clavicle,
    left_upper_arm,
    left_forearm,
    left_hand,
    right_clavicle,
    right_upper_arm,
    right_forearm,
    right_hand,
    count,
    first_of_upper_body = spine,
};

}  // namespace bone

const Rig& soldier_rig();

// The middle of a closed fist, from its wrist.
constexpr Vec3 grip_from_wrist{0, 0, 7};
constexpr float ankle_height = 9;

// A soldier is designed facing +z; in a match his model faces +x.
Mat4 match_facing();

// The game's hit boxes are drawn for a man whose crown, in the stance below, stands at 1.05 of his 178 cm box height:
// 186.9 cm. Designed here, it stands at 176, so every soldier file is made that much bigger, bones, corners and motions
// alike. The designs and the pictures drawn from them keep their centimetres.
constexpr float match_crown_height = 1.05f * 178;
constexpr float designed_crown_height = 176;
constexpr float soldier_size = match_crown_height / designed_crown_height;

// How the soldier files are framed: in a match, and in the menus, which look at him from the other side.
Framing match_framing();
Framing menu_framing();

// Skin a mesh that lies on that region of the resting body, on either side of it.
Mesh on_head(const Mesh& mesh);
Mesh on_trunk(const Mesh& mesh);
Mesh on_arms(const Mesh& mesh);
Mesh on_legs(const Mesh& mesh);

// What a motion decides; knees and elbows follow. A new one is the stance in which a soldier meets a fight: knees
// soft, left foot ahead, leaning in. The game's hit boxes are built around it.
struct Posture {
    Mat4 hips = place({0, 95, 3});
    Turn chest{.yaw = 0, .pitch = -24, .roll = 4};  // against the hips; the yaw is a twist about the leaning spine
    Turn head{.pitch = -4};                         // against the hips
    Mat4 right_hand;                                // the middle of the fist
    Mat4 left_hand;
    Vec3 right_elbow{0.4f, -1, -0.5f};  // the way it points, against the hips
    Vec3 left_elbow{-0.05f, -1, -0.5f};
    Mat4 right_foot = place({17, ankle_height, -11}, {.yaw = 28});  // the ankle
    Mat4 left_foot = place({-14, ankle_height, 17}, {.yaw = -4});
};

Posture mix(const Posture& from, const Posture& to, float share);

Pose pose_of(const Posture& posture);

}  // namespace sample::models
