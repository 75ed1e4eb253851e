// Files hold two units to the centimetre, and their axes are a quarter turn from the model's.
#include "Tools/SampleData/Models/Export.h"

#include <algorithm>
#include <cmath>

#include "Tools/SampleData/Kit/Canvas.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Models/ModelWriter.h"

namespace sample::models {
namespace {

// Converts meshes, rigs and motions from the design's axes and units and hands them to the model
// writer as bytes. Skeletons, pieces and motions all take their bone transforms from
// local_transform, so the same rig and framing must be passed for files that belong together.
// Exporting pieces and cartridges also fills a Palette, which hands out texture coordinates as
// colours turn up and can paint its picture only after the last of them. Cartridges skip the
// change of axes, the framing and the sky shading.
constexpr int swatch_texels = 4;  // anisotropic filters reach past the next texel even when they stand still
constexpr float keys_a_second = 30;
constexpr int least_key_intervals = 8;  // even a short recoil keeps its shape
constexpr float cartridge_units_a_cm = 5;

// A pure turn about y without mirroring, so the corners of a facet keep their order: (1, 0, 0)
// becomes (0, 0, -1).
Vec3 to_file_axes(Vec3 direction) {
    return {direction.z, direction.y, -direction.x};
}

// Only positions are divided by the scale. Normals go through to_file_axes alone and keep their
// length of 1.
Vec3 to_file_position(Vec3 position) {
    return to_file_axes(position) / qv::model_scale;
}

// The change of axes is itself a turn, so the x, y and z of a quaternion change like any
// direction, and w stays.
qv::Quat to_file_rotation(const Mat4& placement) {
    const qv::Quat rotation = rotation_of(placement);
    return {rotation.z, rotation.y, -rotation.x, rotation.w};
}

Mat4 size_matrix(float size) {
    return Mat4::scaling({size, size, size});
}

// The whole skeleton seen at `framing.size`: a bone keeps its turn against its parent while its offset grows, which is
// the enlarged pose conjugated by the enlargement.
Mat4 local_transform(const Rig& rig, const Pose& pose, int bone, const Framing& framing) {
    const int parent = rig[bone].parent;
    // Poses hold each bone's placement in the model, and the left factor acts first, so the
    // parent's inverse leaves the placement against the parent. Only a root takes `facing`; its
    // children inherit it.
    const Mat4 local = pose[bone] * (parent < 0 ? framing.facing : pose[parent].inverse());
    if (framing.size == 1) return local;
    // At size 2 an offset of (0, 10, 0) becomes (0, 20, 0), while the turn comes out free of
    // scale, as to_file_rotation needs it.
    return size_matrix(1 / framing.size) * local * size_matrix(framing.size);
}

std::vector<qv::FileNode> file_nodes(const Rig& rig, const Framing& framing) {
    const Pose rest = rest_pose(rig);
    std::vector<qv::FileNode> nodes;
    for (const Bone& bone : rig) {
        // The number of nodes so far is the index of this bone. Nodes keep the order of the rig,
        // and the influences in a mesh count on that.
        const Mat4 local = local_transform(rig, rest, static_cast<int>(nodes.size()), framing);
        const std::string parent = bone.parent < 0 ? "" : rig[bone.parent].name;
        nodes.push_back({bone.name, parent, to_file_position(local.row(3)), to_file_rotation(local)});
    }
    return nodes;
}

// Out of the sun the game lights a model almost evenly. A little sky light in the colours keeps its form readable.
Colour under_sky(const Facet& facet) {
    // Rounds to steps of a half, so one colour yields at most five shades and the palette fills
    // slowly. A normal with y = 0.6 gives level 0.5 and a factor of 1.07.
    const float level = std::round(facet.normal().y * 2) / 2;
    return facet.colour.shaded(1 + 0.14f * level);
}

// Builds one mesh of a file, sharing corners between the two halves of a quad.
class MeshPacker {
public:
    void add(const Facet& facet, Point texel) {
        const Vec3 normal = to_file_axes(facet.normal());
        for (const Corner& corner : facet.corners) {
            add_vertex({to_file_position(corner.position), normal, texel.x, texel.y, influence_list(corner.binding)});
        }
    }

    // Moves the vertices out, so it is the last call on a packer. A second share of 0.3 yields the
    // weights 0.7 and 0.3; without a second share the list has one entry. A rigid mesh gets no
    // lists at all, and then no skin chunk is written.
    qv::FileMesh finish(uint32_t node, bool skinned) {
        qv::FileMesh mesh{node, 0, {std::move(submesh_)}, {}};
        if (!skinned) return mesh;
        for (const Binding& binding : bindings_) {
            auto& list = mesh.influences.emplace_back();
            list.push_back({static_cast<uint32_t>(binding.bone), 1 - binding.second_share});
            if (binding.second_share > 0)
                list.push_back({static_cast<uint32_t>(binding.second_bone), binding.second_share});
        }
        return mesh;
    }

private:
    uint32_t influence_list(const Binding& binding) {
        // When nothing matches, the index is the old size of the list, which is just where the new
        // binding lands.
        const auto index = static_cast<size_t>(std::ranges::find(bindings_, binding) - bindings_.begin());
        if (index == bindings_.size()) bindings_.push_back(binding);
        return static_cast<uint32_t>(index);
    }

    void add_vertex(const qv::FileVertex& vertex) {
        constexpr size_t look_back = 6;
        constexpr float same_direction = 0.999f;
        std::vector<qv::FileVertex>& vertices = submesh_.vertices;
        const auto is_same = [&](const qv::FileVertex& other) {
            return other.position == vertex.position && other.u == vertex.u && other.v == vertex.v &&
                   other.influence == vertex.influence && eng::dot(other.normal, vertex.normal) > same_direction;
        };
        // Only the last six vertices are searched, enough for the two halves of a quad: a b c, a c
        // d is stored as four vertices with indices 0 1 2 0 2 3. If the quad is bent by more than
        // about 2.5 degrees, the normals differ and it keeps six. The minimum stops the
        // subtraction from wrapping while there are fewer than six.
        size_t index = vertices.size() - std::min(vertices.size(), look_back);
        while (index < vertices.size() && !is_same(vertices[index])) {
            ++index;
        }
        if (index == vertices.size()) vertices.push_back(vertex);
        submesh_.indices.push_back(static_cast<uint32_t>(index));
    }

    qv::FileSubmesh submesh_;
    std::vector<Binding> bindings_;
};

// Most bones only turn, and their position needs no keys.
void drop_still_positions(qv::MotionPart& part) {
    constexpr float still_distance = 0.01f;
    const auto is_at_base = [&](Vec3 position) { return eng::distance(position, part.position) < still_distance; };
    // Measured against `part.position`, which must be set before. One moving key keeps the whole
    // track; cleared times make the writer leave the track out.
    if (!std::ranges::all_of(part.positions, is_at_base)) return;
    part.position_times.clear();
    part.positions.clear();
}

}  // namespace

Point Palette::coordinates_of(Colour colour) {
    const auto byte = [](float share) { return static_cast<uint32_t>(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f); };
    const uint32_t code = byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
    // A known code keeps its first swatch. Colours that round to the same bytes share one, so
    // nearly equal colours take no extra room.
    const auto [entry, is_new] = index_of_.try_emplace(code, static_cast<int>(colours_.size()));
    if (is_new) colours_.push_back(rgb(code));
    const auto middle = [this](int swatch) { return (static_cast<float>(swatch) + 0.5f) / static_cast<float>(side_); };
    // With 32 swatches a side, entry 33 is in column 1 and row 1, and both coordinates are 1.5 /
    // 32.
    return {middle(entry->second % side_), middle(entry->second / side_)};
}

void Palette::add_picture(Collector& files, LibraryKind library, const std::string& path,
                          const std::function<Colour(Colour)>& change) const {
    const int count = static_cast<int>(colours_.size());
    if (count > side_ * side_) files.fail(path + " cannot hold all its colours");
    const auto swatch_at = [this](float share) { return static_cast<int>(share * static_cast<float>(side_)); };
    const auto texel_colour = [&](float u, float v) {
        // The inverse of coordinates_of: 1.5 / 32 falls back to swatch 1.
        const int index = swatch_at(v) * side_ + swatch_at(u);
        const Colour colour = index < count ? colours_[index] : black;
        // `change` touches only the picture, so the same models can wear several textures without
        // being exported again.
        return change ? change(colour) : colour;
    };
    files.add(library, path, encode_png(render_image(side_ * swatch_texels, side_ * swatch_texels, texel_colour)));
}

Bytes export_skeleton(const Rig& rig, const Framing& framing) {
    qv::ModelFile file;
    file.nodes = file_nodes(rig, framing);
    return write_model_file(file);
}

Bytes export_piece(const Mesh& mesh, const std::string& node, const Rig& rig, Palette& palette,
                   const Framing& framing) {
    MeshPacker packer;
    const Mat4 placing = framing.size == 1 ? framing.facing : framing.facing * size_matrix(framing.size);
    // Placed before it is coloured, because under_sky needs to know which way is up in the
    // finished model.
    for (const Facet& facet : mesh.transformed(placing).facets) {
        packer.add(facet, palette.coordinates_of(under_sky(facet)));
    }

    qv::ModelFile file;
    file.nodes = file_nodes(rig, framing);
    // Added after the bones, so its index is the size of the rig, which the mesh refers to below.
    file.nodes.emplace_back().name = node;
    file.materials.push_back({palette.name(), {palette.name()}});
    file.meshes.push_back(packer.finish(static_cast<uint32_t>(rig.size()), !rig.empty()));
    return write_model_file(file);
}

Bytes export_motion(const Motion& motion, const Rig& rig, int first_bone, int end_bone, const Framing& framing) {
    qv::ModelFile file;
    // `end_bone` must not be below `first_bone`, as the difference is the size of the list.
    file.motion_parts.resize(end_bone - first_bone);
    // A motion of 2 seconds gets 60 intervals and 61 keys, the end included; one of 0.1 seconds
    // would get 3 and is raised to 8.
    const int intervals = std::max(static_cast<int>(motion.seconds * keys_a_second), least_key_intervals);
    for (int key = 0; key <= intervals; ++key) {
        const float phase = static_cast<float>(key) / static_cast<float>(intervals);
        const Pose pose = motion.pose_at(phase);
        for (int bone = first_bone; bone < end_bone; ++bone) {
            // Needs the whole pose, since the parent of a bone may lie outside the range.
            const Mat4 local = local_transform(rig, pose, bone, framing);
            qv::MotionPart& part = file.motion_parts[bone - first_bone];
            part.rotation_times.push_back(phase * motion.seconds);
            part.rotations.push_back(to_file_rotation(local));
            part.positions.push_back(to_file_position(local.row(3)));
        }
    }

    for (int bone = first_bone; bone < end_bone; ++bone) {
        qv::MotionPart& part = file.motion_parts[bone - first_bone];
        part.name = rig[bone].name;
        // The first key serves as the base, and drop_still_positions compares the others with it,
        // so this comes before that call.
        part.position = part.positions.front();
        part.rotation = part.rotations.front();
        part.position_times = part.rotation_times;
        drop_still_positions(part);
    }
    return write_model_file(file);
}

// Unlike all other models, a spent case is stored in the axes in which it is drawn.
Bytes export_cartridge(const Mesh& mesh, Palette& palette) {
    std::vector<qv::FileVertex> corners;
    for (const Facet& facet : mesh.facets) {
        const Point texel = palette.coordinates_of(facet.colour);
        for (const Corner& corner : facet.corners) {
            // Corners are not shared here: write_cartridge_file numbers them in this order, three
            // to a facet.
            corners.push_back({corner.position * cartridge_units_a_cm, {}, texel.x, texel.y});
        }
    }
    return write_cartridge_file(corners);
}

}  // namespace sample::models
