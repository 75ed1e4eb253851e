// The two shared libraries behind OpenGL ES: ANGLE's on Windows, the system's on Linux.
#pragma once

namespace eng {

enum class GlesLibrary { egl, gles };

// Opens the library on first use and never closes it. Null when it, or the function, is not there.
void* find_gles_export(GlesLibrary library, const char* name);

}  // namespace eng
