// A camp on a high plateau, with belts of forest running out to the corners and a snowfield between each two.
//
// The test run needs 15 m of open snow round every spawn, so everybody starts in the middle of a snowfield.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Rings a central cabin and camp with four round snowfields, one on each axis, and fills the
// corners between them with forest. The snowfield constants tie the parts together: forest() keeps
// clear of the circles, and snowcamp() places the spawns by the same distance. The teams start in
// the south and north fields, the personal spawns in all four. Anything added to camp_half() has
// to stay out of the circles too; the sandbag nest at z = -1050 is 2100 from the middle of its
// field.
constexpr Area grounds = centred(10600, 10600);
constexpr float snowfield_distance = 3150;  // from the middle of the camp to the middle of each
constexpr float snowfield_radius = 1800;
const Skin snowy_rock{tex::rock_grey, tex::snow};

void cabin(const Site& site) {
    constexpr Area plan = centred(800, 620);
    const WallStyle logs{tex::wood_dark, tex::wood_planks, 290, 28};
    hall(site, plan, logs, {"gd.", "w", "gd.", "w"}, tex::wood_planks);
    gable_roof(site, plan, logs.height + hall_roof_cm, 230, {tex::wood_dark, tex::snow});
    // The chimney starts at ceiling height, so none of it stands in the room.
    site.decor().at(250, 120).box(centred(70, 70), logs.height, 620, {tex::rubble, tex::snow});
    fire_barrel(site.at(310, -220));
    crate(site.at(-310, 220), 90);
}

void camp_half(const Site& site, Team team) {
    hut(site.at(-1000, -950, 45), 800, {tex::metal_sheet_green, tex::snow});
    tent(site.at(950, -900, 45), team == Team::red ? tex::canvas_olive : tex::canvas_pale);
    sandbag_nest(site.at(0, -1050, 180));
    flagpole(site.at(300, -800), team);
    container(site.at(1050, 50, 90), team == Team::red ? tex::metal_sheet_red : tex::metal_sheet_blue);
    barrel_group(site.at(-560, -330), tex::metal_drum_blue);
    supply_crate(site.at(560, -430, 20));
    watchtower(site.at(1600, -1600, 45));
    log_pile(site.at(-1700, -1650, 45), tex::snow);
}

bool is_in_a_snowfield(const Vec3& point, float margin) {
    // Folds the four fields into one by taking the smaller and the larger distance from the axes.
    // For (-3000, 400) that gives 400 across and 3000 along, 427 from the middle of a field, so
    // the point is inside.
    const auto [across, along] = std::minmax({std::abs(point.x), std::abs(point.z)});
    return std::hypot(across, along - snowfield_distance) < snowfield_radius + margin;
}

void forest(const Site& site) {
    constexpr float spacing = 560, camp_radius = 2650, edge = 4900;
    for (float z = -edge; z < edge; z += spacing) {
        for (float x = -edge; x < edge; x += spacing) {
            const Site cell = site.at(x, z);
            const Site spot = cell.at(cell.between(0, 300, 0), cell.between(0, 300, 1));
            // The fields and the camp are centred on the world's origin, so the test needs the
            // shifted spot in world coordinates, not the corner of its cell.
            const Vec3 place = spot.to_world({});
            if (is_in_a_snowfield(place, 200) || eng::length(place) < camp_radius) continue;
            const float luck = spot.chance(7);
            // Below 0.6 grows a pine, from there to 0.8 a rock, and anything higher leaves a gap.
            if (luck < 0.6f) {
                snowy_pine(spot);
            } else if (luck < 0.8f) {
                rock(spot, spot.between(110, 170, 8), spot.between(105, 220, 9), snowy_rock);
            }
        }
    }
}

}  // namespace

void snowcamp(Scene& scene) {
    scene.names = {.name = "snowcamp",
                   .title = "Snow Camp",
                   .mission = "There is no cover on the snow.|Run for the camp or the trees.",
                   .attack = "Take the camp from the south.",
                   .defend = "Take the camp from the north."};
    scene.script.objective_type = "deathmatch";
    scene.weather = &weather::alpine;
    scene.viewpoint = {{-500, 280, -2100}, {250, 330, 0}};
    scene.lightmap_texel_cm = 22;

    const Site site(scene);
    site.pave(grounds, tex::snow);
    cliffs(site, grounds, 760, snowy_rock);
    cabin(site);
    forest(site);
    for (const auto& [half, team] : halves_of(site)) {
        camp_half(half, team);
        team_spawns(half.at(0, 65 - snowfield_distance), team);
    }
    // Four spawns in each of the four fields. They are 280 from its middle, and with the 1500 of
    // open snow that makes 1780, just within the radius of 1800.
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        for (const Spot spot : {Spot{-280, 0}, {280, 0}, {0, 280}, {0, -280}}) {
            spawn(site.at(0, 0, yaw).at(spot.x, spot.z - snowfield_distance), scene.script.personal_spawns);
        }
    }
}

}  // namespace sample::maps
