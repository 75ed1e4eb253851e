// One sample map while it is being made, in the world's centimetres. A `Site` adds to it.
#pragma once

#include <optional>

#include "Data/Lobby/MapNames.h"
#include "Data/Maps/Files/ObjectMesh.h"
#include "Data/Maps/Files/WorldScript.h"
#include "Engine/Math/Mat4.h"
#include "Tools/SampleData/Maps/Light/Weather.h"
#include "Tools/SampleData/Maps/Scene/Ground.h"

namespace sample::maps {

// Something that the game places as an object, because the level's own geometry cannot do what it does.
struct ObjectModel {
    std::string name;
    std::string type;
    std::vector<const Texture*> textures;  // several are the frames of an animation
    qv::ObjectMesh mesh;
    bool collides = false;
    std::optional<qv::ObjectMesh> collision_mesh;

    bool is_light() const { return textures.front()->finish == Finish::light; }
    bool is_billboard() const { return type.starts_with("billboard"); }
};

struct Placement {
    const ObjectModel* model;
    eng::Mat4 transform;
};

// Baked into the lightmap.
struct Lamp {
    Vec3 position;
    Colour colour;
    float reach = 0;
};

struct Viewpoint {
    Vec3 eye, target;
};

struct Scene {
    qv::MapName names;
    std::string picture_name;  // what its lobby and loading pictures are named after, when not its name
    const Weather* weather = nullptr;
    Viewpoint viewpoint;  // of the map's picture
    float lightmap_texel_cm = 14;
    bool lists_objects_apart = false;  // in a placement file instead of the world file

    Ground ground;
    std::vector<Surface> surfaces;
    std::vector<Solid> solids;
    std::vector<Lamp> lamps;
    std::vector<Placement> objects;
    qv::WorldScript script;  // with centimetres for its units and yaws for its angles

    // Whether any eye over the ground can be in front of this plane.
    bool is_in_view(const Vec3& point, const Vec3& normal) const;

    // Adds the ground to the surfaces and drops those that nobody can see or touch. Call it once, when all is built.
    void finish();

    // Of the level and of its objects, some more than once.
    std::vector<const Texture*> textures() const;
};

}  // namespace sample::maps
