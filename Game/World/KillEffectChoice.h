// Which centre picture an own kill earns: a section name of the kill effects table, from the kill's flags, the mode
// and, in the horror modes, whether the killer is undead. Empty when the kill earns none.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Modes.h"

namespace brn {

std::string kill_effect_name(GameMode mode, bool own_undead, uint16_t kill_flags);

}  // namespace brn
