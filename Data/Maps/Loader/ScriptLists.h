// Brings a world script's spawns, objectives and sounds into the map's units and angles.
#pragma once

#include "Data/Maps/Files/WorldScript.h"
#include "Data/Maps/Map.h"

namespace qv {

// A script's angle is a quarter turn behind the yaw. The result lies in -180..180.
float angle_to_yaw(float angle);

void copy_script_lists(const WorldScript& script, Map& map);

}  // namespace qv
