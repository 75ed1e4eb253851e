// Building the quads in world space, and drawing them in as few calls as their textures allow.
#include "Game/Render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace brn {
namespace {

// The corners are centre -/+ right -/+ up.
struct Quad {
    eng::Vec3 centre;
    // Half the quad's width, as a vector; `up` is likewise half its height.
    eng::Vec3 right;
    eng::Vec3 up;
};

// Sorting and the search for runs must share this order. The pointer comes last so that two
// textures with the same load_order still count as different and do not fall into one run.
auto draw_order(const SpriteItem& item) {
    return std::tuple(item.blend, item.texture->load_order, item.texture);
}

// A size of 10 with an aspect of 2 gives a quad 10 wide and 20 high. A quarter turn takes right to
// up, and up to the opposite of right.
Quad turned_quad(const SpriteItem& item, const eng::Vec3& right, const eng::Vec3& up) {
    const float cosine = std::cos(item.rotation);
    const float sine = std::sin(item.rotation);
    return {item.pos, (right * cosine + up * sine) * (item.size / 2),
            (up * cosine - right * sine) * (item.size / 2 * item.aspect)};
}

// It turns about its own length to show the eye its width.
Quad beam_quad(const SpriteItem& item, const Camera& camera, const eng::Vec3& camera_up) {
    // For a beam, `second` is the far end and `size` the width; rotation and aspect are not used.
    const eng::Vec3 half_length = (item.second - item.pos) / 2;
    const eng::Vec3 middle = item.pos + half_length;
    const eng::Vec3 across = cross(normalize(half_length), camera.eye - middle);
    // Seen end on, the beam and the line to the eye are parallel and their cross product vanishes,
    // so the camera's up stands in.
    return {middle, half_length, (length(across) < 1e-3f ? camera_up : normalize(across)) * (item.size / 2)};
}

Quad decal_quad(const SpriteItem& item) {
    // For a decal, `second` is the normal of the surface it lies on.
    const eng::Vec3& normal = item.second;
    // The reference must not be parallel to the normal, or the cross product would vanish. A
    // floor's normal (0, 1, 0) takes the X axis, which gives the tangent (0, 0, 1) and the up
    // vector (1, 0, 0).
    const eng::Vec3 reference = std::abs(normal.y) > 0.9f ? eng::Vec3{1, 0, 0} : eng::Vec3{0, 1, 0};
    const eng::Vec3 tangent = normalize(cross(reference, normal));
    return turned_quad(item, tangent, cross(normal, tangent));
}

void append_item(std::vector<SpriteVertex>& vertices, const SpriteItem& item, const Quad& quad) {
    const UvRect& uv = item.uv_rect;
    append_quad<SpriteVertex>(vertices, {{{quad.centre - quad.right + quad.up, uv.left, uv.top, item.colour},
                                          {quad.centre + quad.right + quad.up, uv.right, uv.top, item.colour},
                                          {quad.centre + quad.right - quad.up, uv.right, uv.bottom, item.colour},
                                          {quad.centre - quad.right - quad.up, uv.left, uv.bottom, item.colour}}});
}

}  // namespace

void SpriteBatch::add(const SpriteItem& item) {
    // draw_order and draw_runs follow both pointers without a test, so items lacking either are
    // dropped here. The item holds on to the texture entry until draw.
    if (item.texture && item.texture->texture && item.size > 0) items_.push_back(item);
}

void SpriteBatch::draw(const WorldPipeline& pipeline, const Camera& camera) {
    // Stable, so that items with the same blend and texture keep the order they were added in. The
    // vertices are built after the sort, which makes item n own quad n.
    std::ranges::stable_sort(items_, {}, draw_order);
    const eng::Vec3 right = camera.right();
    const eng::Vec3 up = camera.up();
    vertices_.clear();
    for (const SpriteItem& item : items_) {
        switch (item.shape) {
            case SpriteShape::sprite: append_item(vertices_, item, turned_quad(item, right, up)); break;
            case SpriteShape::beam: append_item(vertices_, item, beam_quad(item, camera, up)); break;
            case SpriteShape::decal: append_item(vertices_, item, decal_quad(item)); break;
        }
    }
    // The items are cleared even when the upload fails, so they do not pile up into the next draw.
    if (buffer_.upload(*pipeline.device, vertices_)) draw_runs(pipeline);
    items_.clear();
}

void SpriteBatch::draw_runs(const WorldPipeline& pipeline) const {
    eng::Device& device = *pipeline.device;
    buffer_.bind(device);
    device.set_sampler(world_slot::texture_sampler, pipeline.clamp_sampler);
    for (auto first = items_.begin(); first != items_.end();) {
        // The end of the run that shares one blend and texture: sorted items A, A, B give the runs
        // 0 to 2 and 2 to 3, and so two draw calls.
        const auto last = std::ranges::upper_bound(first, items_.end(), draw_order(*first), {}, draw_order);
        const bool painted = first->blend == SpriteBlend::alpha;
        device.set_program((painted ? pipeline.programs.sprite_alpha : pipeline.programs.sprite).get());
        pipeline.set_pass(painted ? Pass::alpha : Pass::added);
        device.set_texture(world_slot::texture, first->texture->texture.get());
        // Positions in items_ become vertex offsets, which holds only while items_ and vertices_
        // are in step.
        device.draw(eng::Topology::triangles, static_cast<uint32_t>(last - first) * quad_vertices,
                    static_cast<uint32_t>(first - items_.begin()) * quad_vertices);
        first = last;
    }
}

}  // namespace brn
