// ANGLE's libraries, found in the folder that start-up has added to the search path.
#include "Engine/Gfx/Gles/Libraries.h"

#include <windows.h>

namespace eng {

void* find_gles_export(GlesLibrary library, const char* name) {
    static const HMODULE gles = LoadLibraryW(L"libGLESv2.dll");
    static const HMODULE egl = LoadLibraryW(L"libEGL.dll");
    const HMODULE module = library == GlesLibrary::egl ? egl : gles;
    return module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
}

}  // namespace eng
