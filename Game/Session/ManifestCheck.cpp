// The manifest comes from a stranger: its digests become file names, and its sizes decide what is allocated.
#include "Game/Session/ManifestCheck.h"

#include <algorithm>

#include "Common/Packs/Manifest.h"
#include "Common/Packs/Pack.h"
#include "Common/Rules/JsonValues.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

// Checks a server's manifest in steps, from cheap and general to single packs, and stops at the
// first refusal. check_manifest compares the text's hash with the announced name, parses it, and
// has read_packs turn the records into entries. A record needs a valid id, a digest that decodes
// as SHA-256 hex and a size other than 0. An empty refusal is the sign of success.
bool could_be_pack(const PackEntry& pack) {
    eng::Sha256Digest digest;
    return pack::valid_pack_id(pack.id) && eng::from_hex(pack.sha256, digest) && pack.size != 0;
}

// Answers the refusal, if any.
std::string read_packs(const eng::json::Value& records, std::span<const std::string> blocked_packs,
                       std::vector<PackEntry>& packs) {
    // Sizes have 32 bits, so the sum needs more: two packs of 3000000000 bytes make 6000000000,
    // which would wrap to 1705032704 in 32 bits and understate the total.
    uint64_t total_bytes = 0;
    for (const eng::json::Value& record : records.items) {
        PackEntry pack{.id = record.get("id").as_string(),
                       .sha256 = eng::lower_ascii(record.get("sha256").as_string()),
                       .size = json_number<uint32_t>(record.get("size"))};
        if (!could_be_pack(pack)) return "The server's manifest names a pack that cannot be one.";
        // A plain comparison is enough because both digests are in lower case.
        if (std::ranges::find(blocked_packs, pack.sha256) != blocked_packs.end()) {
            return eng::stringf(
                "This server's pack \"%s\" has been taken down by Ploverkin: the server cannot be joined with it.",
                pack.id.c_str());
        }
        total_bytes += pack.size;
        packs.push_back(std::move(pack));
    }
    // A manifest without records is refused here too, as a server without packs should not
    // announce one.
    if (packs.empty() || packs.size() > pack::max_packs) return "The server's manifest lists no packs it could have.";
    if (total_bytes > pack::max_pack_bytes) return "This server's packs are over the 50 MB limit: it cannot be joined.";
    return {};
}

}  // namespace

CheckedManifest check_manifest(std::string_view text, std::string_view announced,
                               std::span<const std::string> blocked_packs) {
    CheckedManifest checked;
    if (text.empty()) {
        checked.refusal = "The server said it has packs and sent no manifest.";
    } else if (pack::sha256_hex(eng::bytes_of(text)) != announced) {
        checked.refusal = "The server's manifest is not the one it announced.";
    } else if (!eng::json::parse(text, checked.manifest)) {
        checked.refusal = "The server's manifest cannot be read.";
    } else {
        // On a refusal packs may already hold the entries read before it.
        checked.refusal = read_packs(checked.manifest.get("packs"), blocked_packs, checked.packs);
    }
    return checked;
}

}  // namespace brn
