// A content pack: one ".brnpack" file that adds weapons, characters, parts and maps. It comes from a stranger's server,
// so nothing in it is believed before it is checked. Little-endian:
//
//   "BRNPACK1" | u32 format | u32 data start | u16 length, id | u32 version | u32 length, definitions (JSON)
//   u32 file count | entries... | (at data start) the files' bytes
//   entry: u8 library | u16 length, name | u64 offset | u32 size | 32 bytes SHA-256
//
// A refusal is a lower-case phrase without a full stop, for the caller to put a subject in front of.
#pragma once

#include <filesystem>
#include <string>

#include "Common/Packs/Library.h"
#include "Engine/Core/Hash.h"

namespace brn::pack {

constexpr std::string_view pack_magic = "BRNPACK1";
constexpr std::string_view pack_extension = ".brnpack";
constexpr uint32_t pack_format = 1;
// Of one pack, and of all of a server's together.
constexpr uint64_t max_pack_bytes = 50 << 20;
constexpr uint32_t max_pack_picture_side = 4096;

struct PackFile {
    Library library = Library::area;
    std::string name;  // "x/<pack>/..."
    uint64_t offset = 0;
    uint32_t size = 0;
    eng::Sha256Digest sha256{};
};

// A pack without its bytes: all that its manifest row is made from.
struct ManifestEntry {
    uint32_t format = pack_format;
    std::string id;
    uint32_t version = 1;
    std::string definitions;
    std::vector<PackFile> files;
    std::string sha256;  // of the whole file; read_pack leaves it empty
};

struct Pack : ManifestEntry {
    eng::Bytes bytes;  // the whole file; read_pack leaves it empty
};

// Stores the message, when there is somewhere to store it, and answers false.
bool fail(std::string* error, std::string message);

std::string sha256_hex(eng::ByteSpan bytes);
bool valid_pack_id(std::string_view id);
// "x/<id>/", under which all of a pack's files lie.
std::string folder_of_pack(std::string_view id);
bool check_key(std::string_view pack_id, const std::string& name, std::string* error);

// Empty for a file that does not lie within the bytes.
eng::ByteSpan file_bytes(eng::ByteSpan pack_bytes, const PackFile& file);

// The header and the table; with `verify`, also each file's checksum.
bool read_pack(eng::ByteSpan bytes, Pack& pack, std::string* error, bool verify);
// The kinds and sizes of the files.
bool check_files(const Pack& pack, eng::ByteSpan bytes, std::string* error, uint32_t max_picture_side);

// Both of the above, keeping the bytes.
bool load_pack(eng::Bytes bytes, Pack& pack, std::string* error = nullptr);
bool load_pack_file(const std::filesystem::path& path, Pack& pack, std::string* error = nullptr);

}  // namespace brn::pack
