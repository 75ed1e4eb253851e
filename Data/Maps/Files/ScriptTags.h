// The forgiving tag scanner behind the world script. It is no XML parser: it knows no entities and no nesting, and
// a '>' ends a tag even inside quotes or a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ScriptTag {
    std::string_view name;  // empty for comments and declarations
    std::string_view attributes;
    std::string_view text_after;  // up to the next tag, trimmed
    bool closing = false;
    bool self_closing = false;

    // Attribute names are matched ignoring case. An absent one gives an empty text or 0.
    std::string text(std::string_view attribute) const;
    float decimal(std::string_view attribute) const;
    int32_t integer(std::string_view attribute) const;
};

// Takes the next tag off the front of `text`; none when there is no further whole tag.
std::optional<ScriptTag> take_script_tag(std::string_view& text);

// The number at the start of a text: 0 when there is none or it is not finite.
float script_decimal(std::string_view text);

// The same cut to a whole number; one that does not fit is brought to the nearest that does.
int32_t script_integer(std::string_view text);

}  // namespace qv
