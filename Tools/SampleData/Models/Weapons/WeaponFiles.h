// Everything that the game wants of each weapon: its first-person folder, its carried model and its pictures.
#pragma once

#include "Common/Rules/Weapons.h"
#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Models/Weapons/WeaponShape.h"

namespace sample::models {

void add_weapon_files(Collector& files);

// Only the first-person folder "bhw/qv_a_<name>/" of a weapon that looks like the base weapon `like`, in the colours
// of `plating`: what a pack needs to bring of a gun of its own.
void add_weapon_folder(Collector& files, const brn::WeaponDef& like, const std::string& name, const Plating& plating);

// The cannon, its ball and the spent cases.
void add_prop_files(Collector& files);

}  // namespace sample::models
