// Writes a lit scene, and the things that scenes share, as the files of an area library.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Maps/Light/Lightmap.h"
#include "Tools/SampleData/Maps/Scene/Scene.h"
#include "Tools/SampleData/Maps/Textures/Swatches.h"

namespace sample::maps {

// "qv_m_" and the map's name: how its files are called.
std::string file_stem(const Scene& scene);
std::string loading_picture_name(const Scene& scene);
std::string lobby_picture_name(const Scene& scene);

// Geometry, texture table, lightmap, collision, world file and world script.
void export_map(const Scene& scene, const Lightmap& lightmap, Collector& files);

void export_object(const ObjectModel& model, Collector& files);
void export_texture(const Texture& texture, const Swatch& swatch, Collector& files);
void export_sky(const Weather& weather, Collector& files);

}  // namespace sample::maps
