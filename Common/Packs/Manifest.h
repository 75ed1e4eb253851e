// The manifest: a server's packs and all that they add, numbered, as one JSON value. The same packs in the same order
// always give the same text, and that text's SHA-256 is the manifest's name.
#pragma once

#include "Common/Packs/Pack.h"
#include "Common/Rules/PackRegistry.h"
#include "Engine/Core/Json.h"

namespace brn::pack {

// What one manifest may hold.
constexpr size_t max_packs = 64;
constexpr size_t max_manifest_pieces = 64;

// "x:<pack>:<name>", by which accounts keep a pack's things, and "x-<pack>-<name>", by which rooms know its maps.
std::string pack_item_code(std::string_view pack_id, std::string_view name);
std::string pack_map_id(std::string_view pack_id, std::string_view name);

// Fills `manifest` from the rows, each claiming the size at its place in `sizes`, and gives it back. Checks nothing:
// see check_pack_set.
eng::json::Value& build_manifest(eng::json::Value& manifest, std::span<const ManifestEntry> rows,
                                 std::span<const uint32_t> sizes);
// Of loaded packs, each with its real size.
eng::json::Value build_manifest(std::span<const Pack> packs);

// Whatever a server sends, no record gets a value outside its limits. `content.manifest` is the caller's to set.
bool read_manifest(const eng::json::Value& manifest, Mounted& content, std::string* error = nullptr);

}  // namespace brn::pack
