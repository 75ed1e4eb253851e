// One LMA, FXA or FXM file as it is stored: nodes, meshes, materials and motion parts, in file order, axes and units.
// The layout of every chunk is drawn beside its reader in ModelFile.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Data/Models/Rotations.h"

namespace qv {

enum class ModelChunk : std::uint32_t {
    node = 0,
    motion_part = 1,
    track = 2,
    mesh = 3,
    skin = 4,
    material = 6,
    texture = 7,
};

struct FileNode {
    std::string name;
    std::string parent;  // empty for a root
    eng::Vec3 position;
    Quat rotation;
    eng::Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct FileVertex {
    eng::Vec3 position;
    eng::Vec3 normal;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t influence = 0;  // index into the mesh's `influences`; the parser does not check it
};

struct FileSubmesh {
    std::uint32_t material = 0;  // index into the file's `materials`; the parser does not check it
    std::vector<FileVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct Influence {
    std::uint32_t node = 0;
    float weight = 0.0f;
};

struct FileMesh {
    std::uint32_t node = 0;  // index into the file's `nodes`; the parser does not check it
    std::uint32_t skinned_vertex_count = 0;
    std::vector<FileSubmesh> submeshes;
    std::vector<std::vector<Influence>> influences;  // empty when the mesh has no skin
};

struct FileMaterial {
    std::string name;
    std::vector<std::string> textures;
};

// How one node moves. The base transform stands in for a key list that is empty.
struct MotionPart {
    std::string name;
    eng::Vec3 position;
    Quat rotation;
    eng::Vec3 scale{1.0f, 1.0f, 1.0f};
    std::vector<float> position_times;
    std::vector<eng::Vec3> positions;
    std::vector<float> rotation_times;
    std::vector<Quat> rotations;
};

struct ModelFile {
    std::vector<FileNode> nodes;
    std::vector<FileMesh> meshes;
    std::vector<FileMaterial> materials;
    std::vector<MotionPart> motion_parts;
};

// Trusts nothing in `bytes`. A damaged file gives nothing, and one short reason in `error`.
std::optional<ModelFile> parse_model_file(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace qv
