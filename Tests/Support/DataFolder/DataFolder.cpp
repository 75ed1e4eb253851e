// Writing archives for tests.
#include "Tests/Support/DataFolder/DataFolder.h"

#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

namespace test {

// The number rises until a name is free: test001.qvf first, then test002.qvf, so archives added
// earlier are never overwritten.
void add_archive(const std::filesystem::path& root, LibraryKind kind, const std::vector<ArchiveFile>& files) {
    std::filesystem::path path;
    for (int number = 1; path.empty() || exists(path); ++number) {
        path = root / library_name(kind) / eng::stringf("test%03d.qvf", number);
    }
    qv::Bytes image;
    ASSERT_EQ(write_archive(files, image), qv1::Error::ok);
    ASSERT_TRUE(eng::write_file_atomic(path, image.data(), image.size()));
}

DataFolder::DataFolder() {
    create_directories(folder / "area");
    create_directories(folder / "lobby");
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(assets.set_client_folder(folder.path()));
}

void DataFolder::add(LibraryKind kind, const std::vector<ArchiveFile>& files) {
    add_archive(folder.path(), kind, files);
    // Setting the same folder again makes the manager look through it anew and find the archive
    // just written.
    assets.set_client_folder(folder.path());
}

}  // namespace test
