// To add a family: give it a row here and name its library in CMakeLists.txt.
#include "Tools/SampleData/Generators.h"

#include "Tools/SampleData/Models/Models.h"

namespace sample {

std::vector<Generator> generators() {
    return {
        {"models", generate_models},
    };
}

}  // namespace sample
