// A live-fire range in a walled yard: plywood rooms without roofs, between two open lanes, under an instructors'
// bridge.
//
// The test run stands a bot 7 m along a spawn's longest line of sight and has it step from side to side. So the end
// bays and the lanes stay clear, and nothing that a soldier can see over stands near them.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

constexpr Area yard = centred(2800, 4000);
constexpr float bridge_height = 300;
const WallStyle plywood{tex::wood_ply, tex::wood_dark, 255, 14};
const WallStyle bulletproof{tex::concrete, tex::metal_yellow, 255, 60};

void target(const Site& site) {
    site.decor().box(centred(62, 3), 70, 170, tex::wood_ply);
    site.picture(0, 72, 58, 96, tex::paper_target);
    for (const float x : {-26.0f, 26.0f}) {
        site.decor().rod({x, 0, 4}, {x, 160, 4}, 5, tex::wood_dark);
    }
}

void rooms(const Site& site) {
    site.pave({-700, -1050, 700, -330}, tex::wood_planks);
    capped_wall(site.along({-700, -1050}, {700, -1050}), plywood, ".d..d.");
    capped_wall(site.along({-700, -330}, {700, -330}), plywood, "wd.wd");
    capped_wall(site.along({-700, -1036}, {-700, -344}), plywood, ".d");
    capped_wall(site.along({700, -1036}, {700, -344}), plywood, "w.");
    capped_wall(site.along({0, -1036}, {0, -344}), bulletproof, "d.");
    target(site.at(-130, -420, 20));
    target(site.at(610, -960, 130));
    crate_stack(site.at(170, -430));
    barrel(site.at(-630, -980), tex::metal_drum_blue);
    site.at(0, -1057).picture(0, 150, 240, 60, tex::sign_range);
}

// Half of the bridge, with the stairs that lead up to its end.
void bridge(const Site& site) {
    deck(site, {0, -110, yard.east - 60, 110}, bridge_height, tex::metal_tread, tex::metal_dark);
    const Site top = site.up(bridge_height);
    railing(top.along({0, 104}, {yard.east - 60, 104}), tex::metal_yellow);
    railing(top.along({0, -104}, {yard.east - 260, -104}), tex::metal_yellow);
    railed_stairs(site.at(yard.east - 160, -110), 200, bridge_height, {tex::concrete_dark, tex::metal_tread},
                  tex::metal_yellow);
}

void end_bay(const Site& site, Team team) {
    site.pave({yard.west, yard.south, yard.east, -1250}, tex::asphalt);
    marking(site.along({yard.west, -1270}, {yard.east, -1270}), tex::line_yellow);
    for (const float x : {-330.0f, -110.0f, 110.0f, 330.0f}) {
        for (const float z : {-1560.0f, -1680.0f}) {
            spawn(site.at(x, z), spawns_of(site.scene(), team));
        }
    }
    works(site, {-1000, yard.south - 700, 1000, yard.south + 50}, 720,
          team == Team::red ? tex::metal_sheet_red : tex::metal_sheet_blue, &tex::metal_sheet);
    flagpole(site.at(-1120, yard.south + 90), team, 760);
    watchtower(site.scenery().at(yard.east + 260, yard.south + 300).scaled(1.15f));
}

}  // namespace

void killhouse(Scene& scene) {
    scene.names = {.name = "killhouse",
                   .title = "Kill House",
                   .mission = "A live-fire range.|The plywood stops nothing.",
                   .attack = "Clear the rooms from the south.",
                   .defend = "Clear the rooms from the north."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::morning;
    scene.viewpoint = {{1180, 560, -1500}, {-200, 180, 100}};
    scene.lightmap_texel_cm = 12;

    const Site site(scene);
    site.pave(yard, tex::slabs);
    compound_wall(site, yard, 540, tex::concrete);
    open_country(site, tex::grass);
    woods(site, 900, 750, pine);

    for (const auto& [half, team] : halves_of(site)) {
        end_bay(half, team);
        rooms(half);
        bridge(half);
        container(half.at(yard.west + 175, -520, 90),
                  team == Team::red ? tex::metal_sheet_orange : tex::metal_sheet_green);
        half.at(yard.east, -1330, 90).picture(0, 250, 320, 80, tex::sign_danger);
    }
    crate_stack(site.at(0, 0, 90), tex::wood_crate_olive);
}

}  // namespace sample::maps
