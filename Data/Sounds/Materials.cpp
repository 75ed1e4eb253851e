// The materials' names in the sound list.
#include "Data/Sounds/Materials.h"

#include <iterator>

namespace qv {

const char* material_name(unsigned code) {
    static constexpr const char* names[] = {"Soil", "Metal",   "Grass", "Water",   "Rock",   "Wood", "Snow",
                                            "Mud",  "Concret", "Glass", "Default", "Fabric", "Sand"};
    return names[code < std::size(names) ? code : static_cast<unsigned>(Material::unspecified)];
}

}  // namespace qv
