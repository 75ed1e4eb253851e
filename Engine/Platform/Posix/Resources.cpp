// A Linux program carries no resources: it draws with the system's own OpenGL ES.
#include "Engine/Platform/SystemServices.h"

namespace eng::os {

Resource find_resource(const std::string&) {
    return {};
}

bool lzms_decompress(ByteSpan, std::span<uint8_t>) {
    return false;
}

}  // namespace eng::os
