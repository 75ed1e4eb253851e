// The sample models, loaded the way the game loads them. The game is silent about most of what is checked here: a
// missing motion only freezes a soldier, and a limb outside the hit boxes only makes the server refuse honest hits.
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Data/Archives/AssetManager.h"
#include "Data/Images/Decode.h"
#include "Data/Models/CarriedModel.h"
#include "Data/Models/GunModel.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Data/Movement/HitBoxes.h"
#include "Data/Movement/MoveBits.h"
#include "Data/Movement/Stance.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleData/Models/Models.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"

namespace sample {
namespace {

using eng::Mat4;
using eng::Vec3;
using qv::Model;
using qv::ModelAnimation;
using Clips = std::vector<ModelAnimation>;

// Generates the sample models once into a temporary data folder and loads them back with the
// game's own loaders. Soldiers, undead and worn parts are posed by a leg clip followed by an arm
// clip, skinned vertex by vertex, and held against the server's hit boxes; weapons are checked for
// their view, their carried place and their pictures. Almost everything goes through assets(),
// which fills the shared folder on first use, and for_each_posed(), which hands each posed vertex
// to the test. The last test generates a second time and compares the archives.
constexpr size_t max_nodes = 128;
constexpr size_t max_soldier_triangles = 4000;
// Slack given to hit_zone_at around the boxes. Raising it makes all the hit box tests more lenient
// at once.
constexpr float server_margin = 7;
constexpr const char* undead[] = {"zman", "zwoman", "zboss", "zdriller", "zheavy", "zhunter"};
constexpr const char* leg_motions[] = {"l_us",     "l_ds",     "l_ud",    "l_uwf_01", "l_urf_01",
                                       "l_urb_01", "l_dwf_01", "l_uj_00", "l_uj_01"};
// Spelled differently from the soldiers' clips: "l_uwf01" here, "l_uwf_01" there. The two lists
// cannot be merged.
constexpr const char* undead_leg_motions[] = {"l_us",    "l_ds",    "l_ud",    "l_uwf01", "l_urf01",
                                              "l_urb01", "l_dwf01", "l_uj_00", "l_uj_01"};
constexpr const char* deaths[] = {"a_ud_00", "a_ud_01", "a_ud_02", "a_ud_03", "a_ud_04",
                                  "a_ud_05", "a_ud_06", "a_dd_00", "a_dd_01", "a_dd_02"};

// Used for the shared folder and for the comparison of bytes at the end, so both come about in the
// same way.
bool generate_into(const std::filesystem::path& folder) {
    Collector files;
    files.add_text(LibraryKind::area, "placeholder.txt", "A data folder needs this library.");
    generate_models(files);
    return files.write(folder, "models");
}

const qv1::data::AssetManager& assets() {
    static const test::TempFolder folder;
    static qv1::data::AssetManager manager;
    // The client folder is set only after everything was written, so an empty one means that
    // nothing is ready yet. If generating fails, it stays empty and the next call tries again. The
    // temporary folder is declared before the manager and therefore outlives it.
    if (manager.client_folder().empty()) {
        EXPECT_TRUE(generate_into(folder.path()) && manager.set_client_folder(folder.path()));
    }
    return manager;
}

Model soldier(const std::string& key, const std::vector<std::string>& parts = {}) {
    static const std::vector<qv::CharacterFiles> characters = qv::list_characters(assets());
    const auto character = std::ranges::find(characters, key, &qv::CharacterFiles::name);
    // An unknown key gives an index equal to the size, for which at() throws instead of reading
    // past the end. A soldier that does not build throws as well, so a caller never goes on with
    // half a model.
    return qv::build_soldier(assets(), characters.at(character - characters.begin()), "", parts).value();
}

ModelAnimation motion(const Model& model, const std::string& name, const std::string& undead_folder = "") {
    // Soldiers share their motions, while each undead has a folder of its own; naming that folder
    // selects the second loader.
    const auto clip = undead_folder.empty() ? qv::load_motion(assets(), model, name)
                                            : qv::load_character_motion(assets(), model, undead_folder, name);
    // A clip that loads without any track would move nothing, so it counts as missing. The caller
    // then gets an empty clip and the test carries on.
    EXPECT_TRUE(clip && !clip->tracks.empty()) << undead_folder << " " << name;
    return clip.value_or(ModelAnimation{});
}

bool has_picture(LibraryKind library, const std::string& path) {
    eng::Image image;
    const auto bytes = assets().read(library, path);
    return bytes && qv::decode_image(*bytes, image);
}

void expect_drawable(const Model& model) {
    EXPECT_LE(model.nodes.size(), max_nodes);
    for (const Model::Material& material : model.materials) {
        // The material must have been matched to an entry, and that entry must also decode.
        EXPECT_TRUE(material.found && has_picture(material.kind, material.entry));
    }
}

// Samples the clips in order into the same local pose, so the order matters: legs first, then arms
// on top of them. The phase is a share of each clip's own length, so 0.5 is one second into a clip
// of two. Without clips the local pose handed to compose_pose is empty, which is how the carried
// weapons are placed.
std::vector<Mat4> world_pose(const Model& model, const Clips& clips, float phase) {
    std::vector<Mat4> local;
    std::vector<Mat4> world;
    for (const ModelAnimation& clip : clips) {
        model.sample_animation(clip, phase * clip.duration, false, local);
    }
    model.compose_pose(local, world);
    return world;
}

// Calls `visit` with every vertex and where the clips put it.
template <class Visit>
void for_each_posed(const Model& model, const Clips& clips, float phase, Visit visit) {
    std::vector<Mat4> skin;
    // The matrices hold for the whole model at this moment, so they are worked out once, ahead of
    // the loop over the vertices.
    model.skin_matrices(world_pose(model, clips, phase), skin);
    for (const Model::Mesh& mesh : model.meshes) {
        for (const qv::Vertex& vertex : mesh.vertices) {
            visit(vertex, qv::skinned_position(vertex, skin));
        }
    }
}

// A model faces +x, as a soldier of yaw 90 does.
brn::HitTarget target_during(const ModelAnimation& legs) {
    // The name of the clip decides the stance: "l_ds" and "l_dwf_01" are held against crouched
    // boxes, the rest against standing ones. Jumps count as standing on the ground too.
    const bool crouched = legs.name.starts_with("l_d");
    return {{}, static_cast<uint16_t>(brn::StanceFlags::on_ground | (crouched ? brn::StanceFlags::crouched : 0)), 90};
}

// Every vertex lies in some box, and those of the head in the head's. The first clip is that of the legs.
void expect_inside_hit_boxes(const Model& model, const Clips& clips, int moments) {
    // The stance comes from the first clip, so a caller must put the legs first.
    const brn::HitTarget target = target_during(clips.front());
    const int head = model.find_node("Bip01 Head");
    // Compared with the vertex as stored, before posing, so a nodding head does not change which
    // vertices count as the face.
    const float face_above = 160 * models::soldier_size;  // at rest, in the file
    // Starts out invalid and becomes valid with the first point added, so it serves both as the
    // verdict and as the extent of what sticks out.
    eng::Box outside;
    for (int moment = 0; moment < moments; ++moment) {
        // Spreads the moments evenly and keeps off both ends of the clip: 12 moments run from
        // about 0.02 to 0.94, and a single one falls at 0.25.
        const float phase = (static_cast<float>(moment) + 0.25f) / static_cast<float>(moments);
        for_each_posed(model, clips, phase, [&](const qv::Vertex& vertex, Vec3 point) {
            const brn::HitZone zone = brn::hit_zone_at(point, target, {}, server_margin, brn::HitZone::head);
            // The face is what hangs first on the head bone, lies above that height and is at the
            // front, which is +x in the file. The back of the head and the neck may fall into any
            // box.
            const bool is_face = vertex.bones[0] == head && vertex.position.y > face_above && vertex.position.x > 0;
            if (zone == brn::HitZone::none || (is_face && zone != brn::HitZone::head))
                outside.add(brn::to_soldier_frame(point, target.yaw));
        });
    }
    EXPECT_FALSE(outside.valid()) << eng::stringf("%s with %s: right %.0f..%.0f, up %.0f..%.0f, ahead %.0f..%.0f",
                                                  clips.front().name.c_str(), clips.back().name.c_str(), outside.min.x,
                                                  outside.max.x, outside.min.y, outside.max.y, outside.min.z,
                                                  outside.max.z);
}

// Builds 60 names: 3 odd ones, 11 codes with 4 actions each ("u_05_wait"), 4 melee families with 3
// actions each ("u_01_wait_claw") and one more. Each added name costs four more checks in the test
// below, for two soldiers and two stances.
std::vector<std::string> arm_motions() {
    std::vector<std::string> names = {"u_01_shoot01", "u_04_shoot00_stop", "u_08_shoot00_stop"};
    for (const char* code : {"01", "02", "04", "05", "06", "08", "09", "10", "11", "12", "13"}) {
        for (const char* action : {"wait", "take", "shoot00", "reload"}) {
            names.push_back(eng::stringf("u_%s_%s", code, action));
        }
    }
    for (const char* family : {"ax_hatchet", "claw", "scissors", "shark_m10"}) {
        for (const char* action : {"wait", "take", "shoot"})
            names.push_back(eng::stringf("u_01_%s_%s", action, family));
    }
    names.push_back("u_01_shoot_jungle_machete");
    return names;
}

TEST(SampleSoldiers, EveryForceBuildsAndStaysInsideTheHitBoxes) {
    for (const brn::ForceDef& force : brn::base_forces()) {
        SCOPED_TRACE(force.key);
        const Model model = soldier(force.key);
        expect_drawable(model);
        EXPECT_EQ(model.points.size(), 4u);
        size_t triangles = 0;
        for (const Model::Mesh& mesh : model.meshes) {
            // Three indices make a triangle. The limit is for the whole soldier, so the meshes are
            // added up.
            triangles += mesh.indices.size() / 3;
        }
        EXPECT_LE(triangles, max_soldier_triangles);

        const ModelAnimation aiming = motion(model, "u_05_wait");
        for (const char* legs : leg_motions) {
            // The string_view makes this compare the text; two plain char pointers would compare
            // addresses.
            if (legs != std::string_view("l_ud")) expect_inside_hit_boxes(model, {motion(model, legs), aiming}, 12);
        }
    }
}

TEST(SampleSoldiers, EveryArmMotionStaysInsideTheHitBoxes) {
    for (const char* key : {"spetsnaz", "forcerecon"}) {  // the broadest, and the one with a pack
        SCOPED_TRACE(key);
        const Model model = soldier(key);
        for (const std::string& arms : arm_motions()) {
            for (const char* legs : {"l_us", "l_ds"}) {
                expect_inside_hit_boxes(model, {motion(model, legs), motion(model, arms)}, 8);
            }
        }
    }
}

TEST(SampleSoldiers, TheUndeadBuildAndStayInsideTheHitBoxes) {
    for (const char* key : undead) {
        SCOPED_TRACE(key);
        const Model model = qv::build_character(assets(), key).value();
        expect_drawable(model);
        for (const char* legs : undead_leg_motions) {
            // Loaded before the name is tested, so each undead must have "l_ud" too, although its
            // pose is not held against the boxes.
            const Clips clips = {motion(model, legs, key), motion(model, "u_01_wait", key)};
            if (legs != std::string_view("l_ud")) expect_inside_hit_boxes(model, clips, 8);
        }
        for (const char* arms : {"u_01_shoot", "u_01_shoot01"}) {
            expect_inside_hit_boxes(model, {motion(model, "l_us", key), motion(model, arms, key)}, 8);
        }
        // The deaths are only required to load here; how a body comes to rest is checked on a
        // soldier further down.
        for (const char* death : deaths) {
            motion(model, death, key);
        }
    }
}

TEST(SampleSoldiers, EveryWornPartShowsAndStaysInsideTheHitBoxes) {
    const Model bare = soldier("spetsnaz");
    // Compares texture coordinates and nothing else, so a mesh counts as changed when it shows
    // another part of its texture or has another number of vertices.
    const auto looks_alike = [](const Model::Mesh& one, const Model::Mesh& other) {
        return std::ranges::equal(one.vertices, other.vertices,
                                  [](const qv::Vertex& a, const qv::Vertex& b) { return a.u == b.u && a.v == b.v; });
    };
    for (const brn::PartDef& part : brn::base_parts()) {
        if (part.kind != brn::PartKind::worn) continue;
        SCOPED_TRACE(part.model);
        const std::string& key = brn::force_def(part.force)->key;
        // The files are looked up for the worn parts of each force; only those of one soldier are
        // also built and posed, after the check below.
        EXPECT_TRUE(assets().find(LibraryKind::force, "qv_c_" + key + "/" + part.model + ".lma"));
        EXPECT_TRUE(assets().find(LibraryKind::lobby, part.icon));
        if (key != "spetsnaz") continue;

        const Model model = soldier(key, {part.model});
        EXPECT_TRUE(has_picture(LibraryKind::lobby, part.icon));
        // A part whose name starts with "qv_o_" is added as one more mesh. Any other takes the
        // place of a mesh the soldier already has, so the count stays the same.
        EXPECT_EQ(model.meshes.size(), bare.meshes.size() + (part.model.starts_with("qv_o_") ? 1 : 0));
        // Catches a part that is accepted but leaves the soldier looking as before, which the
        // count alone cannot show for a replaced mesh.
        EXPECT_FALSE(std::ranges::equal(model.meshes, bare.meshes, looks_alike));
        for (const char* legs : {"l_us", "l_ds"}) {
            expect_inside_hit_boxes(model, {motion(model, legs), motion(model, "u_05_wait")}, 1);
        }
    }
}

// The places at which the hit registration scenario aims.
TEST(SampleSoldiers, HaveHeadChestAndStomachWhereTheyAreAimedAt) {
    const Model model = soldier("artc");
    // Each aim is to the right, a share of the stance's height, and ahead. The names are
    // beginnings of bone names: "Bip01 Spine" takes in "Bip01 Spine2", and "Bip01 " with its space
    // takes in each bone that continues after it.
    const std::pair<const char*, Vec3> aims[] = {
        {"Bip01 Head", {5, 0.92f, 30}}, {"Bip01 Spine", {4, 0.72f, 14}}, {"Bip01 ", {0, 0.56f, 0}}};
    for (const char* legs : {"l_us", "l_ds", "l_urf_01"}) {
        const Clips clips = {motion(model, legs), motion(model, "u_05_wait")};
        const float height = brn::stance_height({}, target_during(clips.front()).flags);
        for (const auto& [bones, aim] : aims) {
            // The height is a share so that one aim suits both stances: 0.92 of a height of 100 is
            // 92, and a crouching soldier is aimed at lower down.
            const Vec3 spot{aim.x, aim.y * height, aim.z};
            eng::Box flesh;  // at that height
            for_each_posed(model, clips, 0.1f, [&](const qv::Vertex& vertex, Vec3 point) {
                const std::string& bone = model.nodes[vertex.bones[0]].name;
                // Arms are left out, because a hand held out in front would stretch the box and
                // let an aim pass that meets no body.
                const bool counts = bone.starts_with(bones) && brn::hit_zone_of_bone(bone) != brn::HitZone::arm;
                // Takes a slice reaching 6 to either side of the aimed height. The 90 has to agree
                // with the yaw in target_during().
                if (counts && std::abs(point.y - spot.y) < 6) flesh.add(brn::to_soldier_frame(point, 90));
            });
            EXPECT_TRUE(flesh.contains(spot)) << legs << " " << bones;
        }
    }
}

// The head box's top, 1.05 of the standing height, is where the crown of a soldier at the ready stands.
TEST(SampleSoldiers, StandAsTallAsTheHeadBoxExpects) {
    const float box_top = 1.05f * brn::stance_height({}, brn::StanceFlags::on_ground);
    for (const brn::ForceDef& force : brn::base_forces()) {
        const Model model = soldier(force.key);
        const int head = model.find_node("Bip01 Head");
        const Clips clips = {motion(model, "l_us"), motion(model, "u_05_wait")};
        float crown = 0;
        for_each_posed(model, clips, 0.1f, [&](const qv::Vertex& vertex, Vec3 point) {
            // The crown is the highest vertex that hangs first on the head bone, so a raised
            // weapon arm cannot be taken for it.
            if (vertex.bones[0] == head) crown = std::max(crown, point.y);
        });
        EXPECT_NEAR(crown, box_top, 3) << force.key;
    }
}

TEST(SampleSoldiers, DieFlatOnTheGround) {
    const Model model = soldier("delta");
    for (const char* death : deaths) {
        eng::Box body;
        // Phase 1 is the end of the clip, where the body has come to rest.
        for_each_posed(model, {motion(model, death)}, 1, [&body](const qv::Vertex&, Vec3 point) { body.add(point); });
        // The lowest point may lie between -8 and 4, so a body neither sinks into the ground nor
        // floats above it.
        EXPECT_NEAR(body.min.y, -2, 6) << death;
        EXPECT_LT(body.max.y, 45) << death;
    }
}

TEST(SampleSoldiers, FaceTheCameraInTheMenus) {
    const Model model = soldier("artc");
    const std::vector<Mat4> world = world_pose(model, {motion(model, "a_interface_01")}, 0);
    // Row 2 is where the bone's own z axis points in the world. Below -0.95 it is within about 18
    // degrees of -z.
    EXPECT_LT(world[model.find_node("Bip01 Spine2")].row(2).z, -0.95f);
    // The menu pictures use words of their own, which need not be the soldier's key: "deltaforce"
    // here, "delta" where the model is built.
    for (const char* word :
         {"artc", "deltaforce", "kormarine", "ksf", "sas", "gsg9", "gign", "spetsnaz", "srg", "forcerecon", "mulan"}) {
        EXPECT_TRUE(has_picture(LibraryKind::menu, eng::stringf("inf/qv_c_%s_up.tga", word)));
        EXPECT_TRUE(has_picture(LibraryKind::menu, eng::stringf("inf/qv_c_%s_down.tga", word)));
    }
}

// Melee weapons have no reload, and thrown ones have "hold" and "throw" in place of "shoot" and
// "reload". A new weapon class falls through to the set for guns.
std::vector<const char*> clips_wanted_by(const brn::WeaponDef& weapon) {
    if (weapon.weapon_class == brn::WeaponClass::melee) return {"idle", "draw", "shoot"};
    if (weapon.weapon_class == brn::WeaponClass::throwing) return {"idle", "draw", "hold", "throw"};
    return {"idle", "draw", "shoot", "reload"};
}

TEST(SampleWeapons, EveryOneIsHeldInViewAndLeavesTheCrosshairFree) {
    // The scale measured from the generated reference gun must come out as the constant that the
    // models are built with.
    EXPECT_NEAR(qv::measure_reference_gun_scale(assets()), qv::model_scale, 1e-4f);
    const std::vector<qv::WeaponFiles> folders = qv::list_weapons(assets());
    for (const brn::WeaponDef& weapon : brn::base_weapons()) {
        SCOPED_TRACE(weapon.name);
        const auto folder = std::ranges::find(folders, weapon.name, &qv::WeaponFiles::name);
        ASSERT_NE(folder, folders.end());
        const Model model = qv::build_gun(assets(), *folder).value();
        expect_drawable(model);
        for (const char* clip : clips_wanted_by(weapon)) {
            ASSERT_TRUE(model.find_animation(clip)) << clip;
        }
        ASSERT_EQ(model.points.size(), 4u);

        const Clips idle = {*model.find_animation("idle")};
        const std::vector<Mat4> world = world_pose(model, idle, 0);
        // Row 3 of a matrix is its position. The camera point is the player's eye, and the muzzle
        // is taken relative to it.
        const Vec3 eye = world[model.find_point("Camera01")->node].row(3);
        const Vec3 muzzle = world[model.find_point("flame")->node].row(3) - eye;
        // The muzzle must be to the right, below the eye and ahead, by less than half its distance
        // to either side. At (10, -12, 40) it passes, since 10 and 12 are below 20. A muzzle
        // behind the eye fails too, as x cannot be above 0 and below a negative half.
        EXPECT_TRUE(muzzle.x > 0 && muzzle.x < muzzle.z / 2 && muzzle.y < 0 && muzzle.y > -muzzle.z / 2);

        float nearest_to_crosshair = 1;
        for_each_posed(model, idle, 0, [&](const qv::Vertex&, Vec3 point) {
            const Vec3 seen = point - eye;
            // The distance from the line of sight divided by the depth: a point at (3, -4, 50)
            // gives 5 / 50 = 0.1, and the limit of 0.05 is about 3 degrees. Vertices behind the
            // eye or closer than 1 are skipped, which also keeps the divisor away from zero.
            if (seen.z > 1) nearest_to_crosshair = std::min(nearest_to_crosshair, std::hypot(seen.x, seen.y) / seen.z);
        });
        EXPECT_GT(nearest_to_crosshair, 0.05f);
        EXPECT_TRUE(weapon.skin.empty() ||
                    has_picture(LibraryKind::weapon, "bhw/qv_a_texture/" + weapon.skin + ".jpg"));
    }
}

TEST(SampleWeapons, EveryOneIsCarriedPointingAheadAndHasItsPictures) {
    const Model carrier = soldier("artc");
    // The hand is taken from a soldier who stands and aims, and serves for all the weapons below.
    const Mat4 hand = world_pose(carrier, {motion(carrier, "l_us"), motion(carrier, "u_05_wait")},
                                 0)[carrier.find_node("Bip01 R Hand")];
    for (const brn::WeaponDef& weapon : brn::base_weapons()) {
        SCOPED_TRACE(weapon.name);
        // Lists by beginning and end, since the part of the name between them differs from weapon
        // to weapon. The empty list is ruled out before front() is used.
        const auto shop_pictures = assets().list(LibraryKind::lobby, "qv_a_", "_" + weapon.name + "_lb.tga");
        EXPECT_TRUE(!shop_pictures.empty() && has_picture(LibraryKind::lobby, shop_pictures.front().name));
        for (const std::string& file :
             {weapon.name + ".tga", "h_" + weapon.name + ".bmp", "w_" + weapon.name + ".bmp"}) {
            EXPECT_TRUE(has_picture(LibraryKind::menu, "inf/weapon/" + file)) << file;
        }
        // Comes after the picture checks, so a weapon without a carried model still needs its
        // pictures.
        if (weapon.carried.empty()) continue;

        const qv::CarriedModel carried = qv::load_carried_model(assets(), weapon.carried).value();
        expect_drawable(carried.model);
        ASSERT_EQ(carried.model.points.size(), 2u);
        // Without clips, this is the flame's place in the carried model at rest.
        const Mat4 flame = world_pose(carried.model, {}, 0)[carried.model.find_point("flame")->node];
        // Read from left to right: from the weapon to its place in the hand, then to the hand in
        // the world. The soldier faces +x, so a weapon that points ahead has its muzzle at a
        // larger x than the hand.
        EXPECT_GT((flame * carried.hand_place * hand).row(3).x, hand.row(3).x);
    }
}

TEST(SampleWeapons, TheCannonAndTheSpentCasesLoad) {
    const Model cannon = qv::load_weapon_model(assets(), "weapon/qv_c_cannon_body", "weapon/qv_c_cannon_bone").value();
    expect_drawable(cannon);
    EXPECT_NEAR(cannon.bounds().max.x, 90, 3);  // where the balls appear
    EXPECT_NEAR(cannon.bounds().min.y, 0, 1);
    expect_drawable(qv::load_weapon_model(assets(), "weapon/qv_a_cannon_bullet", "").value());
    for (const char* name : {"cartridge", "cartridge_sg"}) {
        const Model spent = qv::load_cartridge(assets(), name).value();
        expect_drawable(spent);
        // Divided by 5, the length must be within 1.5 of 5, so the model itself is between 17.5
        // and 32.5 long.
        EXPECT_NEAR(spent.bounds().size().z / 5, 5, 1.5f);
    }
}

TEST(SampleModels, AreTheSameBytesEveryTime) {
    const test::TempFolder again;
    // A second full run into a folder of its own; the first is the one behind assets().
    ASSERT_TRUE(generate_into(again.path()));
    for (const char* archive : {"force/models.qvf", "weapon/models.qvf", "lobby/models.qvf", "menu/models.qvf"}) {
        // Compared inside EXPECT_TRUE, so a difference reports the name of the archive and not its
        // bytes. An archive that was not written throws at value().
        EXPECT_TRUE(eng::read_file(again / archive).value() == eng::read_file(assets().client_folder() / archive))
            << archive;
    }
}

}  // namespace
}  // namespace sample
