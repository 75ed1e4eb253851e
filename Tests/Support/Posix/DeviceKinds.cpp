// Linux draws with OpenGL ES alone.
#include "Tests/Support/DeviceKinds.h"

namespace test {

std::vector<eng::DeviceKind> device_kinds() {
    return {eng::DeviceKind::gles};
}

}  // namespace test
