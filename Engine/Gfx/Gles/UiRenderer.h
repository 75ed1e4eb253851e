// Dear ImGui's OpenGL renderer, declared in namespace eng because that is where UiRenderer.cpp compiles it.
#pragma once

#include <imgui.h>

namespace eng {
#include <imgui_impl_opengl3.h>
}
