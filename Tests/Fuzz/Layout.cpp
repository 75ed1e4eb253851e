// The lobby's text files: screen layouts, the list of map names, and Korean text. The first byte picks the reader.
// A layout is parsed, written and read back. The first writing may normalise (blocks that stood side by side at the
// top come under one page, where a COMMON block among them is merged); from then on the text must stay the same.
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
            const auto again = qv::parse_layout(qv::write_layout(*layout));
            if (!again) std::abort();
            const std::string written = qv::write_layout(*again);
            const auto third = qv::parse_layout(written);
            if (!third || qv::write_layout(*third) != written) std::abort();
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
