// A map on the graphics card, and the upload that puts it there a few textures at a time.
#pragma once

#include "Data/Maps/Map.h"
#include "Game/Render/TextureCache.h"
#include "Game/Render/VertexBuffers.h"

namespace brn {

using LevelVertex = qv::MapVertex;

// The faces of the sky box are +x, -x, top, bottom, -z, +z.
constexpr size_t sky_faces = 6;
constexpr size_t sky_top_face = 2;

// How a piece of the level looks.
struct LevelSurface {
    const TextureEntry* texture = nullptr;
    const TextureEntry* lightmap = nullptr;
    bool additive = false;
    bool unlit = false;
    bool water = false;
    float shine = 0;
    float roughness = 1;
    uint32_t colour = 0xFFFFFFFF;             // ARGB
    std::vector<const TextureEntry*> frames;  // a texture animation
    float frame_time = 0;

    const TextureEntry* texture_at(double time) const;
};

struct LevelPart {
    LevelSurface surface;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    eng::Box bounds;
};

struct LevelBillboard {
    LevelSurface surface;
    eng::Vec3 position;  // its centre; the middle of its foot when it is upright
    float width = 0;
    float height = 0;
    bool upright = false;
    UvRect uv;
};

struct LevelAnimatedMesh {
    LevelSurface surface;
    eng::Box bounds;
    float frame_time = 0;
    std::vector<std::vector<LevelVertex>> frames;  // triangle lists
};

// Must not outlive the texture cache that it was uploaded with.
struct LevelDraw {
    std::shared_ptr<eng::Buffer> vertex_buffer;
    std::shared_ptr<eng::Buffer> index_buffer;
    std::vector<LevelPart> parts;
    std::vector<LevelBillboard> billboards;
    std::vector<LevelAnimatedMesh> animated_meshes;
    std::array<const TextureEntry*, sky_faces> sky{};  // null where the map names none
    bool ready = false;
};

class LevelUpload {
public:
    // The map and the level must stay until advance() has answered true.
    void begin(eng::Device& device, const qv::Map& map, LevelDraw& level);
    // Loads textures, at least one, until the budget is spent. True when the level is ready.
    bool advance(TextureCache& cache, float budget_ms);
    float progress() const;

private:
    void load_item(TextureCache& cache, size_t item);
    void build_lists(TextureCache& cache);

    const qv::Map* map_ = nullptr;
    LevelDraw* level_ = nullptr;
    size_t done_ = 0;
    size_t total_ = 0;
};

}  // namespace brn
