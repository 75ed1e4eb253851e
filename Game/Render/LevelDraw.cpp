// From a map's records to what the level's drawing walks.
#include "Game/Render/LevelDraw.h"

#include "Engine/Core/Clock.h"

namespace brn {
namespace {

// Turns a map's materials, lightmaps, batches, billboards and moving objects into the lists that
// the level is drawn from. The work is spread over frames: begin makes the buffers, and each
// advance loads textures within a time budget. The surfaces built on the way are thrown away, as
// the loading is only meant to fill the texture cache. When all items are done, build_lists makes
// the surfaces again from the warm cache and the level is marked ready.
constexpr auto area = qv1::data::LibraryKind::area;

struct Gloss {
    float shine;
    float roughness;
};

// Kinds that are not listed fall to the default, which is nearly matt.
Gloss gloss_of(qv::SurfaceKind kind) {
    switch (kind) {
        case qv::SurfaceKind::plain: return {0.12f, 0.7f};
        case qv::SurfaceKind::metal: return {0.6f, 0.36f};
        case qv::SurfaceKind::wood: return {0.16f, 0.58f};
        case qv::SurfaceKind::water: return {0.9f, 0.1f};
        case qv::SurfaceKind::glass: return {0.8f, 0.12f};
        case qv::SurfaceKind::tile: return {0.55f, 0.26f};
        case qv::SurfaceKind::snow: return {0.2f, 0.6f};
        case qv::SurfaceKind::ladder: return {0.5f, 0.4f};
        default: return {0.03f, 0.9f};
    }
}

const TextureEntry* load_lightmap(TextureCache& cache, const qv::Map& map, size_t index) {
    // A map may have fewer references than lightmaps; the rest load with an empty reference.
    const qv::LightmapRef ref = index < map.lightmap_refs.size() ? map.lightmap_refs[index] : qv::LightmapRef{};
    return load_texture(cache, area, load_hint(ref.found, ref.entry), map.lightmaps[index]);
}

// Without a texture, and so never drawn, for an index that names no material.
LevelSurface load_surface(TextureCache& cache, const qv::Map& map, size_t index) {
    if (index >= map.materials.size()) return {};
    const qv::MapMaterial& material = map.materials[index];
    LevelSurface surface;
    surface.texture = load_texture(cache, area, load_hint(material.found, material.entry), material.texture);
    surface.additive = material.blended;
    surface.unlit = material.unlit;
    surface.colour = static_cast<uint32_t>(material.type_param);
    // One frame, or a frame time of zero, makes no animation: the list stays empty and texture_at
    // answers with the still texture.
    if (material.frames.size() > 1 && material.frame_time > 0) {
        surface.frame_time = material.frame_time;
        for (const qv::ObjectTexture& frame : material.frames) {
            surface.frames.push_back(load_texture(cache, area, load_hint(frame.found, frame.entry), frame.name));
        }
    }
    return surface;
}

LevelPart make_part(TextureCache& cache, const qv::Map& map, const qv::MapBatch& batch) {
    LevelPart part{load_surface(cache, map, batch.material), batch.first_index, batch.index_count, batch.bounds};
    // An index out of range comes back without a texture, so this return also guards the lookup in
    // the next line.
    if (!part.surface.texture) return part;
    const qv::MapMaterial& material = map.materials[batch.material];
    const Gloss gloss = gloss_of(material.surface);
    part.surface.shine = gloss.shine;
    part.surface.roughness = gloss.roughness;
    // Either the surface kind or the sound material can make water, but a material marked as
    // object is left out.
    part.surface.water = !material.object &&
                         (material.surface == qv::SurfaceKind::water || material.sound_material == qv::Material::water);
    // A batch may carry a negative or too large lightmap index, which leaves the lightmap null.
    if (batch.lightmap >= 0 && batch.lightmap < std::ssize(map.lightmaps)) {
        part.surface.lightmap = load_lightmap(cache, map, static_cast<size_t>(batch.lightmap));
    }
    return part;
}

}  // namespace

const TextureEntry* LevelSurface::texture_at(double time) const {
    if (frames.size() < 2 || frame_time <= 0) return texture;
    // Frames repeat in a loop. With four frames of 0.25 seconds, time 1.5 is step 6, so frame 2
    // shows. Negative times count as zero, as they could not be cast to an index.
    return frames[static_cast<size_t>(std::max(time, 0.0) / frame_time) % frames.size()];
}

void LevelUpload::begin(eng::Device& device, const qv::Map& map, LevelDraw& level) {
    map_ = &map;
    level_ = &level;
    done_ = 0;
    total_ = map.materials.size() + map.lightmaps.size() + sky_faces;
    // Drops whatever the level held before, and clears ready until advance has finished.
    level = {};
    level.vertex_buffer = make_static_buffer(device, eng::BufferKind::vertex, map.vertices);
    level.index_buffer = make_static_buffer(device, eng::BufferKind::index, map.indices);
}

bool LevelUpload::advance(TextureCache& cache, float budget_ms) {
    // After the work is done, or before any begin, further calls answer true at once.
    if (!map_) return true;
    const double deadline = eng::now_seconds() + budget_ms / 1000.0;
    while (done_ < total_) {
        load_item(cache, done_++);
        // The clock is read after an item, so even a budget of zero moves on by one. If the last
        // item uses up the time, the lists wait for the next call.
        if (eng::now_seconds() >= deadline) return false;
    }
    build_lists(cache);
    level_->ready = true;
    // The pointers are let go here, so from now on the map may be freed.
    map_ = nullptr;
    level_ = nullptr;
    return true;
}

float LevelUpload::progress() const {
    // Counts textures only, so it can reach 1 one call before advance answers true.
    return total_ == 0 ? 1 : static_cast<float>(done_) / static_cast<float>(total_);
}

// The items are the materials, then the lightmaps, then the sky's faces.
void LevelUpload::load_item(TextureCache& cache, size_t item) {
    // With 10 materials and 4 lightmaps, items 0 to 9 are materials, 10 to 13 lightmaps and 14 to
    // 19 the sky's faces.
    const size_t first_lightmap = map_->materials.size();
    const size_t first_face = first_lightmap + map_->lightmaps.size();
    if (item < first_lightmap) {
        load_surface(cache, *map_, item);
    } else if (item < first_face) {
        load_lightmap(cache, *map_, item - first_lightmap);
    } else if (const size_t face = item - first_face; !map_->sky[face].empty()) {
        level_->sky[face] = load_texture(cache, area, map_->sky[face]);
    }
}

void LevelUpload::build_lists(TextureCache& cache) {
    for (const qv::MapBillboard& billboard : map_->billboards) {
        const UvRect uv{billboard.u_left, billboard.v_top, billboard.u_right, billboard.v_bottom};
        level_->billboards.push_back({load_surface(cache, *map_, billboard.material), billboard.position,
                                      billboard.width, billboard.height, billboard.fix_y, uv});
    }
    // A moving mesh keeps its texture's own picture: it is animated by its vertices alone.
    for (const qv::MapMovingObject& object : map_->moving_objects) {
        LevelSurface surface = load_surface(cache, *map_, object.material);
        surface.frames.clear();
        surface.frame_time = 0;
        level_->animated_meshes.push_back({std::move(surface), object.bounds, object.frame_time, object.frames});
    }
    for (const qv::MapBatch& batch : map_->batches) {
        level_->parts.push_back(make_part(cache, *map_, batch));
    }
}

}  // namespace brn
