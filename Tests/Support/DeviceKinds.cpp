#include "Tests/Support/DeviceKinds.h"

namespace test {

std::string device_kind_name(eng::DeviceKind kind) {
    switch (kind) {
        case eng::DeviceKind::d3d11: return "Direct3D11";
        case eng::DeviceKind::d3d12: return "Direct3D12";
        case eng::DeviceKind::gles: return "OpenGLES";
        default: return "Automatic";
    }
}

}  // namespace test
