// Looks up every function that the back end calls.
#include "Engine/Gfx/Gles/Api.h"

#include "Engine/Core/Log.h"
#include "Engine/Gfx/Gles/Libraries.h"

namespace eng {

// Fills the pointers that Api.h declares by running its two function lists through one lambda,
// which looks up each name in its library.
bool load_gles_api() {
    const char* missing = nullptr;
    const auto load = [&missing]<class Pointer>(Pointer& pointer, GlesLibrary library, const char* name) {
        pointer = reinterpret_cast<Pointer>(find_gles_export(library, name));
        // Keeps the first name not found, for the log, while the rest still load.
        if (!pointer && !missing) missing = name;
    };
#define ENG_LOAD_EGL(name) load(name, GlesLibrary::egl, #name);
#define ENG_LOAD_GLES(name) load(name, GlesLibrary::gles, #name);
    ENG_EGL_FUNCTIONS(ENG_LOAD_EGL)
    ENG_GLES_FUNCTIONS(ENG_LOAD_GLES)
    if (missing) log_print(LogLevel::error, "OpenGL ES: its libraries could not be loaded (no %s)", missing);
    return !missing;
}

}  // namespace eng
