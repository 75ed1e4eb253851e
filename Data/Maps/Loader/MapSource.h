// Finds and reads the files of one map. It holds on to the area library, so that a load sees one set of archives from
// start to end, and keeps its thread in the map's pack scope for as long as it lives.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Data/Archives/AssetLibrary.h"
#include "Data/Archives/Paths.h"

namespace qv {

// Map files, object files and world scripts measure in half centimetres.
constexpr float cm_per_file_unit = 0.5f;

constexpr std::string_view script_extension = ".xml";

// The path up to its last '.', unless a '/' follows that '.'; else the whole path.
std::string_view path_without_extension(std::string_view path);

// The last part of the path, without its extension.
std::string_view path_stem(std::string_view path);

// The file of this name, with any extension, in the folder "level1/" beside the map at `map_path`.
qv1::data::Lookup find_level_file(const qv1::data::AssetLibrary& area, std::string_view map_path,
                                  std::string_view file_name);

class MapSource {
public:
    using Found = std::optional<qv1::data::EntryRef>;

    MapSource(std::shared_ptr<const qv1::data::AssetLibrary> area, std::string geometry_path);

    const qv1::data::AssetLibrary& area() const { return *area_; }
    const std::string& path() const { return path_; }

    Found find_exact(std::string_view name) const;
    Found find(std::string_view name) const;
    Found find_ignoring_extension(std::string_view name) const;

    // The map's file with this ending in place of ".map": beside it, else anywhere.
    Found find_companion(std::string_view ending) const;

    // In the folder "level1/" beside the map, with any extension.
    Found find_level_file(std::string_view file_name) const;

    // In any folder, "object/" first.
    Found find_object_file(std::string_view file_name) const;

    std::optional<Bytes> read(Found entry) const;

    // Exactly this name, or nothing.
    std::optional<Bytes> read_exact(std::string_view name) const;

    // None when the entry is missing, cannot be read, or is refused by `reader`.
    template <class Record>
    std::optional<Record> parse(Found entry, qv1::Error (*reader)(ByteView, Record&)) const {
        const std::optional<Bytes> bytes = read(entry);
        Record record;
        if (!bytes || reader(*bytes, record) != qv1::Error::ok) return std::nullopt;
        return record;
    }

private:
    std::shared_ptr<const qv1::data::AssetLibrary> area_;
    std::string path_;
    qv1::data::PackScope scope_;
};

}  // namespace qv
