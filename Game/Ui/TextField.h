// Dear ImGui's one-line text field on a string of limited length.
#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

namespace brn::ui {

// A string longer than `max_bytes`, or than `max_characters` when that is not 0, is cut between two characters, even
// when the player does not edit it.
bool text_field(const char* id, const char* hint, std::string& value, size_t max_bytes, ImGuiInputTextFlags flags,
                size_t max_characters = 0);

// The characters of a UTF-8 text, as a player counts them: "é" is one, though two bytes.
size_t character_count(std::string_view text);
// The length in bytes of the text's first `characters` characters.
size_t first_characters(std::string_view text, size_t characters);

}  // namespace brn::ui
