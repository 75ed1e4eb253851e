// Model files of soldiers, guns and carried things: read, then built and posed as a soldier or a gun would be.
#include <string>

#include "Data/Archives/AssetManager.h"
#include "Data/Models/ModelBuilder.h"
#include "Data/Models/ModelFile.h"
#include "Data/Models/Motions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto file = qv::parse_model_file(std::span<const uint8_t>(data, size), &error);
    if (!file) return 0;

    qv::ModelBuilder builder;
    builder.add_nodes(*file);
    builder.add_motion_nodes(*file);
    if (!builder.build_skeleton(qv::model_scale, &error)) return 0;

    // With no folder, no texture is found and every mesh still gets its material.
    static const qv1::data::AssetManager no_assets;
    qv::Model model;
    model.nodes = builder.final_nodes();
    qv::TextureFinder finder(no_assets, qv1::data::LibraryKind::force, "bhw/qv_a_texture/");
    builder.add_meshes(*file, qv::model_scale, "folder", finder, "gun:", model);
    model.clips.push_back(qv::make_animation(file->motion_parts, builder, qv::model_scale, "gun", 2));
    model.clips.push_back(qv::make_animation(file->motion_parts, model, qv::model_scale, "soldier", 0));

    std::vector<eng::Mat4> local;
    std::vector<eng::Mat4> world;
    std::vector<eng::Mat4> skin;
    const qv::NodeMask upper = qv::upper_body_mask(model);
    for (const qv::ModelAnimation& clip : model.clips) {
        model.sample_animation(clip, clip.duration * 0.5f, true, local, &upper);
    }
    model.compose_pose(local, world);
    model.skin_matrices(world, skin);
    for (const qv::Model::Mesh& mesh : model.meshes) {
        for (const qv::Vertex& vertex : mesh.vertices) {
            qv::skinned_position(vertex, skin);
        }
    }
    return 0;
}
