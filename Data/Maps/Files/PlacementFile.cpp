// Reads the list of a map's placed objects.
#include "Data/Maps/Files/PlacementFile.h"

#include "Data/Maps/Files/MapFileReader.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

// Turns the list of placed objects into records, checking the file size against the count before
// the first record is read. Records are read one after another into a local list, which `finish`
// gets together with the caller's file. A separate helper cuts a placement's name down to its
// object type.
constexpr size_t record_bytes = 640;

PlacedObject read_object(MapFileReader& in) {
    PlacedObject object;
    object.offset = in.position();
    object.first_name = in.read_string();
    object.object_name = in.read_string();
    object.first_triple = in.read_point();
    object.second_triple = in.read_point();
    in.read_bytes(placement_gap_bytes);
    object.transform = in.read_matrix();
    in.read_bytes(placement_tail_bytes);
    return object;
}

}  // namespace

qv1::Error read_placement_file(ByteView bytes, PlacementFile& file) {
    MapFileReader in(bytes);
    const uint32_t count = in.read_count(max_map_entries);
    in.holds(count, record_bytes);
    // The records must fill the rest exactly, so a count of 2 needs 1280 bytes here.
    in.require(in.left() == count * record_bytes, qv1::Error::trailing_bytes);

    PlacementFile read;
    while (in.ok() && read.objects.size() < count) {
        read.objects.push_back(read_object(in));
    }
    read.file_size = bytes.size();
    return in.finish(read, file);
}

std::string_view strip_sector_suffix(std::string_view name) {
    constexpr std::string_view suffix = "_sector";
    // A name that is nothing but the suffix comes back whole, not empty.
    if (name.size() <= suffix.size() || !eng::lower_ascii(name).ends_with(suffix)) return name;
    name.remove_suffix(suffix.size());

    // "tree_03" has its last non-digit at 4, an underscore, so "tree" remains. "tree03" stops at
    // the "e" and keeps its digits.
    const size_t before_digits = name.find_last_not_of("0123456789");
    const bool numbered = before_digits < name.size() - 1 && name[before_digits] == '_';
    return numbered ? name.substr(0, before_digits) : name;
}

}  // namespace qv
