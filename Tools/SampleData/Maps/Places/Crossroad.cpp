// A town square where four short streets meet: a side's base to the west and to the east, a terrace to the north and a
// cafe to the south. The test run needs every line of sight to end within 30 m, so the streets must stay short.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds the square from a few shared distances, so that house fronts, street ends, terrace and
// cafe meet without gaps. Houses fill the corners and close the streets; the terrace and the cafe
// take up the north and south arms. A base is drawn once, looking down its own street, and turned
// for each team, while spawns are mirrored by a sign. The two ways of choosing a side must agree,
// or a team would start in the other's base.
constexpr float square = 1000;  // from the middle to the house fronts
// Bounds the longest view. The street from west to east is 2 * 1440 = 2880 long and 640 wide, so
// its diagonal is 2950, just within the 30 m; there is little room to move this out.
constexpr float street_end = 1440;
constexpr float street = 320;  // half its width
constexpr float back = 1950;
constexpr float terrace_height = 200;

const HouseStyle cream{tex::plaster_cream, tex::window_green, &tex::roof_clay};
const HouseStyle ochre{tex::plaster_ochre, tex::window_brown, &tex::roof_clay};
const HouseStyle rose{tex::plaster_rose, tex::window_green, &tex::roof_clay};
const HouseStyle whitewash{tex::plaster_white, tex::window_blue, &tex::roof_clay};
const HouseStyle sky_blue{tex::plaster_sky, tex::window_brown, &tex::roof_clay};

void houses(const Site& site) {
    // The first spawns face these two, and the test run sprays on them.
    house(site, {-square, square, -street, back}, 3, ochre, GroundFloor::blank);
    house(site, {street, square, square, back}, 2, rose, GroundFloor::blank);

    house(site, {-back, street, -square, square}, 2, whitewash);
    house(site, {square, street, back, square}, 3, cream);
    house(site, {-back, -square, -square, -street}, 2, rose);
    house(site, {square, -square, back, -street}, 2, sky_blue);
    house(site, {-square, -back, -street, -square}, 2, cream);
    house(site, {street, -back, square, -square}, 3, ochre);
    house(site, {-back, -street, -street_end, street}, 3, cream);
    house(site, {street_end, -street, back, street}, 2, ochre);
    house(site, {-street, -back, street, -street_end}, 2, whitewash, GroundFloor::blank);
    // Stands on the terrace, whose floor is at this height, and closes the north arm.
    house(site.up(terrace_height), {-street, street_end, street, back}, 2, whitewash);
    bell_tower(site.scenery().at(760, 2250), 1400, tex::limestone, tex::roof_clay);

    // 660 is the middle of a house front that runs from 320 to 1000. This house has three storeys,
    // so the balcony can go two up.
    balcony(site.at(-660, square).up(2 * storey_cm + 8), 420);
    balcony(site.at(square, 660, 90).up(storey_cm + 8), 420);
    balcony(site.at(660, -square, 180).up(storey_cm + 8), 200);
    awning(site.at(-square, 660, -90).up(300), 460, tex::awning_red);
    awning(site.at(square, -660, 90).up(300), 460, tex::awning_blue);
}

void fountain(const Site& site) {
    constexpr int sides = 8;
    const Ring outer = circle(235, 0, sides);
    const Ring inner = circle(200, 0, sides);
    for (int side = 0; side < sides; ++side) {
        // Wraps round, so that side 7 joins corner 0 and closes the ring.
        const int next = (side + 1) % sides;
        site.extrude({outer[side], outer[next], inner[next], inner[side]}, {0, 56, 0}, {tex::limestone, tex::dressing});
    }
    site.invisible().cylinder(205, 0, 24, tex::limestone, sides);
    // The water is wider than the basin's inner radius of 200, so its edge is hidden in the rim.
    // It lies 16 below the rim's top at 56.
    site.decor().face(circle(205, 40, sides), tex::water);

    // Each part of the column starts at the height where the last one ends: 70, 230, 250, 520.
    // Changing one means moving those above it.
    site.box(centred(130, 130), 0, 70, tex::dressing);
    site.box(centred(104, 104), 70, 230, tex::limestone);
    site.box(centred(128, 128), 230, 250, tex::dressing);
    site.taper(52, 32, 250, 520, tex::dressing, 4);
    site.taper(32, 0, 520, 565, tex::metal_yellow, 4);
}

// Fills the north arm with a raised floor that juts 240 into the square and runs 20 under the
// house at the street's end.
void terrace(const Site& site) {
    constexpr float front = 760;
    site.block({-street, front, street, street_end + 20}, terrace_height, {tex::limestone, tex::paving});
    site.at(0, front).picture(0, 0, 130, 180, tex::wood_door);
    const Site top = site.up(terrace_height);
    capped_wall(top.along({-street + 5, front + 15}, {street - 5, front + 15}), {tex::limestone, tex::dressing, 80});
    for (const float side : {-1.0f, 1.0f}) {
        // A flight on each side, mirrored by the sign. With a width of 210 round z 895 it reaches
        // from 790 to 1000, the line of the house fronts.
        stairs(site.at(side * street, 895, -side * 90), 210, terrace_height, {tex::limestone, tex::dressing});
    }
    capped_wall(top.along({-street, square + 40}, {street, square + 40}), {tex::limestone, tex::dressing, 340, 50},
                "aa");
    top.at(0, street_end - 18).picture(0, 262, 260, 56, tex::sign_hotel);
    // Hangs on the face of the arched wall: its line is at 1040 and it is 50 thick, so the face is
    // at 1015.
    wall_lantern(top.at(0, square + 15).up(290));
    bench(top.at(-street + 40, 1250, -90));
    planter(top.at(street - 55, 1260, 90), 200);
}

void cafe(const Site& site) {
    constexpr float ceiling = 340;
    // The room runs from the street's end to z -780, which is 220 out into the square.
    const Area room{-street, -street_end, street, -square + 220};
    const WallStyle front{tex::plaster_rose, tex::dressing, ceiling};
    wall(site.along({room.west, room.north}, {room.east, room.north}), front, "gdg");
    for (const float side : {-1.0f, 1.0f}) {
        // Side walls are needed just for the part that juts out, as the neighbouring houses flank
        // the rest. They stop at -765, the outer face of the front wall.
        wall(site.along({side * (street + 15), -square}, {side * (street + 15), room.north + 15}), front, "d");
        pendant_lamp(site.at(side * 150, -1090).up(ceiling));
    }
    site.box({-street - 45, room.south, street + 45, room.north + 30}, ceiling, ceiling + 20, tex::dressing);
    site.pave(room, tex::tile_cafe);
    site.box({-street, -1300, 90, -1235}, 0, 104, tex::wood_dark);
    // The counter's top sits on its body at 104 and overhangs by 8 on the three sides away from
    // the wall.
    site.box({-street, -1308, 98, -1227}, 104, 112, tex::dressing);
    barrel(site.at(255, -1380), tex::wood_grey);

    // Turned by 180 so that the sign and awnings face the square, with its origin on the front
    // wall's outer face.
    const Site outside = site.at(0, room.north + 15, 180);
    outside.picture(0, 258, 260, 62, tex::sign_cafe);
    for (const float x : {-225.0f, 225.0f}) {
        awning(outside.at(x, 0).up(305), 170, tex::awning_red);
    }
    railing(site.decor().up(ceiling + 20).along({-street, room.north}, {street, room.north}), tex::metal_dark);
}

// `site` looks from the square's middle down the side's street, which runs along its -z.
void base(const Site& site, Team team) {
    team_zone(site.at(0, -1210), team, 220);
    // The line is 25 behind the house fronts, half of the wall's thickness of 50, so that its face
    // is flush with them.
    capped_wall(site.at(0, -square - 25).along({-street, 0}, {street, 0}), {tex::limestone, tex::dressing, 470, 50},
                "a");
    banner(site.at(0, -street_end, 180).up(590), team);
    flagpole(site.at(-250, -square - 25).up(482), team, 300);
    market_stall(site.at(0, -600, 180), team == Team::red ? tex::awning_red : tex::awning_blue);
    crate_stack(site.at(0, -490));
}

// `side` is -1 for the west and 1 for the east. It flips x and the angles, so that both teams look
// inwards: 90 from the west, -90 from the east.
void spawns(const Site& site, float side, Team team) {
    std::vector<qv::ScriptSpawn>& list = spawns_of(site.scene(), team);
    const float inwards = -side * 90;

    // The test run walks from the first one to the wall at +z, and needs the floor free before and behind it.
    spawn(site.at(side * 830, 0, inwards - side * 45), list);
    for (const Spot spot :
         {Spot{1150, -70}, {1150, 70}, {1255, 0}, {1255, -130}, {1255, 130}, {1360, -70}, {1360, 70}}) {
        // z isn't flipped, which is fair because the spots are symmetrical about 0. They lie
        // between the arch at 1025 and the street's end at 1440.
        spawn(site.at(side * spot.x, spot.z, inwards), list);
    }
}

}  // namespace

void crossroad(Scene& scene) {
    scene.names = {.name = "crossroad",
                   .title = "Crossroad",
                   .mission = "A case of documents lies in the town square.|Both sides want it.",
                   .attack = "Take the case from the square|and bring it to the west gate.",
                   .defend = "Take the case from the square|and bring it to the east gate."};
    scene.script.objective_type = "dual";
    scene.weather = &weather::afternoon;
    scene.viewpoint = {{-300, 230, -740}, {180, 380, 900}};
    scene.lightmap_texel_cm = 9;

    const Site site(scene);
    site.pave(centred(2 * street_end, 2 * street_end), tex::paving);
    site.pave({-street_end, -street, street_end, street}, tex::setts);
    site.pave({-street, -square, street, square}, tex::setts);

    houses(site);
    fountain(site.at(0, 110));
    terrace(site);
    cafe(site);
    // Lies on the middle line, as far from one base as from the other, in the open between the
    // cafe and the fountain.
    mission_item(site.at(0, -420));

    // A turn of 90 brings the base's -z street to the west, where spawns puts the same team with a
    // side of -1. Swap the teams in both pairs or in neither.
    base(site.at(0, 0, 90), Team::red);
    base(site.at(0, 0, -90), Team::blue);
    spawns(site, -1, Team::red);
    spawns(site, 1, Team::blue);

    for (const float side : {-1.0f, 1.0f}) {
        planter(site.at(side * 520, 500), 200);
        street_lamp(site.at(side * 380, 700));
    }
    site.pave({-680, -680, -520, -520}, tex::grass);
    // Stands in the middle of the patch of grass, which spans 160 each way.
    leafy_tree(site.at(-600, -600));
    barrel_group(site.at(-900, -900), tex::wood_grey);
    hand_cart(site.at(590, -620, 150));
    crate(site.at(920, -920, 8));
    supply_crate(site.at(0, 700));
}

}  // namespace sample::maps
