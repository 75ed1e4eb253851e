// A Linux program carries no resources: it draws with the system's own OpenGL ES.
#include "Engine/Platform/SystemServices.h"

namespace eng::os {

Resource find_resource(const std::string&) {
    return {};
}

std::function<bool(ByteSpan, std::span<uint8_t>)> make_lzms_decompressor() {
    return {};
}

}  // namespace eng::os
