// Joins model files that share a skeleton by their node names into one Model. In order:
//   add_nodes for every piece  ->  build_skeleton  ->  model.nodes = final_nodes()  ->  add_meshes for every piece
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Data/Models/Model.h"
#include "Data/Models/ModelFile.h"
#include "Data/Models/TextureFinder.h"

namespace qv {

class ModelBuilder {
public:
    // The first piece that brings a name decides that node.
    void add_nodes(const ModelFile& piece);

    // Makes a root of each motion part that no node answers to yet.
    void add_motion_nodes(const ModelFile& piece);

    bool knows_node(std::string_view name) const;
    std::size_t raw_node_count() const { return raw_nodes.size(); }

    // Orders the nodes parents first and works out the bind pose. Fails only when the parents form a loop.
    bool build_skeleton(float scale, std::string* error = nullptr);

    // Everything below needs the skeleton.

    const std::vector<Model::Node>& final_nodes() const { return final_nodes_; }
    const std::vector<eng::Mat4>& world() const { return world_; }

    // By name, ignoring case; else by a name key that only one node has; else -1.
    int node_index(std::string_view name) const;

    // node_index of each node of the piece.
    std::vector<int> map_nodes(const ModelFile& piece) const;

    // One model mesh for each submesh, named `prefix` + its node's name. Textures are sought in `folder` first.
    void add_meshes(const ModelFile& piece, float scale, std::string_view folder, TextureFinder& finder,
                    std::string_view prefix, Model& model) const;

    // An attachment point for each of the names that has a node.
    void add_points(std::initializer_list<std::string_view> names, Model& model) const;

private:
    void add_raw_node(const FileNode& node);
    std::vector<int> raw_parents() const;
    void index_name_keys();

    std::vector<FileNode> raw_nodes;  // `rotation` in model axes and `parent` in lower case; the rest as stored
    std::unordered_map<std::string, int> raw_index;    // by lower-case name
    std::unordered_map<std::string, int> key_counts_;  // how many raw nodes have each name key
    std::vector<int> final_of_raw;
    std::map<std::string, int> by_key;  // -1 for a name key that several nodes share
    std::vector<Model::Node> final_nodes_;
    std::vector<eng::Mat4> world_;
};

// Binds the vertex to the four heaviest usable influences, or wholly to `fallback_node` when there is none.
void vertex_bones(std::span<const Influence> influences, std::span<const int> node_map, int fallback_node,
                  Vertex& vertex);

}  // namespace qv
