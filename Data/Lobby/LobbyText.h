// The plain text files of the lobby library.
#pragma once

#include <optional>
#include <string>

#include "Data/Archives/Bytes.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

// Text in code page 949 (Korean) as UTF-8. When it is not valid, each pair of bytes that starts above 127 becomes "?".
std::string korean_to_utf8(ByteView text);

// A file of the lobby library as UTF-8; nothing when it is missing.
std::optional<std::string> read_lobby_text(const qv1::data::AssetManager& assets, std::string_view file_name);

}  // namespace qv
