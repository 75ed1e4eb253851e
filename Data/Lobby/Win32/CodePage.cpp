// Code page 949 through MultiByteToWideChar.
#include "Data/Lobby/CodePage.h"

#include <windows.h>

#include "Engine/Core/Text.h"

namespace qv {

// Converts the text to UTF-16 and from there to UTF-8, and gives nothing when a byte sequence is
// invalid.
std::optional<std::string> convert_code_page_949(std::string_view text) {
    constexpr UINT korean = 949;
    std::wstring wide(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(korean, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), size);
    // A length of 0 is also the result for empty text, which converts to an empty string.
    if (length <= 0 && !text.empty()) return std::nullopt;
    wide.resize(static_cast<size_t>(length));
    return eng::wide_to_utf8(wide);
}

}  // namespace qv
