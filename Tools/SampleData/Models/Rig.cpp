// Posing rigs and the meshes on them.
#include "Tools/SampleData/Models/Rig.h"

#include <algorithm>
#include <cmath>

namespace sample::models {
namespace {

// A limb is never quite straight, or it would not know which way it bends.
constexpr float longest_reach = 0.998f;

// The rotations of a limb's two bones, each looking along itself with its x axis in the hinge.
std::array<Mat4, 2> limb_axes(Vec3 root, Vec3 middle, Vec3 end) {
    // The hinge is square to both bones. For a straight limb this product is zero and gives no
    // axis, hence the limit on reach and the need for a bend at rest.
    const Vec3 hinge = eng::cross(middle - root, end - middle);
    return {looking_along(middle - root, hinge), looking_along(end - middle, hinge)};
}

}  // namespace

Pose rest_pose(const Rig& rig) {
    Pose pose;
    for (const Bone& bone : rig) {
        pose.push_back(Mat4::translation(bone.rest));
    }
    return pose;
}

// The bone must have a parent, whose pose must already be set; the root's -1 is no index.
Vec3 joint_position(const Rig& rig, const Pose& pose, int bone) {
    const int parent = rig[bone].parent;
    return pose[parent].transform_point(rig[bone].rest - rig[parent].rest);
}

Mat4 looking_along(Vec3 direction, Vec3 side) {
    const Vec3 z = eng::normalize(direction);
    // `side` must not run along `direction`, or the cross product vanishes. The second product
    // below removes from `side` whatever runs along z.
    const Vec3 y = eng::normalize(eng::cross(z, side));
    return Mat4::from_rows(eng::cross(y, z), y, z, {});
}

// Solves the limb as a triangle with two known sides. The three bones must follow each other in
// the rig, and the parent of `upper` must be posed first.
void reach(const Rig& rig, int upper, const Mat4& end, Vec3 bend_towards, Pose& pose) {
    const int lower = upper + 1;
    const int last = upper + 2;
    const float upper_length = eng::distance(rig[upper].rest, rig[lower].rest);
    const float lower_length = eng::distance(rig[lower].rest, rig[last].rest);

    const Vec3 root = joint_position(rig, pose, upper);
    const Vec3 direction = eng::normalize(end.row(3) - root);
    const float full_length = upper_length + lower_length;
    // The lower limit only works if neither bone is more than one and a half times as long as the
    // other; beyond that the square root below could get a negative number.
    const float span = std::clamp(eng::distance(root, end.row(3)), full_length / 5, full_length * longest_reach);
    // With two bones of 30 and a span of 48, the middle joint lies 24 along the line and sqrt(900
    // - 576) = 18 beside it.
    const float along = (span * span + upper_length * upper_length - lower_length * lower_length) / (2 * span);
    const Vec3 aside = eng::normalize(bend_towards - direction * eng::dot(bend_towards, direction));
    const Vec3 middle = root + direction * along + aside * std::sqrt(upper_length * upper_length - along * along);
    const Vec3 tip = root + direction * span;

    const std::array<Mat4, 2> at_rest = limb_axes(rig[upper].rest, rig[lower].rest, rig[last].rest);
    const std::array<Mat4, 2> bent = limb_axes(root, middle, tip);
    // For a rotation the transpose is the inverse: it takes off the axes at rest before the bent
    // ones are put on, so an unmoved limb gets no turn.
    pose[upper] = at_rest[0].transposed() * bent[0] * Mat4::translation(root);
    pose[lower] = at_rest[1].transposed() * bent[1] * Mat4::translation(middle);
    pose[last] = end;
    // The last bone keeps the wanted rotation but sits at the tip, so it stays on the limb when
    // `end` is out of reach.
    pose[last].set_row(3, tip);
}

Mesh posed(const Mesh& mesh, const Rig& rig, const Pose& pose) {
    Mesh result = mesh;
    for (Facet& facet : result.facets) {
        for (auto& [position, binding] : facet.corners) {
            const Vec3 at_rest = position;
            const auto carried_by = [&](int bone) { return pose[bone].transform_point(at_rest - rig[bone].rest); };
            // Bones are not turned at rest, so subtracting the rest place is enough to enter a
            // bone's space. Both bones are looked up even at a share of 0, so both indices must be
            // valid.
            position = eng::lerp(carried_by(binding.bone), carried_by(binding.second_bone), binding.second_share);
        }
    }
    return result;
}

}  // namespace sample::models
