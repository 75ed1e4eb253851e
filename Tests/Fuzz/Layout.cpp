// The lobby's text files: screen layouts (parsed, written and parsed again to the same tree), the list of map
// names, and Korean text. The first byte picks the reader.
#include <cstdlib>

#include "Data/Lobby/CodePage.h"
#include "Data/Lobby/Layout.h"
#include "Data/Lobby/LobbyText.h"
#include "Data/Lobby/MapNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto layout = qv::parse_layout(text);
            if (!layout) break;
            const std::string written = qv::write_layout(*layout);
            const auto again = qv::parse_layout(written);
            if (!again || qv::write_layout(*again) != written) std::abort();
            break;
        }
        case 1: qv::parse_map_names(text); break;
        default:
            qv::korean_to_utf8(qv::ByteView(data + 1, size - 1));
            qv::convert_code_page_949(text);
            break;
    }
    return 0;
}
