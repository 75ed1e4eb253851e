// The program's raw data resources.
#include <windows.h>

#include "Engine/Core/Text.h"
#include "Engine/Platform/SystemServices.h"

namespace eng::os {

// Looks a resource up by its UTF-8 name and returns a view into the module's own memory, which
// needs no freeing; one that exists but cannot be loaded is found with no bytes.
Resource find_resource(const std::string& name) {
    const HRSRC entry = FindResourceW(nullptr, utf8_to_wide(name).c_str(), RT_RCDATA);
    if (!entry) return {};
    const HGLOBAL loaded = LoadResource(nullptr, entry);
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    return {.found = true, .bytes = bytes ? ByteSpan(bytes, SizeofResource(nullptr, entry)) : ByteSpan()};
}

}  // namespace eng::os
