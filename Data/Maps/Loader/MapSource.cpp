// Where each kind of a map's files is looked for.
#include "Data/Maps/Loader/MapSource.h"

namespace qv {
namespace {

// Turns the names that a map's files go by into entries of one area library, and reads those
// entries. The searches differ in how freely they match, but each answers with an empty `Found`
// when it has no result, and `read` and `parse` accept that, so a search and a read can be chained
// without a test between them.
MapSource::Found found(const qv1::data::Lookup& lookup) {
    if (!lookup) return std::nullopt;
    return lookup.entry;
}

}  // namespace

std::string_view path_without_extension(std::string_view path) {
    const size_t dot = path.rfind('.');
    // "ground.old/city" stays whole, because its last '.' belongs to the folder.
    if (dot == path.npos || path.find('/', dot) != path.npos) return path;
    return path.substr(0, dot);
}

std::string_view path_stem(std::string_view path) {
    const std::string_view without = path_without_extension(path);
    const size_t slash = without.rfind('/');
    return slash == without.npos ? without : without.substr(slash + 1);
}

qv1::data::Lookup find_level_file(const qv1::data::AssetLibrary& area, std::string_view map_path,
                                  std::string_view file_name) {
    const std::string_view without = path_without_extension(map_path);
    // For "ground/city.map" this keeps "ground/". Without a '/', `rfind` gives `npos`, and adding
    // 1 wraps to 0, so the prefix is empty.
    std::string path(without.substr(0, without.rfind('/') + 1));
    return area.lookup_ignoring_extension(path.append("level1/").append(file_name));
}

// The scope is built from the member `path_`, as the parameter has been moved from by then;
// `path_` must stay declared before `scope_`.
MapSource::MapSource(std::shared_ptr<const qv1::data::AssetLibrary> area, std::string geometry_path)
    : area_(std::move(area)), path_(std::move(geometry_path)), scope_(path_) {}

MapSource::Found MapSource::find_exact(std::string_view name) const {
    return found(area_->find_exact(name));
}

MapSource::Found MapSource::find(std::string_view name) const {
    return found(area_->lookup(name));
}

MapSource::Found MapSource::find_ignoring_extension(std::string_view name) const {
    return found(area_->lookup_ignoring_extension(name));
}

MapSource::Found MapSource::find_companion(std::string_view ending) const {
    // For "ground/city.map" and ".mqv" this tries "ground/city.mqv", then "city.mqv".
    const Found beside = find(std::string(path_without_extension(path_)).append(ending));
    return beside ? beside : find(std::string(path_stem(path_)).append(ending));
}

MapSource::Found MapSource::find_level_file(std::string_view file_name) const {
    return found(qv::find_level_file(*area_, path_, file_name));
}

MapSource::Found MapSource::find_object_file(std::string_view file_name) const {
    return found(area_->find_by_file_name(file_name, "object/"));
}

std::optional<Bytes> MapSource::read(Found entry) const {
    Bytes bytes;
    if (!entry || area_->read(*entry, bytes) != qv1::Error::ok) return std::nullopt;
    return bytes;
}

std::optional<Bytes> MapSource::read_exact(std::string_view name) const {
    return read(find_exact(name));
}

}  // namespace qv
