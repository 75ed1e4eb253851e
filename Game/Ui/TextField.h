// Dear ImGui's one-line text field on a string of limited length.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

namespace brn::ui {

// A string longer than `max_bytes` is cut, between two characters, even when the player does not edit it.
bool text_field(const char* id, const char* hint, std::string& value, size_t max_bytes, ImGuiInputTextFlags flags);

// The characters of a UTF-8 text, as a player counts them: "é" is one, though two bytes.
size_t character_count(std::string_view text);

}  // namespace brn::ui
