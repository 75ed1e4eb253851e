// A place in a scene to build at: an origin, a heading and a scale. Everything given to a site is in its own space,
// so a building block is written once, round the origin, and then stood anywhere:
//
//   barrel(site.at(300, -120), tex::metal_drum_blue);
//   site.at(0, 900, 45).box(centred(200, 80), 0, 110, tex::concrete);
//
// Solids are convex and may overlap. They face outwards whichever way round their corners are given.
#pragma once

#include <array>

#include "Tools/SampleData/Maps/Scene/Scene.h"

namespace sample::maps {

// The textures of a solid.
struct Skin {
    const Texture* sides;
    const Texture* top;

    Skin(const Texture& all_over) : sides(&all_over), top(&all_over) {}
    Skin(const Texture& sides, const Texture& top) : sides(&sides), top(&top) {}
};

// A point of the ground plan.
struct Spot {
    float x = 0, z = 0;
};

struct Run;

class Site {
public:
    explicit Site(Scene& scene) : scene_(&scene) {}

    Scene& scene() const { return *scene_; }
    Vec3 to_world(const Vec3& point) const;
    float yaw() const;

    // In 0..1, and always the same for one place and one `choice`: for variety that needs no generator's state.
    float chance(int choice) const;
    float between(float low, float high, int choice) const { return mix(low, high, chance(choice)); }
    template <class Items>
    const auto& pick(const Items& items, int choice) const {
        return std::data(items)[static_cast<size_t>(chance(choice) * 0.999f * std::size(items))];
    }

    Site at(float x, float z, float yaw = 0) const;
    Site up(float height) const;
    Site scaled(float factor) const;
    Site pitched(float degrees) const;  // +z tips upwards
    Site rolled(float degrees) const;   // +x tips upwards

    // This site and the one turned half round, for layouts that are fair to both sides.
    std::array<Site, 2> halves() const { return {*this, at(0, 0, 180)}; }

    Run along(Spot from, Spot to) const;

    // South, east, north and west, each with its front to the outside or to the inside of the area.
    std::array<Run, 4> outer_sides(Area area) const;
    std::array<Run, 4> inner_sides(Area area) const;

    Site decor() const;      // what is built there is drawn, but does not collide
    Site scenery() const;    // the same, beyond the map's edge and coarsely lit
    Site invisible() const;  // it collides, but is not drawn

    // The solid between two rings with as many corners each. Corners may coincide, to make an edge or a point.
    void loft(const Ring& from, const Ring& to, Skin skin) const;
    void extrude(const Ring& ring, const Vec3& by, Skin skin) const { loft(ring, moved(ring, by), skin); }
    void box(Area area, float bottom, float top, Skin skin) const;
    void taper(float bottom_radius, float top_radius, float bottom, float top, Skin skin, int sides = 12) const;
    void cylinder(float radius, float bottom, float top, Skin skin, int sides = 12) const;
    void rod(const Vec3& from, const Vec3& to, float thickness, Skin skin, int sides = 4) const;

    // Rises towards +z.
    void ramp(Area area, float bottom, float top, Skin skin) const;

    // One polygon, which is seen from the side on which its corners run clockwise; a sheet is seen from both.
    void face(const Ring& ring, const Texture& texture) const;
    void sheet(const Ring& ring, const Texture& texture) const;
    void sheet(const Polygon& polygon) const;

    // Hangs a picture just in front of the plane z 0, facing -z.
    void picture(float middle_x, float bottom, float width, float height, const Texture& texture) const;

    // These change the scene's ground, and so need a site that is turned by quarters only.
    void pave(Area area, const Texture& texture) const { scene_->ground.pave(world_area(area), texture); }
    void dig(Area area) const { scene_->ground.dig(world_area(area)); }

    // A box from the ground up that nobody can be inside.
    void block(Area area, float top, Skin skin) const;

    void place(const ObjectModel& model, const Vec3& stretch = {1, 1, 1}) const;
    void light(const Vec3& position, Colour colour, float reach) const;

private:
    Site within(const eng::Mat4& frame) const;
    Area world_area(Area area) const;
    Surface& add(Polygon polygon) const;
    void add_side(Ring ring, const Vec3& inside, Skin skin, Solid& solid) const;

    Scene* scene_;
    eng::Mat4 frame_;
    bool drawn_ = true;
    bool collides_ = true;
    bool distant_ = false;
};

// A straight line to build along. Its site's x runs from 0 to `length`, and -z is its front: the side on the right
// hand of someone who walks along it.
struct Run {
    Site site;
    float length;

    // Sites at the middles of equal stretches that are about `spacing` long.
    std::vector<Site> every(float spacing) const;

    // Sites at the ends of those stretches.
    std::vector<Site> posts(float spacing) const;
};

}  // namespace sample::maps
