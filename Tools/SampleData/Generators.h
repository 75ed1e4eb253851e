// The families of sample files. Each is a library in a folder of its own, and gets archives of its own.
#pragma once

#include <string_view>
#include <vector>

#include "Tools/SampleData/Kit/Collector.h"

namespace sample {

struct Generator {
    std::string_view name;
    void (*generate)(Collector& files);
};

std::vector<Generator> generators();

}  // namespace sample
