// Draws a level: its fixed geometry, its vertex-animated meshes and its billboards.
#pragma once

#include "Game/Render/Camera.h"
#include "Game/Render/LevelDraw.h"
#include "Game/Render/WorldPipeline.h"

namespace brn {

class LevelPainter {
public:
    LevelPainter(const WorldPipeline& pipeline, const TextureCache& textures)
        : pipeline_(pipeline), textures_(textures) {}

    // With the program that the caller has set.
    void draw(const LevelDraw& level, const Camera& camera, double time);

private:
    // A run of the level's indices, or of this frame's moving vertices.
    struct Piece {
        const LevelSurface* surface;
        const TextureEntry* texture;
        bool moving;
        uint32_t first;
        uint32_t count;
    };

    void gather(const LevelDraw& level, const Camera& camera, double time);
    void add_piece(const LevelSurface& surface, double time, bool moving, size_t first, size_t count);
    void draw_piece(const LevelDraw& level, const Piece& piece, Pass pass) const;

    const WorldPipeline& pipeline_;
    const TextureCache& textures_;
    std::vector<Piece> pieces_;
    std::vector<const LevelBillboard*> billboard_order_;
    std::vector<LevelVertex> moving_vertices_;
    DynamicVertexBuffer<LevelVertex> moving_buffer_{96};
};

}  // namespace brn
