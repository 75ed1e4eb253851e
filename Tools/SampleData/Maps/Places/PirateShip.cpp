// A great ship aground in a hidden lagoon, with a fort on the beach at either end.
//
// The game stands six cannons on this map: on the deck at (+-1400, 1032, -2050), and on the beaches at x +-5500 and
// z -225 or -3500. They need their floor, room behind them and a clear shot along x.
#include "Tools/SampleData/Maps/Blocks/Blocks.h"
#include "Tools/SampleData/Maps/Places/Places.h"

namespace sample::maps {
namespace {

// Builds a map that is the same from both ends: pirateship() lays sand and lagoon round middle_z,
// sets the ship on its own line, keel_z, and calls fort() and shore() once per team on sites
// turned by half. Most coordinates are therefore written for the west and repeated in the east.
// The hull comes from two tables, frames along the keel and strakes up the side, and the bulwarks
// take their edges from the same frames. The constants here tie ship, gangways and shore together,
// so a change to one moves several parts.
constexpr float middle_z = -1862;
// The ship lies 188 south of the cove's middle line, on the z of the deck cannons. The two rows of
// beach cannons lie evenly about middle_z instead.
constexpr float keel_z = -2050;
constexpr float deck_height = 1032;
constexpr float half_beam = 520;
constexpr float lagoon_bed = -28;
constexpr float gangway_x = -150;  // where each gangway boards, seen from its own side
constexpr Area cove = centred(13200, 6000);
constexpr Area lagoon = centred(8600, 4700);
const Skin green_rock{tex::rock_grey, tex::grass};

// The hull's cross-section at one place along the keel.
struct Frame {
    float x;        // at the deck
    float keel_x;   // the ends overhang
    float breadth;  // as a share of the widest
};
// Ordered from stern to bow, since hull() joins each frame to the one before it. The second and
// third are equally broad, which makes the straight stretch that the gunports, the gangway gaps
// and the shrouds rely on.
constexpr Frame frames[] = {
    {-1850, -1550, 0.72f}, {-1100, -1000, 1}, {1000, 900, 1}, {1750, 1450, 0.68f}, {2400, 1750, 0.04f}};

// One line of planks along the hull.
struct Strake {
    float top;
    float breadth;
    const Texture* paint;
};
// Ordered from the bottom up. The first entry is only the lower edge of the first band and has no
// paint; hull() dereferences the paint of every later one.
constexpr Strake strakes[] = {{lagoon_bed, 0.55f, nullptr},     {190, 0.9f, &tex::wood_tarred},
                              {400, 1.06f, &tex::wood_dark},    {530, 1.09f, &tex::wood_ochre},
                              {720, 1.08f, &tex::wood_dark},    {850, 1.05f, &tex::wood_ochre},
                              {deck_height, 1, &tex::wood_dark}};

Vec3 hull_point(const Frame& frame, const Strake& strake, float side) {
    // Slides from the keel's x to the deck's as the strake rises. For the first frame at height
    // 190 the share is 0.184, so x is -1605, and the half width is 520 * 0.72 * 0.9 = 337.
    const float x = mix(frame.keel_x, frame.x, strake.top / deck_height);
    return {x, strake.top, side * half_beam * frame.breadth * strake.breadth};
}

void hull(const Site& site) {
    for (size_t bay = 1; bay < std::size(frames); ++bay) {
        const auto level = [&, &aft = frames[bay - 1], &fore = frames[bay]](const Strake& strake) {
            // The corners must come in the same order at every height, because the loft joins two
            // such rings corner to corner.
            return Ring{hull_point(aft, strake, -1), hull_point(aft, strake, 1), hull_point(fore, strake, 1),
                        hull_point(fore, strake, -1)};
        };
        for (size_t strake = 1; strake < std::size(strakes); ++strake) {
            // Starting at 1 gives 6 bands in each of 4 bays, each painted by its upper strake, and
            // skips the null paint of strake 0.
            site.loft(level(strakes[strake - 1]), level(strakes[strake]), {*strakes[strake].paint, tex::wood_planks});
        }
    }
    for (const Site& side : site.decor().halves()) {
        for (const Site& port : side.along({-900, -half_beam * 1.07f}, {900, -half_beam * 1.07f}).every(300)) {
            // These heights are the middles of the two ochre bands, 400 to 530 and 720 to 850.
            for (const float y : {465.0f, 785.0f}) {
                port.box({-42, -12, 42, 20}, y - 40, y + 40, tex::rubber);
                port.rod({0, y, 0}, {0, y + 6, -75}, 30, tex::metal_dark, 6);
            }
        }
    }
    // The stern leans out by 300 over 1032, about 16 degrees, hence the pitch. At 100 below the
    // deck the planking is 29 in from the deck's end, so 28 puts the windows just outside it.
    const Site transom = site.at(frames[0].x + 28, 0, 90).up(deck_height - 100).pitched(16);
    for (const float x : {-230.0f, 0.0f, 230.0f}) {
        transom.picture(x, -60, 170, 130, tex::window_lit);
    }
}

// The ends stay open, for the cannons.
void bulwarks(const Site& deck) {
    const WallStyle style{tex::wood_oxblood, tex::wood_ochre, 85, 20};
    const auto edge = [](size_t frame, float side) {
        // Pulled in by 10, half the wall's thickness, so that its outer face is flush with the
        // hull.
        return Spot{frames[frame].x, side * (half_beam * frames[frame].breadth - 10)};
    };
    for (const float side : {-1.0f, 1.0f}) {
        // The far side sees x reversed, so the gap's centre is -150 at z < 0 and 150 at z > 0. It
        // is 300 wide, the same as the gangway's landing.
        const float gap = -side * gangway_x;
        const float z = edge(1, side).z;
        capped_wall(deck.along(edge(0, side), edge(1, side)), style);
        capped_wall(deck.along(edge(1, side), {gap - 150, z}), style);
        capped_wall(deck.along({gap + 150, z}, edge(2, side)), style);
        capped_wall(deck.along(edge(2, side), edge(3, side)), style);
    }
}

void sail(const Site& site, float width, float height) {
    constexpr int cloths = 4;
    const auto point = [&](int across, int down) {
        const float u = 2.0f * across / cloths - 1;
        const float v = static_cast<float>(down) / cloths;
        // The belly depends on v * (1.5 - v), which peaks at v 0.75, so the foot of the sail tucks
        // back in. For a sail 680 high the middle is 237 forward there and 214 at the foot. The
        // foot is 12% wider than the head, and the yard is cut to that width.
        return Vec3{30 + (1.2f - u * u * 0.7f) * v * (1.5f - v) * height * 0.45f, -v * height,
                    u * width / 2 * (1 + v * 0.12f)};
    };
    site.rod({25, 0, -width * 0.56f}, {25, 0, width * 0.56f}, 24, tex::wood_dark, 6);
    for (int down = 0; down < cloths; ++down) {
        for (int across = 0; across < cloths; ++across) {
            // The four corners of a cloth do not lie in one plane in general, so each cloth is two
            // triangles.
            site.sheet({point(across, down), point(across + 1, down), point(across + 1, down + 1)}, tex::canvas_pale);
            site.sheet({point(across, down), point(across + 1, down + 1), point(across, down + 1)}, tex::canvas_pale);
        }
    }
}

void mast(const Site& site, Team team) {
    constexpr float top = 1150, truck = 1950;
    site.taper(42, 18, 0, truck, tex::wood_bark, 8);
    const Site aloft = site.decor();
    aloft.taper(70, 105, top, top + 80, tex::wood_planks, 8);
    sail(aloft.up(top - 60), 1250, 680);
    sail(aloft.up(truck - 130), 900, 520);
    flagpole(aloft.up(truck).scaled(1.8f), team, 170);
    for (const Site& side : aloft.halves()) {
        for (const float x : {-110.0f, -40.0f, 40.0f, 110.0f}) {
            // The shrouds start at 90, just above the bulwark of 85, and meet under the platform
            // at the top.
            side.rod({x, 90, half_beam - 10}, {0, top, 30}, 5, tex::rubber, 3);
        }
    }
}

// It climbs along the ship's side, which lies towards +z.
void gangway(const Site& site) {
    // The inner edge keeps 110 off the deck's half beam because the hull bulges below the deck, to
    // 520 * 1.09 = 567 at its widest.
    constexpr float foot_x = -2900, head_x = gangway_x - 150, inner = -half_beam - 110, outer = inner - 280;
    const auto on_slope = [&](float share, float z) {
        return Vec3{mix(foot_x, head_x, share), mix(lagoon_bed, deck_height, share), z};
    };
    const Vec3 plank{0, -22, 0};
    const Vec3 rail{0, 100, 0};
    site.extrude({on_slope(0, inner), on_slope(0, outer), on_slope(1, outer), on_slope(1, inner)}, plank,
                 {tex::wood_dark, tex::wood_grey});
    // The landing reaches 2 past the deck's edge, so that no slit is left between them. It has no
    // rail to the west, where the slope arrives, or to the north, where the deck begins.
    const Area landing{head_x, outer, head_x + 300, 2 - half_beam};
    site.box(landing, deck_height - 22, deck_height, {tex::wood_dark, tex::wood_grey});
    const Site top = site.up(deck_height);
    railing(top.along({landing.west, outer + 6}, {landing.east, outer + 6}), tex::wood_dark);
    railing(top.along({landing.east - 6, outer}, {landing.east - 6, landing.north}), tex::wood_dark);
    for (const float z : {inner - 6, outer + 6}) {
        site.rod(on_slope(0.1f, z) + rail, on_slope(1, z) + rail, 8, tex::wood_dark);
        // The posts stand on the lagoon bed and end at rail height. The first is at a tenth of the
        // way, where the handrails also start.
        for (const float share : {0.1f, 0.28f, 0.46f, 0.64f, 0.82f, 1.0f}) {
            const Vec3 head = on_slope(share, z);
            site.rod({head.x, lagoon_bed, z}, head + rail, 16, tex::wood_bark);
        }
    }
}

void ship(const Site& site) {
    const Site deck = site.up(deck_height);
    hull(site);
    bulwarks(deck);
    site.decor().rod({2250, deck_height - 70, 0}, {3200, deck_height + 60, 0}, 36, tex::wood_bark, 6);
    site.decor().rod({3180, deck_height + 60, 0}, {650, deck_height + 1750, 0}, 5, tex::rubber, 3);
    capture_point(deck, "deck", 320);
    for (const auto& [half, team] : halves_of(site)) {
        gangway(half);
        // Placed from the deck and not from `half`: both sails then belly towards the bow, where a
        // half turn would set one of them backwards.
        mast(deck.at(team == Team::red ? -680 : 680, 0), team);
        barrel_group(half.up(deck_height).at(-480, 380), tex::wood_grey);
        crate(half.up(deck_height).at(-900, -340, 10), 100);
    }
}

// The sand shelves into the lagoon by more here and less there, so that the waterline wanders.
void beach(const Run& edge) {
    const auto section = [&](const Site& post) {
        const Vec3 place = post.to_world({});
        const float x = eng::distance(edge.site.to_world({}), place);
        // Each inner post is used by two neighbouring lofts, so between() has to give the same
        // reach both times, or the pieces would not meet.
        return Ring{{x, 0, 0}, {x, lagoon_bed, 0}, {x, lagoon_bed, -post.between(350, 1200, 0)}};
    };
    const std::vector<Site> posts = edge.posts(520);
    for (size_t post = 1; post < posts.size(); ++post) {
        edge.site.loft(section(posts[post - 1]), section(posts[post]), tex::sand);
    }
}

void fort(const Site& site, Team team) {
    constexpr float front = -5350, half_depth = 750;
    const WallStyle stone{tex::limestone, tex::dressing, 420, 90};
    site.pave({cove.west, -half_depth, front, half_depth}, tex::paving);
    capped_wall(site.along({front, -half_depth}, {front, half_depth}), stone, "a.a");
    banner(site.at(front + 45, 0, -90).up(380), team);
    for (const float z : {-half_depth, half_depth}) {
        capped_wall(site.along({cove.west, z}, {front, z}), stone, ".a");
        const Site tower = site.at(front, z);
        // The tower stands on the corner where the front and side walls meet, and covers the
        // joint.
        lathe(tower, {{190, 0}, {165, 600}, {200, 640}, {200, 700}}, tex::limestone, 10);
        tower.decor().taper(230, 0, 700, 950, tex::roof_clay, 10);
        // Set 20 below the tip of the roof, so that the foot of the pole is hidden in the cone.
        flagpole(tower.decor().up(930), team, 220);
    }
    team_spawns(site.at(-5950, 0, 90), team);
}

void shore(const Site& site, Team team) {
    // These are two adjoining sides of the lagoon; the other team's half turn supplies the two
    // opposite ones.
    beach(site.inner_sides(lagoon)[0]);
    beach(site.inner_sides(lagoon)[3]);
    const Site islet = site.at(-3200, 700);
    islet.taper(800, 470, lagoon_bed, 12, tex::sand, 11);
    // The islet is built for both teams, so the name has to differ. The point's 320 fits on the
    // top, 470 in radius, and the palms stand between the two, 429 and 444 out.
    capture_point(islet.up(12), team == Team::red ? "red islet" : "blue islet", 320);
    palm(islet.at(-200, 380));
    palm(islet.at(-380, -230));
    rock(islet.at(420, 250).up(lagoon_bed), 130, 160, green_rock);

    // These spots are all in the lagoon, so the rocks start from its bed; the palms below are all
    // outside it, on the sand. The beach cannons fire along lines about 1638 either side of the
    // middle, so keep new pieces off them in both halves.
    for (const Spot spot : {Spot{-3700, -700}, {-1900, 1100}, {-900, -2050}, {-2600, -2150}}) {
        rock(site.at(spot.x, spot.z).up(lagoon_bed), 210, site.at(spot.x, spot.z).between(190, 380, 0), green_rock);
    }
    for (const Spot spot : {Spot{-4750, -1050},
                            {-4800, 1000},
                            {-4600, 2400},
                            {-6100, -2450},
                            {-3200, -2600},
                            {-1500, 2600},
                            {-300, -2620}}) {
        palm(site.at(spot.x, spot.z));
        shrub(site.at(spot.x - 90, spot.z + 40));
    }
    crate_stack(site.at(-4750, 0, 90));
    barrel_group(site.at(-4700, -2250), tex::wood_grey);
    spawn(site.at(-2300, 2550), site.scene().script.npc_spawns);
    spawn(site.at(-4900, -2500), site.scene().script.npc_spawns);
}

}  // namespace

void pirateship(Scene& scene) {
    scene.names = {.name = "pirateship",
                   .title = "Pirate Ship",
                   .mission = "Hold the islets and the deck,|man the cannons and dig up the treasure.",
                   .attack = "Sally from the west fort.",
                   .defend = "Sally from the east fort."};
    scene.script.objective_type = "pirateship";
    scene.weather = &weather::tropical;
    scene.viewpoint = {{3500, 300, -4350}, {0, 1150, -1900}};
    // Coarser than the horror map's 12, as the cove is 13200 long: 600 texels at 22, but 1100 at
    // 12.
    scene.lightmap_texel_cm = 22;

    const Site site = Site(scene).at(0, middle_z);
    site.pave(cove, tex::sand);
    pool(site, lagoon, tex::water, tex::sand);
    cliffs(site, cove, 850, green_rock, palm);
    // Starts from a fresh site because keel_z is a map coordinate; taken from `site` it would be
    // added to middle_z.
    ship(Site(scene).at(0, keel_z));
    for (const auto& [half, team] : halves_of(site)) {
        fort(half, team);
        shore(half, team);
    }
}

}  // namespace sample::maps
