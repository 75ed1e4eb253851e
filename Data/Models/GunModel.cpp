// Assembling a weapon folder into the model that the player holds.
#include "Data/Models/GunModel.h"

#include <algorithm>
#include <cmath>

#include "Data/Archives/AssetManager.h"
#include "Data/Archives/Paths.h"
#include "Data/Models/ModelBuilder.h"
#include "Data/Models/Motions.h"
#include "Data/Models/Pieces.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;

// Assembles the body, hands, gun and motions of a weapon folder into one model. build_gun reads
// the files, gathers their nodes in a single skeleton and then adds meshes, points, clips and the
// eye, in an order that matters because the later steps use what the earlier ones stored. Pieces
// and motions that cannot be read are left out. When the caller gives no scale, it comes from a
// reference gun that is measured once. weapon_class sorts weapons by the words in their names and
// also decides which ones get the knife's eye test.
constexpr float reference_gun_length_cm = 94.3f;
constexpr float unmeasured_gun_scale = 0.233f;
constexpr std::size_t max_gun_nodes = 255;
constexpr std::size_t eye_point_offset = 281;
constexpr float max_eye_coordinate = 2000.0f;

// `words` holds lower-case words parted by spaces. A class may have several rows: "beretta_m9" is
// a pistol because that row comes first, while "m9" without an earlier word reaches the last row
// and is a knife.
struct ClassWords {
    std::string_view motion_class;
    std::string_view words;
};

// The first row with a word of the name decides.
constexpr ClassWords class_words[] = {
    {"grenade", "flashbang smoke grenade bomb m67 rgd5 m18 vx"},
    {"knife", "knife machete hatchet shovel sword scissors claw hand"},
    {"sniper", "psg1 dragunov awp tango51 m200 dsr1 wa2000 frf2 kar98k m110 sv_98 musket m14_ebr"},
    {"machinegun", "m249 m134 mg36 cannon"},
    {"shotgun", "spas12 m870 benellim blast"},
    {"smg", "mp5 mp7 uzi p90 kriss mac10 thompson ump45 k7 k1"},
    {"pistol", "beretta deserteagle dederteagle colt45 glock luger mk23 mr73 m945c desperado anaconda"},
    {"knife", "m9"},
};

// Finds `word` only where no letter or digit touches it, so "k1" is in "qv_k1_gold" but not in
// "k1a". The search goes on after a failed place: in "xk1_k1" the first hit follows a letter and
// the second one counts. An underscore ends a word, yet may also stand inside one, as in "sv_98".
bool contains_word(std::string_view lower_name, std::string_view word) {
    const auto continues_word = [lower_name](std::size_t index) {
        const char letter = index < lower_name.size() ? lower_name[index] : ' ';
        return (letter >= 'a' && letter <= 'z') || (letter >= '0' && letter <= '9');
    };
    for (std::size_t at = lower_name.find(word); at != std::string_view::npos; at = lower_name.find(word, at + 1)) {
        if ((at == 0 || !continues_word(at - 1)) && !continues_word(at + word.size())) return true;
    }
    return false;
}

// The prefix goes before the mesh names and also tells the pieces apart later, when build_gun
// looks for the gun.
struct GunPiece {
    std::string_view prefix;
    ModelFile file;
};

// The clip is called `name`, but its speed is looked up by `speed_key`, the lower-case stem of its
// file.
struct GunMotion {
    std::string name;
    std::string speed_key;
    ModelFile file;
};

std::vector<GunPiece> read_pieces(const AssetManager& assets, const WeaponFiles& weapon) {
    // The gun must stay last, since build_gun looks for it only at the end of the list.
    const std::pair<std::string_view, std::string_view> sources[] = {
        {"", weapon.body}, {hands_mesh_prefix, weapon.hands}, {gun_mesh_prefix, weapon.gun}};
    std::vector<GunPiece> pieces;
    for (const auto& [prefix, path] : sources) {
        if (path.empty()) continue;
        if (auto file = read_model_file(assets, LibraryKind::weapon, path))
            pieces.push_back({prefix, std::move(*file)});
    }
    return pieces;
}

std::vector<GunMotion> read_motions(const AssetManager& assets, const WeaponFiles& weapon) {
    std::vector<GunMotion> motions;
    for (const auto& [name, path] : weapon.motions) {
        std::optional<ModelFile> file = read_model_file(assets, LibraryKind::weapon, path);
        // A file without motion parts would give no clip, so it does not add nodes to the skeleton
        // either.
        if (!file || file->motion_parts.empty()) continue;
        motions.push_back({name, eng::lower_ascii(qv1::data::leaf_stem(path)), std::move(*file)});
    }
    return motions;
}

// The grip is the gun's first root, not counting the trail that a blade leaves.
void add_grip(const ModelBuilder& builder, const ModelFile& gun, Model& model) {
    const auto root = std::ranges::find_if(gun.nodes, [](const FileNode& node) {
        return node.parent.empty() && eng::lower_ascii(node.name).find("trail") == std::string::npos;
    });
    // The name is looked up in the builder because the gun's own node numbers do not apply to the
    // merged skeleton. Without a root or a matching node the model gets no "grip".
    const int node = root == gun.nodes.end() ? -1 : builder.node_index(root->name);
    if (node >= 0) model.points.push_back({"grip", node, {}});
}

void add_clips(const AssetManager& assets, const WeaponFiles& weapon, const ModelBuilder& builder,
               const std::vector<GunMotion>& motions, float scale, Model& model) {
    MotionSpeeds speeds;
    if (!weapon.motion_list.empty()) speeds = read_motion_list(assets, LibraryKind::weapon, weapon.motion_list);
    for (const GunMotion& motion : motions) {
        const float rate = motion_speed(speeds, motion.speed_key);
        ModelAnimation clip = make_animation(motion.file.motion_parts, builder, scale, motion.name, rate);
        // A clip that ends up without tracks is dropped, so a motion in the folder does not
        // guarantee a clip in the model.
        if (!clip.tracks.empty()) model.clips.push_back(std::move(clip));
    }
}

// Some knives come with an eye point from which the hand would lie more than 45 degrees below the line of sight.
// Their "Camera01" serves better.
bool eye_misses_knife_hand(const Model& model) {
    const int hand = model.find_node("QV_B_hand_right_17");
    // Without "Camera01" there is nothing to fall back on, so the stored eye is kept however the
    // hand lies.
    if (hand < 0 || !model.find_point("Camera01")) return false;

    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    // The first frame of the idle clip stands for how the knife is usually held.
    if (const ModelAnimation* idle = model.find_animation("idle")) model.sample_animation(*idle, 0.0f, false, local);
    model.compose_pose(local, world);
    const eng::Vec3 from_eye = world[hand].row(3) - model.eye;
    // With y up and z ahead, the hand is too low when it drops by more than its distance ahead: 20
    // ahead and 30 down is true, 20 ahead and 15 down is false. A hand at most 1 unit ahead never
    // counts.
    return from_eye.z > 1.0f && from_eye.z < -from_eye.y;
}

// Has to run after add_points and add_clips, because the knife test looks for "Camera01" and
// "idle" in the model. The eye is stored before that test, which measures from it.
void set_eye(const AssetManager& assets, const WeaponFiles& weapon, float scale, Model& model) {
    if (weapon.definition.empty()) return;
    const std::optional<eng::Vec3> stored = read_eye_point(assets, weapon.definition);
    if (!stored) return;
    // The file holds where the model is as seen from the camera, hence the opposite direction.
    model.eye = -file_position(*stored, scale);
    const bool is_knife = weapon_class(qv1::data::leaf_name(weapon.folder)) == "knife";
    model.has_eye = !(is_knife && eye_misses_knife_hand(model));
}

// Around every mesh, helpers included, at one model unit to the file unit.
eng::Box unscaled_bounds(const ModelFile& file) {
    eng::Box bounds;
    ModelBuilder builder;
    builder.add_nodes(file);
    // On failure the box is still empty, and the caller takes that as a gun that could not be
    // measured.
    if (!builder.build_skeleton(1.0f)) return bounds;

    const std::vector<int> node_map = builder.map_nodes(file);
    for (const FileMesh& mesh : file.meshes) {
        // Meshes that name no node, or one that the skeleton lacks, have no place in the model and
        // do not count.
        if (mesh.node >= node_map.size() || node_map[mesh.node] < 0) continue;
        const eng::Mat4& to_model = builder.world()[node_map[mesh.node]];
        for (const FileSubmesh& submesh : mesh.submeshes) {
            for (const FileVertex& vertex : submesh.vertices) {
                bounds.add(to_model.transform_point(file_position(vertex.position, 1.0f)));
            }
        }
    }
    return bounds;
}

}  // namespace

std::optional<Model> build_gun(const AssetManager& assets, const WeaponFiles& weapon, float scale, std::string* error) {
    // Done before the PackScope is opened, so that the reference gun is not looked up within this
    // weapon's scope.
    if (scale <= 0.0f) scale = reference_gun_scale(assets);
    const qv1::data::PackScope scope(weapon.folder);

    const std::vector<GunPiece> pieces = read_pieces(assets, weapon);
    if (pieces.empty()) return fail_model(error, weapon.name, "no readable pieces");
    const std::vector<GunMotion> motions = read_motions(assets, weapon);

    ModelBuilder builder;
    for (const GunPiece& piece : pieces) {
        builder.add_nodes(piece.file);
    }
    // Motion nodes also go in before the skeleton is built, so that meshes and clips share one set
    // of nodes.
    for (const GunMotion& motion : motions) {
        builder.add_motion_nodes(motion.file);
    }
    std::string reason;
    if (!builder.build_skeleton(scale, &reason)) return fail_model(error, weapon.name, reason);
    // 255 nodes still pass and 256 fail.
    if (builder.raw_node_count() > max_gun_nodes) {
        return fail_model(error, weapon.name, "more bones than a vertex can index");
    }

    Model model;
    model.nodes = builder.final_nodes();
    TextureFinder finder(assets, LibraryKind::weapon, "bhw/qv_a_texture/");
    for (const GunPiece& piece : pieces) {
        builder.add_meshes(piece.file, scale, weapon.folder, finder, piece.prefix, model);
    }
    if (model.meshes.empty()) return fail_model(error, weapon.name, "no geometry");

    builder.add_points({"flame", "cartridge", "Camera01"}, model);
    // `pieces` is not empty here, and its last entry is the gun whenever the gun could be read.
    if (pieces.back().prefix == gun_mesh_prefix) add_grip(builder, pieces.back().file, model);
    add_clips(assets, weapon, builder, motions, scale, model);
    set_eye(assets, weapon, scale, model);
    return model;
}

float measure_reference_gun_scale(const AssetManager& assets) {
    // Each step gives nothing when the one before it failed, so the single test of the bounds
    // covers a missing, unreadable or empty file.
    const auto entry = assets.find_by_file_name(LibraryKind::weapon, "qv_a_g_ak74.lma", "bhw/");
    const auto bytes = entry ? assets.read_entry(LibraryKind::weapon, *entry) : std::nullopt;
    const auto file = bytes ? parse_model_file(*bytes) : std::nullopt;
    const eng::Box bounds = file ? unscaled_bounds(*file) : eng::Box{};
    if (!bounds.valid()) return unmeasured_gun_scale;

    const eng::Vec3 size = bounds.size();
    const float longest = std::max({size.x, size.y, size.z});
    // A longest side of 410 file units gives 94.3 / 410 = 0.23. A side under 1 unit or an infinite
    // one is no usable measure and gives the fixed scale.
    return longest >= 1.0f && std::isfinite(longest) ? reference_gun_length_cm / longest : unmeasured_gun_scale;
}

float reference_gun_scale(const AssetManager& assets) {
    // The first call measures and fixes the value for the whole process, so `assets` is ignored in
    // later calls. C++ runs this initialisation once even when several threads arrive together.
    static const float scale = measure_reference_gun_scale(assets);
    return scale;
}

std::optional<eng::Vec3> read_eye_point(const AssetManager& assets, std::string_view path) {
    const std::optional<Bytes> bytes = assets.read(LibraryKind::weapon, path);
    if (!bytes) return std::nullopt;
    ByteReader reader(*bytes);
    reader.skip(eye_point_offset);
    const auto point = reader.read<eng::Vec3>();

    const eng::Vec3 reach{max_eye_coordinate, max_eye_coordinate, max_eye_coordinate};
    // A file that is too short, a point of exactly zero and any coordinate beyond 2000 units
    // either way all count as no eye point.
    if (!reader.ok() || point == eng::Vec3{} || !eng::Box{-reach, reach}.contains(point)) return std::nullopt;
    return point;
}

// The result views a string literal, so it stays valid after `name` is gone. A rifle needs no row
// of its own: "qv_a_rifle_m4a1" contains none of the words and falls through to the end.
std::string_view weapon_class(std::string_view name) {
    const std::string lower = eng::lower_ascii(name);
    for (const ClassWords& row : class_words) {
        for (const std::string_view word : eng::split_trimmed(row.words, ' ', true)) {
            if (contains_word(lower, word)) return row.motion_class;
        }
    }
    return "rifle";
}

}  // namespace qv
