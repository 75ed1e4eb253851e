// Content packs as a server sends them and every client checks them: the index, the hashes, every file by its kind,
// and the rules on what the pack's definitions may add. Quorvale's own files are stood in for by one name, so that
// the rules on names are checked too.
#include <span>
#include <string>

#include "Common/Packs/Pack.h"
#include "Common/Packs/PackRules.h"

namespace {

brn::pack::BaseNames base_names(brn::pack::Library, std::string_view base_name) {
    brn::pack::BaseNames names;
    if (base_name == "ak74.lma") names.files = 1;
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::ByteSpan bytes(data, size);
    brn::pack::Pack pack;
    std::string error;
    // Read first without the hashes, which a mutated file seldom keeps, so that the checks after them are reached.
    if (!brn::pack::read_pack(bytes, pack, &error, false)) return 0;
    brn::pack::Pack verified;
    brn::pack::read_pack(bytes, verified, &error, true);
    if (!brn::pack::check_files(pack, bytes, &error, 1024)) return 0;
    pack.bytes.assign(bytes.begin(), bytes.end());
    brn::pack::check_pack_set(std::span(&pack, 1), base_names, &error);
    return 0;
}
