// Linux draws with OpenGL ES, whatever is asked for.
#include "Engine/Gfx/BackEnds.h"

namespace eng {

std::unique_ptr<Device> create_device(DeviceKind) {
    return create_device_gles();
}

bool has_back_end(DeviceKind kind) {
    return kind == DeviceKind::gles;
}

}  // namespace eng
