// The render back ends that tests draw with: every one that this build can start here.
#pragma once

#include <string>
#include <vector>

#include "Engine/Gfx/DeviceKind.h"

namespace test {

std::vector<eng::DeviceKind> device_kinds();

// The one that a test program draws with when it draws with one only: the environment's BRANNOCH_TEST_DEVICE names
// it as device_kind_name does, else it is the first of device_kinds(). brannoch_test_every_device runs such a program
// once for each.
eng::DeviceKind device_kind();

// A name that GoogleTest takes for a parameter.
std::string device_kind_name(eng::DeviceKind kind);

}  // namespace test
