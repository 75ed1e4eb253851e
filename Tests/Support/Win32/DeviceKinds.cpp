// Windows has both Direct3Ds; OpenGL ES would need ANGLE's libraries, which the test build does not carry.
#include "Tests/Support/DeviceKinds.h"

namespace test {

std::vector<eng::DeviceKind> device_kinds() {
    return {eng::DeviceKind::d3d11, eng::DeviceKind::d3d12};
}

}  // namespace test
