// The system's EGL and OpenGL ES.
#include "Engine/Gfx/Gles/Libraries.h"

#include <dlfcn.h>

namespace eng {

void* find_gles_export(GlesLibrary library, const char* name) {
    static void* const egl = dlopen("libEGL.so.1", RTLD_NOW);
    static void* const gles = dlopen("libGLESv2.so.2", RTLD_NOW);
    void* const handle = library == GlesLibrary::egl ? egl : gles;
    return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace eng
