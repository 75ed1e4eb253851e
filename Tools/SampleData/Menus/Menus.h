// The art of the menus: sprite sheets, backdrops, rank marks, clan mark sheets and layout pages.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

void generate_menus(Collector& files);

}  // namespace sample
