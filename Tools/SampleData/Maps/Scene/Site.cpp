// Turns solids in a site's space into surfaces of the scene.
#include "Tools/SampleData/Maps/Scene/Site.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Kit/Noise.h"

namespace sample::maps {
namespace {

using eng::Mat4;

constexpr float grid_steps_per_cm = 64;  // turning a site by quarters then leaves no cracks
constexpr float least_double_area = 1;
constexpr float flatness_cm = 0.2f;
constexpr float picture_standoff_cm = 2;
constexpr float top_normal_y = 0.5f;

// `std::unique` compares neighbours only, so the closing pair of the ring is checked by itself.
Ring without_repeats(Ring ring) {
    const auto coincide = [](const Vec3& a, const Vec3& b) { return eng::distance(a, b) < 0.01f; };
    ring.erase(std::unique(ring.begin(), ring.end(), coincide), ring.end());
    if (ring.size() > 1 && coincide(ring.front(), ring.back())) ring.pop_back();
    return ring;
}

// The ring must enclose some area, or it has no normal; `add_side` makes sure of that first.
bool is_flat(const Ring& ring) {
    const Vec3 normal = eng::normalize(area_vector(ring));
    return std::ranges::all_of(
        ring, [&](const Vec3& point) { return std::abs(eng::dot(point - ring[0], normal)) < flatness_cm; });
}

// Rounds to the nearest count but never below 1, so callers can divide by it: 1000 at a spacing of
// 300 gives 3, and 100 gives 1.
int stretches(float length, float spacing) {
    return std::max(1, static_cast<int>(std::lround(length / spacing)));
}

}  // namespace

// Every corner is snapped to 1/64 cm, so corners that differ only by rounding errors nearly always
// meet exactly: 10.01 becomes 641/64, which is 10.015625.
Vec3 Site::to_world(const Vec3& point) const {
    const Vec3 steps = frame_.transform_point(point) * grid_steps_per_cm;
    return Vec3{std::round(steps.x), std::round(steps.y), std::round(steps.z)} / grid_steps_per_cm;
}

// Whole degrees, which lets `block` compare exactly when it looks for quarter turns.
float Site::yaw() const {
    return std::round(eng::yaw_of(frame_.row(2)));
}

// Depends on the origin in whole centimetres and not on the heading, so two things built at one
// origin need different choices to differ.
float Site::chance(int choice) const {
    const Vec3 origin = to_world({});
    return white_noise(static_cast<int>(origin.x + origin.y * 31), static_cast<int>(origin.z), choice);
}

Site Site::at(float x, float z, float yaw) const {
    return within(Mat4::rotation_y(eng::radians(yaw)) * Mat4::translation({x, 0, z}));
}

Site Site::up(float height) const {
    return within(Mat4::translation({0, height, 0}));
}

Site Site::scaled(float factor) const {
    return within(Mat4::scaling({factor, factor, factor}));
}

Site Site::pitched(float degrees) const {
    return within(Mat4::rotation_x(eng::radians(-degrees)));
}

Site Site::rolled(float degrees) const {
    return within(Mat4::rotation_z(eng::radians(degrees)));
}

// The new frame applies before the old one, so moves and turns are in this site's own space. The
// copy also keeps the drawn, colliding and distant flags: whatever is built from a decor site
// stays decor.
Site Site::within(const Mat4& frame) const {
    Site inner = *this;
    inner.frame_ = frame * frame_;
    return inner;
}

// A heading is that of +z, so a quarter turn is taken off to lay x along the way.
Run Site::along(Spot from, Spot to) const {
    const Vec3 way{to.x - from.x, 0, to.z - from.z};
    return {at(from.x, from.z, eng::yaw_of(way) - 90), eng::length(way)};
}

// Goes round with the area on the left hand, which puts each run's front, on the right, outside.
std::array<Run, 4> Site::outer_sides(Area area) const {
    const auto [west, south, east, north] = area;
    return {along({west, south}, {east, south}), along({east, south}, {east, north}),
            along({east, north}, {west, north}), along({west, north}, {west, south})};
}

std::array<Run, 4> Site::inner_sides(Area area) const {
    std::array<Run, 4> sides = outer_sides(area);
    for (Run& side : sides) {
        // Starts from the far end and turns half round: the run covers the same line backwards,
        // with its front inside.
        side.site = side.site.at(side.length, 0, 180);
    }
    return sides;
}

Site Site::decor() const {
    Site site = *this;
    site.collides_ = false;
    return site;
}

Site Site::scenery() const {
    Site site = decor();
    site.distant_ = true;
    return site;
}

Site Site::invisible() const {
    Site site = *this;
    site.drawn_ = false;
    return site;
}

// The normal comes from the unrounded corners, as snapping could tilt that of a small polygon. The
// reference points into the scene's vector and holds only until another surface is added.
Surface& Site::add(Polygon polygon) const {
    Ring ring;
    for (Corner& corner : polygon.corners) {
        ring.push_back(frame_.transform_point(corner.position));
        corner.position = to_world(corner.position);
    }
    return scene_->surfaces.emplace_back(
        Surface{eng::normalize(area_vector(ring)), {std::move(polygon)}, drawn_, collides_, distant_});
}

void Site::add_side(Ring ring, const Vec3& inside, Skin skin, Solid& solid) const {
    ring = without_repeats(std::move(ring));
    if (eng::length(area_vector(ring)) < least_double_area) return;
    // A twisted side is split into triangles. These are flat, so the recursion goes no deeper.
    if (!is_flat(ring)) {
        for (size_t corner = 2; corner < ring.size(); ++corner) {
            add_side({ring[0], ring[corner - 1], ring[corner]}, inside, skin, solid);
        }
        return;
    }
    // The ring is reversed when its normal points towards the middle of the solid, which is what
    // frees callers from minding the order of corners.
    if (eng::dot(area_vector(ring), middle_of(ring) - inside) < 0) std::ranges::reverse(ring);

    const bool is_top = eng::normalize(area_vector(ring)).y > top_normal_y;
    Surface& surface = add(textured(ring, is_top ? *skin.top : *skin.sides));
    // Read before the surface can be removed below. The solid keeps the bounds and plane of a
    // removed underside, so `contains` still has that side closed.
    const eng::Box bounds = surface.bounds();
    solid.bounds.merge(bounds);
    solid.planes.push_back({surface.normal, eng::dot(surface.normal, to_world(ring[0]))});

    // An underside on the ground would use up one of the few floors that the bots look for in each place.
    if (surface.normal.y < -top_normal_y && bounds.max.y <= 0) scene_->surfaces.pop_back();
}

// Both rings need the same number of corners, as `to` is indexed by the count of `from`. Sides
// that shrink to nothing are skipped, and if all do, no solid is recorded.
void Site::loft(const Ring& from, const Ring& to, Skin skin) const {
    const Vec3 inside = eng::lerp(middle_of(from), middle_of(to), 0.5f);
    Solid solid{.drawn = drawn_, .collides = collides_};
    add_side(from, inside, skin, solid);
    add_side(to, inside, skin, solid);
    for (size_t corner = 0; corner < from.size(); ++corner) {
        const size_t next = (corner + 1) % from.size();
        add_side({from[corner], from[next], to[next], to[corner]}, inside, skin, solid);
    }
    if (solid.bounds.valid()) scene_->solids.push_back(std::move(solid));
}

void Site::box(Area area, float bottom, float top, Skin skin) const {
    if (!area.empty() && top > bottom) loft(rectangle(area, bottom), rectangle(area, top), skin);
}

void Site::taper(float bottom_radius, float top_radius, float bottom, float top, Skin skin, int sides) const {
    loft(circle(bottom_radius, bottom, sides), circle(top_radius, top, sides), skin);
}

void Site::cylinder(float radius, float bottom, float top, Skin skin, int sides) const {
    taper(radius, radius, bottom, top, skin, sides);
}

void Site::rod(const Vec3& from, const Vec3& to, float thickness, Skin skin, int sides) const {
    const Vec3 way = eng::normalize(to - from);
    // A nearly upright rod has no usable cross product with the up axis, so x stands in.
    const Vec3 side = std::abs(way.y) > 0.999f ? Vec3{1, 0, 0} : eng::normalize(eng::cross(way, {0, 1, 0}));
    const Vec3 over = eng::cross(side, way);
    // Makes `thickness` the distance between opposite flats: for 10 and four sides the corners lie
    // 5 / 0.707 = 7.07 from the axis.
    Ring ring = circle(thickness / 2 / std::cos(eng::pi / sides), 0, sides);
    for (Vec3& corner : ring) {
        corner = from + side * corner.x + over * corner.z;
    }
    extrude(ring, to - from, skin);
}

void Site::ramp(Area area, float bottom, float top, Skin skin) const {
    // The upright triangle at the west end, which is then drawn out to the east.
    const Ring end{{area.west, bottom, area.south}, {area.west, bottom, area.north}, {area.west, top, area.north}};
    extrude(end, {area.width(), 0, 0}, skin);
}

void Site::face(const Ring& ring, const Texture& texture) const {
    add(textured(ring, texture));
}

void Site::sheet(const Ring& ring, const Texture& texture) const {
    sheet(textured(ring, texture));
}

// Being two-sided also exempts it from the view test in `Scene::finish`, which judges by one
// normal.
void Site::sheet(const Polygon& polygon) const {
    add(polygon).two_sided = true;
}

void Site::picture(float middle_x, float bottom, float width, float height, const Texture& texture) const {
    const float left = middle_x - width / 2;
    const float right = middle_x + width / 2;
    const Ring ring{{left, bottom, 0}, {left, bottom + height, 0}, {right, bottom + height, 0}, {right, bottom, 0}};
    decor().face(moved(ring, {0, 0, -picture_standoff_cm}), texture);
}

// Turning swaps the corners, so the lower and higher values are sorted out again; half round, west
// becomes east.
Area Site::world_area(Area area) const {
    const Vec3 one = to_world({area.west, 0, area.south});
    const Vec3 other = to_world({area.east, 0, area.north});
    return {std::min(one.x, other.x), std::min(one.z, other.z), std::max(one.x, other.x), std::max(one.z, other.z)};
}

void Site::block(Area area, float top, Skin skin) const {
    constexpr float overlap_cm = 5;
    box(area, 0, top, skin);
    const bool square_on_the_ground = std::fmod(yaw(), 90) == 0 && to_world({}).y == 0;
    // The floor is removed only up to 5 cm inside the walls, so no gap opens at their foot. Under
    // a raised or obliquely turned block it stays.
    if (collides_ && square_on_the_ground) scene_->ground.build_on(world_area(area).grown(-overlap_cm));
}

// Stretches the model along its own axes before the site turns it. The scene keeps a pointer, so
// the model must outlive it, and the site's decor and invisible flags have no effect here.
void Site::place(const ObjectModel& model, const Vec3& stretch) const {
    scene_->objects.push_back({&model, Mat4::scaling(stretch) * frame_});
}

// The position follows the site's scale, but the reach is taken as given.
void Site::light(const Vec3& position, Colour colour, float reach) const {
    scene_->lamps.push_back({to_world(position), colour, reach});
}

// A run of 1000 with a spacing of 300 has three stretches, with sites at about 167, 500 and 833.
// `posts` gives one more: 0, 333, 667 and 1000.
std::vector<Site> Run::every(float spacing) const {
    const int count = stretches(length, spacing);
    std::vector<Site> sites;
    for (int index = 0; index < count; ++index) {
        sites.push_back(site.at(length * (index + 0.5f) / count, 0));
    }
    return sites;
}

std::vector<Site> Run::posts(float spacing) const {
    const int count = stretches(length, spacing);
    std::vector<Site> sites;
    for (int index = 0; index <= count; ++index) {
        sites.push_back(site.at(length * index / count, 0));
    }
    return sites;
}

}  // namespace sample::maps
