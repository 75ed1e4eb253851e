// Everything that the game wants of each weapon: its first-person folder, its carried model and its pictures.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample::models {

void add_weapon_files(Collector& files);

// The cannon, its ball and the spent cases.
void add_prop_files(Collector& files);

}  // namespace sample::models
