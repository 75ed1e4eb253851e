// The owning COM pointer, and HRESULTs as the log prints them.
#pragma once

#include <windows.h>
#include <wrl/client.h>

namespace eng {

using Microsoft::WRL::ComPtr;

// Empty when the object does not have that interface.
template <class Interface>
ComPtr<Interface> query_interface(IUnknown* object) {
    ComPtr<Interface> found;
    if (object) object->QueryInterface(IID_PPV_ARGS(&found));
    return found;
}

// For "0x%08x".
inline unsigned code_of(HRESULT result) {
    return static_cast<unsigned>(result);
}

}  // namespace eng
