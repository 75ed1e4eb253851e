// The render back ends, by number and by name.
#pragma once

#include <cstdint>

namespace eng {

enum class DeviceKind : uint8_t { automatic, d3d11, d3d12, gles };

// The name that the player sees.
constexpr const char* renderer_name(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::d3d11: return "DirectX 11";
        case DeviceKind::d3d12: return "DirectX 12";
        case DeviceKind::gles: return "OpenGL";
        default: return "Automatic";
    }
}

}  // namespace eng
