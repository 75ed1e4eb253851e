// Model files of soldiers, guns and carried things.
#include <string>

#include "Data/Models/ModelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    qv::parse_model_file(std::span<const uint8_t>(data, size), &error);
    return 0;
}
