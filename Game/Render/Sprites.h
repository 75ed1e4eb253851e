// The quads of one frame: sprites that face the camera, beams between two points, and decals that lie on a surface.
#pragma once

#include "Game/Render/Camera.h"
#include "Game/Render/VertexBuffers.h"
#include "Game/Render/WorldPipeline.h"

namespace brn {

struct LineVertex {
    eng::Vec3 position;
    uint32_t colour = opaque_white;
};

struct SpriteVertex {
    eng::Vec3 position;
    float u = 0;
    float v = 0;
    uint32_t colour = opaque_white;
};

enum class SpriteShape : uint8_t { sprite, beam, decal };

enum class SpriteBlend : uint8_t {
    alpha,  // painted over the picture: smoke, blood
    added,  // light, whose art sits on black
};

struct SpriteItem {
    const TextureEntry* texture = nullptr;
    SpriteShape shape = SpriteShape::sprite;
    SpriteBlend blend = SpriteBlend::added;
    eng::Vec3 pos;
    eng::Vec3 second;    // a beam's other end; a decal's unit normal
    float size = 0;      // the width
    float rotation = 0;  // radians
    float aspect = 1;    // height / width
    uint32_t colour = opaque_white;
    UvRect uv_rect;
};

class SpriteBatch {
public:
    // Drops an item without a texture or a size.
    void add(const SpriteItem& item);
    void clear() { items_.clear(); }
    // One draw for each texture and blend, the painted ones first. Empties the batch.
    void draw(const WorldPipeline& pipeline, const Camera& camera);

private:
    void draw_runs(const WorldPipeline& pipeline) const;

    std::vector<SpriteItem> items_;
    std::vector<SpriteVertex> vertices_;
    DynamicVertexBuffer<SpriteVertex> buffer_{1536};
};

}  // namespace brn
