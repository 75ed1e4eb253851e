// Reading the lobby's text files, which are Korean wherever they are not ASCII.
#include "Data/Lobby/LobbyText.h"

#include <algorithm>

#include "Data/Archives/AssetManager.h"
#include "Data/Lobby/CodePage.h"

namespace qv {
namespace {

bool is_ascii(uint8_t byte) {
    return byte < 0x80;
}

std::string with_question_marks(ByteView text) {
    std::string ascii;
    // A byte above 127 takes the next one with it, whatever that is: B0 A1 41 becomes "?A". If it
    // is the last byte, the index steps past the end and the loop stops.
    for (size_t index = 0; index < text.size(); index += is_ascii(text[index]) ? 1 : 2) {
        ascii += is_ascii(text[index]) ? static_cast<char>(text[index]) : '?';
    }
    return ascii;
}

}  // namespace

std::string korean_to_utf8(ByteView text) {
    // ASCII is the same in UTF-8, so such text, empty text included, needs no converter.
    if (std::ranges::all_of(text, is_ascii)) return std::string(eng::text_of(text));
    std::optional<std::string> converted = convert_code_page_949(eng::text_of(text));
    // Text that fails to convert keeps at least its ASCII part.
    return converted ? std::move(*converted) : with_question_marks(text);
}

std::optional<std::string> read_lobby_text(const qv1::data::AssetManager& assets, std::string_view file_name) {
    const std::optional<Bytes> bytes = assets.read(qv1::data::LibraryKind::lobby, file_name);
    if (!bytes) return std::nullopt;
    return korean_to_utf8(*bytes);
}

}  // namespace qv
