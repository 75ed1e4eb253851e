// INI files of the game and the server (settings, server.cfg, channels, staff): parsed, and written and read back.
// The first writing may normalise (comments go); from then on the text must stay the same. A byte order mark inside
// the text stays part of a key, which written first would read as the file's own mark, so those skip the check.
#include <cstdlib>
#include <string>

#include "Engine/Core/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::ini::Document document;
    if (!eng::ini::parse(text, document)) return 0;
    if (text.find("\xEF\xBB\xBF", 1) != std::string_view::npos) return 0;
    eng::ini::Document again;
    if (!eng::ini::parse(document.dump(), again)) std::abort();
    const std::string written = again.dump();
    eng::ini::Document third;
    if (!eng::ini::parse(written, third) || third.dump() != written) std::abort();
    return 0;
}
