// Reads the key lines of an object's description.
#include "Data/Maps/Files/ObjectDescription.h"

#include <charconv>

#include "Data/Maps/Files/MapText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using namespace map_text;
using namespace std::string_view_literals;

// Each lookup scans from the top of the text with `take_value`, which also moves its view past the
// line it found. `oqv_find` works on a copy of the view and drops that progress, while
// `oqv_texture_list` needs it to go on with the lines below the key. Found values point into the
// caller's text, which must outlive them.
constexpr std::string_view padding = " \t\0"sv;
// The `sv` suffix keeps the NUL as a member of the set; as a plain C string this would end there
// and lose the line ends.
constexpr std::string_view padding_and_line_ends = " \t\0\r\n"sv;

// Takes the lines up to and including the key's off `text`.
std::optional<std::string_view> take_value(std::string_view& text, std::string_view key) {
    while (!text.empty()) {
        std::string_view line = take_field(text, "\n");
        // The bracket must be the line's first character; an indented key is not seen.
        if (!skip(line, '[')) continue;
        const std::string_view name = take_until(line, "]");
        if (!skip(line, ']') || !eng::equal_nocase(name, key)) continue;

        take_until(line, ":");
        // Without a colon the search ends here, even if the key comes again further down.
        if (!skip(line, ':')) break;
        // Has to go before the trim, since `padding` does not contain it and blanks before it
        // would stay.
        if (line.ends_with('\r')) line.remove_suffix(1);
        return trim(line, padding);
    }
    return std::nullopt;
}

}  // namespace

qv1::Error parse_oqv(ByteView bytes, std::string& text) {
    // The key's line is enough; its value may be empty.
    if (!oqv_find(as_text(bytes), oqv_key::data_name)) return qv1::Error::malformed_record;
    text = as_text(bytes);
    return qv1::Error::ok;
}

std::optional<std::string_view> oqv_find(std::string_view text, std::string_view key) {
    return take_value(text, key);
}

std::optional<std::string> oqv_value(std::string_view text, std::string_view key) {
    return std::optional<std::string>(oqv_find(text, key));
}

std::optional<bool> oqv_flag(std::string_view text, std::string_view key) {
    const std::optional<std::string_view> value = oqv_find(text, key);
    if (!value) return std::nullopt;
    // So "1" and "no" count as set, "0" and "01" do not.
    return !value->empty() && !value->starts_with('0');
}

std::optional<bool> oqv_crash_data(std::string_view text) {
    // True only for a key that is there with an empty value; a missing key gets its none from
    // `oqv_flag`.
    if (oqv_find(text, oqv_key::collides) == "") return std::nullopt;
    return oqv_flag(text, oqv_key::collides);
}

std::vector<std::string> oqv_texture_list(std::string_view text) {
    const std::string_view number = take_value(text, oqv_key::textures).value_or("");
    // Stays 0 when the value does not start with a number, which gives an empty list.
    int32_t count = 0;
    std::from_chars(number.data(), number.data() + number.size(), count);

    std::vector<std::string> names;
    // The count is only an upper limit: blank lines are not counted, and the next key or the end
    // of the text stops the list early.
    while (std::ssize(names) < count && !text.empty()) {
        std::string_view line = trim_end(take_field(text, "\n"), padding_and_line_ends);
        take_while(line, padding);
        if (line.starts_with('[')) break;
        if (!line.empty()) names.emplace_back(line);
    }
    return names;
}

}  // namespace qv
