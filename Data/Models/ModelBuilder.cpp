// From the nodes and meshes of several files to one skeleton and its skinned meshes.
#include "Data/Models/ModelBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Data/Models/ModelNames.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Merges the nodes of several pieces by name, sorts them parents first and binds the stored meshes
// to the result. A node passes through three numberings: its place in its file, its raw index in
// order of arrival, and its final index in the skeleton. raw_index leads from a name to the raw
// index, and final_of_raw from there to the final one; by_key catches names that match only by
// their key. build_skeleton fills the last two, so it has to run after nodes are added and before
// node_index or anything built on it.
constexpr int max_bone_index = 255;
constexpr int full_weight = 255;
constexpr std::size_t max_influences = 8;
constexpr float least_normal_length = 1e-6f;

// The number of nodes from each node up to its root; nothing when the parents form a loop. Each node is counted
// once, so that a long chain from a downloaded file costs no more than a short one.
std::optional<std::vector<std::size_t>> node_depths(const std::vector<int>& parents) {
    // A root has depth 1, which leaves 0 free to mark nodes not counted yet.
    constexpr std::size_t unknown = 0;
    std::vector<std::size_t> depths(parents.size(), unknown);
    std::vector<int> chain;
    for (std::size_t node = 0; node < parents.size(); ++node) {
        chain.clear();
        int above = static_cast<int>(node);
        for (; above >= 0 && depths[above] == unknown; above = parents[above]) {
            // The chain already holds as many links as there are nodes and still climbs, so it
            // must be going round. With parents 1, 2, 0 it collects 0, 1, 2 and stops on meeting 0
            // again.
            if (chain.size() == parents.size()) return std::nullopt;
            chain.push_back(above);
        }
        std::size_t depth = above < 0 ? 0 : depths[above];
        // Runs from the top of the chain down. Below a node of depth 2, the collected chain 4, 3
        // gives node 3 depth 3 and node 4 depth 4.
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            depths[*link] = ++depth;
        }
    }
    return depths;
}

// Collision hulls and the markers of attachment points are stored as meshes, but are not for drawing.
bool is_helper_node(std::string_view name) {
    const std::string lower = eng::lower_ascii(name);
    return lower.find("collision") != std::string::npos || lower.ends_with("_point");
}

std::string_view texture_of(const ModelFile& piece, const FileSubmesh& submesh) {
    // The view returned points into `piece` and lasts no longer than it does. An unknown material
    // and one without textures both give an empty name.
    if (submesh.material >= piece.materials.size()) return {};
    const std::vector<std::string>& textures = piece.materials[submesh.material].textures;
    return textures.empty() ? std::string_view() : textures.front();
}

Vertex place_vertex(const FileVertex& stored, float scale, const eng::Mat4& to_model) {
    Vertex vertex;
    vertex.position = to_model.transform_point(file_position(stored.position, scale));
    // Only the direction matters, so the normal goes through the same axis change with a scale of
    // 1 and is brought to unit length below.
    const eng::Vec3 normal = to_model.transform_vector(file_position(stored.normal, 1.0f));
    const float length = eng::length(normal);
    // A normal of almost no length has no direction to keep, and dividing by it would give NaN or
    // huge values.
    vertex.normal = length > least_normal_length ? normal / length : eng::Vec3{0, 1, 0};
    vertex.u = stored.u;
    vertex.v = stored.v;
    return vertex;
}

std::span<const Influence> influences_of(const FileMesh& mesh, const FileVertex& vertex) {
    // A mesh without influences ends here too; the empty span makes vertex_bones fall back on the
    // mesh's own node.
    if (vertex.influence >= mesh.influences.size()) return {};
    return mesh.influences[vertex.influence];
}

}  // namespace

void ModelBuilder::add_raw_node(const FileNode& node) {
    if (node.name.empty()) return;
    // Claims the name and tests for a duplicate in one step: after "Spine", a later "SPINE"
    // changes nothing. It has to come before the push_back, because the present size is the new
    // node's index.
    if (!raw_index.try_emplace(eng::lower_ascii(node.name), static_cast<int>(raw_nodes.size())).second) return;
    // Counted after the duplicate test, so a node that several pieces repeat still counts once and
    // its key stays unique.
    ++key_counts_[name_key(node.name)];
    // The parent is lowered to match the keys of raw_index, and the rotation is converted here, so
    // callers pass it as stored.
    raw_nodes.push_back(
        {node.name, eng::lower_ascii(node.parent), node.position, file_rotation(node.rotation), node.scale});
}

void ModelBuilder::add_nodes(const ModelFile& piece) {
    for (const FileNode& node : piece.nodes) {
        add_raw_node(node);
    }
}

void ModelBuilder::add_motion_nodes(const ModelFile& piece) {
    for (const MotionPart& part : piece.motion_parts) {
        // Parts added earlier in this loop count as known. The empty parent name makes the new
        // node a root, since raw_index holds no empty name.
        if (!knows_node(part.name)) add_raw_node({part.name, {}, part.position, part.rotation, part.scale});
    }
}

bool ModelBuilder::knows_node(std::string_view name) const {
    if (raw_index.contains(eng::lower_ascii(name))) return true;
    const std::string key = name_key(name);
    const auto counted = key_counts_.find(key);
    // A key that two nodes share can't tell which one is meant, so it doesn't count. node_index
    // follows the same rule through the -1 in by_key.
    return !key.empty() && counted != key_counts_.end() && counted->second == 1;
}

// A node whose parent is unknown, or is the node itself, is a root.
std::vector<int> ModelBuilder::raw_parents() const {
    std::vector<int> parents;
    for (const FileNode& node : raw_nodes) {
        // The result is in raw numbering. Parents may come later in the list than their children,
        // so names are looked up once all nodes are in.
        const auto parent = raw_index.find(node.parent);
        const int own_index = static_cast<int>(parents.size());
        parents.push_back(parent == raw_index.end() || parent->second == own_index ? -1 : parent->second);
    }
    return parents;
}

// `scale` applies to node positions, not to the nodes' own scale. A loop is found before anything
// is cleared, so a failed call leaves the former skeleton as it was.
bool ModelBuilder::build_skeleton(float scale, std::string* error) {
    const std::vector<int> parents = raw_parents();
    const auto depths = node_depths(parents);
    if (!depths) {
        if (error) *error = "the node parents form a loop";
        return false;
    }

    std::vector<int> order(raw_nodes.size());
    std::iota(order.begin(), order.end(), 0);
    // A parent's depth is one less than its child's, so sorting by depth puts it first. The stable
    // sort keeps nodes of equal depth in the order they were added.
    std::ranges::stable_sort(order, {}, [&depths](int raw) { return (*depths)[raw]; });

    final_of_raw.assign(order.size(), -1);
    final_nodes_.clear();
    world_.clear();
    for (const int raw : order) {
        const FileNode& node = raw_nodes[raw];
        // The sort guarantees that the parent's final index is filled in by now.
        const int parent = parents[raw] < 0 ? -1 : final_of_raw[parents[raw]];
        const eng::Mat4 local = transform_matrix(node.scale, node.rotation, file_position(node.position, scale));
        // The size before the push_back below is the index this node is about to get.
        final_of_raw[raw] = static_cast<int>(final_nodes_.size());
        world_.push_back(parent < 0 ? local : local * world_[parent]);
        final_nodes_.push_back({node.name, parent, local, world_.back().inverse()});
    }
    index_name_keys();
    return true;
}

void ModelBuilder::index_name_keys() {
    by_key.clear();
    for (std::size_t index = 0; index < final_nodes_.size(); ++index) {
        const std::string key = name_key(final_nodes_[index].name);
        if (key.empty()) continue;
        const auto [entry, is_first] = by_key.try_emplace(key, static_cast<int>(index));
        // The entry stays in the map as -1 and isn't erased; otherwise a third node with the same
        // key would pass for its sole owner.
        if (!is_first) entry->second = -1;
    }
}

int ModelBuilder::node_index(std::string_view name) const {
    // The full name is tried first, so a node can be found by it even when its key is shared.
    if (const auto exact = raw_index.find(eng::lower_ascii(name)); exact != raw_index.end()) {
        return final_of_raw[exact->second];
    }
    const auto keyed = by_key.find(name_key(name));
    return keyed == by_key.end() ? -1 : keyed->second;
}

std::vector<int> ModelBuilder::map_nodes(const ModelFile& piece) const {
    std::vector<int> node_map;
    for (const FileNode& node : piece.nodes) {
        // Unknown nodes keep their place as -1, so the map can be indexed with the node numbers
        // stored in the file.
        node_map.push_back(node_index(node.name));
    }
    return node_map;
}

void ModelBuilder::add_meshes(const ModelFile& piece, float scale, std::string_view folder, TextureFinder& finder,
                              std::string_view prefix, Model& model) const {
    const std::vector<int> node_map = map_nodes(piece);
    for (const FileMesh& stored : piece.meshes) {
        // The range is tested before the lookup. A mesh whose node isn't in the skeleton has
        // nothing to hang on and is left out.
        if (stored.node >= node_map.size() || node_map[stored.node] < 0) continue;
        const int node = node_map[stored.node];
        const std::string& node_name = piece.nodes[stored.node].name;
        if (is_helper_node(node_name)) continue;

        // Skinned vertices are stored in model space already, the others in their node's.
        const eng::Mat4 to_model = stored.influences.empty() ? world_[node] : eng::Mat4{};
        for (const FileSubmesh& submesh : stored.submeshes) {
            if (submesh.indices.empty()) continue;
            Model::Mesh mesh;
            mesh.name = std::string(prefix) + node_name;
            mesh.material = finder.material_index(texture_of(piece, submesh), folder, model);
            mesh.indices = submesh.indices;
            mesh.vertices.reserve(submesh.vertices.size());
            for (const FileVertex& stored_vertex : submesh.vertices) {
                Vertex& vertex = mesh.vertices.emplace_back(place_vertex(stored_vertex, scale, to_model));
                // Influences name nodes by their place in the file; node_map turns them into
                // skeleton indices. `node` takes the whole vertex when none is usable, which is
                // how an unskinned mesh follows its node.
                vertex_bones(influences_of(stored, stored_vertex), node_map, node, vertex);
                mesh.bounds.add(vertex.position);
            }
            model.meshes.push_back(std::move(mesh));
        }
    }
}

void ModelBuilder::add_points(std::initializer_list<std::string_view> names, Model& model) const {
    for (const std::string_view name : names) {
        // The offset is the default matrix, the same that leaves skinned vertices in place above,
        // so the point sits on its node.
        if (const int node = node_index(name); node >= 0) model.points.push_back({std::string(name), node, {}});
    }
}

void vertex_bones(std::span<const Influence> influences, std::span<const int> node_map, int fallback_node,
                  Vertex& vertex) {
    // Kept heaviest first; equal weights stay in their stored order.
    std::array<Influence, max_influences> usable;
    std::size_t count = 0;
    for (const Influence& influence : influences) {
        const int node = influence.node < node_map.size() ? node_map[influence.node] : -1;
        // Bones are stored as bytes, so higher node indices can't be used. The negated comparison
        // also turns away a NaN weight, which would upset the sorting and the sum.
        if (count == usable.size() || node < 0 || node > max_bone_index || !(influence.weight > 0.0f)) continue;
        std::size_t place = count++;
        // Moves lighter entries one place down until the new one fits. The strict comparison
        // leaves an equal weight in front.
        for (; place > 0 && usable[place - 1].weight < influence.weight; --place) {
            usable[place] = usable[place - 1];
        }
        usable[place] = {static_cast<std::uint32_t>(node), influence.weight};
    }
    // One influence of weight 1 keeps the sum below above zero, and the whole 255 goes to that
    // bone.
    if (count == 0) usable[count++] = {static_cast<std::uint32_t>(std::clamp(fallback_node, 0, max_bone_index)), 1.0f};

    // Shares are taken of the sum of these few, so dropping the lighter influences doesn't leave
    // the vertex underweight.
    const std::span<const Influence> heaviest(usable.data(), std::min(count, vertex.bones.size()));
    float sum = 0.0f;
    for (const Influence& influence : heaviest) {
        sum += influence.weight;
    }

    vertex.bones = {};
    vertex.weights = {};
    long given = 0;
    for (std::size_t slot = 0; slot < heaviest.size(); ++slot) {
        const double share = heaviest[slot].weight / sum;
        const bool takes_the_rest = slot + 1 == heaviest.size();
        // The last slot takes what is left, so the total is exactly 255. Two equal influences have
        // a share of 127.5 each: the first rounds to 128 and the second gets 127.
        const long weight = takes_the_rest ? full_weight - given : std::lround(share * full_weight);
        vertex.bones[slot] = static_cast<std::uint8_t>(heaviest[slot].node);
        // Rounding each share half away from zero can give one more than is left: the weights never pass 255.
        vertex.weights[slot] = static_cast<std::uint8_t>(std::clamp<long>(weight, 0, full_weight - given));
        given += vertex.weights[slot];
    }
}

}  // namespace qv
