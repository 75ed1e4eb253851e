// The system's converter for code page 949.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// UTF-8; nothing when the text is not valid in that code page.
std::optional<std::string> convert_code_page_949(std::string_view text);

}  // namespace qv
