// The steps of a map's load. For "ground/NAME.map" they read:
//
//   ground/NAME.xml      the world script          ground/NAME_c.cft    the level's collision
//   ground/NAME.map      the drawn level           world/NAME.wld       objects, sun and sky
//   ground/NAME.mqv      its texture table         ground/NAME_obj.env  objects, when the world file places none
#include "Data/Maps/Loader/MapLoader.h"

#include <algorithm>
#include <cmath>

#include "Data/Maps/Files/CollisionFile.h"
#include "Data/Maps/Files/PlacementFile.h"
#include "Data/Maps/Loader/ObjectPlacer.h"
#include "Data/Maps/Loader/ScriptLists.h"

namespace qv {
namespace {

using eng::Vec3;
using qv1::Error;

// Fills one `Map` from its files in a fixed order: script, drawn level, collision, then the
// objects and sun of the world file. The steps share `map_`, the budget and `textures_`. The level
// has to come before the objects, because `ObjectPlacer` starts its count of drawn geometry from
// what the map already holds, and because the texture table records the sounds that object
// materials look up by stem. A drawn level that cannot be loaded ends the run; the other files may
// be missing or unreadable, and the load goes on without them.
constexpr float max_lightmap_coordinate = 64;
constexpr float dimmest_sun = 0.2f;
constexpr float brightest_sun = 1.2f;

// For each vertex, the sum of the normals of the faces that it belongs to.
std::vector<Vec3> summed_face_normals(const MeshGroup& group) {
    // Left unnormalised, since `map_vertex` makes the result a unit vector. Three indices make a
    // face, so corners 0 to 2 add normal 0 and corners 3 to 5 add normal 1. Each index must be
    // below the group's vertex count.
    std::vector<Vec3> sums(group.vertices.size());
    for (const FaceList& faces : group.face_lists) {
        for (size_t corner = 0; corner < faces.indices.size(); ++corner) {
            sums[faces.indices[corner]] += faces.face_normals[corner / 3];
        }
    }
    return sums;
}

MapVertex map_vertex(const GeometryVertex& vertex, const Vec3& face_normal) {
    const Vec3 normal = unit_normal(normal_usable(vertex.normal) ? vertex.normal : face_normal);
    // One coordinate out of range drops the pair: lu = 70 with lv = 0.5 becomes 0, 0.
    const bool mapped = std::max(std::abs(vertex.lu), std::abs(vertex.lv)) <= max_lightmap_coordinate;
    return {
        vertex.position * cm_per_file_unit, normal, vertex.u, vertex.v, mapped ? vertex.lu : 0, mapped ? vertex.lv : 0};
}

// In double precision: a direction in a file may be too long for its square to fit a float, which would make it
// count as long enough and then normalise to nothing.
std::optional<Vec3> sun_direction(const WorldLight& light) {
    // This is a length of 0.01. A direction of (0.003, 0, 0) has a squared length of 0.000009 and
    // is refused, as it is too short to point anywhere reliably.
    constexpr double least_length_squared = 1e-4;
    const Vec3 direction = light.direction();
    if (light.kind != LightKind::directional || !eng::is_finite(direction)) return std::nullopt;
    const double x = direction.x;
    const double y = direction.y;
    const double z = direction.z;
    const double length_squared = x * x + y * y + z * z;
    if (length_squared < least_length_squared) return std::nullopt;
    const double length = std::sqrt(length_squared);
    return Vec3{static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

// The first usable directional light, in the order of the file, becomes the sun and ends the
// search. Without one the map keeps the sun direction and colour it had.
void take_sun(const WorldFile& world, Map& map) {
    for (const WorldSector& sector : world.sectors) {
        for (const WorldLight& light : sector.lights) {
            const std::optional<Vec3> direction = sun_direction(light);
            if (!direction) continue;
            map.sun_dir = *direction;
            for (int channel = 0; channel < 3; ++channel) {
                // Each channel is clamped by itself, so a colour of (0.1, 0.8, 1.5) becomes (0.2,
                // 0.8, 1.2).
                map.sun_colour[channel] = std::clamp(light.colour()[channel], dimmest_sun, brightest_sun);
            }
            return;
        }
    }
}

}  // namespace

bool MapLoader::run() {
    map_.path = source_.path();
    map_.name = map_name_of(map_.path);
    map_.title = qv1::data::file_name_of(map_.path);
    // Read whatever parts were asked for, since the objective and the loading picture are wanted
    // in each case; the script's lists are copied just for `MapParts::script`.
    load_script();

    const bool render = includes(parts_, MapParts::render);
    const bool collision = includes(parts_, MapParts::collision);
    if (render && !load_geometry()) return false;
    if (collision) load_collision();
    if (render || collision) {
        const MapSource::Found entry = source_.find("world/" + std::string(path_stem(map_.path)) + ".wld");
        // A missing or refused world file turns into an empty one. It then places nothing, which
        // makes `load_objects` try the "_obj.env" file, and it offers no sun.
        const WorldFile world = source_.parse(entry, read_world_file).value_or(WorldFile{});
        load_objects(world);
        take_sun(world, map_);
        if (render) textures_.find_sky(world.sky_names);
    }
    // Done outside the branches, so that a direction which no world light replaced is brought to
    // unit length too.
    map_.sun_dir = eng::normalize(map_.sun_dir);
    return true;
}

// Returns false so that a caller can record the reason and leave in one statement, as `return
// fail(...)`.
bool MapLoader::fail(std::string_view reason) {
    error_ = source_.path() + ": " + std::string(reason);
    return false;
}

void MapLoader::load_script() {
    const std::optional<Bytes> text = source_.read(source_.find_companion(script_extension));
    if (!text) return;
    const auto parsed = parse_world_script(as_text(*text));
    const WorldScript* script = std::get_if<WorldScript>(&parsed);
    if (!script) return;
    map_.objective_type = script->objective_type;
    map_.load_image = script->load_image;
    if (includes(parts_, MapParts::script)) copy_script_lists(*script, map_);
}

bool MapLoader::load_geometry() {
    const std::optional<Bytes> bytes = source_.read_exact(source_.path());
    if (!bytes) return fail("cannot read the map");
    GeometryFile geometry;
    if (const Error error = read_geometry_file(*bytes, geometry); error != Error::ok) return fail(error_text(error));

    const MapSource::Found table_entry = source_.find_companion(".mqv");
    if (!table_entry) return fail("no texture table");
    const std::optional<TextureTable> table = source_.parse(table_entry, read_texture_table);
    if (!table) return fail("texture table unreadable");

    // Element i is the material of table entry i, and the `texture_index` of a face list is looked
    // up in this list, so its order and length must stay those of the table.
    const std::vector<uint32_t> materials = textures_.resolve_textures(*table, source_.area().entry_name(*table_entry));
    // Counts the groups in the file, including any that `add_group` leaves out for the budget.
    map_.group_count = geometry.groups.size();
    for (const MeshGroup& group : geometry.groups) {
        add_group(group, materials);
    }
    return true;
}

// Whether the map can take the group's drawn geometry without passing its budget. The count of vertices is the most
// that the group can add.
bool MapLoader::group_fits(const MeshGroup& group, const std::vector<uint32_t>& materials) const {
    uint64_t indices = 0;
    for (const FaceList& faces : group.face_lists) {
        // The same test as in `add_group`, which skips face lists whose texture lies outside the
        // table. The two must change together, or the budget is checked against other indices than
        // are added.
        if (faces.texture_index >= 0 && faces.texture_index < std::ssize(materials)) indices += faces.indices.size();
    }
    return map_.vertices.size() + group.vertices.size() <= budget_.drawn_vertices &&
           map_.indices.size() + indices <= budget_.drawn_indices;
}

void MapLoader::add_group(const MeshGroup& group, const std::vector<uint32_t>& materials) {
    if (!group_fits(group, materials)) return;
    const std::vector<Vec3> face_normals = summed_face_normals(group);
    // Shared by all face lists of the group, so a vertex is stored once, on its first use by a
    // drawn face. With 100 vertices in the map, the first one used goes to place 100 and the next
    // new one to 101; a later use of the first finds 100 again. Vertices that no drawn face uses
    // are never copied.
    std::vector<std::optional<uint32_t>> place_in_map(group.vertices.size());
    IndexLists lists;
    for (const FaceList& faces : group.face_lists) {
        if (faces.texture_index < 0 || faces.texture_index >= std::ssize(materials)) continue;
        for (const uint16_t index : faces.indices) {
            if (!place_in_map[index]) {
                place_in_map[index] = static_cast<uint32_t>(map_.vertices.size());
                map_.vertices.push_back(map_vertex(group.vertices[index], face_normals[index]));
            }
            // Filed by material and not by face list, so lists that resolve to the same material
            // end up together.
            lists[materials[faces.texture_index]].push_back(*place_in_map[index]);
        }
        map_.level_triangles += faces.face_normals.size();
    }
    append_batches(map_, lists, textures_.lightmap_of(group));
}

void MapLoader::load_collision() {
    const std::optional<Bytes> bytes =
        source_.read_exact(std::string(path_without_extension(source_.path())) + "_c.cft");
    CollisionFile file;
    if (!bytes || read_collision_file(*bytes, file) != Error::ok) return;
    for (CollisionPiece& piece : file.pieces) {
        // Passes over this piece but not the rest: with 3,999,000 points held of 4,000,000, a
        // piece of 2,000 is left out and a later one of 500 still goes in.
        if (map_.collision_vertices.size() + piece.points.size() > budget_.collision_points ||
            map_.collision_indices.size() + piece.indices.size() > budget_.collision_indices) {
            continue;
        }
        for (Vec3& point : piece.points) {
            point *= cm_per_file_unit;
        }
        append_collision(map_, piece.points, piece.indices, SurfaceKind::plain, level_piece);
    }
}

void MapLoader::load_objects(const WorldFile& world) {
    // One set of types and one placer serve both sources of objects. The placer is made here,
    // after the level is loaded, so that its budget includes the level's vertices and indices.
    ObjectTypes types(source_, parts_, budget_);
    ObjectPlacer placer(map_, textures_, parts_, budget_);
    for (const WorldSector& sector : world.sectors) {
        for (const WorldBlob& entry : sector.placements) {
            WorldPlacement placement;
            if (read_world_placement(entry, placement) != Error::ok) continue;
            if (placement.name_index >= world.names.size()) continue;
            placer.place_object(types.object_type(world.names[placement.name_index]), placement.transform);
        }
    }
    // The count includes placements whose type is ignored or has no model, so one readable
    // placement with a valid name is enough to keep the second file from being used.
    if (map_.object_count == 0) {
        const auto file = source_.parse(source_.find_companion("_obj.env"), read_placement_file);
        for (const PlacedObject& object : file.value_or(PlacementFile{}).objects) {
            placer.place_object(types.object_type(strip_sector_suffix(object.object_name)), object.transform);
        }
    }
    // Has to follow the last placement, because `place_static` gathers its indices in the placer
    // and not in the map.
    placer.finish();
}

}  // namespace qv
