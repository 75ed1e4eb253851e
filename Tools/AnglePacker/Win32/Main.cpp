// AnglePacker PACK FILE...: compresses the files into a pack for the game's resources (see cmake/Angle.cmake).
#include <cstdio>
#include <list>

#include "Engine/Core/Files.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/LittleEndian.h"
#include "Engine/Platform/EmbeddedPack.h"
#include "Engine/Platform/Process.h"
#include "Engine/Platform/Win32/Lzms.h"

namespace {

// Reads each named file whole, compresses it with LZMS and lists it as an entry; write_pack() then
// turns the entries into the pack named by the first argument. The first failure ends the run with
// exit code 1, before anything is written.
int fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "AnglePacker: could not %s %s\n", what, name.c_str());
    return 1;
}

}  // namespace

int main() {
    const std::vector<std::string> arguments = eng::command_line_arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: AnglePacker PACK FILE...\n", stderr);
        return 2;
    }
    // A list never moves its elements as it grows, so what an entry holds of an earlier block
    // stays valid while later files are added.
    std::list<eng::Bytes> blocks;  // the entries point into them
    std::vector<eng::EmbeddedPackEntry> entries;
    for (const std::string& name : std::span(arguments).subspan(1)) {
        const std::filesystem::path path = eng::path_from_utf8(name);
        const std::optional<eng::Bytes> file = eng::read_file(path);
        if (!file) return fail("read", name);
        std::optional<eng::Bytes> packed = eng::os::lzms_compress(*file);
        if (!packed) return fail("compress", name);
        // The hash is the first eight bytes of the unpacked file's SHA-256, read as a
        // little-endian number.
        entries.push_back({.name = eng::path_to_utf8(path.filename()),
                           .unpacked_size = file->size(),
                           .content_hash = eng::load_little_endian<uint64_t>(eng::sha256(*file), 0),
                           .packed = blocks.emplace_back(std::move(*packed))});
    }
    const eng::Bytes pack = eng::write_pack(entries);
    const bool written = eng::write_file_atomic(eng::path_from_utf8(arguments[0]), pack.data(), pack.size());
    return written ? 0 : fail("write", arguments[0]);
}
