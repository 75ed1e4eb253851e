// A model as the game uses it: a skeleton, skinned meshes in model axes and centimetres, attachment points and clips.
//
// Posing takes three steps, on matrix vectors that the caller owns and keeps from frame to frame:
//   sample_animation (once for each clip)  ->  compose_pose  ->  skin_matrices
// A model is only read while it is posed, so several threads may pose one at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Archives/AssetLibrary.h"
#include "Data/Archives/LibraryKind.h"
#include "Data/Models/Rotations.h"
#include "Engine/Math/Box.h"

namespace qv {

// The renderer uploads these as they are.
struct Vertex {
    eng::Vec3 position;
    eng::Vec3 normal;
    float u = 0.0f;
    float v = 0.0f;
    std::array<std::uint8_t, 4> bones{};    // node indices, heaviest first
    std::array<std::uint8_t, 4> weights{};  // out of 255
};
static_assert(sizeof(Vertex) == 40);

struct ModelAnimation {
    // Relative to the parent node.
    struct Key {
        eng::Vec3 position;
        Quat rotation;
    };

    struct Track {
        std::uint32_t node = 0;
        std::vector<Key> keys;  // one for each of `times`, or a single one when the node holds still
    };

    std::string name;
    std::vector<float> times;  // seconds, ascending
    float duration = 0.0f;
    std::vector<Track> tracks;
};

// The nodes that a clip may move. Nodes past the mask's size are always admitted.
class NodeMask {
public:
    NodeMask() = default;
    explicit NodeMask(std::size_t node_count) : words_((node_count + word_bits - 1) / word_bits), size_(node_count) {}

    std::size_t size() const { return size_; }
    bool admits(std::size_t node) const { return node >= size_ || (words_[node / word_bits] & bit(node)) != 0; }
    void set(std::size_t node) { words_[node / word_bits] |= bit(node); }
    NodeMask complement() const;

private:
    static constexpr std::size_t word_bits = 32;
    static std::uint32_t bit(std::size_t node) { return 1u << (node % word_bits); }

    std::vector<std::uint32_t> words_;
    std::size_t size_ = 0;
};

struct Model {
    struct Node {
        std::string name;
        std::int32_t parent = -1;  // always an earlier node
        eng::Mat4 local;           // the bind transform, relative to the parent
        eng::Mat4 inverse_bind;
    };

    struct Mesh {
        std::string name;  // in a first-person gun it begins with "hands:" or "gun:", or with neither for the body
        std::uint32_t material = 0;
        std::vector<Vertex> vertices;  // in the bind pose
        std::vector<std::uint32_t> indices;
        eng::Box bounds;
    };

    struct Material {
        std::string entry;  // the texture's archive entry; empty when none was found
        qv1::data::EntryRef ref;
        bool found = false;
        qv1::data::LibraryKind kind = qv1::data::LibraryKind::force;
    };

    struct Point {
        std::string name;
        std::int32_t node = -1;
        eng::Mat4 offset;
    };

    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Point> points;
    std::vector<ModelAnimation> clips;

    // Where the camera sits in a first-person gun. Without it, the "Camera01" point says so.
    bool has_eye = false;
    eng::Vec3 eye;

    // The first of that name, ignoring ASCII case; -1 or null when there is none.
    int find_node(std::string_view name) const;
    const Point* find_point(std::string_view name) const;
    const ModelAnimation* find_animation(std::string_view name) const;

    // Around all meshes in the bind pose; the empty box when there are none.
    eng::Box bounds() const;

    // Sets `local` to the bind pose, keeping its storage.
    void bind_pose(std::vector<eng::Mat4>& local) const;

    // Writes the local matrix of each node that the clip moves and the mask admits, and leaves the others alone.
    // A `local` of the wrong size is set to the bind pose first.
    void sample_animation(const ModelAnimation& clip, float time, bool loop, std::vector<eng::Mat4>& local,
                          const NodeMask* mask = nullptr) const;

    // Chains local matrices into model space. Nodes that `local` lacks stand at their bind place.
    void compose_pose(const std::vector<eng::Mat4>& local, std::vector<eng::Mat4>& world) const;

    // The matrices that carry bind-pose vertices into the pose. `world` holds one matrix for each node.
    void skin_matrices(const std::vector<eng::Mat4>& world, std::vector<eng::Mat4>& skin) const;
};

// The spine and everything that hangs on it; the legs are its complement().
NodeMask upper_body_mask(const Model& model);

// For each node, one among the first `count` whose skinning matrix can stand in for its own, for a renderer that holds
// only `count` of them: the node itself, else its nearest ancestor among them, else node 0. A node that nothing moves
// has its parent's skinning matrix, so the meshes and points that hang below a skeleton keep their places exactly.
std::vector<std::uint8_t> bone_slots(const Model& model, std::size_t count);

// Where the skinning matrices put a vertex, as the graphics card would. Bones outside `skin` do not count, and a
// vertex with none left stays where it is.
eng::Vec3 skinned_position(const Vertex& vertex, const std::vector<eng::Mat4>& skin);

}  // namespace qv
