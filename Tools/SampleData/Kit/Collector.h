// Gathers the files that one generator makes, from any number of threads, and writes them out as archives.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <mutex>

#include "Data/Archives/Archive.h"
#include "Data/Archives/LibraryKind.h"

namespace sample {

using qv::Bytes;
using qv1::data::LibraryKind;

class Collector {
public:
    // `name` is the path inside the library, such as "ground/qv_m_silo.map". Adding a name again is fine when the
    // bytes are the same, and fails the run when they differ.
    void add(LibraryKind library, std::string_view name, Bytes bytes);
    void add_text(LibraryKind library, std::string_view name, std::string_view text);

    // Fails the run with this reason. The generator may carry on.
    void fail(std::string reason);

    std::vector<std::string> failures() const;

    // The normalised names added so far, sorted.
    std::vector<std::string> names(LibraryKind library) const;

    // The files of one library by name, which leave the collector.
    std::map<std::string, Bytes> take(LibraryKind library);

    // Writes "<folder>/<library>/<archive_name>.qvf" for each library that has files, sorted by name so that the order
    // of adding does not show, and removes that archive from the others. Leaves the collector without files.
    // False when this or anything before it failed.
    bool write(const std::filesystem::path& folder, std::string_view archive_name);

private:
    mutable std::mutex mutex_;
    std::array<std::map<std::string, Bytes>, qv1::data::library_count> files_;
    std::vector<std::string> failures_;
};

}  // namespace sample
