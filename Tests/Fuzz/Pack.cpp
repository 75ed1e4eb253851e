// Content packs as a server sends them: the index, the hashes, and every file that the pack's rules check.
#include <string>

#include "Common/Packs/Pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::ByteSpan bytes(data, size);
    brn::pack::Pack pack;
    std::string error;
    if (!brn::pack::read_pack(bytes, pack, &error, false)) return 0;
    brn::pack::check_files(pack, bytes, &error, 1024);
    return 0;
}
