// Low-polygon rocks and trees.
#include "Tools/SampleData/Maps/Blocks/Nature.h"

#include "Engine/Math/Angles.h"

namespace sample::maps {
namespace {

// A ring whose corners are pushed in and out by a share of the radius, and up and down by `heave`.
Ring ragged(const Site& site, float radius, float y, int sides, float heave, int choice) {
    // The turn does not depend on `choice`, so all rings drawn from one site have their corners
    // above each other and can be lofted without a twist.
    Ring ring = circle(radius, y, sides, site.chance(0) * 360);
    for (int corner = 0; corner < sides; ++corner) {
        // The first factor is the same for a corner in each ring, so a bulge runs up the whole
        // shape; the second differs from ring to ring. Together they give between 0.78 and 1.2 of
        // the radius.
        const float reach = site.between(0.84f, 1.12f, 10 + corner) * site.between(0.93f, 1.07f, choice * 20 + corner);
        const float lift = site.between(-heave, heave, choice * 40 + corner);
        // The height is taken out before the scaling and added afterwards, so that pushing a
        // corner outwards does not raise it.
        ring[corner] = eng::flat(ring[corner]) * reach + Vec3{0, y + lift, 0};
    }
    return ring;
}

void crown(const Site& site, float radius) {
    constexpr int sides = 6;
    // Both rings are kept, since each ends one loft and begins the next. Drawing them with another
    // `choice` would open a gap.
    const Ring lower = ragged(site, radius, -radius * 0.25f, sides, radius * 0.1f, 1);
    const Ring upper = ragged(site, radius * 0.86f, radius * 0.36f, sides, radius * 0.1f, 2);
    site.loft(ragged(site, radius * 0.5f, -radius * 0.7f, sides, 0, 3), lower, tex::leaf_green);
    site.loft(lower, upper, tex::leaf_green);
    // A ring of equal points closes the crown to a tip.
    site.loft(upper, Ring(sides, {0, radius * 0.8f, 0}), tex::leaf_green);
}

Site grown_wild(const Site& site) {
    return site.at(0, 0, site.chance(0) * 360).scaled(site.between(0.85f, 1.2f, 1));
}

void conifer(const Site& where, bool snowy) {
    constexpr int tiers = 4, sides = 7;
    const Site site = grown_wild(where);
    site.taper(24, 16, 0, 260, tex::wood_bark, 5);
    for (int tier = 0; tier < tiers; ++tier) {
        // Each tier is 260 high but starts 135 above the last, so they overlap by nearly half. The
        // turn of 26 keeps their corners from lining up.
        const Site boughs = site.decor().at(0, 0, tier * 26).up(230 + tier * 135);
        const float radius = 200 - tier * 40;
        // The share of a tier's height that stays green. With snow, the lowest one narrows from
        // 200 to 140 over its first 78, and the snow carries on the same slope to the tip. A share
        // of 1 makes it one green cone.
        const float snow_line = snowy ? 0.3f : 1;
        boughs.taper(radius, radius * (1 - snow_line), 0, 260 * snow_line, tex::leaf_pine, sides);
        if (snowy) boughs.taper(radius * (1 - snow_line), 0, 260 * snow_line, 260, tex::snow, sides);
    }
}

void frond(const Site& site) {
    constexpr Vec3 spine[] = {{0, 0, 0}, {0, 48, 95}, {0, 40, 200}, {0, -35, 295}};
    // A float, so that the divisions below give thirds and not zero.
    constexpr float joints = std::size(spine) - 1;
    const Vec3 side{68, 0, 0};
    for (size_t joint = 1; joint < std::size(spine); ++joint) {
        const Vec3 from = spine[joint - 1];
        const Vec3 to = spine[joint];
        const float start = (joint - 1) / joints;
        const float end = joint / joints;
        // u runs along the spine and v across it. Each strip starts on the edge where the last one
        // ended, so the leaf is stretched over all three.
        site.sheet({&tex::leaf_frond,
                    {{from - side, start, 0}, {to - side, end, 0}, {to + side, end, 1}, {from + side, start, 1}}});
    }
}

void bough(const Site& site, float length, float radius, int forks) {
    // It starts half a radius below its site, inside the parent, to hide the joint. The last two
    // orders get three sides to save polygons.
    site.taper(radius, radius * 0.62f, -radius / 2, length, tex::wood_bark, forks > 1 ? 5 : 3);
    const Site fork = site.decor().up(length - radius);
    // The recursion ends when `forks` is 0. A call with 3 makes 3 branches and the later ones 2
    // each: 1 + 3 + 6 + 12, or 22 boughs in all, so one more order adds a good deal of geometry.
    for (int branch = 0; forks > 0 && branch < 2 + forks / 3; ++branch) {
        const Site turned = fork.at(0, 0, branch * 140 + fork.between(0, 90, branch));
        bough(turned.pitched(fork.between(22, 48, 5 + branch)), length * 0.68f, radius * 0.56f, forks - 1);
    }
}

}  // namespace

void rock(const Site& site, float radius, float height, Skin skin) {
    constexpr int sides = 7;
    // Used by both lofts, so that the lower and the upper part of the rock meet.
    const Ring shoulder = ragged(site, radius * 0.9f, height * 0.66f, sides, height * 0.1f, 2);
    // No heave here: the base has to lie flat at y 0.
    site.loft(ragged(site, radius, 0, sides, 0, 1), shoulder, *skin.sides);
    // The top is moved sideways by a fifth of the radius, so that the rock leans.
    const Vec3 lean = eng::ground_forward(site.chance(4) * 360) * (radius * 0.2f);
    site.loft(shoulder, moved(ragged(site, radius * site.between(0.25f, 0.55f, 5), height, sides, 0, 3), lean), skin);
}

void cliffs(const Site& site, Area area, float height, Skin skin, Tree tree) {
    constexpr float crag_cm = 430;
    for (const Run& side : site.inner_sides(area)) {
        // A plain wall behind the crags fills the gaps between them. It starts `crag_cm` before
        // the side does, which fills the corner, and is lower than the lowest crag, at 0.6 of the
        // height against 0.8.
        side.site.box({-crag_cm, 0, side.length, crag_cm}, 0, height * 0.6f, skin);
        for (const Site& crag : side.every(crag_cm * 1.3f)) {
            // The centre is at most 300 behind the edge while the radius is 430, so the crags
            // bulge into the area; leave room for that.
            rock(crag.at(0, crag.between(230, 300, 1)), crag_cm, height * crag.between(0.8f, 1.3f, 2), skin);
            // A null `tree` leaves the cliffs bare.
            if (tree && crag.chance(4) < 0.45f) tree(crag.scenery().at(0, 560).up(height * 0.6f).scaled(1.3f));
        }
        for (const Site& peak : side.every(crag_cm * 2.8f)) {
            // Twice as wide and standing further back, the peaks are at least 1.2 times the
            // height, so that they show over the crags.
            rock(peak.scenery().at(0, 1150), crag_cm * 2, height * peak.between(1.2f, 2.0f, 3), skin);
        }
    }
}

void leafy_tree(const Site& where) {
    const Site site = grown_wild(where);
    site.taper(24, 14, 0, 330, tex::wood_bark, 6);
    crown(site.decor().up(450), 160);
    for (const float yaw : {0.0f, 125.0f, 235.0f}) {
        const Site limb = site.decor().at(0, 0, yaw);
        limb.rod({0, 220, 0}, {0, 340, 105}, 13, tex::wood_bark);
        // The height is drawn at the crown's own spot, as the three limbs share one origin and
        // differ just in their turn.
        crown(limb.at(0, 125).up(limb.at(0, 125).between(340, 400, 2)), 112);
    }
}

void pine(const Site& site) {
    conifer(site, false);
}

void snowy_pine(const Site& site) {
    conifer(site, true);
}

void palm(const Site& where) {
    constexpr int joints = 4, fronds = 11;
    constexpr float joint_cm = 150;
    Site site = grown_wild(where);
    for (int joint = 0; joint < joints; ++joint) {
        site.taper(22 - joint * 2, 18 - joint * 2, 0, joint_cm + 4, tex::wood_bark, 6);
        // Each joint starts at the top of the last and tips 5 degrees further, so the trunk bends
        // by 20 in all. The 4 cm added to each length cover the gap that opens at a bend.
        site = site.up(joint_cm).pitched(5);
    }
    for (int index = 0; index < fronds; ++index) {
        // 137.5 degrees is the golden angle, which spreads any number of fronds without two lining
        // up. `site` is now the top of the trunk, and the pitch goes from -22 to 28.
        frond(site.decor().at(0, 0, index * 137.5f).pitched(index * 5 - 22));
    }
}

void dead_tree(const Site& site) {
    bough(grown_wild(site), 270, 27, 3);
}

void woods(const Site& site, float distance, float spacing, Tree tree) {
    // The ground's extent is read at the time of the call, so the ground must have its final size
    // by then.
    for (const Run& side : site.scenery().inner_sides(site.scene().ground.extent().grown(distance))) {
        for (const Site& spot : side.every(spacing)) {
            // With shifts of up to 0.3 of the spacing, neighbours along a side stay at least 0.4
            // of it apart.
            tree(spot.at(spot.between(-0.3f, 0.3f, 0) * spacing, spot.between(0, 500, 1)).scaled(1.5f));
        }
    }
}

void open_country(const Site& site, const Texture& texture) {
    constexpr float reach = 7000;
    for (const Run& side : site.scenery().inner_sides(site.scene().ground.extent())) {
        // Each strip goes beyond the start of its side but not beyond its end, so each corner is
        // covered by one strip and no two overlap.
        side.site.face(rectangle({-reach, 0, side.length, reach}, 0), texture);
    }
}

void pool(const Site& site, Area area, const Texture& water, const Texture& kerb) {
    // A footstep's ray starts 20 cm above the foot, and must find the water.
    constexpr float surface = -12, bed = -28;
    site.dig(area);
    site.decor().face(rectangle(area, surface), water);
    site.invisible().face(rectangle(area, bed), water);
    for (const Run& side : site.inner_sides(area)) {
        // The kerb reaches from the ground down to the bed, past the water at -12, so no gap shows
        // at the water's edge.
        side.site.face({{0, bed, 0}, {0, 0, 0}, {side.length, 0, 0}, {side.length, bed, 0}}, kerb);
    }
}

}  // namespace sample::maps
