// The sample soldiers, undead, weapons and props, with their motions and their pictures.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

void generate_models(Collector& files);

}  // namespace sample
