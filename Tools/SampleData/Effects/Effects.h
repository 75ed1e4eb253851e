// The pictures of a match's effects: muzzle flashes and tracers, bullet holes, blood, dust, smoke, blasts and the soft
// shadow under a soldier.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

void generate_effects(Collector& files);

}  // namespace sample
