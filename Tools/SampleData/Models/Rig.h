// Skeletons and their poses, as they are designed: every bone has a place in model space, and none is turned at rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Tools/SampleData/Models/Mesh.h"

namespace sample::models {

struct Bone {
    std::string name;
    int parent = -1;  // an earlier bone
    Vec3 rest{};
};

using Rig = std::vector<Bone>;

// Each bone's transform in model space.
using Pose = std::vector<Mat4>;

struct Motion {
    std::string name;
    float seconds = 1;
    std::function<Pose(float phase)> pose_at;  // the phase runs from 0 to 1
};

Pose rest_pose(const Rig& rig);

// Where a bone is when it keeps its place on its parent.
Vec3 joint_position(const Rig& rig, const Pose& pose, int bone);

// Bends the limb made of `upper` and the next two bones so that the last lies at `end`, as far as it reaches.
// The middle joint points towards `bend_towards`. The limb must be bent a little at rest.
void reach(const Rig& rig, int upper, const Mat4& end, Vec3 bend_towards, Pose& pose);

// A rotation whose z axis runs along `direction` and whose x axis lies as near to `side` as that allows.
Mat4 looking_along(Vec3 direction, Vec3 side);

Mesh posed(const Mesh& mesh, const Rig& rig, const Pose& pose);

}  // namespace sample::models
