// The string itself serves as the field's buffer.
#include "Game/Ui/TextField.h"

#include <cstring>

namespace brn::ui {
namespace {

bool continues_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool text_field(const char* id, const char* hint, std::string& value, size_t max_bytes, ImGuiInputTextFlags flags) {
    if (value.size() > max_bytes) {
        size_t end = max_bytes;
        while (end > 0 && continues_character(value[end])) {
            --end;
        }
        value.resize(end);
    }
    value.resize(max_bytes + 1);
    const bool result = ImGui::InputTextWithHint(id, hint ? hint : "", value.data(), value.size(), flags);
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

}  // namespace brn::ui
