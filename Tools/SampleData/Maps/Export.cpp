// Brings a scene into the files' records and units.
#include "Tools/SampleData/Maps/Export.h"

#include "Data/Maps/Loader/MapSource.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace sample::maps {
namespace {

// Turns a finished scene, its lightmap, models, textures and sky into named files in a Collector.
// Scenes are kept in centimetres, and the functions here scale positions on copies or while
// writing, so the source data stays as it was. The files refer to each other by name and by index,
// so both sides of a reference take the name from the same function or the index from the same
// list. Drawn and colliding surfaces go to separate files, each split so that 16-bit indices are
// enough.
constexpr size_t most_vertices = 65536;  // that 16-bit indices reach
constexpr float file_units_per_cm = 1 / qv::cm_per_file_unit;
constexpr float yaw_ahead_of_angle = 90;

// The index of `item` in `list`, to which it is added if need be.
template <class T>
size_t index_in(std::vector<T>& list, const T& item) {
    const size_t index = std::ranges::find(list, item) - list.begin();
    if (index == list.size()) list.push_back(item);
    return index;
}

std::string lightmap_name(const Scene& scene) {
    return file_stem(scene) + "_light.tga";
}

// Does all its work in the constructor, which fills the geometry and the list of textures
// together; the texture indices in the one are positions in the other. It keeps references, so the
// scene and the lightmap must outlive it.
class LevelWriter {
public:
    LevelWriter(const Scene& scene, const Lightmap& lightmap) : scene_(scene), lightmap_(lightmap) {
        for (size_t surface = 0; surface < scene.surfaces.size(); ++surface) {
            for (const Polygon& polygon : scene.surfaces[surface].polygons) {
                // Surfaces that are not drawn are passed over but still counted, because the
                // lightmap is asked by a surface's place in the scene. It therefore has to belong
                // to this very scene, in the same order.
                if (scene.surfaces[surface].drawn) add(surface, polygon);
            }
        }
    }

    const qv::GeometryFile& geometry() const { return geometry_; }

    qv::TextureTable texture_table() const {
        qv::TextureTable table;
        for (const Texture* texture : textures_) {
            table.entries.push_back({texture->file_name(), static_cast<uint32_t>(texture->sound), true});
        }
        return table;
    }

private:
    qv::MeshGroup& group_with_room_for(size_t vertices) {
        std::vector<qv::MeshGroup>& groups = geometry_.groups;
        // Only the last group is tried, and a polygon is never split between two. With 65532
        // vertices a polygon of four still fits, as the last index is 65535; with 65533 it opens a
        // new group.
        if (groups.empty() || groups.back().vertices.size() + vertices > most_vertices) {
            groups.push_back(
                {.name = "level_" + std::to_string(groups.size()), .lightmap_names = {lightmap_name(scene_)}});
        }
        return groups.back();
    }

    // Gives each group one list for each texture. Adding a list may move the others, so the
    // reference holds only until the next call for the same group.
    static qv::FaceList& faces_of(qv::MeshGroup& group, int32_t texture) {
        const auto found = std::ranges::find(group.face_lists, texture, &qv::FaceList::texture_index);
        return found != group.face_lists.end() ? *found : group.face_lists.emplace_back(qv::FaceList{texture});
    }

    void add(size_t surface, const Polygon& polygon) {
        const Vec3 normal = scene_.surfaces[surface].normal;
        qv::MeshGroup& group = group_with_room_for(polygon.corners.size());
        qv::FaceList& faces = faces_of(group, static_cast<int32_t>(index_in(textures_, polygon.texture)));
        // Has to come before the corners are added, since the vertex count is then the index of
        // the first one: with 100 vertices there, four corners become 100 to 103.
        append_fan(faces.indices, group.vertices.size(), polygon.corners.size());
        // Fills in the normal for the new triangles only; those already in the list keep theirs.
        faces.face_normals.resize(faces.indices.size() / 3, normal);
        for (const Corner& corner : polygon.corners) {
            // The lightmap is asked with the position in centimetres, before it is scaled for the
            // file.
            const Point light = lightmap_.coordinates_of(surface, corner.position);
            group.vertices.push_back(
                {corner.position * file_units_per_cm, normal, corner.u, corner.v, light.x, light.y});
        }
    }

    const Scene& scene_;
    const Lightmap& lightmap_;
    qv::GeometryFile geometry_;
    std::vector<const Texture*> textures_;
};

qv::CollisionFile collision_file(const Scene& scene) {
    qv::CollisionFile file;
    for (const Surface& surface : scene.surfaces) {
        // Asked apart from `drawn`, so a surface can block without being seen or be seen without
        // blocking.
        if (!surface.collides) continue;
        for (const Polygon& polygon : surface.polygons) {
            if (file.pieces.empty() || file.pieces.back().points.size() + polygon.corners.size() > most_vertices) {
                file.pieces.push_back({"level_" + std::to_string(file.pieces.size())});
            }
            qv::CollisionPiece& piece = file.pieces.back();
            // As with the drawn groups, the indices count from the points already there, so this
            // goes before the new points.
            append_fan(piece.indices, piece.points.size(), polygon.corners.size());
            piece.normals.resize(piece.indices.size() / 3, surface.normal);
            for (const Corner& corner : polygon.corners) {
                piece.points.push_back(corner.position * file_units_per_cm);
            }
        }
    }
    return file;
}

// Object meshes are written in the files' units too, so only the translation changes.
eng::Mat4 file_transform(eng::Mat4 transform) {
    transform.set_row(3, transform.row(3) * file_units_per_cm);
    return transform;
}

qv::WorldLight sun_of(const Weather& weather) {
    const Colour colour = weather.sunlight.shaded(lightmap_gain);
    qv::WorldLight sun;
    for (int axis = 0; axis < 3; ++axis) {
        sun.values[qv::WorldLight::colour_at + axis] = Vec3{colour.r, colour.g, colour.b}[axis];
        // The weather points towards the sun and the file wants the way the light travels: a sun
        // straight overhead, at +y, is written as -y.
        sun.values[qv::WorldLight::direction_at + axis] = -weather.towards_sun()[axis];
    }
    return sun;
}

qv::WorldFile world_file(const Scene& scene) {
    qv::WorldFile file{.name = file_stem(scene)};
    qv::WorldSector sector{.name = scene.names.title, .lights = {sun_of(*scene.weather)}};
    for (const Placement& object : scene.objects) {
        // With the objects listed apart, the world file gets neither placements nor model names;
        // placement_file() carries them instead.
        if (scene.lists_objects_apart) break;
        // Each model's name is stored once: a crate, another crate and a barrel give two names and
        // the indices 0, 0 and 1.
        const auto name_index = static_cast<uint32_t>(index_in(file.names, object.model->name));
        sector.placements.push_back(
            write_world_placement({.transform = file_transform(object.transform), .name_index = name_index}));
    }
    // This copies the sector, so it has to be complete by now.
    file.sectors = {sector};
    for (size_t face = 0; face < qv::sky_face_count; ++face) {
        file.sky_names.push_back(scene.weather->sky_file_name(face));
    }
    return file;
}

qv::PlacementFile placement_file(const Scene& scene) {
    qv::PlacementFile file;
    for (const Placement& object : scene.objects) {
        // The number counts all objects and not those of one model, which keeps names apart:
        // crate_0_SECTOR, then barrel_1_SECTOR.
        file.objects.push_back(
            {.object_name = object.model->name + "_" + std::to_string(file.objects.size()) + "_SECTOR",
             .transform = file_transform(object.transform)});
    }
    return file;
}

qv::WorldScript world_script(const Scene& scene) {
    qv::WorldScript script = scene.script;
    script.world_file_name = file_stem(scene) + ".wld";
    script.load_image = loading_picture_name(scene);
    // A list of spawns missing here would stay in centimetres and keep its angle 90 ahead. The
    // angle is not wrapped, so 0 becomes -90.
    for (auto* spawns : {&script.red_spawns, &script.blue_spawns, &script.personal_spawns, &script.zombie_spawns,
                         &script.human_spawns, &script.npc_spawns, &script.ammobox_spawns}) {
        for (qv::ScriptSpawn& spawn : *spawns) {
            // The title is also the name of the sector in world_file(), so the two have to stay
            // the same.
            spawn = {scene.names.title, spawn.x * file_units_per_cm, spawn.y * file_units_per_cm,
                     spawn.z * file_units_per_cm, spawn.angle - yaw_ahead_of_angle};
        }
    }
    for (auto* zones : {&script.evacuations, &script.watermark_zones}) {
        for (qv::ScriptZone& zone : *zones) {
            // A zone's radius is a length too and is scaled with its position.
            for (float* length : {&zone.x, &zone.y, &zone.z, &zone.radius})
                *length *= file_units_per_cm;
        }
    }
    for (qv::ScriptMissionObject& object : script.mission_objects) {
        for (float* length : {&object.x, &object.y, &object.z})
            *length *= file_units_per_cm;
    }
    return script;
}

// Takes the mesh by value, so the model keeps its centimetres and can be exported again.
Bytes mesh_file(qv::ObjectMesh mesh) {
    const auto convert = [](std::vector<qv::ObjectVertex>& vertices) {
        for (qv::ObjectVertex& vertex : vertices) {
            vertex.position *= file_units_per_cm;
        }
    };
    convert(mesh.vertices);
    // Morph frames hold positions of their own; left unscaled, they would not match the mesh's
    // size.
    for (qv::MorphFrame& frame : mesh.morph_frames) {
        convert(frame.vertices);
    }
    return write_val(mesh);
}

}  // namespace

// The common start of the names that the script, the world file and the lightmap go by. Change it
// only here, or they stop finding each other.
std::string file_stem(const Scene& scene) {
    return "qv_m_" + scene.names.name;
}

std::string loading_picture_name(const Scene& scene) {
    // A scene may borrow another's pictures through `picture_name`; left empty, its own name is
    // used.
    return "qv_l_" + (scene.picture_name.empty() ? scene.names.name : scene.picture_name) + ".jpg";
}

std::string lobby_picture_name(const Scene& scene) {
    return "qv_m_" + (scene.picture_name.empty() ? scene.names.name : scene.picture_name) + ".jpg";
}

void export_map(const Scene& scene, const Lightmap& lightmap, Collector& files) {
    constexpr LibraryKind area = LibraryKind::area;
    const std::string path = "ground/" + file_stem(scene);
    // Built once, so that the geometry and the texture table written below agree on their indices.
    const LevelWriter level(scene, lightmap);
    files.add(area, path + ".map", write_geometry_file(level.geometry()));
    files.add_text(area, path + ".mqv", write_texture_table(level.texture_table()));
    // The mesh groups give this name without its folder, so both take it from lightmap_name().
    files.add(area, "ground/level1/" + lightmap_name(scene), encode_tga(lightmap.image()));
    files.add(area, path + "_c.cft", write_collision_file(collision_file(scene)));
    files.add_text(area, path + ".xml", write_world_script(world_script(scene)));
    files.add(area, "world/" + file_stem(scene) + ".wld", write_world_file(world_file(scene)));
    if (scene.lists_objects_apart) files.add(area, path + "_obj.env", write_placement_file(placement_file(scene)));
}

void export_object(const ObjectModel& model, Collector& files) {
    // Lights are blended and left unlit, and all other models the other way round. The mesh's name
    // here has to match the path it is written to below.
    ObjectDescription description{.mesh_file = model.name + ".val",
                                  .type = model.type,
                                  .collides = model.collides,
                                  .blended = model.is_light(),
                                  .lit = !model.is_light()};
    for (const Texture* texture : model.textures) {
        description.textures.push_back(texture->file_name());
    }
    const std::string path = "object/" + model.name;
    files.add_text(LibraryKind::area, path + ".oqv", write_oqv(description));
    files.add(LibraryKind::area, path + ".val", mesh_file(model.mesh));
    if (model.collision_mesh) files.add(LibraryKind::area, path + "_c.val", mesh_file(*model.collision_mesh));
}

void export_texture(const Texture& texture, const Swatch& swatch, Collector& files) {
    // JPEG cannot hold transparency, so textures with alpha are written as PNG.
    files.add(LibraryKind::area, "ground/texture/" + texture.file_name(),
              texture.has_alpha() ? encode_png(swatch.image()) : encode_jpeg(swatch.image()));
}

void export_sky(const Weather& weather, Collector& files) {
    for (size_t face = 0; face < qv::sky_face_count; ++face) {
        // The names come from the same call as those listed in world_file(), so each face is
        // found.
        files.add(LibraryKind::area, "sky/" + weather.sky_file_name(face), encode_jpeg(weather.sky_face(face)));
    }
}

}  // namespace sample::maps
