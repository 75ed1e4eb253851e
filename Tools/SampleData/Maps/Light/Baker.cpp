// Direct light is traced for every texel, with more rays only along the edges of shadows. Light from the sky and from
// other surfaces changes slowly, so it is gathered on a much coarser grid.
#include "Tools/SampleData/Maps/Light/Baker.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Kit/Noise.h"
#include "Tools/SampleData/Kit/Parallel.h"

namespace sample::maps {
namespace {

// Lights the drawn surfaces of a scene in three passes. The first lays a chart over a surface and
// traces sun and lamps into its grid, the second gathers sky and bounced light into a separate
// coarse grid, and the third joins the two, weathers the result and caps it. Gathering reads the
// charts of other surfaces, so it needs the first pass to be complete, and combining must wait for
// it because it overwrites those charts. Within a pass, a job writes only to the chart or gathered
// grid of its own surface.
constexpr float lift_cm = 0.8f;  // rays start this far off their surface
constexpr float sun_ray_cm = 9000;
constexpr float gather_ray_cm = 1100;
constexpr int gather_rays = 16;
constexpr float texels_a_gather_cell = 5;
constexpr float distant_coarseness = 6;
constexpr int widest_distant_chart = 96;
constexpr float bounce_strength = 0.9f;
constexpr float contact_shade = 0.42f;
constexpr Vec3 least_light{0.105f, 0.105f, 0.11f};  // so that no corner hides a soldier altogether
constexpr Vec3 luminous_light{0.56f, 0.56f, 0.56f};
constexpr float brightest = 0.66f;

// No two offsets share a row or a column, so a shadow edge that runs along the grid passes them
// one at a time.
constexpr Point edge_samples[] = {{-0.15f, -0.45f}, {0.45f, -0.15f}, {0.15f, 0.45f}, {-0.45f, 0.15f}};

Vec3 light_of(Colour colour) {
    return {colour.r, colour.g, colour.b};
}

// Evenly over a half sphere round +y, closer together where light counts for more.
std::array<Vec3, gather_rays> gather_directions() {
    constexpr float golden_angle = 137.508f;
    std::array<Vec3, gather_rays> directions;
    for (int ray = 0; ray < gather_rays; ++ray) {
        // Equal steps of the squared radius spread the rays evenly over a disc, and raising them
        // onto the half sphere gives a cosine density, so gather_at can take a plain mean. Ray 0
        // has 0.031 here and leans out by 0.18 at a height of 0.98; for ray 15 the two numbers
        // swap.
        const float outwards = (ray + 0.5f) / gather_rays;
        directions[ray] = eng::ground_forward(ray * golden_angle) * std::sqrt(outwards);
        directions[ray].y = std::sqrt(1 - outwards);
    }
    return directions;
}

// Blotches larger than any texture, which hide how the textures repeat, and the dirt at the foot of walls.
float weathering(const Vec3& point, const Vec3& normal) {
    constexpr float pattern_cm = 9000;
    const float blotch = smooth_noise((point.x + point.y) / pattern_cm, (point.z + point.y * 0.6f) / pattern_cm, 17, 1);
    const float splash = std::abs(normal.y) < 0.5f ? smoothstep(110, 0, point.y) : 0;
    return mix(0.88f, 1.06f, blotch) * (1 - 0.14f * splash);
}

// The work on one surface.
class SurfaceBaker {
public:
    SurfaceBaker(const Scene& scene, const SceneRays& rays, const Surface& surface, Chart& chart)
        : scene_(scene), rays_(rays), surface_(surface), chart_(chart) {}

    void light_directly() {
        // The rectangle has to be there before the grid, which is sized from its edges. The sun
        // goes before the lamps because it overwrites cells, while lamps add to them.
        chart_ = Chart::round(surface_);
        chart_.grid = grid_of(1);
        add_sun();
        const eng::Box bounds = surface_.bounds();
        for (const Lamp& lamp : scene_.lamps) {
            if (bounds.grown({lamp.reach, lamp.reach, lamp.reach}).contains(lamp.position)) add_lamp(lamp);
        }
    }

    // Reads the direct light of every chart.
    LightGrid gather(const std::vector<Chart>& charts) const {
        LightGrid grid = grid_of(texels_a_gather_cell);
        grid.for_each_open(
            [&](int x, int y) { grid.set(x, y, gather_at(point_of(grid, x, y), hash(x, y, 0), charts)); });
        // Smoothing evens out the noise of so few rays and must skip buried cells, so it runs
        // while they are still marked. Filling follows, so that the filtered reads in combine do
        // not pick up unlit cells.
        grid.smooth();
        grid.fill_buried(light_of(scene_.weather->skylight) * 0.4f);
        return grid;
    }

    void combine(const LightGrid& gathered) {
        LightGrid& grid = chart_.grid;
        const bool luminous = surface_.polygons.front().texture->finish == Finish::luminous;
        grid.for_each_open([&](int x, int y) {
            const Point place = place_of(grid, x, y);
            // Contact shade dims only the ambient part, by up to 42 percent; direct sun and lamps
            // keep their strength right up to an object.
            const Vec3 ambient = (least_light + gathered.at(place.x, place.y)) * (1 - contact_shade * contact(x, y));
            const Vec3 light = (grid.light(x, y) + ambient) * weathering(chart_.point_at(place), surface_.normal);
            // One divisor for all three channels keeps the hue: 0.99, 0.66, 0.33 has an excess of
            // 1.5 and becomes 0.66, 0.44, 0.22. Light below the cap has an excess of 1 and stays
            // as it is.
            const float excess = std::max({light.x, light.y, light.z, brightest}) / brightest;
            grid.set(x, y, luminous ? luminous_light : light / excess);
        });
        // This has to come last, since contact reads the buried marks that filling removes.
        grid.fill_buried(least_light + light_of(scene_.weather->skylight) * 0.6f);
    }

private:
    // The half aims at the middle of a cell: cell 0 of 4 lies at 0.125. Floats let the edge
    // samples aim beside the middle.
    static Point place_of(const LightGrid& grid, float x, float y) {
        return {(x + 0.5f) / grid.width(), (y + 0.5f) / grid.height()};
    }

    Vec3 point_of(const LightGrid& grid, float x, float y) const {
        return chart_.point_at(place_of(grid, x, y)) + surface_.normal * lift_cm;
    }

    // An unlit grid with cells of so many texels, in which those inside solids are marked.
    LightGrid grid_of(float texels) const {
        const float cell_cm = scene_.lightmap_texel_cm * texels;
        LightGrid grid = surface_.distant ? chart_.grid_of(cell_cm * distant_coarseness, widest_distant_chart / texels)
                                          : chart_.grid_of(cell_cm, Lightmap::widest_chart);
        // Solids are tested against lifted points, so the bounds grow by the same lift. A box that
        // stands on a floor then buries the cells beneath it.
        const eng::Box bounds = surface_.bounds().grown({lift_cm, lift_cm, lift_cm});
        for (const Solid& solid : scene_.solids) {
            if (solid.drawn && solid.bounds.overlaps(bounds)) bury(grid, solid);
        }
        return grid;
    }

    void bury(LightGrid& grid, const Solid& solid) const {
        eng::Box cells;
        for (int corner = 0; corner < 8; ++corner) {
            // The bits of the number pick an end on each axis: corner 5 takes the largest x and z
            // and the smallest y.
            const auto end = [&](int axis) { return (corner >> axis & 1 ? solid.bounds.max : solid.bounds.min)[axis]; };
            const Point place = chart_.place_of({end(0), end(1), end(2)});
            cells.add({place.x * grid.width(), place.y * grid.height(), 0});
        }
        for (int y = static_cast<int>(cells.min.y); y < cells.max.y; ++y) {
            for (int x = static_cast<int>(cells.min.x); x < cells.max.x; ++x) {
                if (solid.contains(point_of(grid, x, y))) grid.bury(x, y);
            }
        }
    }

    // How squarely light from this direction falls on the surface.
    float facing(const Vec3& direction) const {
        const float cosine = eng::dot(surface_.normal, direction);
        // A two-sided surface also takes light from behind, and keeps some at any angle: a cosine
        // of 0 gives 0.35, and 1 gives 0.85.
        return surface_.two_sided ? mix(std::abs(cosine), 0.7f, 0.5f) : cosine;
    }

    bool sees(Vec3 point, const Vec3& target) const {
        // For light from behind, the ray starts on the other side of the surface, or it would hit
        // the surface itself. One-sided surfaces do not get here with such a target, as both
        // callers first drop cosines of zero or less.
        if (eng::dot(target - point, surface_.normal) < 0) point -= surface_.normal * (2 * lift_cm);
        return !rays_.trace(point, target);
    }

    void add_sun() {
        const Vec3 towards_sun = scene_.weather->towards_sun();
        const float cosine = facing(towards_sun);
        if (cosine <= 0.01f) return;
        // Lightmaps are not linear, and light that only grazes a wall looks stronger than its cosine.
        const Vec3 sunlight = light_of(scene_.weather->sunlight) * std::pow(cosine, 0.7f);
        LightGrid& grid = chart_.grid;
        const auto sun_at = [&](float x, float y) {
            const Vec3 point = point_of(grid, x, y);
            return sees(point, point + towards_sun * sun_ray_cm) ? sunlight : Vec3{};
        };
        grid.for_each_open([&](int x, int y) { grid.set(x, y, sun_at(x, y)); });

        // The copy keeps the first pass apart, so that a texel already softened does not make its
        // neighbours look like edges. Exact comparison works because a value is either the full
        // sunlight or nothing.
        const LightGrid jagged = grid;
        grid.for_each_open([&](int x, int y) {
            const auto differs = [&](int other_x, int other_y) {
                return !jagged.is_buried(other_x, other_y) && jagged.light(other_x, other_y) != jagged.light(x, y);
            };
            if (!differs(x - 1, y) && !differs(x + 1, y) && !differs(x, y - 1) && !differs(x, y + 1)) return;
            Vec3 sum = jagged.light(x, y);
            for (const Point offset : edge_samples) {
                sum += sun_at(x + offset.x, y + offset.y);
            }
            // The texel's own ray counts beside the four extra ones: lit itself, with two of the
            // four lit, it gets 3/5 of the sunlight.
            grid.set(x, y, sum / (std::size(edge_samples) + 1));
        });
    }

    void add_lamp(const Lamp& lamp) {
        LightGrid& grid = chart_.grid;
        grid.for_each_open([&](int x, int y) {
            const Vec3 point = point_of(grid, x, y);
            if (eng::length_squared(lamp.position - point) >= lamp.reach * lamp.reach) return;
            const float cosine = facing(eng::normalize(lamp.position - point));
            if (cosine <= 0 || !sees(point, lamp.position)) return;
            // Squared below, this falls gently to zero at the lamp's reach, so its light ends
            // without a rim. Half way out, the square is 0.25.
            const float nearness = 1 - eng::distance(point, lamp.position) / lamp.reach;
            grid.set(x, y, grid.light(x, y) + light_of(lamp.colour) * (nearness * nearness * std::sqrt(cosine)));
        });
    }

    Vec3 gather_at(const Vec3& point, uint32_t luck, const std::vector<Chart>& charts) const {
        static const std::array<Vec3, gather_rays> directions = gather_directions();
        const Vec3 skylight = light_of(scene_.weather->skylight);
        if (surface_.two_sided) return skylight * 0.8f;

        // Each cell turns the same 16 rays about the normal by an angle from its hash. With one
        // shared pattern, errors would line up as bands instead of noise that smoothing can
        // remove.
        const Vec3 turn = eng::ground_forward(static_cast<float>(luck % 360));
        const Vec3 side = eng::normalize(chart_.across) * turn.x + eng::normalize(chart_.down) * turn.z;
        const Vec3 other_side = eng::cross(surface_.normal, side);
        Vec3 sum;
        for (const Vec3& local : directions) {
            const Vec3 direction = side * local.x + surface_.normal * local.y + other_side * local.z;
            const Sighting seen = rays_.trace(point, point + direction * gather_ray_cm);
            sum += seen ? bounced(seen, charts) : skylight;
        }
        return sum / gather_rays;
    }

    Vec3 bounced(const Sighting& seen, const std::vector<Chart>& charts) const {
        // The charts hold only direct light during this pass, so a fixed share of the sky stands
        // for the ambient light there. Objects have no chart, and a chart does not describe the
        // back of its surface, so both get this base alone.
        Vec3 falling = least_light + light_of(scene_.weather->skylight) * 0.55f;
        if (seen.facet->surface != Facet::of_an_object && !seen.from_behind) {
            falling += charts[seen.facet->surface].light_at(seen.point);
        }
        return eng::scaled(falling, light_of(seen.facet->swatch->mean())) * bounce_strength;
    }

    // From 0 in the open to 1 in a corner: a close shadow under whatever stands on the surface, too fine for gathering.
    float contact(int x, int y) const {
        float closeness = 0;
        for (const auto& [step, weight] : {std::pair{1, 0.3f}, {2, 0.2f}, {3, 0.1f}}) {
            const LightGrid& grid = chart_.grid;
            // A wall that fills the next three texels on one side gives 0.6, and walls on two
            // sides give 1.2, cut to 1. A wall that starts two texels away gives 0.3.
            closeness += weight * (grid.is_buried(x - step, y) + grid.is_buried(x + step, y) +
                                   grid.is_buried(x, y - step) + grid.is_buried(x, y + step));
        }
        return std::min(closeness, 1.0f);
    }

    const Scene& scene_;
    const SceneRays& rays_;
    const Surface& surface_;
    Chart& chart_;
};

}  // namespace

Lightmap bake(const Scene& scene, const SceneRays& rays) {
    const size_t count = scene.surfaces.size();
    // Both vectors get their full size now, as the jobs hold references into them. Surfaces that
    // are not drawn keep an empty chart, which the packing skips.
    std::vector<Chart> charts(count);
    std::vector<LightGrid> gathered(count);

    // From the last, which is the ground and takes longest.
    const auto for_each_drawn = [&](auto step) {
        parallel_for(count, [&](size_t from_end) {
            const size_t index = count - 1 - from_end;
            const Surface& surface = scene.surfaces[index];
            if (surface.drawn) step(SurfaceBaker(scene, rays, surface, charts[index]), gathered[index]);
        });
    };
    for_each_drawn([&](SurfaceBaker baker, LightGrid&) { baker.light_directly(); });
    for_each_drawn([&](SurfaceBaker baker, LightGrid& ambient) { ambient = baker.gather(charts); });
    for_each_drawn([&](SurfaceBaker baker, LightGrid& ambient) { baker.combine(ambient); });
    return Lightmap(std::move(charts));
}

}  // namespace sample::maps
