// To add a family: give it a row here and name its library in CMakeLists.txt.
#include "Tools/SampleData/Generators.h"

#include "Tools/SampleData/Effects/Effects.h"
#include "Tools/SampleData/Hud/Hud.h"
#include "Tools/SampleData/Maps/Maps.h"
#include "Tools/SampleData/Menus/Menus.h"
#include "Tools/SampleData/Models/Models.h"
#include "Tools/SampleData/Sounds/Sounds.h"

namespace sample {

std::vector<Generator> generators() {
    return {
        {"effects", generate_effects}, {"hud", generate_hud},       {"maps", generate_maps},
        {"menus", generate_menus},     {"models", generate_models}, {"sounds", generate_sounds},
    };
}

}  // namespace sample
