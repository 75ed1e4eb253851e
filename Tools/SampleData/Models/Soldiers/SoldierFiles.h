// Everything that the game wants of its characters: their folders, their motions, the parts they wear and the
// pictures of both.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample::models {

void add_soldier_files(Collector& files);

struct Character;

// The folder "qv_c_<key>/" of one character: his skeleton, his pieces and what he can wear of the base parts.
void add_character_folder(Collector& files, const Character& character);

}  // namespace sample::models
