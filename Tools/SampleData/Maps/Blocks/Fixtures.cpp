// The object models, each made once and shared by all maps, and the level geometry that goes with them.
#include "Tools/SampleData/Maps/Blocks/Fixtures.h"

#include "Engine/Math/Angles.h"
#include "Tools/SampleData/Maps/Blocks/Cover.h"

namespace sample::maps {
namespace {

// The height at which the section is modelled. `ladder` stretches it to fit, and the rails, rungs
// and collision quad are all derived from it.
constexpr float ladder_section_cm = 64;
// The pane is modelled as a square of this size and scaled when placed: a width of 150 gives a
// scale of 1.5.
constexpr float pane_cm = 100;
// The literal is too large for a signed 32-bit integer; the cast keeps its bits.
constexpr int32_t warm_glow = static_cast<int32_t>(0xFFFFCE8C);
constexpr Colour firelight{0.85f, 0.45f, 0.16f};

// What `build` draws round the origin, as an object's mesh.
template <class Build>
qv::ObjectMesh mesh_of(Build build) {
    // The scene is a scratch one, thrown away on return. As the site is at its origin, the
    // positions drawn are already the object's own coordinates.
    Scene scene;
    build(Site(scene));
    qv::ObjectMesh mesh;
    for (const Surface& surface : scene.surfaces) {
        // One polygon is taken from each surface, so `build` has to draw surfaces that are
        // complete in their first polygon.
        const std::vector<Corner>& corners = surface.polygons.front().corners;
        // This has to come before the vertices are added, since their count is the index at which
        // the new fan starts: after one quad, the next begins at 4.
        append_fan(mesh.indices, mesh.vertices.size(), corners.size());
        for (const Corner& corner : corners) {
            // Corners are not shared between surfaces. Each carries the normal of its own surface,
            // which keeps the edges hard.
            mesh.vertices.push_back({corner.position, surface.normal, corner.u, corner.v});
        }
    }
    return mesh;
}

// It faces -z.
qv::ObjectMesh quad_mesh(float width, float bottom, float top, float z = 0) {
    const float half = width / 2;
    return mesh_of([&](const Site& site) {
        // The texture is used just for drawing. The mesh keeps positions, normals, u and v, and
        // the model that takes it names its own texture.
        site.face({{-half, bottom, z}, {-half, top, z}, {half, top, z}, {half, bottom, z}}, tex::glass_pane);
    });
}

qv::ObjectMesh glowing(qv::ObjectMesh mesh) {
    mesh.param = warm_glow;
    return mesh;
}

// Its collision is one upright quad: a back face would push the climber off, and a sloped one make it no ladder.
// The quad stands just in front of the rails, so that the climber's box, which rests on it, keeps his body and his
// eye off the rungs.
const ObjectModel& ladder_section() {
    const auto rungs = [](const Site& site) {
        for (const float side : {-1.0f, 1.0f}) {
            site.at(side * 27, -5).box(centred(6, 10), 0, ladder_section_cm, tex::metal_yellow);
            // The rungs come at 16 and 48. The gap of 32 also holds from the upper rung of one
            // section to the lower rung of the next, so stacked sections look like one ladder.
            const float y = ladder_section_cm * (0.5f + side / 4);
            site.rod({-25, y, -6}, {25, y, -6}, 4, tex::metal_yellow);
        }
    };
    // Built on the first call and kept for the rest of the run, so that each placement refers to
    // the same model. The other models here work the same way.
    static const ObjectModel model{"ladder_section", "ladder", {&tex::metal_yellow},
                                   mesh_of(rungs),   true,     quad_mesh(60, 0, ladder_section_cm, -14)};
    return model;
}

// The game finds a beam in a fan of triangles.
const ObjectModel& light_cone() {
    const auto cone = [](const Site& site) {
        // The tip is at the origin and the rim 280 below it, with a radius of 130.
        // `shade_with_cone` scales both alike, so the angle of the beam stays the same.
        const Ring rim = circle(130, -280, 14);
        for (size_t corner = 0; corner < rim.size(); ++corner) {
            site.sheet(
                {&tex::light_shaft, {{{}, 0.5f, 0}, {rim[corner], 0, 1}, {rim[(corner + 1) % rim.size()], 1, 1}}});
        }
    };
    static const ObjectModel model{"lamp_cone", "none", {&tex::light_shaft}, glowing(mesh_of(cone))};
    return model;
}

const ObjectModel& halo() {
    // Centred on the origin, unlike the fire and the shrub, which stand on it: it is placed at the
    // middle of the glass, not at its foot.
    static const ObjectModel model{"lamp_halo", "billboard", {&tex::light_halo}, glowing(quad_mesh(170, -85, 85))};
    return model;
}

ObjectModel make_fire() {
    ObjectModel model{"fire", "billboard_fix_y", {}, glowing(quad_mesh(90, 0, 120))};
    for (const Texture& frame : tex::flames) {
        model.textures.push_back(&frame);
    }
    // The number of frames and the list of textures both come from `tex::flames`, so they stay
    // equal when a frame is added.
    model.mesh.texture_frames = std::size(tex::flames);
    model.mesh.texture_frame_time = 0.08f;
    return model;
}

// It flies along +x from the origin; `phase` runs from 0 to 1 in one flap.
qv::ObjectMesh flag_cloth(float phase) {
    constexpr int strips = 8;
    constexpr float length = 170, height = 110;
    // The wave and the droop both grow with the square of u: the edge at the pole stays still,
    // while the free end swings by up to 20 and hangs 14 lower. A phase of 1 gives the same sine
    // as 0, which lets the flap repeat without a jump.
    const auto corner = [&](int seam, float v) {
        const float u = static_cast<float>(seam) / strips;
        const float wave = std::sin(2 * eng::pi * (u * 1.3f - phase + v * 0.15f));
        return Corner{{u * length, -v * height - u * u * 14, wave * u * 20}, u, v};
    };
    return mesh_of([&](const Site& site) {
        for (int seam = 0; seam < strips; ++seam) {
            // Neighbouring strips work out their common seam from the same number, so the cloth
            // has no cracks.
            site.sheet({&tex::flag_red, {corner(seam, 1), corner(seam, 0), corner(seam + 1, 0), corner(seam + 1, 1)}});
        }
    });
}

ObjectModel make_flag(const Texture& texture) {
    constexpr int frames = 10;
    ObjectModel model{std::string(texture.name), "none", {&texture}, flag_cloth(0)};
    // The model's own mesh is phase 0, so the frames added here are 0.1 to 0.9. A phase of 1 would
    // show the first shape twice.
    for (int frame = 1; frame < frames; ++frame) {
        const qv::ObjectMesh cloth = flag_cloth(static_cast<float>(frame) / frames);
        model.mesh.morph_frames.push_back({cloth.vertices, cloth.indices});
    }
    model.mesh.morph_frame_time = 0.11f;
    return model;
}

// It hangs below the site. The light comes from under it, or it would sit in its own shadow.
void lantern(const Site& site, bool burning) {
    const Site decor = site.decor();
    decor.taper(26, 4, -14, 0, tex::metal_dark, 4);
    decor.taper(12, 20, -48, -14, burning ? tex::lamp_glass : tex::canvas_pale, 4);
    // Unlit, it is just the housing with pale panes, and gets neither halo nor light.
    if (!burning) return;
    site.up(-32).place(halo());
    // The glass ends at -48, so the light is 14 below it.
    site.light({0, -62, 0}, lamplight, 850);
}

void shade_with_cone(const Site& site, float cone_length, Colour colour, float reach) {
    site.decor().taper(30, 8, -18, 0, tex::metal_dark, 8);
    site.decor().taper(12, 20, -27, -18, tex::lamp_glass, 8);
    // The cone is 280 long at a scale of 1, so a `cone_length` of 0.8 gives a beam of 224.
    site.up(-6).place(light_cone(), {cone_length, cone_length, cone_length});
    site.light({0, -45, 0}, colour, reach);
}

}  // namespace

void ladder(const Site& site, float height) {
    // The nearest whole number of sections is stretched or squeezed to fit exactly. A height of
    // 200 gives 3 sections of 66.7, each scaled by 1.04. The height has to be at least 32, half a
    // section, to give one.
    const int sections = static_cast<int>(std::lround(height / ladder_section_cm));
    const float section_cm = height / sections;
    for (int section = 0; section < sections; ++section) {
        site.up(section * section_cm).place(ladder_section(), {1, section_cm / ladder_section_cm, 1});
    }
}

void glass_pane(const Site& site, float width, float height) {
    static const ObjectModel model{"glass_pane", "glass", {&tex::glass_pane}, quad_mesh(pane_cm, 0, pane_cm), true};
    site.place(model, {width / pane_cm, height / pane_cm, 1});
}

void supply_crate(const Site& site) {
    // The mesh is drawn by `crate`, so a change to its shape there also changes this object.
    const auto box = [](const Site& origin) { crate(origin, 100, tex::wood_crate_olive); };
    static const ObjectModel model{"supply_crate", "wood", {&tex::wood_crate_olive}, mesh_of(box), true};
    site.place(model);
}

void shrub(const Site& site) {
    static const ObjectModel model{"shrub", "billboard_fix_y", {&tex::leaf_shrub}, quad_mesh(130, 0, 95)};
    // This comes on top of the caller's own scale: from a planter, at 0.7, the shrub ends up
    // between about 0.53 and 0.8.
    site.scaled(site.between(0.75f, 1.15f, 0)).place(model);
}

void flagpole(const Site& site, Team team, float height) {
    constexpr float wind_yaw = 25;
    // Both flags are built on the first call, whichever team it is for.
    static const ObjectModel red = make_flag(tex::flag_red);
    static const ObjectModel blue = make_flag(tex::flag_blue);
    site.taper(7, 4, 0, height, tex::metal_steel, 6);
    // Taking off the site's own turn makes all flags fly the same way. At a site turned by 90 the
    // flag is turned by -65, which comes to 25 again.
    site.at(0, 0, wind_yaw - site.yaw()).up(height - 12).place(team == Team::red ? red : blue);
}

void banner(const Site& site, Team team) {
    site.picture(0, -140, 210, 140, team == Team::red ? tex::flag_red : tex::flag_blue);
    site.decor().rod({-118, 0, -5}, {118, 0, -5}, 7, tex::metal_dark);
}

void strip_light(const Site& site, float reach) {
    site.decor().box(centred(130, 26), -8, 0, tex::metal_steel);
    site.decor().box(centred(120, 14), -14, -8, tex::lamp_glass);
    site.light({0, -70, 0}, {0.44f, 0.41f, 0.33f}, reach);
}

void pendant_lamp(const Site& site) {
    site.decor().rod({}, {0, -30, 0}, 3, tex::metal_dark);
    // Lowered by the length of the cord, so that the shade starts where the cord ends.
    shade_with_cone(site.up(-30), 0.8f, lamplight, 700);
}

void wall_lantern(const Site& site) {
    site.decor().rod({0, 0, 0}, {0, 0, -60}, 5, tex::metal_dark);
    site.decor().rod({0, -35, 0}, {0, 0, -30}, 3, tex::metal_dark);
    lantern(site.at(0, -55), true);
}

void floodlight(const Site& site, float height) {
    site.taper(9, 6, 0, height, tex::metal_dark, 6);
    site.decor().rod({0, height - 6, 0}, {0, height + 14, -110}, 7, tex::metal_dark);
    // The cone and the light's reach grow with the post. At a height of 430 the beam is about 365
    // long and ends some 70 above the ground.
    shade_with_cone(site.at(0, -110).up(height + 12), height / 330, {0.9f, 0.82f, 0.6f}, height * 2.6f);
}

void fire_barrel(const Site& site) {
    static const ObjectModel fire = make_fire();
    barrel(site, tex::metal_drum_rust);
    // The barrel is 94 high, so the foot of the flames is hidden inside it.
    site.up(78).place(fire);
    // Well above the rim, so that the barrel does not shade the ground around it from the light.
    site.light({0, 165, 0}, firelight, 720);
}

void street_lamp(const Site& site) {
    site.taper(14, 8, 0, 70, tex::metal_dark, 6);
    site.cylinder(5, 70, 370, tex::metal_dark, 6);
    site.decor().rod({0, 362, 0}, {0, 362, -66}, 5, tex::metal_dark);
    site.decor().rod({0, 320, 0}, {0, 362, -36}, 3, tex::metal_dark);
    // The scene's weather is read here, so it must be set before a lamp is drawn.
    lantern(site.at(0, -60).up(360), site.scene().weather->night);
}

}  // namespace sample::maps
