/*
 * Turns a recording's pack keys into files of the cache folder, loads them and builds their
 * manifest anew. The set is accepted only if the hash of that manifest is the name the recording
 * gave; otherwise the result carries a refusal and no files.
 */
#include "Game/App/RecordingPacks.h"

#include "Common/Packs/Manifest.h"

namespace brn {
namespace {

bool is_sha256_text(std::string_view text) {
    return text.size() == 2 * sizeof(eng::Sha256Digest) &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

RecordingPacks find_recording_packs(std::span<const std::string> pack_keys, const std::string& manifest_name,
                                    const std::filesystem::path& cache_folder) {
    RecordingPacks found;
    std::vector<pack::Pack> packs;
    std::string missing = pack_keys.empty() ? "none named" : "";
    for (const std::string& key : pack_keys) {
        const size_t colon = key.find(':');
        const std::string id = key.substr(0, colon);
        const std::string hash = colon == std::string::npos ? "" : key.substr(colon + 1);
        // Checked before the hash becomes part of a path: hex digits alone cannot lead out of
        // cache_folder. A key without a colon has an empty hash and fails here as well.
        if (!pack::valid_pack_id(id) || !is_sha256_text(hash))
            return {.refusal = "That recording names packs that cannot be packs."};

        found.files.push_back(cache_folder / (hash + std::string(pack::pack_extension)));
        pack::Pack& pack = packs.emplace_back();
        // The loop goes on after a missing pack, so that the refusal can name them all.
        if (!pack::load_pack_file(found.files.back(), pack) || pack.sha256 != hash)
            missing += (missing.empty() ? "" : ", ") + id;
    }
    if (!missing.empty()) {
        return {.refusal = "This recording needs packs this PC does not have (" + missing +
                           "): join the server it was made on once to get them."};
    }

    found.manifest = pack::build_manifest(packs);
    if (pack::sha256_hex(eng::bytes_of(found.manifest.dump())) != manifest_name) return {.refusal = packs_unusable};
    return found;
}

}  // namespace brn
