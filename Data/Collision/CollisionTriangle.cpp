// Both tests look for an axis that separates the box from the triangle. Thirteen can: the box's three, the triangle's
// normal, and each of the box's crossed with each edge.
#include "Data/Collision/CollisionTriangle.h"

#include <algorithm>
#include <array>
#include <limits>

namespace eng {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float touch_depth = 0.01f;  // a box no deeper than this in the skin is touching, not inside
constexpr float least_speed = 1e-7f;
constexpr float least_axis_length = 1e-5f;
// The overlap test's edge axes are not made unit; one shorter than this in its square is left out.
constexpr float least_axis_length_squared = 1e-10f;

struct Extent {
    float low, high;
};

// The triangle as seen from the box's centre.
struct Corners {
    Vec3 a, b, c;

    Corners(const CollisionTriangle& triangle, const Vec3& centre)
        : a(triangle.a - centre), b(triangle.b - centre), c(triangle.c - centre) {}

    Extent along(const Vec3& axis) const {
        const float first = dot(axis, a);
        const float second = dot(axis, b);
        const float third = dot(axis, c);
        return {std::min(first, std::min(second, third)), std::max(first, std::max(second, third))};
    }
};

float box_reach(const Vec3& half_extents, const Vec3& axis) {
    return std::abs(axis.x) * half_extents.x + std::abs(axis.y) * half_extents.y + std::abs(axis.z) * half_extents.z;
}

std::array<Vec3, 4> face_axes(const CollisionTriangle& triangle) {
    return {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, triangle.normal};
}

std::array<Vec3, 3> edges(const CollisionTriangle& triangle) {
    return {triangle.b - triangle.a, triangle.c - triangle.b, triangle.a - triangle.c};
}

std::array<Vec3, 3> edge_axes(const Vec3& edge) {
    return {Vec3{0, -edge.z, edge.y}, Vec3{edge.z, 0, -edge.x}, Vec3{-edge.y, edge.x, 0}};
}

// The stretch of time in which a moving box overlaps the triangle on every axis tried so far.
class ContactWindow {
public:
    ContactWindow(const Corners& corners, const Vec3& motion, const Vec3& half_extents)
        : corners_(corners), motion_(motion), half_extents_(half_extents) {}

    // False when this axis, of unit length, keeps the two apart for the whole motion.
    bool narrow(const Vec3& axis) {
        const float reach = box_reach(half_extents_, axis) + sweep_skin;
        const Extent extent = corners_.along(axis);
        const float speed = dot(axis, motion_);
        const float gap_ahead = extent.low - reach;
        const float gap_behind = -reach - extent.high;

        if (speed > least_speed) {
            if (is_clear(gap_behind)) return false;
            enter_at(time_to_close(gap_ahead, speed), -axis);
            exit_ = std::min(exit_, (extent.high + reach) / speed);
        } else if (speed < -least_speed) {
            if (is_clear(gap_ahead)) return false;
            enter_at(time_to_close(gap_behind, -speed), axis);
            exit_ = std::min(exit_, gap_ahead / speed);
        } else if (is_clear(gap_ahead) || is_clear(gap_behind)) {
            return false;
        }

        const float depth = -std::max(gap_ahead, gap_behind);
        if (depth < least_depth_) {
            least_depth_ = depth;
            way_out_ = gap_ahead > gap_behind ? -axis : axis;
        }
        return enter_ <= exit_ && enter_ <= 1 && exit_ >= 0;
    }

    std::optional<SweepContact> contact(const Vec3& triangle_normal) const {
        if (enter_ >= 0) return SweepContact{enter_, entry_normal_, false};
        if (dot(motion_, triangle_normal) >= 0 && dot(motion_, way_out_) >= 0) return std::nullopt;
        return SweepContact{0, way_out_, true};
    }

private:
    static bool is_clear(float gap) { return gap > -touch_depth; }
    static float time_to_close(float gap, float speed) { return (is_clear(gap) ? std::max(gap, 0.0f) : gap) / speed; }

    void enter_at(float time, const Vec3& normal) {
        if (time <= enter_) return;
        enter_ = time;
        entry_normal_ = normal;
    }

    Corners corners_;
    Vec3 motion_;
    Vec3 half_extents_;
    float enter_ = -infinity;
    float exit_ = infinity;
    float least_depth_ = infinity;
    Vec3 entry_normal_;
    Vec3 way_out_;
};

}  // namespace

bool box_overlaps_triangle(const Vec3& centre, const Vec3& half_extents, const CollisionTriangle& triangle) {
    const Corners corners(triangle, centre);
    const auto separates = [&](const Vec3& axis) {
        const Extent extent = corners.along(axis);
        const float reach = box_reach(half_extents, axis);
        return extent.low >= reach || extent.high <= -reach;
    };

    for (const Vec3& axis : face_axes(triangle)) {
        if (separates(axis)) return false;
    }
    for (const Vec3& edge : edges(triangle)) {
        for (const Vec3& axis : edge_axes(edge)) {
            if (length_squared(axis) > least_axis_length_squared && separates(axis)) return false;
        }
    }
    return true;
}

std::optional<SweepContact> sweep_box_triangle(const Vec3& centre, const Vec3& motion, const Vec3& half_extents,
                                               const CollisionTriangle& triangle) {
    ContactWindow window(Corners(triangle, centre), motion, half_extents);
    for (const Vec3& axis : face_axes(triangle)) {
        if (!window.narrow(axis)) return std::nullopt;
    }
    for (const Vec3& edge : edges(triangle)) {
        for (const Vec3& axis : edge_axes(edge)) {
            const float size = length(axis);
            if (size > least_axis_length && !window.narrow(axis / size)) return std::nullopt;
        }
    }
    return window.contact(triangle.normal);
}

}  // namespace eng
