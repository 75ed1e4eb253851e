// All meshes of a model share one vertex buffer and one index buffer.
#include "Game/Render/GpuModel.h"

#include <algorithm>

#include "Data/Models/Model.h"
#include "Game/Render/VertexBuffers.h"
#include "Game/Render/WorldConstants.h"

namespace brn {
namespace {

// Joins a model's meshes into one vertex list and one index list, with a submesh to mark each
// mesh's range and texture. Bones are then renumbered to the slots that the card holds, and both
// lists are uploaded as static buffers. A mesh without a usable material gets the cache's white
// texture.
const TextureEntry* mesh_texture(TextureCache& cache, const qv::Model& model, const qv::Model::Mesh& mesh) {
    if (mesh.material >= model.materials.size()) return &cache.white();
    const qv::Model::Material& material = model.materials[mesh.material];
    if (material.entry.empty()) return &cache.white();
    return load_texture(cache, material.kind, load_hint(material.found, material.ref), material.entry);
}

bool leaves_the_root(const qv::Vertex& vertex) {
    return vertex.bones[0] != 0 || vertex.weights[0] != 255;
}

}  // namespace

std::unique_ptr<GpuModel> upload_model(eng::Device& device, TextureCache& cache, const qv::Model& model) {
    auto gpu = std::make_unique<GpuModel>();
    gpu->model = &model;
    std::vector<qv::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const qv::Model::Mesh& mesh : model.meshes) {
        gpu->submeshes.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(mesh.indices.size()),
                                  mesh_texture(cache, model, mesh), mesh.name});
        for (const uint32_t index : mesh.indices) {
            // A mesh counts its vertices from zero, so its indices move up by those already
            // joined. After a mesh of 100 vertices, index 5 becomes 105. The mesh's own vertices
            // must therefore be appended after this loop.
            indices.push_back(index + static_cast<uint32_t>(vertices.size()));
        }
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    }
    // The card holds the first bones only; a vertex on a later one follows its nearest ancestor among them.
    const std::vector<uint8_t> slots = qv::bone_slots(model, max_bones);
    for (qv::Vertex& vertex : vertices) {
        for (uint8_t& bone : vertex.bones) {
            if (bone < slots.size()) bone = slots[bone];
        }
    }
    // A model of one node needs no skinning while its vertices hang on bone 0 with full weight,
    // 255.
    gpu->skinned = model.nodes.size() > 1 || std::ranges::any_of(vertices, leaves_the_root);
    gpu->vertex_buffer = make_static_buffer(device, eng::BufferKind::vertex, vertices);
    gpu->index_buffer = make_static_buffer(device, eng::BufferKind::index, indices);
    return gpu;
}

}  // namespace brn
