// Start at Mesh.h and Solids.h for how shapes are made, and at Export.h for how they become files.
#include "Tools/SampleData/Models/Models.h"

#include "Tools/SampleData/Models/Soldiers/SoldierFiles.h"
#include "Tools/SampleData/Models/Weapons/WeaponFiles.h"

namespace sample {

void generate_models(Collector& files) {
    models::add_soldier_files(files);
    models::add_weapon_files(files);
    models::add_prop_files(files);
}

}  // namespace sample
