// The choice among the three back ends that Windows has.
#include "Engine/Core/Log.h"
#include "Engine/Gfx/BackEnds.h"

namespace eng {

// A back end asked for by name is created without a support check or fallback. Other values take
// Direct3D 12 if it is supported, and otherwise Direct3D 11 with a warning.
std::unique_ptr<Device> create_device(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::d3d11: return create_device11();
        case DeviceKind::d3d12: return create_device12();
        case DeviceKind::gles: return create_device_gles();
        default: break;
    }
    if (d3d12_supported()) return create_device12();
    log_print(LogLevel::warn, "Direct3D 12 is not available on this card or driver: drawing with Direct3D 11");
    return create_device11();
}

// True only for kinds named outright, not for values that create_device resolves itself.
bool has_back_end(DeviceKind kind) {
    return kind == DeviceKind::d3d11 || kind == DeviceKind::d3d12 || kind == DeviceKind::gles;
}

}  // namespace eng
