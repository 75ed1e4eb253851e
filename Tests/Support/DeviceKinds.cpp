/*
 * Turns each device kind into its printable name, and picks the back end for a single-device test
 * by comparing those names with an environment variable.
 */
#include "Tests/Support/DeviceKinds.h"

#include <cstdlib>

namespace test {

std::string device_kind_name(eng::DeviceKind kind) {
    switch (kind) {
        case eng::DeviceKind::d3d11: return "Direct3D11";
        case eng::DeviceKind::d3d12: return "Direct3D12";
        case eng::DeviceKind::gles: return "OpenGLES";
        default: return "Automatic";
    }
}

eng::DeviceKind device_kind() {
    const std::vector<eng::DeviceKind> kinds = device_kinds();
    const char* wanted = std::getenv("BRANNOCH_TEST_DEVICE");
    for (const eng::DeviceKind kind : kinds) {
        // A name that matches none of the kinds is treated like an unset variable.
        if (wanted && device_kind_name(kind) == wanted) return kind;
    }
    return kinds.front();
}

}  // namespace test
