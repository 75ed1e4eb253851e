// The sound library: the list of a match's sounds and every file it names, synthesised here, with the menu clicks and
// the lobby's music.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

void generate_sounds(Collector& files);

}  // namespace sample
