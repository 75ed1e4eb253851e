// Dear ImGui's one-line text field on a string of limited length.
#pragma once

#include <imgui.h>

#include <string>

namespace brn::ui {

// A string longer than `max_bytes` is cut, between two characters, even when the player does not edit it.
bool text_field(const char* id, const char* hint, std::string& value, size_t max_bytes, ImGuiInputTextFlags flags);

}  // namespace brn::ui
