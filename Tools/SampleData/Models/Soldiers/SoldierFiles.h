// Everything that the game wants of its characters: their folders, their motions, the parts they wear and the
// pictures of both.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample::models {

void add_soldier_files(Collector& files);

}  // namespace sample::models
