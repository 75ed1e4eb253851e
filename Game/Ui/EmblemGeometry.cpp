// The outlines of the emblem shapes. Saved emblems refer to them by number, so neither order nor form may change.
#include "Game/Ui/EmblemGeometry.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace brn::ui {
namespace {

// Turns a saved shape number into points in a square from -1 to 1. build_emblem_geometry picks the
// helper for the number; the helpers string corners and arcs into paths, and filled, with_hole or
// fit_emblem_geometry makes a geometry of them. emblem_library does this for every number at its
// first call and then hands out references to the stored results. The place in the enum is the
// saved number, from 0 for circle to 29 for drop, so a new shape goes at the end and needs
// emblem_geometry_count raised with it.
enum class Shape : uint8_t {
    circle,
    ring,
    half_circle,
    quarter,
    square,
    rounded_square,
    frame,
    triangle,
    right_triangle,
    trapezoid,
    parallelogram,
    diamond,
    pentagon,
    hexagon,
    octagon,
    star,
    four_point_star,
    burst,
    cross,
    line,
    chevron,
    arrow,
    crescent,
    shield,
    snowflake,
    bolt,
    heart,
    crown,
    gear,
    drop,
};

// With y down, -90 degrees gives (0, -1), the top of the square.
constexpr float up = -90;

// Divides as floats, so nothing is lost to whole numbers: step 1 of 5 in 360 is 72. `steps` must
// not be 0.
float step_of(float whole, int step, int steps) {
    return whole * static_cast<float>(step) / static_cast<float>(steps);
}

// The first corner is not repeated at the end, since fills are closed. Five corners lie at -90,
// -18, 54, 126 and 198 degrees.
EmblemPath regular_polygon(int corners, float radius, float start_degrees = up) {
    EmblemPath path;
    for (int corner = 0; corner < corners; ++corner) {
        path.push_back(emblem_direction(start_degrees + step_of(360, corner, corners)) * radius);
    }
    return path;
}

EmblemPath star_polygon(int points, float inner_radius) {
    EmblemPath path = regular_polygon(2 * points, 1);
    // Odd corners are drawn in and even ones stay at 1, so corner 0, at the top, is a point of the
    // star.
    for (size_t corner = 1; corner < path.size(); corner += 2) {
        path[corner] *= inner_radius;
    }
    return path;
}

EmblemPath append_arc(EmblemPath path, ImVec2 centre, float radius, float from_degrees, float to_degrees, int steps) {
    // Both ends are included, so 7 steps give 8 points. An end angle below the start walks the arc
    // backwards, which crescent needs.
    for (int step = 0; step <= steps; ++step) {
        path.push_back(centre +
                       emblem_direction(from_degrees + step_of(to_degrees - from_degrees, step, steps)) * radius);
    }
    return path;
}

EmblemGeometry filled(EmblemPath outline) {
    return {.fills = {std::move(outline)}};
}

// Outline and hole run the same way round in each use here, so it is lying inside that makes the
// hole, not its direction.
EmblemGeometry with_hole(EmblemPath outline, EmblemPath hole) {
    return {.fills = {std::move(outline), std::move(hole)}};
}

// Stretched, each axis by itself, to fill the square.
EmblemGeometry fit_emblem_geometry(EmblemPath outline) {
    ImVec2 low = {FLT_MAX, FLT_MAX};
    ImVec2 high = -low;
    for (const ImVec2 point : outline) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    for (ImVec2& point : outline) {
        // Maps low to -1 and high to 1. The half circle's y runs from -1 to 0, so -0.5 becomes 0.5
        // / 1 * 2 - 1 = 0. The outline must have both width and height, or this divides by zero.
        point = (point - low) / (high - low) * 2 - ImVec2(1, 1);
    }
    return filled(std::move(outline));
}

EmblemPath square(float half) {
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

EmblemPath rounded_square() {
    constexpr float radius = 0.38f;
    constexpr float inner = 1 - radius;
    EmblemPath path = append_arc({}, {inner, -inner}, radius, 270, 360, 7);
    path = append_arc(path, {inner, inner}, radius, 0, 90, 7);
    path = append_arc(path, {-inner, inner}, radius, 90, 180, 7);
    return append_arc(path, {-inner, -inner}, radius, 180, 270, 7);
}

EmblemPath cross() {
    constexpr float arm = 0.34f;
    return {{-arm, -1}, {arm, -1}, {arm, -arm}, {1, -arm}, {1, arm},   {arm, arm},
            {arm, 1},   {-arm, 1}, {-arm, arm}, {-1, arm}, {-1, -arm}, {-arm, -arm}};
}

EmblemPath crescent() {
    // The outer arc goes the long way round by the left, and the inner one comes back. Both
    // circles pass through about (0.62, -0.78) and (0.62, 0.78), where the horns end, so the
    // angles, centre and radius must change together.
    return append_arc(append_arc({}, {0, 0}, 1, 51.6f, 308.4f, 34), {0.38f, 0}, 0.82f, 287.1f, 72.9f, 26);
}

EmblemPath shield() {
    constexpr int steps = 12;
    const auto right_side = [](int step) {
        const float along = step_of(1, step, steps);
        const float rest = 1 - along;
        // A quadratic Bezier curve from (1, 0.05) to the tip at (0, 1), pulled towards (0.95,
        // 0.78). Halfway along it is at about (0.73, 0.65).
        return ImVec2(1, 0.05f) * (rest * rest) + ImVec2(0.95f, 0.78f) * (2 * rest * along) + ImVec2(0, along * along);
    };
    EmblemPath path = {{-1, -1}, {1, -1}};
    for (int step = 0; step <= steps; ++step) {
        path.push_back(right_side(step));
    }
    // Climbs the left side as a mirror image, starting one step short so that the tip is not there
    // twice.
    for (int step = steps - 1; step >= 0; --step) {
        path.push_back(right_side(step) * ImVec2(-1, 1));
    }
    return path;
}

EmblemGeometry snowflake() {
    struct Twig {
        float distance, length;
    };
    EmblemGeometry flake;
    // Each arm is a spine and two pairs of twigs, five open lines, so the flake has 30 lines and
    // no fills.
    for (int arm = 0; arm < 6; ++arm) {
        const float degrees = up + step_of(360, arm, 6);
        flake.lines.push_back({{0, 0}, emblem_direction(degrees) * 0.97f});
        for (const Twig twig : {Twig{0.4f, 0.3f}, Twig{0.66f, 0.22f}}) {
            const ImVec2 fork = emblem_direction(degrees) * twig.distance;
            flake.lines.push_back({fork, fork + emblem_direction(degrees - 42) * twig.length});
            flake.lines.push_back({fork, fork + emblem_direction(degrees + 42) * twig.length});
        }
    }
    return flake;
}

EmblemPath heart() {
    constexpr int steps = 48;
    EmblemPath path;
    for (int step = 0; step < steps; ++step) {
        const auto turned = [step](float times) { return emblem_direction(times * step_of(360, step, steps)); };
        const float sine = turned(1).y;
        // x is the cosine and y the sine of the turned angle. The minus flips a curve meant for y
        // up: step 0 gives the notch at (0, -5) and step 24 the tip at (0, 17). The caller fits
        // the result to the square.
        path.push_back(
            {16 * sine * sine * sine, -(13 * turned(1).x - 5 * turned(2).x - 2 * turned(3).x - turned(4).x)});
    }
    return path;
}

EmblemPath gear() {
    constexpr int teeth = 8;
    constexpr float root = 0.76f;
    EmblemPath path;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const float degrees = up + step_of(360, tooth, teeth);
        // Four corners a tooth, wider at the root than at the tip. Teeth are 45 degrees apart,
        // which leaves 23 degrees of straight edge between two roots.
        path.push_back(emblem_direction(degrees - 11) * root);
        path.push_back(emblem_direction(degrees - 7.5f));
        path.push_back(emblem_direction(degrees + 7.5f));
        path.push_back(emblem_direction(degrees + 11) * root);
    }
    return path;
}

}  // namespace

ImVec2 emblem_direction(float degrees) {
    const float radians = degrees * (3.1415927f / 180);
    return {std::cos(radians), std::sin(radians)};
}

EmblemGeometry build_emblem_geometry(uint8_t type) {
    switch (static_cast<Shape>(type)) {
        // Shares the circle at the end with the numbers that match no case.
        case Shape::circle: break;
        case Shape::ring: return with_hole(regular_polygon(48, 1), regular_polygon(40, 0.64f));
        case Shape::half_circle: return fit_emblem_geometry(append_arc({}, {0, 0}, 1, 180, 360, 28));
        case Shape::quarter: return filled(append_arc({{-1, 1}}, {-1, 1}, 2, 270, 360, 20));
        case Shape::square: return filled(square(1));
        case Shape::rounded_square: return filled(rounded_square());
        case Shape::frame: return with_hole(square(1), square(0.66f));
        case Shape::triangle: return filled({{0, -1}, {1, 1}, {-1, 1}});
        case Shape::right_triangle: return filled({{-1, -1}, {1, 1}, {-1, 1}});
        case Shape::trapezoid: return filled({{-0.55f, -1}, {0.55f, -1}, {1, 1}, {-1, 1}});
        case Shape::parallelogram: return filled({{-0.45f, -1}, {1, -1}, {0.45f, 1}, {-1, 1}});
        case Shape::diamond: return filled({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
        case Shape::pentagon: return fit_emblem_geometry(regular_polygon(5, 1));
        case Shape::hexagon: return fit_emblem_geometry(regular_polygon(6, 1));
        // Half a corner's turn, 22.5 degrees, from the top, which lays a flat side there.
        case Shape::octagon: return fit_emblem_geometry(regular_polygon(8, 1, -67.5f));
        case Shape::star: return fit_emblem_geometry(star_polygon(5, 0.42f));
        case Shape::four_point_star: return filled(star_polygon(4, 0.3f));
        case Shape::burst: return filled(star_polygon(12, 0.72f));
        case Shape::cross: return filled(cross());
        case Shape::line: return filled({{-1, -0.16f}, {1, -0.16f}, {1, 0.16f}, {-1, 0.16f}});
        case Shape::chevron: return filled({{-1, 0.25f}, {0, -1}, {1, 0.25f}, {1, 1}, {0, -0.25f}, {-1, 1}});
        case Shape::arrow: return filled({{0, -1}, {1, 0}, {0.4f, 0}, {0.4f, 1}, {-0.4f, 1}, {-0.4f, 0}, {-1, 0}});
        case Shape::crescent: return fit_emblem_geometry(crescent());
        case Shape::shield: return filled(shield());
        case Shape::snowflake: return snowflake();
        case Shape::bolt:
            return filled(
                {{0.3f, -1}, {-0.75f, 0.12f}, {-0.08f, 0.12f}, {-0.35f, 1}, {0.75f, -0.22f}, {0.06f, -0.22f}});
        case Shape::heart: return fit_emblem_geometry(heart());
        case Shape::crown:
            return filled({{-1, 1}, {-1, -0.55f}, {-0.5f, 0.1f}, {0, -1}, {0.5f, 0.1f}, {1, -0.55f}, {1, 1}});
        case Shape::gear: return with_hole(gear(), regular_polygon(24, 0.34f));
        // The arc's bottom is at 0.38 + 0.62 = 1, so the height fits already and only the width,
        // 0.62 each way, is stretched.
        case Shape::drop: return fit_emblem_geometry(append_arc({{0, -1}}, {0, 0.38f}, 0.62f, -32, 212, 30));
    }
    return filled(regular_polygon(48, 1));
}

const EmblemGeometry& emblem_library(uint8_t type) {
    // A local static is built by the first caller and lives until the program ends, so the
    // references given out stay good.
    static const auto library = [] {
        std::array<EmblemGeometry, emblem_geometry_count> all;
        for (size_t each = 0; each < all.size(); ++each) {
            all[each] = build_emblem_geometry(static_cast<uint8_t>(each));
        }
        return all;
    }();
    return library[type < library.size() ? type : 0];
}

}  // namespace brn::ui
