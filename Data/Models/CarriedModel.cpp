// Rigid models of the force library, and the spent cases of the weapon library.
#include "Data/Models/CarriedModel.h"

#include <cmath>

#include "Data/Archives/AssetManager.h"
#include "Data/Models/ModelBuilder.h"
#include "Data/Models/Pieces.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using qv1::data::AssetManager;
using qv1::data::LibraryKind;

// Loads rigid models from two sources: piece files of the force library, and the small cartridge
// format, which is decoded here by hand. The loaders for force pieces share build_rigid, which
// adds the piece's nodes to a ModelBuilder, builds the skeleton and then attaches the meshes. A
// carried weapon also needs its point file, from which its place in the hand is taken. The
// cartridge loader checks the file's size before it reads the corners, and computes the normals
// itself.
constexpr std::string_view point_suffix = "_point";

// A spent case:
//   "1.0" | 252 bytes | u32 corner count | a u16 for each corner, not read | corners: f32 x, y, z, u, v
constexpr std::string_view cartridge_version = "1.0";
// The 3 characters of the version and the 252 bytes after it.
constexpr std::size_t cartridge_count_offset = 255;
constexpr std::size_t cartridge_index_size = 2;
// Five floats of 4 bytes each.
constexpr std::size_t cartridge_corner_size = 20;

// A face that looks along the case's axis by more than this is one of its two ends.
constexpr float cap_normal_z = 0.7f;

// The node named for the weapon, else the first marker in the right hand.
const FileNode* find_hand_place(const ModelFile& points, const std::string& key) {
    // A node with the weapon's own name replaces whatever was chosen before, even a marker found
    // earlier. Markers in the hand count only while nothing is chosen. The result points into
    // `points`, which has to outlive it.
    const FileNode* chosen = nullptr;
    for (const FileNode& node : points.nodes) {
        const std::string name = eng::lower_ascii(node.name);
        const bool is_own = name == key + std::string(point_suffix);
        const bool is_in_hand = name.ends_with(point_suffix) && eng::equal_nocase(node.parent, "bip01 r hand");
        if (is_own || (!chosen && is_in_hand)) chosen = &node;
    }
    return chosen;
}

// The test ignores case but the cut is made in the original text, so "Flame_point" loses 6 of its
// 11 characters and becomes "Flame".
void drop_point_suffix(std::string& name) {
    if (eng::lower_ascii(name).ends_with(point_suffix)) name.resize(name.size() - point_suffix.size());
}

// `builder` may hold the nodes of a skeleton piece already.
std::optional<Model> build_rigid(const AssetManager& assets, ModelBuilder& builder, const ModelFile& piece,
                                 std::string_view name, std::string* error) {
    // The piece's nodes must be in the builder before the skeleton is built, and the meshes are
    // added only once the model has its final nodes.
    builder.add_nodes(piece);
    std::string reason;
    if (!builder.build_skeleton(model_scale, &reason)) return fail_model(error, name, reason);

    Model model;
    model.nodes = builder.final_nodes();
    TextureFinder finder(assets, LibraryKind::force);
    builder.add_meshes(piece, model_scale, "weapon", finder, {}, model);
    if (model.meshes.empty()) return fail_model(error, name, "no geometry");
    return model;
}

// The file holds no normals: the ends are shaded flat and the side round.
void set_case_normals(std::span<Vertex, 3> corners) {
    // The cross product of two edges, so the order of the corners decides to which side the face
    // looks.
    const eng::Vec3 face = eng::normalize(
        eng::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position));
    for (Vertex& corner : corners) {
        const eng::Vec3 outward = eng::normalize({corner.position.x, corner.position.y, 0.0f});
        // A corner on the axis has no outward direction and takes the face's normal. On a side
        // face that looks along x, a corner at x 3, y 4 gets (0.6, 0.8, 0); on an end with the
        // normal (0, 0, 1) all three corners get just that.
        const bool is_flat = std::abs(face.z) > cap_normal_z || outward == eng::Vec3{};
        corner.normal = is_flat ? face : outward;
    }
}

Model::Mesh read_case_mesh(ByteReader& reader, std::uint32_t corner_count) {
    Model::Mesh mesh;
    mesh.name = "cartridge";
    mesh.vertices.resize(corner_count);
    for (Vertex& vertex : mesh.vertices) {
        vertex.position = reader.read<eng::Vec3>();
        vertex.u = reader.f32();
        vertex.v = reader.f32();
        vertex.weights = {255, 0, 0, 0};
        mesh.bounds.add(vertex.position);
        // Triangles share no corners, so the indices simply count up: 0, 1, 2 and so on.
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
    }
    // `corner_count` must be a multiple of 3, which load_cartridge has checked; otherwise the last
    // span would reach past the vertices.
    for (std::uint32_t first = 0; first < corner_count; first += 3) {
        set_case_normals(std::span(mesh.vertices).subspan(first).first<3>());
    }
    return mesh;
}

}  // namespace

std::optional<CarriedModel> load_carried_model(const AssetManager& assets, std::string_view name, std::string* error) {
    const std::string key = eng::lower_ascii(name);
    std::optional<ModelFile> piece = load_piece(assets, "weapon/" + key);
    if (!piece) return fail_model(error, key, "no model");
    const std::optional<ModelFile> points = load_piece(assets, "point/" + key + std::string(point_suffix));
    if (!points) return fail_model(error, key, "no point file");
    // `place` points into `points` and is used again at the end, once the model is built.
    const FileNode* place = find_hand_place(*points, key);
    if (!place) return fail_model(error, key, "the point file names no place in the hand");

    // So that a marker called "Flame_point" answers to "flame".
    for (FileNode& node : piece->nodes) {
        drop_point_suffix(node.name);
        // Nodes refer to their parents by name, so a parent's name has to lose the suffix together
        // with the node that bears it.
        drop_point_suffix(node.parent);
    }
    ModelBuilder builder;
    std::optional<Model> model = build_rigid(assets, builder, *piece, key, error);
    if (!model) return std::nullopt;
    // The builder is created here and not in build_rigid because the points are looked up after
    // the model is built.
    builder.add_points({"flame", "cartridge"}, *model);

    const eng::Vec3 position = file_position(place->position, model_scale);
    return CarriedModel{std::move(*model), transform_matrix(place->scale, file_rotation(place->rotation), position)};
}

std::optional<Model> load_weapon_model(const AssetManager& assets, std::string_view path,
                                       std::string_view skeleton_path, std::string* error) {
    const std::optional<ModelFile> piece = load_piece(assets, eng::lower_ascii(path));
    if (!piece) return fail_model(error, path, "no model");

    ModelBuilder builder;
    if (!skeleton_path.empty()) {
        // A skeleton that cannot be loaded is no failure: the model is then built from the piece's
        // own nodes.
        if (const auto skeleton = load_piece(assets, eng::lower_ascii(skeleton_path))) builder.add_nodes(*skeleton);
    }
    return build_rigid(assets, builder, *piece, path, error);
}

std::optional<Model> load_cartridge(const AssetManager& assets, std::string_view name, std::string* error) {
    const std::string stem = "cartridge/" + std::string(name);
    const std::string path = stem + ".fpd";
    const std::optional<Bytes> bytes = assets.read(LibraryKind::weapon, path);
    if (!bytes) {
        if (error) *error = path + " is not in the weapon archives";
        return std::nullopt;
    }

    ByteReader reader(*bytes);
    reader.skip(cartridge_count_offset);
    const std::uint32_t count = reader.u32();
    // Checked after the count is read, so a file that ends before or within the count is refused
    // here as well.
    if (!reader.ok() || !as_text(*bytes).starts_with(cartridge_version))
        return fail_model(error, path, "not a 1.0 file");
    // Each corner takes 2 bytes of index and 20 of data, so 36 corners need 792 more bytes. This
    // has to come before read_case_mesh, which allocates as many vertices as the count says.
    if (count == 0 || count % 3 != 0 || !reader.holds(count, cartridge_index_size + cartridge_corner_size)) {
        return fail_model(error, path, eng::stringf("%u indices do not fit", count));
    }
    reader.skip(count * cartridge_index_size);

    Model model;
    model.nodes.emplace_back().name = "cartridge";
    model.meshes.push_back(read_case_mesh(reader, count));
    const std::string picture = stem + ".jpg";
    const auto entry = assets.find(LibraryKind::weapon, picture);
    // Without its picture the case still loads, and the mesh still has a material entry to refer
    // to.
    model.materials.push_back(entry ? Model::Material{picture, *entry, true, LibraryKind::weapon}
                                    : Model::Material{{}, {}, false, LibraryKind::weapon});
    return model;
}

}  // namespace qv
