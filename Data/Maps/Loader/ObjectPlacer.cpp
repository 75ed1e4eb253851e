// Brings one object after another from its own space into the map.
#include "Data/Maps/Loader/ObjectPlacer.h"

#include <algorithm>

#include "Data/Maps/Loader/Lamps.h"

namespace qv {
namespace {

using eng::Mat4;
using eng::Vec3;

// Adds placed objects to the map, each as drawn geometry, as collision, or both, according to the
// parts asked for. `draw` checks the budget, settles the material and then hands over to one of
// three forms: a billboard, a moving object with its frames, or static triangles. The placer keeps
// running totals of what is drawn, the static indices by material, and the numbers of piece names,
// so one placer should serve a whole load and be made after the level's geometry is in the map.
constexpr size_t max_piece_names = 65535;
constexpr float min_billboard_cm = 0.5f;

// Scaled after the transform, so the offset in the matrix is taken as file units too: x = 10 moved
// by 100 is 110 units, or 55 cm.
Vec3 map_point(const Vec3& point, const Mat4& transform) {
    return transform.transform_point(point) * cm_per_file_unit;
}

MapVertex map_vertex(const ObjectVertex& vertex, const Mat4& transform) {
    // A transform that scales changes the length of a normal, so it is made a unit vector again.
    return {map_point(vertex.position, transform), unit_normal(transform.transform_vector(vertex.normal)), vertex.u,
            vertex.v};
}

std::vector<Vec3> map_points(const ObjectMesh& mesh, const Mat4& transform) {
    std::vector<Vec3> points;
    points.reserve(mesh.vertices.size());
    for (const ObjectVertex& vertex : mesh.vertices) {
        points.push_back(map_point(vertex.position, transform));
    }
    return points;
}

// Stairs are often called ladders. Their slope gives them away.
bool has_sloped_triangle(std::span<const Vec3> points, std::span<const uint16_t> indices) {
    for (size_t first = 0; first + 2 < indices.size(); first += 3) {
        const Vec3 a = points[indices[first]];
        const Vec3 normal = eng::normalize(eng::cross(points[indices[first + 1]] - a, points[indices[first + 2]] - a));
        // The height of the normal is 0 for an upright face and 1 for a level one, so neither
        // rungs nor walls count. A face at 45 degrees gives about 0.71 and does; the limits let
        // through slopes of roughly 18 to 60 degrees.
        if (std::abs(normal.y) >= 0.5f && std::abs(normal.y) < 0.95f) return true;
    }
    return false;
}

}  // namespace

ObjectPlacer::ObjectPlacer(Map& map, MapTextures& textures, MapParts parts, const GeometryBudget& budget)
    : map_(map), textures_(textures), parts_(parts), budget_(budget) {
    drawn_vertices_ = map_.vertices.size();
    drawn_indices_ = map_.indices.size();
    // The vertices of moving objects lie in their frames and not in `map_.vertices`, so they are
    // added separately.
    for (const MapMovingObject& object : map_.moving_objects) {
        for (const std::vector<MapVertex>& frame : object.frames) {
            drawn_vertices_ += frame.size();
        }
    }
    for (size_t number = 0; number < map_.piece_names.size() && number < max_piece_names; ++number) {
        // If a name occurs twice, the first number stays.
        piece_numbers_.try_emplace(map_.piece_names[number], static_cast<uint16_t>(number));
    }
}

void ObjectPlacer::place_object(ObjectType& type, const Mat4& transform) {
    // Counted before any test, as `MapLoader` takes a count of zero to mean that the world file
    // placed nothing.
    ++map_.object_count;
    if (type.ignored) return;
    if (includes(parts_, MapParts::render)) draw(type, transform);
    if (includes(parts_, MapParts::collision) && type.collides) collide(type, transform);
}

void ObjectPlacer::draw(ObjectType& type, const Mat4& transform) {
    // Without a model the object is tallied under its type's name and not drawn. It may still
    // collide, if the type has a collision mesh of its own.
    if (!type.mesh) {
        ++map_.modelless_objects;
        ModellessType& modelless = map_.modelless_names[type.name];
        ++modelless.count;
        modelless.status = type.status;
        return;
    }

    const bool is_billboard = type.billboard != Billboard::none;
    // Being a billboard comes first: morph frames of such a type are not played.
    const bool moves = !is_billboard && !type.mesh->morph_frames.empty();
    // Asked before a material is made, so an object that is left out adds neither a material nor
    // to the count of animated ones.
    if (!afford_drawing(type, moves)) return;
    if (moves || type.has_texture_animation()) ++map_.animated_objects;

    const uint32_t index = object_material(type);
    // Taken after `object_material`, which may grow the list and so move its elements.
    MapMaterial& material = map_.materials[index];
    // Objects with the same texture can share this material, so the flags are gathered: once one
    // type has set a flag, a later type without it does not clear it.
    material.blended |= type.blended;
    material.unlit |= type.unlit;
    if (!moves && (type.blended || type.unlit)) material.type_param = type.mesh->param;

    if (is_billboard) {
        place_billboard(type, index, transform);
    } else if (moves) {
        place_moving(*type.mesh, index, transform);
    } else {
        place_static(type, index, transform);
    }
}

// Takes what drawing the type once adds to the map out of the budget, when there is enough left.
bool ObjectPlacer::afford_drawing(const ObjectType& type, bool moves) {
    const ObjectMesh& mesh = *type.mesh;
    uint64_t vertices = 0;
    uint64_t indices = 0;
    if (moves) {
        // Frames are stored without an index list, one vertex for each index. A mesh of 300
        // indices with 9 morph frames of 300 each costs 3,000 vertices and no indices. A billboard
        // costs nothing here.
        vertices = mesh.indices.size();
        for (const MorphFrame& frame : mesh.morph_frames) {
            vertices += frame.indices.size();
        }
    } else if (type.billboard == Billboard::none) {
        vertices = mesh.vertices.size();
        indices = mesh.indices.size();
    }
    // Both limits are tested before either total changes, so a refusal takes nothing and a smaller
    // object may still fit later.
    if (drawn_vertices_ + vertices > budget_.drawn_vertices || drawn_indices_ + indices > budget_.drawn_indices) {
        return false;
    }
    drawn_vertices_ += vertices;
    drawn_indices_ += indices;
    return true;
}

// A texture animation gets a copy of its first frame's material, which other objects may use as a still picture.
uint32_t ObjectPlacer::object_material(ObjectType& type) {
    const uint32_t still = textures_.add_material({type.texture, type.texture_entry, type.texture_found}, type.surface,
                                                  MapTextures::Owner::object);
    if (!type.has_texture_animation()) return still;
    // Kept in the type, so that its many placements share one animated material. The copy is
    // appended directly and is unknown to `MapTextures`, which goes on handing out the still one.
    if (!type.material) {
        MapMaterial animated = map_.materials[still];
        animated.frames = type.frame_textures;
        animated.frame_time = type.mesh->texture_frame_time;
        type.material = static_cast<uint32_t>(map_.materials.size());
        map_.materials.push_back(std::move(animated));
    }
    return *type.material;
}

void ObjectPlacer::place_static(const ObjectType& type, uint32_t material, const Mat4& transform) {
    const ObjectMesh& mesh = *type.mesh;
    if (type.blended) add_glow_and_lamps(map_, map_points(mesh, transform), mesh.indices, mesh.param);

    // Mesh indices start from 0 for each object; with 1,000 vertices already in the map, index 5
    // becomes 1,005. It must be read before the vertices are added.
    const auto base = static_cast<uint32_t>(map_.vertices.size());
    for (const ObjectVertex& vertex : mesh.vertices) {
        map_.vertices.push_back(map_vertex(vertex, transform));
    }
    std::vector<uint32_t>& indices = index_lists_[material];
    for (const uint16_t index : mesh.indices) {
        indices.push_back(base + index);
    }
}

void ObjectPlacer::place_billboard(const ObjectType& type, uint32_t material, const Mat4& transform) {
    const eng::Box bounds = bounds_of(*type.mesh);
    const Vec3 centre = bounds.centre();

    MapBillboard billboard;
    billboard.material = material;
    billboard.fix_y = type.billboard == Billboard::upright;
    // The bounds are in the object's own space, so the length of a matrix row supplies the scale
    // on that axis: 40 units at scale 2 make 40 cm.
    billboard.width = cm_per_file_unit * bounds.size().x * eng::length(transform.row(0));
    billboard.height = cm_per_file_unit * bounds.size().y * eng::length(transform.row(1));
    // An upright billboard is anchored at the middle of its lower edge, any other at its centre.
    billboard.position = map_point({centre.x, billboard.fix_y ? bounds.min.y : centre.y, centre.z}, transform);
    for (const ObjectVertex& vertex : type.mesh->vertices) {
        (vertex.position.x < centre.x ? billboard.u_left : billboard.u_right) = vertex.u;
        (vertex.position.y > centre.y ? billboard.v_top : billboard.v_bottom) = vertex.v;
    }
    // Written as a negated test so that a size that is not a number is refused as well. Leaving
    // here also skips the glow.
    if (!(billboard.width > min_billboard_cm && billboard.height > min_billboard_cm)) return;
    map_.billboards.push_back(billboard);

    if (!type.blended) return;
    // Raises the glow of an upright billboard by half its height, from its foot to its middle.
    const Vec3 glow = billboard.position + Vec3{0, billboard.fix_y ? billboard.height / 2 : 0, 0};
    const auto [shorter, longer] = std::minmax(billboard.width, billboard.height);
    map_.blended_centres.push_back(glow);
    map_.blended_spots.push_back(plain_lamp(glow, longer, shorter, type.mesh->param));
}

void ObjectPlacer::place_moving(const ObjectMesh& mesh, uint32_t material, const Mat4& transform) {
    MapMovingObject object{material, mesh.morph_frame_time};
    const auto add_frame = [&](const std::vector<ObjectVertex>& vertices, const std::vector<uint16_t>& indices) {
        std::vector<MapVertex>& frame = object.frames.emplace_back();
        for (const uint16_t index : indices) {
            frame.push_back(map_vertex(vertices[index], transform));
            object.bounds.add(frame.back().position);
        }
    };
    // The base mesh is frame 0, and the morph frames follow in order.
    add_frame(mesh.vertices, mesh.indices);
    for (const MorphFrame& frame : mesh.morph_frames) {
        add_frame(frame.vertices, frame.indices);
    }
    // These vertices never enter `map_.vertices`, so their extent is added to the map's bounds
    // here.
    map_.bounds.merge(object.bounds);
    map_.moving_objects.push_back(std::move(object));
}

void ObjectPlacer::collide(const ObjectType& type, const Mat4& transform) {
    // A mesh made for collision is preferred to the drawn one.
    const std::optional<ObjectMesh>& mesh = type.collision_mesh ? type.collision_mesh : type.mesh;
    if (!mesh) return;
    if (map_.collision_vertices.size() + mesh->vertices.size() > budget_.collision_points ||
        map_.collision_indices.size() + mesh->indices.size() > budget_.collision_indices) {
        return;
    }
    ++map_.solid_objects;

    const std::vector<Vec3> points = map_points(*mesh, transform);
    // Tested on the placed points, since the placement's rotation decides what is sloped in the
    // map.
    const bool false_ladder = type.surface == SurfaceKind::ladder && has_sloped_triangle(points, mesh->indices);
    append_collision(map_, points, mesh->indices, false_ladder ? SurfaceKind::metal : type.surface,
                     piece_of(type.name));
}

uint16_t ObjectPlacer::piece_of(const std::string& name) {
    std::vector<std::string>& names = map_.piece_names;
    if (const auto known = piece_numbers_.find(name); known != piece_numbers_.end()) return known->second;
    // The highest number given out is 65,534, which fits 16 bits. Names beyond that share the
    // level's number.
    if (names.size() >= max_piece_names) return level_piece;
    const auto number = static_cast<uint16_t>(names.size());
    names.push_back(name);
    piece_numbers_.emplace(name, number);
    return number;
}

}  // namespace qv
