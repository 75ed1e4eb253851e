// The sample maps. Each is drawn up in Places/ from the building blocks in Blocks/, lit in Light/ and written out by
// Export.cpp.
#pragma once

#include <span>

#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Maps/Scene/Scene.h"

namespace sample {

// Every map with its pictures, and MapName.txt.
void generate_maps(Collector& files);

namespace maps {

// Builds a map into an empty scene.
using Plan = void (*)(Scene& scene);

Scene build_scene(Plan plan);

struct MadeMap {
    qv::MapName names;
    eng::Image card;  // its picture in the lobby
};

// Makes these maps with all their textures, skies, objects and pictures.
std::vector<MadeMap> make_maps(std::span<const Plan> plans, Collector& files);

// One map under other names, with its own files and pictures only: the textures, skies and objects that it shows are
// those that the sample data has already. Its pictures are named after `picture_name`.
MadeMap make_map_named(Plan plan, const qv::MapName& names, std::string_view picture_name, Collector& files);

}  // namespace maps
}  // namespace sample
