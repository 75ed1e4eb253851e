/*
 * Converts between UTF-8 and wide strings one code point at a time. wide_to_utf8 joins surrogate
 * pairs and hands each code point to append_utf8; utf8_to_wide drains its view through take_utf8
 * and splits what needs two units. Malformed input does not stop a conversion but comes out as
 * U+FFFD.
 */
#include "Engine/Core/Unicode.h"

#include "Engine/Core/Text.h"

namespace eng {
namespace {

constexpr char32_t last_code_point = 0x10FFFF;
// By the number of continuation bytes.
constexpr char32_t smallest_code_point[] = {0, 0x80, 0x800, 0x10000};
constexpr unsigned lead_mark[] = {0x00, 0xC0, 0xE0, 0xF0};

bool is_scalar(char32_t code_point) {
    return code_point <= last_code_point && !is_high_surrogate(code_point) && !is_low_surrogate(code_point);
}

}  // namespace

std::string_view utf8_prefix(std::string_view text, size_t most_bytes) {
    if (text.size() <= most_bytes) return text;
    size_t end = most_bytes;
    // text[end] is the first byte cut off; while it continues a character, the cut moves back. "a"
    // and U+00E9 are 61 C3 A9: with most_bytes 2 the cut moves from A9 to C3 and leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

void append_utf8(std::string& text, char32_t code_point) {
    if (!is_scalar(code_point)) code_point = replacement_character;
    int following = 3;
    // The entry 0 for no continuation bytes ends the loop at the latest. U+20AC stops at 2 and is
    // written as E2 82 AC.
    while (code_point < smallest_code_point[following]) {
        --following;
    }
    text += static_cast<char>(lead_mark[following] | (code_point >> (6 * following)));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | ((code_point >> (6 * following)) & 0x3F));
    }
}

char32_t take_utf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // 80 to BF cannot lead, C0 and C1 could only begin overlong ASCII, and F5 upwards would pass
    // U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return replacement_character;

    const int following = lead >= lead_mark[3] ? 3 : lead >= lead_mark[2] ? 2 : 1;
    char32_t code_point = lead - lead_mark[following];
    for (int i = 0; i < following; ++i) {
        // The byte that breaks the sequence stays in the text, so the next call reads it as a lead
        // of its own.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return replacement_character;
        code_point = (code_point << 6) | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code_point >= smallest_code_point[following] && is_scalar(code_point) ? code_point : replacement_character;
}

std::string wide_to_utf8(std::wstring_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto code_point = static_cast<char32_t>(text[i]);
        if (is_high_surrogate(code_point) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            code_point = join_surrogates(code_point, text[++i]);
        }
        append_utf8(result, code_point);
    }
    return result;
}

std::wstring utf8_to_wide(std::string_view text) {
    std::wstring result;
    while (!text.empty()) {
        const char32_t code_point = take_utf8(text);
        if (code_point < 0x10000) {
            result += static_cast<wchar_t>(code_point);
        } else {
            // U+1F600 becomes D83D DE00. The low half needs no subtraction, as 0x10000 has no bits
            // in the lower ten.
            result += static_cast<wchar_t>(0xD800 + ((code_point - 0x10000) >> 10));
            result += static_cast<wchar_t>(0xDC00 + (code_point & 0x3FF));
        }
    }
    return result;
}

}  // namespace eng
