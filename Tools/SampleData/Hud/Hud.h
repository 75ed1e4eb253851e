// The match HUD's mode art: the kill effects and their table, the objective marks, the undead choice and skills,
// the horror items and the scopes.
#pragma once

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

void generate_hud(Collector& files);

}  // namespace sample
