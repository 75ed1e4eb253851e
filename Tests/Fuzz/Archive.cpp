// Archives of the game's data, as found in a client folder: the table, the names, and each entry read whole.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Data/Archives/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An archive is opened from a file, so the input is written to one of this process's own.
    struct Scratch {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("fuzz-archive-" + std::to_string(std::random_device{}()) + ".qvf");
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    static const Scratch scratch;
    const std::filesystem::path& path = scratch.path;
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    qv1::data::Archive archive;
    if (archive.open(path) != qv1::Error::ok) return 0;
    qv::Bytes bytes;
    for (uint32_t index = 0; index < archive.entries().size() && index < 64; ++index) {
        archive.find(archive.entries()[index].name);
        archive.read(index, bytes);
    }
    return 0;
}
