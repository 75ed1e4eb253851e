// The cube's faces, and the way their pictures are stored.
#include "Game/Render/SkyBox.h"

namespace brn {
namespace {

// Draws the sky as a textured cube around the eye. init must run first: it puts one quad a face
// into a static buffer, in the order of `faces`. draw goes through the same order, so the entries
// of `faces` and of level.sky must match index for index.
constexpr float box_half_size = 1000;

struct Face {
    eng::Vec3 centre;
    eng::Vec3 across;
    eng::Vec3 up;
    bool flipped;  // the picture is stored turned by half a circle
};

constexpr Face faces[sky_faces] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, true},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, true},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, false}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, false},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, true}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, true},
};

SkyVertex corner(const Face& face, float u, float v) {
    // v runs downward: for the first face, u = 0 and v = 0 give the corner (1, 1, 1). A flipped
    // face reads its picture there at (1, 1) instead of (0, 0).
    const eng::Vec3 position = face.centre + face.across * (2 * u - 1) + face.up * (1 - 2 * v);
    return face.flipped ? SkyVertex{position, 1 - u, 1 - v} : SkyVertex{position, u, v};
}

}  // namespace

void SkyBox::init(eng::Device& device) {
    std::vector<SkyVertex> vertices;
    for (const Face& face : faces) {
        append_quad(vertices, {corner(face, 0, 0), corner(face, 1, 0), corner(face, 1, 1), corner(face, 0, 1)});
    }
    vertices_ = make_static_buffer(device, eng::BufferKind::vertex, vertices);
}

void SkyBox::draw(const WorldPipeline& pipeline, const LevelDraw& level, const eng::Vec3& eye) const {
    eng::Device& device = *pipeline.device;
    device.set_program(pipeline.programs.sky.get());
    pipeline.set_pass(Pass::sky);
    device.set_sampler(world_slot::texture_sampler, pipeline.clamp_sampler);
    device.set_vertex_buffer(vertices_.get(), sizeof(SkyVertex));
    // Scaled first and then moved, so the eye stays at the centre, 1000 from each face.
    pipeline.upload_object(
        {.world = eng::Mat4::scaling(eng::Vec3{1, 1, 1} * box_half_size) * eng::Mat4::translation(eye)});
    for (uint32_t face = 0; face < sky_faces; ++face) {
        // A face without a picture is left undrawn; the others still find their vertices, since
        // the offset comes from the face's index.
        if (!level.sky[face] || !level.sky[face]->texture) continue;
        device.set_texture(world_slot::texture, level.sky[face]->texture.get());
        device.draw(eng::Topology::triangles, quad_vertices, face * quad_vertices);
    }
}

}  // namespace brn
