// JSON from the account service, packs and settings: parsed, and written and read back. The first writing may
// normalise (a -0 comes back as 0); from then on the text must stay the same.
#include <cstdlib>
#include <string>

#include "Engine/Core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::json::Value value;
    std::string error;
    if (!eng::json::parse(text, value, &error)) return 0;
    eng::json::Value again;
    if (!eng::json::parse(value.dump(), again, &error)) std::abort();
    const std::string written = again.dump();
    eng::json::Value third;
    if (!eng::json::parse(written, third, &error) || third.dump() != written) std::abort();
    return 0;
}
