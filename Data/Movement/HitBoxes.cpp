/*
 * Tests rays and points against five boxes around a soldier and names the zone they meet. Both are
 * first moved into his frame, by taking off his feet and undoing his yaw, so the boxes themselves
 * only need stretching to his height and growing by the margin. The ray test keeps the nearest
 * entry in the table it is given, while the point test uses the wide table and weighs a claimed
 * zone. Bones get their zone from words in their names, without any box.
 */
#include "Data/Movement/HitBoxes.h"

#include "Data/Movement/Stance.h"
#include "Engine/Math/Angles.h"
#include "Engine/Math/Box.h"

namespace brn {
namespace {

using eng::Vec3;

// In both tables the earlier box wins a tie.
constexpr HitBox tight_boxes[] = {
    {-4, 15, 0.85f, 1.05f, 17, 42, HitZone::head},       //
    {-19, 23, 0.59f, 0.93f, -13, 37, HitZone::chest},    //
    {-22, 22, 0.45f, 0.65f, -20, 18, HitZone::stomach},  //
    {-25, 37, 0, 0.55f, -27, 39, HitZone::leg},          //
    {-19, 38, 0.67f, 0.92f, -4, 82, HitZone::arm},
};

// Each box here contains the tight box of the same zone. Keep it so when changing either table, or
// a hit found with the tight boxes could be refused by hit_zone_at.
constexpr HitBox wide_boxes[] = {
    {-14, 18, 0.83f, 1.07f, -14, 44, HitZone::head},     //
    {-26, 26, 0.55f, 0.96f, -16, 38, HitZone::chest},    //
    {-24, 24, 0.34f, 0.70f, -24, 24, HitZone::stomach},  //
    {-55, 56, -0.12f, 0.61f, -30, 80, HitZone::leg},     //
    {-26, 42, 0.62f, 0.96f, -6, 84, HitZone::arm},
};

struct BoneWord {
    std::string_view word;
    HitZone zone;
};

// The first match decides, so the numbered spines come before the plain one.
constexpr BoneWord bone_words[] = {
    {"Head", HitZone::head},    {"Ponytail", HitZone::head}, {"Hair", HitZone::head},     {"Neck", HitZone::chest},
    {"Spine1", HitZone::chest}, {"Spine2", HitZone::chest},  {"Spine3", HitZone::chest},  {"Clavicle", HitZone::chest},
    {"UpperArm", HitZone::arm}, {"Forearm", HitZone::arm},   {"ForeArm", HitZone::arm},   {"Hand", HitZone::arm},
    {"Finger", HitZone::arm},   {"Thigh", HitZone::leg},     {"Calf", HitZone::leg},      {"Foot", HitZone::leg},
    {"Toe", HitZone::leg},      {"Leg", HitZone::leg},       {"Spine", HitZone::stomach}, {"Pelvis", HitZone::stomach},
};

// In the air a crouching soldier is boxed at his full height.
float boxed_height(const MoveParams& params, uint16_t flags) {
    return (flags & StanceFlags::on_ground) != 0 ? stance_height(params, flags) : params.stand_height;
}

eng::Box placed(const HitBox& box, float height, float margin) {
    // Only y is a share of the height: at 178 cm the tight head box spans 151.3 to 186.9. The
    // margin is added afterwards, so it is in centimetres on every axis and does not shrink with
    // him.
    const eng::Box exact{{box.x_min, box.y_min * height, box.z_min}, {box.x_max, box.y_max * height, box.z_max}};
    return exact.grown({margin, margin, margin});
}

}  // namespace

std::span<const HitBox> hit_boxes(HitTable table) {
    return table == HitTable::wide ? wide_boxes : tight_boxes;
}

Vec3 to_soldier_frame(const Vec3& vector, float yaw) {
    // Yaw is in degrees. At 90 the vector (1, 0, 0) becomes (0, 0, 1), straight ahead of him.
    const float sine = std::sin(eng::radians(yaw));
    const float cosine = std::cos(eng::radians(yaw));
    return {cosine * vector.x - sine * vector.z, vector.y, sine * vector.x + cosine * vector.z};
}

std::optional<SoldierHit> ray_hits_soldier(const Vec3& origin, const Vec3& direction, const HitTarget& target,
                                           const MoveParams& params, float max_distance, float margin, HitTable table) {
    const Vec3 local_origin = to_soldier_frame(origin - target.feet, target.yaw);
    // A direction is turned but not moved. Its length is kept too, which is why distances count in
    // lengths of it.
    const Vec3 local_direction = to_soldier_frame(direction, target.yaw);
    // The slab test takes a NaN for "inside", so such a ray would hit everyone.
    if (!is_finite(local_origin) || !is_finite(local_direction)) return std::nullopt;

    const Vec3 inverse = inverse_direction(local_direction);
    const float height = boxed_height(params, target.flags);
    // Starting at the limit makes one comparison serve for both range and nearness. As it is
    // strict, an entry at exactly max_distance does not count and the earlier box keeps a tie.
    SoldierHit nearest{max_distance, HitZone::none};
    for (const HitBox& box : hit_boxes(table)) {
        const float entry = ray_box_entry(local_origin, inverse, placed(box, height, margin), nearest.distance);
        if (entry >= 0 && entry < nearest.distance) nearest = {entry, box.zone};
    }
    if (nearest.zone == HitZone::none) return std::nullopt;
    return nearest;
}

HitZone hit_zone_at(const Vec3& point, const HitTarget& target, const MoveParams& params, float margin,
                    HitZone claimed_zone) {
    const Vec3 local_point = to_soldier_frame(point - target.feet, target.yaw);
    const float height = boxed_height(params, target.flags);
    HitZone zone = HitZone::none;
    for (const HitBox& box : wide_boxes) {
        if (!placed(box, height, margin).contains(local_point)) continue;
        // Checked for each box that holds the point, so the loop cannot stop at the first one. A
        // claim of `none` matches no box.
        if (box.zone == claimed_zone) return claimed_zone;
        // A head gives way to the next box that holds the point, while any other zone stays. In
        // both head and chest the answer is chest; in both chest and arm it is chest too, unless
        // the arm was claimed.
        if (zone == HitZone::none || zone == HitZone::head) zone = box.zone;
    }
    return zone;
}

HitZone hit_zone_of_bone(std::string_view bone_name) {
    for (const BoneWord& entry : bone_words) {
        // "Bip01 Spine2" stops at "Spine2" and is chest, while "Bip01 Spine" gets as far as
        // "Spine" and is stomach.
        if (bone_name.find(entry.word) != std::string_view::npos) return entry.zone;
    }
    return HitZone::chest;
}

}  // namespace brn
