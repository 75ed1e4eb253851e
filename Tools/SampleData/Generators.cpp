// To add a family: give it a row here and name its library in CMakeLists.txt.
#include "Tools/SampleData/Generators.h"

namespace sample {

std::vector<Generator> generators() {
    return {};
}

}  // namespace sample
