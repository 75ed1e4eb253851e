// The string itself serves as the field's buffer.
#include "Game/Ui/TextField.h"

#include <cstring>

namespace brn::ui {
namespace {

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool continues_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Whatever was typed or pasted past the field's characters goes again.
int keep_characters(ImGuiInputTextCallbackData* data) {
    // Points at `max_characters` of the running `text_field` call.
    const size_t most = *static_cast<const size_t*>(data->UserData);
    const auto length = static_cast<size_t>(data->BufTextLen);
    const size_t end = first_characters({data->Buf, length}, most);
    // Goes through ImGui's own function, which keeps its text length and cursor in step with the
    // buffer.
    if (end < length) data->DeleteChars(static_cast<int>(end), static_cast<int>(length - end));
    return 0;
}

}  // namespace

bool text_field(const char* id, const char* hint, std::string& value, size_t max_bytes, ImGuiInputTextFlags flags,
                size_t max_characters) {
    if (value.size() > max_bytes) {
        size_t end = max_bytes;
        // `value[end]` is the first byte to go. If it continues a character, the cut moves back:
        // "aé" limited to 2 bytes becomes "a".
        while (end > 0 && continues_character(value[end])) {
            --end;
        }
        value.resize(end);
    }
    if (max_characters > 0) {
        value.resize(first_characters(value, max_characters));
        flags |= ImGuiInputTextFlags_CallbackEdit;
    }
    // ImGui writes straight into the string, so it is stretched to full size, with one byte for
    // the closing zero.
    value.resize(max_bytes + 1);
    const bool result = ImGui::InputTextWithHint(id, hint ? hint : "", value.data(), value.size(), flags,
                                                 max_characters > 0 ? keep_characters : nullptr, &max_characters);
    // Back to the length of the text, without the padding.
    value.resize(std::strlen(value.c_str()));
    return result;
}

size_t character_count(std::string_view text) {
    size_t count = 0;
    for (const char byte : text) {
        if (!continues_character(byte)) ++count;
    }
    return count;
}

size_t first_characters(std::string_view text, size_t characters) {
    size_t seen = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Stops at the first byte of the character after the last one wanted: for "éa" and 1 it
        // returns 2.
        if (!continues_character(text[at]) && seen++ == characters) return at;
    }
    return text.size();
}

}  // namespace brn::ui
