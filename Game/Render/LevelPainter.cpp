// Each frame gathers the pieces in view, and draws them in three passes: opaque, blended, added.
#include "Game/Render/LevelPainter.h"

#include <algorithm>
#include <cmath>

namespace brn {
namespace {

// The four planes through the eye that bound the picture.
class ViewCone {
public:
    // A point is in the picture when its clip x and y lie between -w and w. Each of those four
    // limits is a sum or difference of matrix columns, which gives a normal that points inward.
    // The planes pass through the eye, so the matrix's last row is not needed.
    explicit ViewCone(const Camera& camera) : eye_(camera.eye) {
        const auto column = [&m = camera.view_proj](int index) {
            return eng::Vec3{m.at(0, index), m.at(1, index), m.at(2, index)};
        };
        inward_ = {column(3) + column(0), column(3) - column(0), column(3) + column(1), column(3) - column(1)};
    }

    // For each plane, takes the box's corner that lies farthest inward; if even that is outside,
    // the whole box is. With the normal {1, 0, 0} and a box from x -5 to -2 seen from the eye, the
    // sum is -2, a miss. A box without valid bounds counts as in view, and one outside near a
    // corner of the picture may be kept too.
    bool misses(const eng::Box& box) const {
        return box.valid() && std::ranges::any_of(inward_, [&](const eng::Vec3& normal) {
                   const eng::Vec3 farthest_in =
                       max_each(scaled(normal, box.min - eye_), scaled(normal, box.max - eye_));
                   return farthest_in.x + farthest_in.y + farthest_in.z < 0;
               });
    }

private:
    eng::Vec3 eye_;
    std::array<eng::Vec3, 4> inward_;
};

void append_billboard(std::vector<LevelVertex>& vertices, const LevelBillboard& billboard, const Camera& camera) {
    constexpr eng::Vec3 world_up{0, 1, 0};
    eng::Vec3 right = camera.right();
    eng::Vec3 up = camera.up();
    eng::Vec3 centre = billboard.position;
    if (billboard.upright) {
        const eng::Vec3 across = cross(world_up, flat(billboard.position - camera.eye));
        // Seen from straight above or below, there is no direction across, and the camera's right
        // is kept instead of normalizing a zero vector.
        if (length(across) >= 1e-3f) right = normalize(across);
        up = world_up;
        // An upright position is at the foot, so the centre goes up by half the height. A
        // billboard 4 high at y 0 then spans 0 to 4.
        centre += up * (billboard.height / 2);
    }
    right *= billboard.width / 2;
    up *= billboard.height / 2;
    const UvRect& uv = billboard.uv;
    append_quad<LevelVertex>(vertices, {{{centre - right + up, world_up, uv.left, uv.top},
                                         {centre + right + up, world_up, uv.right, uv.top},
                                         {centre + right - up, world_up, uv.right, uv.bottom},
                                         {centre - right - up, world_up, uv.left, uv.bottom}}});
}

// Blends two neighbouring frames. With three frames of 0.25 seconds, time 0.625 is position 2.5:
// halfway from frame 2 back to frame 0. The mesh must have at least one frame, which gather
// checks.
void append_animated(std::vector<LevelVertex>& vertices, const LevelAnimatedMesh& mesh, double time) {
    const double position = mesh.frame_time > 0 ? std::max(time, 0.0) / mesh.frame_time : 0;
    const auto frame = static_cast<size_t>(position);
    const auto blend = static_cast<float>(position - std::floor(position));
    const auto& from = mesh.frames[frame % mesh.frames.size()];
    const auto& next = mesh.frames[(frame + 1) % mesh.frames.size()];
    // Frames with different vertex counts cannot be blended, so the current one is held until the
    // next begins.
    const auto& to = next.size() == from.size() ? next : from;
    for (size_t i = 0; i < from.size(); ++i) {
        LevelVertex& vertex = vertices.emplace_back(from[i]);
        vertex.position = lerp(vertex.position, to[i].position, blend);
        vertex.normal = lerp(vertex.normal, to[i].normal, blend);
    }
}

Pass pass_of(const LevelSurface& surface, const TextureEntry& texture) {
    if (surface.additive) return Pass::added_by_alpha;
    return texture.alpha_blend ? Pass::alpha : Pass::opaque;
}

}  // namespace

void LevelPainter::draw(const LevelDraw& level, const Camera& camera, double time) {
    eng::Device& device = *pipeline_.device;
    gather(level, camera, time);
    // If the upload fails, the moving pieces have no vertices to draw from and are dropped; the
    // rest of the level is still drawn.
    if (!moving_buffer_.upload(device, moving_vertices_)) std::erase_if(pieces_, std::mem_fn(&Piece::moving));

    device.set_index_buffer(level.index_buffer.get());
    device.set_sampler(world_slot::texture_sampler, pipeline_.texture_sampler);
    device.set_sampler(world_slot::lightmap_sampler, pipeline_.clamp_sampler);
    // Opaque pieces go first, so that the blended and added ones have the finished surfaces behind
    // them. Within a pass the order of gather is kept.
    for (const Pass pass : {Pass::opaque, Pass::alpha, Pass::added_by_alpha}) {
        pipeline_.set_pass(pass);
        for (const Piece& piece : pieces_) {
            if (pass_of(*piece.surface, *piece.texture) == pass) draw_piece(level, piece, pass);
        }
    }
}

void LevelPainter::gather(const LevelDraw& level, const Camera& camera, double time) {
    const ViewCone cone(camera);
    pieces_.clear();
    moving_vertices_.clear();
    for (const LevelPart& part : level.parts) {
        if (!cone.misses(part.bounds)) add_piece(part.surface, time, false, part.first_index, part.index_count);
    }
    for (const LevelAnimatedMesh& mesh : level.animated_meshes) {
        if (mesh.frames.empty() || cone.misses(mesh.bounds)) continue;
        // Moving pieces share one vertex list, so each needs to know where its own vertices begin.
        const size_t first = moving_vertices_.size();
        append_animated(moving_vertices_, mesh, time);
        add_piece(mesh.surface, time, true, first, moving_vertices_.size() - first);
    }

    billboard_order_.clear();
    for (const LevelBillboard& billboard : level.billboards) {
        billboard_order_.push_back(&billboard);
    }
    // Farthest first, so that nearer billboards blend over those behind. Squared distances give
    // the same order without the roots.
    std::ranges::sort(billboard_order_, std::greater(), [&](const LevelBillboard* billboard) {
        return length_squared(billboard->position - camera.eye);
    });
    for (const LevelBillboard* billboard : billboard_order_) {
        // The start is read before the quad is appended. If the piece is refused, its vertices
        // stay in the list undrawn, and later starts are still right.
        add_piece(billboard->surface, time, true, moving_vertices_.size(), quad_vertices);
        append_billboard(moving_vertices_, *billboard, camera);
    }
}

void LevelPainter::add_piece(const LevelSurface& surface, double time, bool moving, size_t first, size_t count) {
    const TextureEntry* texture = surface.texture_at(time);
    if (!texture || texture->transparent) return;
    // Keeps a pointer into the level, so the level must not change between gather and the drawing.
    pieces_.push_back({&surface, texture, moving, static_cast<uint32_t>(first), static_cast<uint32_t>(count)});
}

void LevelPainter::draw_piece(const LevelDraw& level, const Piece& piece, Pass pass) const {
    eng::Device& device = *pipeline_.device;
    const LevelSurface& surface = *piece.surface;
    pipeline_.upload_object({.tint = from_argb(surface.colour),
                             .lightmapped = flag(surface.lightmap != nullptr),
                             .alpha_threshold = alpha_threshold(*piece.texture, pass),
                             .unlit = flag(surface.unlit),
                             .skinned_or_water = flag(surface.water),
                             .shine = surface.shine,
                             .roughness = surface.roughness});
    device.set_texture(world_slot::texture, textures_.or_white(piece.texture));
    device.set_texture(world_slot::lightmap, textures_.or_white(surface.lightmap));
    // For a moving piece, first and count are vertices in the frame's own buffer; for the others
    // they are indices into the level's index buffer.
    if (piece.moving) {
        moving_buffer_.bind(device);
        device.draw(eng::Topology::triangles, piece.count, piece.first);
    } else {
        device.set_vertex_buffer(level.vertex_buffer.get(), sizeof(LevelVertex));
        device.draw_indexed(eng::Topology::triangles, piece.count, piece.first);
    }
}

}  // namespace brn
