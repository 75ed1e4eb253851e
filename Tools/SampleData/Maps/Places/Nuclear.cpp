// A power station. The reactor stands in the middle of the yard, and a loading terrace runs along the turbine hall.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Lays out a power station round two anchors: the reactor's centre, `middle`, and the terrace
// along the north edge. nuclear() paves the yard, puts works on three sides and leaves the fourth
// to turbine_hall(), then builds the reactor and calls yard_end() once for each team, the second
// time turned by half about the reactor. The grounds are not centred on the origin, so map
// coordinates and those seen from `middle` must not be mixed.
constexpr Area grounds{-4200, 1100, 1000, 5700};
constexpr Area terrace{-3300, 5198, 100, grounds.north};
constexpr float terrace_height = 300;
constexpr const Texture* claddings[] = {&tex::concrete, &tex::metal_sheet_blue, &tex::metal_plate_white};

// The test run starts at (-2697, 4498) and runs up these, to see how the view glides over real steps: do not move them.
void steep_steps(const Site& site) {
    constexpr int steps = 10;
    constexpr float tread = 60;
    const Site head = site.at(-2697, terrace.south);
    for (int step = 1; step <= steps; ++step) {
        // The flight is built outwards from the terrace face at z 0. Step 1 starts at (1 - 10 - 1)
        // * 60 = -600 and step 10 at -60, so the foot is at map z 4598, 100 ahead of where the
        // test run starts.
        const float front = (step - steps - 1) * tread;
        // The float comes first on purpose: 300 * 1 / 10 gives 30, while step / steps on its own
        // would be integer division and give 0 for all but the last step.
        const float height = terrace_height * step / steps;
        head.box({-170, front, 170, front + tread}, 0, height, tex::cement);
        // The yellow edge stands 1 proud of the step in front and 0.3 above it, so that no two
        // faces share a plane and flicker.
        head.decor().box({-171, front - 1, 171, front + 8}, height - 6, height + 0.3f, tex::line_yellow);
    }
}

void turbine_hall(const Site& site) {
    // The hall stands at terrace level behind the terrace, with a lower block from the ground on
    // either side. Together they close the north side, which gets no works row.
    works(site.up(terrace_height), {terrace.west, grounds.north, terrace.east, grounds.north + 1200}, 900,
          tex::metal_plate_white, &tex::metal_sheet_blue);
    works(site, {grounds.west - 400, grounds.north, terrace.west, grounds.north + 800}, 760, tex::concrete);
    works(site, {terrace.east, grounds.north, grounds.east + 400, grounds.north + 800}, 760, tex::concrete);
    site.block(terrace, terrace_height, {tex::concrete_dark, tex::slabs});
    steep_steps(site);
    railed_stairs(site.at(-500, terrace.south), 300, terrace_height, tex::cement, tex::metal_yellow);
    const Site top = site.up(terrace_height);
    // The two gaps between the runs are for the stairs: -2870 to -2520 for the steep steps, 340
    // wide round x -2697, and -660 to -340 for the railed ones, 300 wide round x -500. Only the
    // first pair names its type; the others take it from there.
    for (const auto& [from, to] : {std::pair{terrace.west, -2870.0f}, {-2520.0f, -660.0f}, {-340.0f, terrace.east}}) {
        railing(top.along({from + 5, terrace.south + 6}, {to - 5, terrace.south + 6}), tex::metal_yellow);
    }
    crate_stack(top.at(-1900, 5560), tex::wood_crate_olive);
    barrel_group(top.at(-1100, 5560), tex::metal_drum_yellow);
    site.at(-1600, terrace.south).picture(0, 130, 400, 100, tex::sign_danger);
}

void reactor(const Site& site) {
    constexpr int sides = 20;
    lathe(site, {{700, 0}, {660, 150}}, tex::concrete_dark, sides);
    lathe(site, {{650, 150}, {650, 850}}, tex::concrete, sides);
    lathe(site, {{680, 850}, {680, 920}}, tex::cement_teal, sides);
    // The dome's profile is measured from its own base at 920 and closes at radius 0, 1420 above
    // the ground. Every ring has the same number of sides, so that the facets line up.
    lathe(site.up(920), {{640, 0}, {570, 200}, {420, 370}, {220, 470}, {0, 500}}, tex::plaster_white, sides);
}

void transformer(const Site& site) {
    site.box(centred(300, 200), 0, 210, tex::metal_plate_olive);
    // Narrower but deeper than the body, so it shows as a rib 25 beyond the front and back.
    site.box(centred(240, 250), 40, 180, tex::metal_sheet);
    for (const float x : {-90.0f, 0.0f, 90.0f}) {
        lathe(site.decor().at(x, 0).up(210), {{18, 0}, {9, 30}, {18, 45}, {5, 110}}, tex::metal_rust, 6);
    }
}

// `site` looks from the reactor with the side's end of the yard at its -x.
void yard_end(const Site& site, Team team) {
    team_spawns(site.at(-2200, 0, 90), team);
    flagpole(site.at(-2450, -450), team);
    const WallStyle style{tex::brick_buff, tex::cement_teal, 330, 30};
    hall(site, {-1650, -450, -1050, 450}, style, {"d", "gdg", "d", ".g."}, tex::tile_lab);
    // Runs from within the hall's east wall to the reactor. At x -580 and z -250 its end is 632
    // from the centre, inside the wall's radius of 650, so no gap shows.
    site.rod({-1060, 290, -250}, {-580, 290, -250}, 60, tex::metal_steel, 8);
    pipe_bridge(site.along({-1500, 950}, {-750, 950}), 330);
    outline(site, {-2480, -330, -1950, 330}, tex::line_yellow);
    crate_stack(site.at(-950, -1400, 30));
    site.pave({-2200, -1450, -1200, -850}, tex::ballast);
    transformer(site.at(-1950, -1150));
    transformer(site.at(-1450, -1150));
    road_barrier(site.at(-600, -950, 30));
    barrel_group(site.at(-2250, 900), tex::metal_drum_yellow);
}

}  // namespace

void nuclear(Scene& scene) {
    scene.names = {.name = "nuclear",
                   .title = "Nuclear",
                   .mission = "A fight round a running reactor.|Mind what you shoot at.",
                   .attack = "Take the yard from the west.",
                   .defend = "Take the yard from the east."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::afternoon;
    scene.viewpoint = {{-2900, 330, 1300}, {-900, 760, 3900}};

    const Site site(scene);
    const Site middle = site.at(-1600, 3200);
    site.pave(grounds, tex::slabs);
    middle.pave(centred(1900, 1900), tex::asphalt);
    const std::array<Run, 4> sides = site.inner_sides(grounds);
    // Side 2 is the north one, where turbine_hall() builds; a works row there would stand in the
    // terrace.
    for (const size_t side : {0, 1, 3}) {
        works_row(sides[side], claddings);
    }
    cooling_tower(site.scenery().at(3600, 6000));
    cooling_tower(site.scenery().at(4200, 2900));
    smokestack(site.scenery().at(-3600, 7200), 3200);

    turbine_hall(site);
    reactor(middle);
    // The yard reaches 2600 both east and west of `middle`, so both ends fit alike. North to south
    // it is uneven, so a piece added to yard_end() has to be checked in both halves.
    for (const auto& [half, team] : halves_of(middle)) {
        yard_end(half, team);
    }
    pool(middle, {-500, -1800, 700, -1300}, tex::water, tex::tile_lab);
    container(middle.at(1500, -1450, 10), tex::metal_sheet_orange);
    lying_tank(middle.at(0, 1350), tex::metal_plate_white);
    supply_crate(middle.at(850, -1750, 15));
}

}  // namespace sample::maps
