// A model on the graphics card.
#pragma once

#include "Game/Render/TextureCache.h"

namespace qv {
struct Model;
}

namespace brn {

struct GpuSubmesh {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    const TextureEntry* texture = nullptr;  // the cache's white one when the mesh names none
    std::string name;
    bool hidden = false;  // the owner's to set
};

// Must not outlive its model, nor the cache that its textures came from.
struct GpuModel {
    const qv::Model* model = nullptr;
    std::shared_ptr<eng::Buffer> vertex_buffer;  // both empty for a model without vertices
    std::shared_ptr<eng::Buffer> index_buffer;
    std::vector<GpuSubmesh> submeshes;  // one for each mesh, in their order
    bool skinned = false;
};

// Never null.
std::unique_ptr<GpuModel> upload_model(eng::Device& device, TextureCache& cache, const qv::Model& model);

}  // namespace brn
