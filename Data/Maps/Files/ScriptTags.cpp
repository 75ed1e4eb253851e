// Finds the tags of a world script, their attributes and the numbers in them.
#include "Data/Maps/Files/ScriptTags.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Data/Maps/Files/MapText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using namespace map_text;

// Cuts a text into tags one at a time and looks attributes up in a tag when they are asked for. A
// tag holds views into the scanned text, so that text must outlive it, while `text` gives a copy.
// Each lookup scans the attributes from the start, and the number methods pass what it finds to
// the two script number functions.
constexpr size_t max_number_length = 63;

// The search gives up at the first value without quotes, since nothing tells where that value ends.
std::string_view find_attribute(std::string_view attributes, std::string_view wanted) {
    while (!attributes.empty()) {
        take_while(attributes, white_space);
        const std::string_view name = take_until(attributes, "= \t\n\v\f\r");
        take_while(attributes, white_space);
        // A word without "=" is passed over: in `a b="1"` the search goes on at b.
        if (!skip(attributes, '=')) continue;
        take_while(attributes, white_space);
        // The opening quote is also what ends the value, so a double-quoted value may hold an
        // apostrophe.
        const std::string_view quote = take(attributes, 1);
        if (quote != "\"" && quote != "'") break;
        const std::string_view value = take_field(attributes, quote);
        if (eng::equal_nocase(name, wanted)) return value;
    }
    return {};
}

}  // namespace

std::string ScriptTag::text(std::string_view attribute) const {
    return std::string(find_attribute(attributes, attribute));
}

float ScriptTag::decimal(std::string_view attribute) const {
    return script_decimal(find_attribute(attributes, attribute));
}

int32_t ScriptTag::integer(std::string_view attribute) const {
    return script_integer(find_attribute(attributes, attribute));
}

std::optional<ScriptTag> take_script_tag(std::string_view& text) {
    take_field(text, "<");
    std::string_view inner = take_until(text, ">");
    if (!skip(text, '>')) return std::nullopt;

    ScriptTag tag;
    // The tag goes back with an empty name, not as none, since none would end the caller's loop.
    if (inner.starts_with('!') || inner.starts_with('?')) return tag;
    tag.closing = skip(inner, '/');
    tag.self_closing = inner.ends_with('/');
    if (tag.self_closing) inner.remove_suffix(1);
    tag.name = take_until(inner, white_space);
    tag.attributes = inner;
    // The "<" is only looked up, not taken, so the next call still finds its tag. Text after the
    // last tag is left out.
    if (const size_t next = text.find('<'); next != text.npos) tag.text_after = trim(text.substr(0, next));
    return tag;
}

float script_decimal(std::string_view text) {
    const std::string terminated(text.substr(0, max_number_length));
    const float value = std::strtof(terminated.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

int32_t script_integer(std::string_view text) {
    using Limits = std::numeric_limits<int32_t>;
    int32_t value = 0;
    // "12.7" stops at the point and gives 12. "+5" is refused here and read as a decimal;
    // "3000000000" does not fit and ends as 2147483647.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) return value;
    return static_cast<int32_t>(std::clamp<double>(script_decimal(text), Limits::min(), Limits::max()));
}

}  // namespace qv
