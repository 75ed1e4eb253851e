// What a drawing test reads back, kept as PNG files for whoever wants to look: when BRANNOCH_TEST_PICTURES names a
// folder, each picture goes there as SUITE.TEST-N.png, N counting the pictures of that test from 1.
#pragma once

#include "Engine/Core/Image.h"

namespace test {

void keep_picture(const eng::Image& picture);

}  // namespace test
