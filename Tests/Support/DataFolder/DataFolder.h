// A temporary data folder of real archives, with an asset manager on it.
#pragma once

#include "Data/Archives/AssetManager.h"
#include "Tests/Support/TempFolder.h"

namespace test {

using qv1::data::ArchiveFile;
using qv1::data::LibraryKind;

inline ArchiveFile text_file(std::string name, std::string_view text) {
    return {std::move(name), {text.begin(), text.end()}};
}

// Writes a further archive into the library's folder below `root`.
void add_archive(const std::filesystem::path& root, LibraryKind kind, const std::vector<ArchiveFile>& files);

class DataFolder {
public:
    DataFolder();

    // Each call makes an archive of its own, which the manager then finds.
    void add(LibraryKind kind, const std::vector<ArchiveFile>& files);

    TempFolder folder;
    qv1::data::AssetManager assets;
};

}  // namespace test
