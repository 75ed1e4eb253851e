// One map as the program holds it once loaded: what is drawn, what collides, and where the game's things stand.
// The loader fills it and nothing changes it afterwards. Lengths are centimetres, angles degrees, and y is up.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Archives/AssetLibrary.h"
#include "Data/Collision/SurfaceKind.h"
#include "Data/Sounds/Materials.h"
#include "Engine/Math/Box.h"
#include "Engine/Math/Vec3.h"

namespace qv {

// Also the layout of the renderer's vertex buffer.
struct MapVertex {
    eng::Vec3 position;
    eng::Vec3 normal;      // unit length
    float u = 0, v = 0;    // texture
    float lu = 0, lv = 0;  // lightmap; 0 for objects
};
static_assert(sizeof(MapVertex) == 40);

constexpr int32_t no_lightmap = -1;

// A run of `Map::indices` that is drawn with one material and one lightmap.
struct MapBatch {
    uint32_t material = 0;
    int32_t lightmap = no_lightmap;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    eng::Box bounds;
};

// A picture of the area library. When it was not found, `name` is the name that was asked for, in lower case.
struct ObjectTexture {
    std::string name;
    qv1::data::EntryRef entry;
    bool found = false;
};

// The ARGB colour that tints nothing.
constexpr int32_t untinted = -1;

struct MapMaterial {
    std::string texture;  // the entry's name, or the normalised name that was asked for when it was not found
    qv1::data::EntryRef entry;
    bool found = false;
    SurfaceKind surface{};
    Material sound_material = Material::concrete;
    bool object = false;   // an object's texture, not the level's; never drawn as water
    bool blended = false;  // added to the picture, without writing depth
    bool unlit = false;
    int32_t type_param = untinted;      // ARGB colour of a blended or unlit object
    std::vector<ObjectTexture> frames;  // a texture animation, or empty
    float frame_time = 0;               // seconds a frame
};

struct LightmapRef {
    qv1::data::EntryRef entry;
    bool found = false;
};

// A quad that turns to face the viewer.
struct MapBillboard {
    eng::Vec3 position;  // its centre; with `fix_y`, the middle of its bottom edge
    float width = 0, height = 0;
    bool fix_y = false;  // stays upright
    uint32_t material = 0;
    float u_left = 0, v_top = 0, u_right = 1, v_bottom = 1;
};

// An object with a vertex animation. Each frame is a plain triangle list.
struct MapMovingObject {
    uint32_t material = 0;
    float frame_time = 0;  // seconds a frame
    std::vector<std::vector<MapVertex>> frames;
    eng::Box bounds;  // of all frames
};

// The light that a blended object stands for.
struct MapLamp {
    eng::Vec3 origin;
    eng::Vec3 direction;  // unit length
    float length = 0, width = 0;
    bool beam = false;         // a cone found in the object's triangles; otherwise made from its box
    int32_t param = untinted;  // ARGB colour
};

enum class SpawnTeam : uint8_t { red, blue, personal };

struct MapSpawn {
    SpawnTeam team = SpawnTeam::red;
    eng::Vec3 position;
    float yaw = 0;
    std::string sector;
};

struct MapMissionObject {
    std::string type;  // "bomb" for a bomb site, in any case
    std::string file;
    eng::Vec3 position;
    float angle_x = 0, angle_y = 0, angle_z = 0;
    std::string sector;
};

// A home, escape or occupation zone.
struct MapEvacuation {
    bool blue = false;
    eng::Vec3 position;
    float radius = 0;
};

// A capture point of Pirate Mode.
struct MapWatermarkZone {
    std::string location;  // in lower case
    eng::Vec3 position;
    float radius = 0;
};

struct MapTargetBox {
    eng::Vec3 corner_a, corner_b;
    float yaw = 0;
};

enum class ZombieSide : uint8_t { zombie, human };

struct MapZombieSpawn {
    ZombieSide side = ZombieSide::zombie;
    eng::Vec3 position;
    float yaw = 0;
    std::string sector;
};

struct MapSound {
    std::string file;
    eng::Vec3 position;
    float volume = 0;
    float min_distance = 0, max_distance = 0;
    bool loop = false;
};

// An object type that was placed but has no mesh.
struct ModellessType {
    uint64_t count = 0;
    std::string status;  // why it has none
};

struct Map {
    std::string path;   // of the geometry file in the area library
    std::string name;   // as the catalog, rooms and the protocol know it
    std::string title;  // made from the path
    std::string objective_type;

    // What is drawn: first the level, then the placed objects.
    std::vector<MapVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MapBatch> batches;
    std::vector<MapMaterial> materials;
    std::vector<MapBillboard> billboards;
    std::vector<MapMovingObject> moving_objects;
    std::vector<std::string> lightmaps;      // entry names
    std::vector<LightmapRef> lightmap_refs;  // the same lightmaps, in the same order
    std::array<std::string, 6> sky;          // entry names for +x, -x, top, bottom, -z, +z; empty when not found
    std::string load_image;

    eng::Vec3 sun_dir{-0.35f, -0.85f, 0.4f};  // the way the light travels; unit length once loaded
    eng::Vec3 sun_colour{0.75f, 0.72f, 0.66f};
    eng::Vec3 ambient_colour{0.55f, 0.55f, 0.58f};

    // What collides, in the form that `eng::CollisionWorld::build` takes.
    std::vector<eng::Vec3> collision_vertices;
    std::vector<uint32_t> collision_indices;
    std::vector<uint8_t> collision_surfaces;      // a SurfaceKind for each triangle
    std::vector<uint16_t> collision_pieces;       // an index into `piece_names` for each triangle
    std::vector<std::string> piece_names{"map"};  // the level itself, then the object types that collide

    // From the world script.
    std::vector<MapSpawn> spawns;  // red, then blue, then personal
    std::vector<MapMissionObject> mission_objects;
    std::vector<MapEvacuation> evacuations;
    std::vector<MapWatermarkZone> watermark_zones;
    std::vector<MapTargetBox> target_boxes;
    std::vector<eng::Vec3> npc_spawns;      // heal stations and treasure
    std::vector<eng::Vec3> ammobox_spawns;  // horror boxes
    std::vector<MapZombieSpawn> zombie_spawns;
    std::vector<MapZombieSpawn> human_spawns;
    std::vector<MapSound> sounds;
    std::vector<std::pair<std::string, std::string>> sectors;  // name and English text

    eng::Box bounds;                         // round every batch, moving object and collision point
    std::vector<eng::Vec3> blended_centres;  // a glow point for each blended object
    std::vector<MapLamp> blended_spots;      // their lamps

    // How the load went.
    uint64_t group_count = 0;
    uint64_t level_triangles = 0;
    uint64_t missing_textures = 0;
    uint64_t substituted_textures = 0;  // found only under another extension
    uint64_t missing_lightmaps = 0;
    uint64_t object_count = 0;
    uint64_t modelless_objects = 0;
    uint64_t solid_objects = 0;
    uint64_t animated_objects = 0;
    std::map<std::string, ModellessType> modelless_names;
};

}  // namespace qv
