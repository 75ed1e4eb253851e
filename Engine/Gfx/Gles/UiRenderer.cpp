// Compiles Dear ImGui's OpenGL renderer inside namespace eng, where its GL calls find the pointers of Api.h and so
// need no library at link time. Its own includes are made first, out here.
#include "Engine/Gfx/Gles/UiRenderer.h"

#include <GLES3/gl3.h>
#include <stdint.h>
#include <stdio.h>

#include "Engine/Gfx/Gles/Api.h"

#define IMGUI_IMPL_OPENGL_ES3

namespace eng {
#include <imgui_impl_opengl3.cpp>  // NOLINT(bugprone-suspicious-include): compiled inside our namespace
}
