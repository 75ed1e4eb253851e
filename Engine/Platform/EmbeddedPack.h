// Files that the program carries in its own resources and unpacks on first need: the OpenGL ES libraries.
//
// A pack, little-endian:
//   "KLVPACK1" | u32 count | count entries | count packed blocks, in the same order
// An entry:
//   u32 name length | name | u64 unpacked size | u64 packed size | u64 content hash
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct EmbeddedPackEntry {
    std::string name;  // a plain file name
    uint64_t unpacked_size = 0;
    uint64_t content_hash = 0;        // only names the folder
    std::span<const uint8_t> packed;  // points into the pack
};

// Fills all of `unpacked` from one block; false when the block gives anything but exactly that many bytes.
using Decompressor = std::function<bool(std::span<const uint8_t> packed, std::span<uint8_t> unpacked)>;

// Makes the one decompressor that an unpacking shares among its blocks, or an empty one when the system has none. It
// is asked only once a file must be written, and what it made is let go when that unpacking ends.
using DecompressorMaker = std::function<Decompressor()>;

// Unpacks the program's resource of that name under "runtime", beside the program or else in the user's data folder,
// and returns the folder that holds the files. Empty when there is no such resource, as on Linux, or on failure.
std::filesystem::path unpack_embedded_pack(const std::string& resource_name, const std::string& folder_prefix);

// Where that unpacking tries, in order: "runtime" beside the program, then Ploverkin\Brannoch\runtime in the local
// application data when that folder is known.
std::vector<std::filesystem::path> embedded_pack_roots();

// The same for a pack in memory: uses the first root that can be written, and removes older packs' folders there.
std::filesystem::path unpack_pack(std::span<const uint8_t> pack, const std::string& pack_name,
                                  const std::string& folder_prefix, std::span<const std::filesystem::path> roots,
                                  const DecompressorMaker& make_decompressor);

bool read_pack_index(std::span<const uint8_t> pack, std::vector<EmbeddedPackEntry>& entries);

// True when every file is in place afterwards. A file that has the right size already is left alone.
bool extract_pack_entries(std::span<const EmbeddedPackEntry> entries, const std::filesystem::path& folder,
                          const DecompressorMaker& make_decompressor);

std::vector<uint8_t> write_pack(std::span<const EmbeddedPackEntry> entries);

}  // namespace eng
