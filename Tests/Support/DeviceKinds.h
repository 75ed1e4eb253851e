// The render back ends that tests draw with: every one that this build can start here.
#pragma once

#include <string>
#include <vector>

#include "Engine/Gfx/DeviceKind.h"

namespace test {

std::vector<eng::DeviceKind> device_kinds();

// A name that GoogleTest takes for a parameter.
std::string device_kind_name(eng::DeviceKind kind);

}  // namespace test
