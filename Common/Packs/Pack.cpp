/*
 * Reads a pack's bytes into its header, definitions and file table, and refuses whatever breaks
 * the limits on size, naming or content. load_pack_file reads the bytes and hands them to
 * load_pack, which has read_pack parse them and check_files look at each file's kind and pictures.
 * Table entries hold offsets and not data, so they mean something only beside the bytes they came
 * from, and file_bytes joins the two.
 */
#include "Common/Packs/Pack.h"

#include <set>

#include "Common/Packs/PictureSize.h"
#include "Data/Archives/Bytes.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace brn::pack {
namespace {

constexpr auto npos = std::string_view::npos;
constexpr size_t smallest_pack_bytes = 24;
constexpr size_t shortest_id = 3;
constexpr size_t longest_id = 24;
constexpr size_t longest_key = 120;
constexpr uint32_t max_definitions_bytes = 512 << 10;
constexpr uint32_t max_files = 4096;
constexpr uint32_t max_sound_bytes = 8 << 20;
// Entries may share bytes, but each is hashed and laid out by itself, so only up to this many times the pack's size.
constexpr uint64_t max_expansion = 8;

constexpr const char* too_large = "a pack over 50 MB (DL-6)";
constexpr const char* past_the_end = "a file that runs past the pack's end: ";

bool lies_within(eng::ByteSpan bytes, const PackFile& file) {
    // The offset is tested first so that the subtraction cannot wrap; adding offset and size could
    // overflow with a 64-bit offset. In 100 bytes, offset 90 with size 10 fits and size 11 does
    // not.
    return file.offset <= bytes.size() && file.size <= bytes.size() - file.offset;
}

// read_header must succeed before read_table is called: both move the same cursor, and the table's
// checks need the id and data start that the header sets. It refers to the caller's bytes, pack
// and error, so it must not outlive them.
class PackReader {
public:
    PackReader(eng::ByteSpan bytes, Pack& pack, std::string* error)
        : bytes_(bytes), in_(bytes), pack_(pack), error_(error) {}

    bool read_header() {
        if (bytes_.size() > max_pack_bytes) return fail(error_, too_large);
        if (bytes_.size() < smallest_pack_bytes || take_text(pack_magic.size()) != pack_magic) {
            return fail(error_, "not a pack (it is no BRNPACK1 file)");
        }
        pack_.format = in_.u32();
        if (pack_.format != pack_format)
            return fail(error_, eng::stringf("a pack of another format (%u)", pack_.format));

        // Where file data may begin. The table has to end at or before this point, and no file may
        // start ahead of it.
        data_start_ = in_.u32();
        if (data_start_ > bytes_.size() || data_start_ < smallest_pack_bytes)
            return fail(error_, "a pack whose table runs past its end");

        pack_.id = take_text(in_.u16());
        if (!valid_pack_id(pack_.id)) return fail(error_, "a pack id that breaks the rules (NM-9): [a-z0-9_], 3 to 24");

        pack_.version = in_.u32();
        const std::string_view definitions = take_text(in_.u32());
        if (!in_.ok() || definitions.size() > max_definitions_bytes)
            return fail(error_, "a pack whose definitions run past its end");
        pack_.definitions = definitions;
        return true;
    }

    bool read_table(bool verify) {
        const uint32_t count = in_.u32();
        // The count is bounded before the loop, so a huge number in the table cannot drive it.
        if (!in_.ok() || count > max_files) return fail(error_, "a pack with more files than one may hold (SC-2)");
        for (uint32_t i = 0; i < count; ++i) {
            PackFile file;
            if (!read_entry(file) || !check_entry(file, verify)) return false;
            pack_.files.push_back(std::move(file));
        }
        // A gap between the table and the data is allowed; an overlap is not.
        return in_.position() <= data_start_ || fail(error_, "a pack whose table is longer than it says");
    }

private:
    std::string_view take_text(size_t length) { return eng::text_of(in_.bytes(length)); }

    bool read_entry(PackFile& file) {
        // The raw number is kept so that it can be compared with library_count below, before
        // anything uses it as a Library.
        const uint8_t library = in_.u8();
        file.library = static_cast<Library>(library);
        file.name = take_text(in_.u16());
        file.offset = in_.read<uint64_t>();
        file.size = in_.u32();
        file.sha256 = in_.read<eng::Sha256Digest>();
        return (in_.ok() && file.name.size() <= longest_key && library < library_count) ||
               fail(error_, "a pack whose table is broken");
    }

    bool check_entry(const PackFile& file, bool verify) {
        if (!check_key(pack_.id, file.name, error_)) return false;
        // The library is part of the key, so the same name may appear once in each library.
        if (!seen_.emplace(file.library, file.name).second)
            return fail(error_, "a pack with the same file twice: " + file.name);
        if (file.offset < data_start_ || !lies_within(bytes_, file)) return fail(error_, past_the_end + file.name);

        total_size_ += file.size;
        // A pack of 1 MB may list files of up to 8 MB in all. At most 4096 files with 32-bit sizes
        // cannot overflow the 64-bit sum.
        if (total_size_ > max_expansion * bytes_.size())
            return fail(error_, "a pack whose files come to more than it can hold (SC-2)");
        // Hashing comes last, once the range is known to be good. Without `verify` it is skipped,
        // while the checks above still run.
        if (verify && !eng::equal_constant_time(eng::sha256(file_bytes(bytes_, file)), file.sha256)) {
            return fail(error_, "a file that is not what its table says (its SHA-256): " + file.name);
        }
        return true;
    }

    eng::ByteSpan bytes_;
    qv::ByteReader in_;
    Pack& pack_;
    std::string* error_;
    uint32_t data_start_ = 0;
    uint64_t total_size_ = 0;
    std::set<std::pair<Library, std::string>> seen_;
};

bool check_file(const PackFile& file, eng::ByteSpan pack_bytes, std::string* error, uint32_t max_side) {
    const std::string base(base_name(file.name));
    const std::string_view extension = extension_of(base);
    if (!allowed_in_library(file.library, extension)) {
        return fail(error, base + " is not a kind of file the " + library_name(file.library) +
                               " library holds (PK-1: packs are data only)");
    }
    // Tested again because the bytes are passed separately from the table, and file_bytes would
    // give an empty span for a bad range.
    if (!lies_within(pack_bytes, file)) return fail(error, past_the_end + file.name);
    if (file.library == Library::sound && file.size > max_sound_bytes)
        return fail(error, base + " is over 8 MB: too long a sound (SC-2)");
    if (!is_picture_ext(extension)) return true;

    uint32_t width = 0;
    uint32_t height = 0;
    // The picture's size is read from its bytes by the format that its extension names, so a file
    // of another kind under that name is refused here.
    if (!picture_size(extension, file_bytes(pack_bytes, file), width, height)) {
        return fail(error, base + " is not the picture its name says (SC-1)");
    }
    return (width <= max_side && height <= max_side) ||
           fail(error,
                base + eng::stringf(" is %u x %u: a picture is at most %u a side (SC-2)", width, height, max_side));
}

}  // namespace

// Gives false every time, so a check can set its reason and end in one return. A null `error` only
// drops the message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string sha256_hex(eng::ByteSpan bytes) {
    return eng::to_hex(eng::sha256(bytes));
}

bool valid_pack_id(std::string_view id) {
    return id.size() >= shortest_id && id.size() <= longest_id &&
           id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == npos;
}

std::string folder_of_pack(std::string_view id) {
    return "x/" + std::string(id) + "/";
}

bool check_key(std::string_view pack_id, const std::string& name, std::string* error) {
    const std::string folder = folder_of_pack(pack_id);
    if (name.empty() || name.size() > longest_key) return fail(error, "a key that is empty or too long");
    // The folder ends in a slash, so for the pack "ab" a key in "x/abc/" is outside. The folder
    // alone is no key either.
    if (!name.starts_with(folder) || name == folder) return fail(error, "a key outside " + folder + " (NM-1): " + name);
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-._/") != npos) {
        return fail(error, "a key with a character it may not have (SC-3): " + name);
    }
    // Two dots are refused anywhere, so "x/abc/a..b.dds" fails just as "x/abc/../d.dds" does.
    if (name.find("..") != npos || name.find("//") != npos || name.ends_with('/')) {
        return fail(error, "a key that tries to leave its folder (SC-3): " + name);
    }
    return true;
}

eng::ByteSpan file_bytes(eng::ByteSpan pack_bytes, const PackFile& file) {
    return lies_within(pack_bytes, file) ? pack_bytes.subspan(file.offset, file.size) : eng::ByteSpan();
}

bool read_pack(eng::ByteSpan bytes, Pack& pack, std::string* error, bool verify) {
    // Cleared first, so after a failure the pack holds only what was read before the error.
    pack = Pack();
    PackReader reader(bytes, pack, error);
    return reader.read_header() && reader.read_table(verify);
}

bool check_files(const Pack& pack, eng::ByteSpan bytes, std::string* error, uint32_t max_picture_side) {
    for (const PackFile& file : pack.files) {
        if (!check_file(file, bytes, error, max_picture_side)) return false;
    }
    return true;
}

bool load_pack(eng::Bytes bytes, Pack& pack, std::string* error) {
    if (!read_pack(bytes, pack, error, true) || !check_files(pack, bytes, error, max_pack_picture_side)) return false;
    // The hash has to be taken before the bytes are moved into the pack. A pack that failed above
    // gets neither.
    pack.sha256 = sha256_hex(bytes);
    pack.bytes = std::move(bytes);
    return true;
}

bool load_pack_file(const std::filesystem::path& path, Pack& pack, std::string* error) {
    std::error_code unreadable;
    // The size is asked before reading, so an oversized file is never loaded. When file_size fails
    // it returns the largest possible number, which is why the error code is tested too.
    if (std::filesystem::file_size(path, unreadable) > max_pack_bytes && !unreadable) return fail(error, too_large);
    std::optional<eng::Bytes> bytes = unreadable ? std::nullopt : eng::read_file(path);
    return bytes ? load_pack(std::move(*bytes), pack, error) : fail(error, "it cannot be read");
}

}  // namespace brn::pack
