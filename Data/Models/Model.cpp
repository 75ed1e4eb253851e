// Looking things up in a model, and posing it. Posing runs for every soldier in every frame and allocates nothing.
#include "Data/Models/Model.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Looks up nodes, points and clips by name, and turns a moment of a clip into skinning matrices.
// Sampling picks one key pair for the whole clip, blends the admitted tracks between those two
// keys and overwrites the local matrices of their nodes. Composing then chains the locals down
// from the roots, and skinning puts the inverse bind in front. Vectors are rows here, so the
// matrix that applies first stands on the left. Composing and the masks finish in one pass because
// a parent stands before its children.
constexpr float shortest_loop_seconds = 0.0001f;
constexpr float least_key_gap = 1e-6f;

template <class Named>
const Named* find_named(const std::vector<Named>& list, std::string_view name) {
    const auto found =
        std::ranges::find_if(list, [name](const Named& item) { return eng::equal_nocase(item.name, name); });
    return found == list.end() ? nullptr : &*found;
}

// The two keys around a moment of a clip; all tracks share them.
struct KeyPair {
    std::size_t before = 0;
    std::size_t after = 0;
    float fraction = 0.0f;
};

// Needs at least one key time, which sample_animation checks. With times 0, 0.5 and 1, a time of
// 0.75 gives before 1, after 2 and fraction 0.5. From the last key on, both indices are the last
// and the fraction stays 0.
KeyPair find_key_pair(const ModelAnimation& clip, float time, bool loop) {
    if (loop && clip.duration > shortest_loop_seconds) {
        time = std::fmod(time, clip.duration);
        // fmod keeps the sign of its first argument: -0.25 in a clip of one second stays -0.25 and
        // becomes 0.75 here.
        if (time < 0.0f) time += clip.duration;
    }
    time = std::max(clip.times.front(), std::min(time, clip.times.back()));

    KeyPair pair;
    const std::size_t last = clip.times.size() - 1;
    while (pair.before < last && clip.times[pair.before + 1] <= time) {
        ++pair.before;
    }
    pair.after = std::min(pair.before + 1, last);
    const float gap = clip.times[pair.after] - clip.times[pair.before];
    if (gap > least_key_gap) pair.fraction = (time - clip.times[pair.before]) / gap;
    return pair;
}

ModelAnimation::Key sample_track(const ModelAnimation::Track& track, const KeyPair& pair) {
    // A single key has no partner at pair.before or pair.after, so it has to be answered before
    // those indices are used.
    if (track.keys.size() == 1) return {track.keys.front().position, normalize_quat(track.keys.front().rotation)};
    const ModelAnimation::Key& before = track.keys[pair.before];
    const ModelAnimation::Key& after = track.keys[pair.after];
    return {eng::lerp(before.position, after.position, pair.fraction),
            slerp(before.rotation, after.rotation, pair.fraction)};
}

// Clips carry no scale, so a node keeps that of its bind transform.
eng::Vec3 scale_of(const eng::Mat4& matrix) {
    return {eng::length(matrix.row(0)), eng::length(matrix.row(1)), eng::length(matrix.row(2))};
}

}  // namespace

NodeMask NodeMask::complement() const {
    NodeMask others(size_);
    for (std::size_t node = 0; node < size_; ++node) {
        if (!admits(node)) others.set(node);
    }
    return others;
}

int Model::find_node(std::string_view name) const {
    const Node* node = find_named(nodes, name);
    // The pointer leads into `nodes` itself, so its distance from the start is the index.
    return node ? static_cast<int>(node - nodes.data()) : -1;
}

const Model::Point* Model::find_point(std::string_view name) const {
    return find_named(points, name);
}

const ModelAnimation* Model::find_animation(std::string_view name) const {
    return find_named(clips, name);
}

eng::Box Model::bounds() const {
    eng::Box all;
    for (const Mesh& mesh : meshes) {
        all.merge(mesh.bounds);
    }
    return all;
}

void Model::bind_pose(std::vector<eng::Mat4>& local) const {
    local.resize(nodes.size());
    std::ranges::transform(nodes, local.begin(), &Node::local);
}

void Model::sample_animation(const ModelAnimation& clip, float time, bool loop, std::vector<eng::Mat4>& local,
                             const NodeMask* mask) const {
    // A vector of the right size keeps its contents, so a second clip with a mask can be laid over
    // what the first one wrote.
    if (local.size() != nodes.size()) bind_pose(local);
    if (clip.times.empty()) return;

    const KeyPair pair = find_key_pair(clip, time, loop);
    for (const ModelAnimation::Track& track : clip.tracks) {
        // The range test comes first because a mask admits nodes past its own size.
        if (track.node >= nodes.size() || (mask && !mask->admits(track.node))) continue;
        const ModelAnimation::Key key = sample_track(track, pair);
        local[track.node] = transform_matrix(scale_of(nodes[track.node].local), key.rotation, key.position);
    }
}

void Model::compose_pose(const std::vector<eng::Mat4>& local, std::vector<eng::Mat4>& world) const {
    world.resize(nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const Node& node = nodes[index];
        const eng::Mat4& own = index < local.size() ? local[index] : node.local;
        // world[node.parent] is already this frame's matrix, since the parent has the lower index.
        world[index] = node.parent < 0 ? own : own * world[node.parent];
    }
}

void Model::skin_matrices(const std::vector<eng::Mat4>& world, std::vector<eng::Mat4>& skin) const {
    skin.resize(nodes.size());
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // The inverse bind takes a vertex from model space into the node's space, and `world`
        // carries it out again. In the bind pose the two cancel out and vertices stay put.
        skin[index] = nodes[index].inverse_bind * world[index];
    }
}

NodeMask upper_body_mask(const Model& model) {
    NodeMask mask(model.nodes.size());
    for (std::size_t index = 0; index < model.nodes.size(); ++index) {
        const Model::Node& node = model.nodes[index];
        const bool is_spine = eng::lower_ascii(node.name).find("spine") != std::string::npos;
        // The parent's bit is settled by now, so one "spine" node passes admission down its whole
        // branch.
        if (is_spine || (node.parent >= 0 && mask.admits(node.parent))) mask.set(index);
    }
    return mask;
}

std::vector<std::uint8_t> bone_slots(const Model& model, std::size_t count) {
    // Slots are bytes, so 255 is the highest node they can name.
    count = std::min<std::size_t>(count, 256);
    std::vector<std::uint8_t> slots(model.nodes.size());
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const int parent = model.nodes[index].parent;
        // Parents come first; a node that says otherwise falls back to the first one.
        if (index < count) {
            slots[index] = static_cast<std::uint8_t>(index);
        } else if (parent >= 0 && static_cast<std::size_t>(parent) < index) {
            // The parent's slot is already resolved. With a count of 2 and the chain 5, 3, 1, node
            // 3 gets slot 1 and node 5 takes it over.
            slots[index] = slots[static_cast<std::size_t>(parent)];
        }
    }
    return slots;
}

eng::Vec3 skinned_position(const Vertex& vertex, const std::vector<eng::Mat4>& skin) {
    eng::Vec3 sum;
    float total_weight = 0.0f;
    for (std::size_t slot = 0; slot < vertex.bones.size(); ++slot) {
        if (vertex.weights[slot] == 0 || vertex.bones[slot] >= skin.size()) continue;
        const float weight = vertex.weights[slot];
        sum += skin[vertex.bones[slot]].transform_point(vertex.position) * weight;
        total_weight += weight;
    }
    // Dividing by the weights that counted, not by 255, keeps the vertex in scale when a bone was
    // skipped: with 200 and 55 and the second left out, the sum is divided by 200.
    return total_weight > 0.0f ? sum / total_weight : vertex.position;
}

}  // namespace qv
