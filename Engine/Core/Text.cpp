/*
 * Formats, compares, trims, parses and reshapes text without depending on the locale for letter
 * case. The parsers and the splitter first pass their input through one trimming function, so they
 * agree on what counts as blank. Case folding goes through two byte-wise helpers, which the
 * comparison, the conversions and the path keys share. Nothing here keeps state between calls.
 */
#include "Engine/Core/Text.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// The length is given because the first character is a NUL, which would otherwise end the literal
// at once.
constexpr std::string_view white_space{"\0\t\n\r ", 5};

// Bytes of a multi-byte UTF-8 character lie outside A to Z and pass through unchanged, so folding
// cannot break one.
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char raised(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool is_one_of(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) { return equal_nocase(text, word); });
}

}  // namespace

// Numbers are written and read in the "C" locale: nothing in the program may call setlocale for LC_NUMERIC.
std::string stringf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The measuring call uses up the first argument list, so the writing call needs its own copy,
    // taken before either runs.
    va_list again;
    va_copy(again, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        // The size passed counts the terminator, which lands on the string's own closing NUL. A
        // format that fails or yields nothing skips this and gives an empty string.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

bool equal_nocase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lowered, lowered);
}

std::string lower_ascii(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lowered);
    return result;
}

std::string upper_ascii(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), raised);
    return result;
}

std::string_view trim_view(std::string_view text) {
    const std::size_t first = text.find_first_not_of(white_space);
    // Text that is all blank has no last character to measure to, so it gives an empty view here.
    if (first == std::string_view::npos) return text.substr(0, 0);
    return text.substr(first, text.find_last_not_of(white_space) - first + 1);
}

bool parse_bool(std::string_view text, bool& out) {
    const std::string_view word = trim_view(text);
    const bool yes = is_one_of(word, {"1", "true", "yes", "on"});
    if (!yes && !is_one_of(word, {"0", "false", "no", "off"})) return false;
    out = yes;
    return true;
}

bool parse_float(std::string_view text, float& out) {
    const std::string number(trim_view(text));
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    // With no digits strtof leaves `end` at the start, which for empty text is also its end, hence
    // the separate test. Any other leftover, as in "1.5x", fails the comparison.
    if (number.empty() || end != number.c_str() + number.size()) return false;
    out = value;
    return true;
}

bool parse_int(std::string_view text, int& out) {
    const std::string number(trim_view(text));
    char* end = nullptr;
    const long long value = std::strtoll(number.c_str(), &end, 0);
    if (number.empty() || end != number.c_str() + number.size()) return false;
    // The clamp comes before the narrowing, so 3000000000 gives 2147483647 instead of wrapping.
    out = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    return true;
}

std::string sanitize_text(std::string_view text, std::size_t max) {
    std::string taken;
    for (const char c : text) {
        // The limit counts blanks that the trim then removes: two blanks and "ab" with a `max` of
        // 3 give "a".
        if (taken.size() == max) break;
        if (c >= ' ' && c <= '~') taken += c;
    }
    return std::string(trim_view(taken));
}

std::vector<std::string_view> split_trimmed(std::string_view text, char separator, bool skip_empty) {
    std::vector<std::string_view> pieces;
    // Running while `start` equals the size yields the empty piece after a closing separator:
    // "a,b," starts pieces at 0, 2 and 4, the last one empty.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        const std::string_view piece = trim_view(text.substr(start, end - start));
        if (!piece.empty() || !skip_empty) pieces.push_back(piece);
        start = end + 1;
    }
    return pieces;
}

std::string group_digits(std::uint64_t number) {
    std::string text = std::to_string(number);
    // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and then
    // 1,234,567. Stopping at three digits avoids a comma in front.
    for (std::size_t end = text.size(); end > 3; end -= 3) {
        text.insert(end - 3, 1, ',');
    }
    return text;
}

std::string wrap_words(std::string_view text, std::size_t columns) {
    std::string wrapped;
    std::size_t line_start = 0;  // in `wrapped`
    std::size_t last_space = std::string::npos;
    for (const char c : text) {
        if (c == '\n') {
            wrapped += c;
            line_start = wrapped.size();
            last_space = std::string::npos;
            continue;
        }
        if (c == ' ' && wrapped.size() - line_start >= columns) {
            // A line that reached its width at a space ends there.
            wrapped += '\n';
            line_start = wrapped.size();
            last_space = std::string::npos;
            continue;
        }
        if (c == ' ') last_space = wrapped.size();
        wrapped += c;
        // Turning the space into a line break keeps the length, so the text after it simply
        // becomes the new line. With 5 columns, "ab cde" passes the width at "e", the space at 2
        // is replaced and the line now starts at 3.
        if (wrapped.size() - line_start > columns && last_space != std::string::npos) {
            wrapped[last_space] = '\n';
            line_start = last_space + 1;
            last_space = std::string::npos;
        }
    }
    return wrapped;
}

std::string normalize_path(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        if (c != '/' && c != '\\') {
            // A separator is added only after another character, which drops leading ones and
            // merges runs: "\Data//A.TXT" gives "data/a.txt". One at the end stays.
            key += lowered(c);
        } else if (!key.empty() && key.back() != '/') {
            key += '/';
        }
    }
    return key;
}

}  // namespace eng
