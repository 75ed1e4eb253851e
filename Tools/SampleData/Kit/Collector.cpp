// Collecting generated files and writing them as archives.
#include "Tools/SampleData/Kit/Collector.h"

#include <utility>

#include "Data/Archives/Paths.h"
#include "Engine/Core/Files.h"

namespace sample {

// The name is normalised before the lookup, so two spellings of one path meet under one key. For a
// key already present the first bytes stay: equal bytes change nothing, and different ones only
// record a failure.
void Collector::add(LibraryKind library, std::string_view name, Bytes bytes) {
    const std::lock_guard lock(mutex_);
    auto& files = files_[static_cast<size_t>(library)];
    std::string key = qv1::data::normalize_path(name);
    const auto known = files.find(key);
    if (known == files.end()) {
        files.emplace(std::move(key), std::move(bytes));
    } else if (known->second != bytes) {
        // A failure recorded here also keeps write() from touching any archive, because its loop
        // runs only while failures_ is empty.
        failures_.push_back(key + " was made twice, with different contents");
    }
}

void Collector::add_text(LibraryKind library, std::string_view name, std::string_view text) {
    // No lock is taken here, since add() takes it and a std::mutex must not be locked twice by one
    // thread.
    add(library, name, Bytes(text.begin(), text.end()));
}

void Collector::fail(std::string reason) {
    const std::lock_guard lock(mutex_);
    failures_.push_back(std::move(reason));
}

std::vector<std::string> Collector::failures() const {
    const std::lock_guard lock(mutex_);
    return failures_;
}

std::vector<std::string> Collector::names(LibraryKind library) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_[static_cast<size_t>(library)]) {
        names.push_back(name);
    }
    return names;
}

std::map<std::string, Bytes> Collector::take(LibraryKind library) {
    const std::lock_guard lock(mutex_);
    // Leaves an empty map behind, so names taken out can be added again later without being
    // compared with their old bytes.
    return std::exchange(files_[static_cast<size_t>(library)], {});
}

bool Collector::write(const std::filesystem::path& folder, std::string_view archive_name) {
    const std::lock_guard lock(mutex_);
    const std::string file_name = std::string(archive_name).append(qv1::data::archive_extension);
    // The condition is tested before each library. An earlier failure therefore leaves the folder
    // as it was, while a failure in one library stops those after it but does not undo the
    // archives already written.
    for (size_t library = 0; library < files_.size() && failures_.empty(); ++library) {
        const std::filesystem::path path = folder / library_name(static_cast<LibraryKind>(library)) / file_name;
        std::vector<qv1::data::ArchiveFile> contents;
        // The map iterates in key order, which gives the archive its sorting. The names are const
        // keys and get copied; the bytes are moved out, so the map is cleared straight afterwards.
        for (auto& [name, bytes] : files_[library]) {
            contents.push_back({name, std::move(bytes)});
        }
        files_[library].clear();
        if (contents.empty()) {
            // The overload with an error code does not throw, and an archive that was not there to
            // begin with is no failure.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            continue;
        }
        Bytes image;
        if (const qv1::Error error = write_archive(contents, image); error != qv1::Error::ok) {
            failures_.push_back(eng::path_to_utf8(path) + ": " + error_text(error));
        } else if (!eng::write_file_atomic(path, image.data(), image.size())) {
            failures_.push_back(eng::path_to_utf8(path) + " cannot be written");
        }
    }
    return failures_.empty();
}

}  // namespace sample
