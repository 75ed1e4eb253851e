// Reads a map's world file.
#include "Data/Maps/Files/WorldFile.h"

#include "Data/Maps/Files/MapFileReader.h"

namespace qv {
namespace {

using qv1::Error;

// Reads a world file front to back through one reader, whose error state lets the steps follow
// each other without a check after each. Sectors are read in two passes, because their light
// blocks come after the sky and not with the sectors. Light blocks are decoded during the read,
// while placements stay raw until they are passed to `read_world_placement`. Offsets count from
// the start of the file, also inside a block that has a reader of its own.
constexpr size_t sector_entry_bytes = 116;
constexpr uint32_t max_text_bytes = 4096;
constexpr uint32_t max_lights = 50;
constexpr uint32_t absent_group = 0xFFFFFFFF;

// How one index group is laid out: the index lists that each counted entry holds, and whether a
// marker may stand in place of the count.
struct IndexGroupShape {
    int lists_an_entry;
    bool may_be_absent;
};
// In file order, one for each element of `WorldSector::index_groups`; the two arrays must keep the
// same length.
constexpr IndexGroupShape index_group_shapes[] = {{2, false}, {2, true}, {1, false}};

WorldBlob read_blob(MapFileReader& in, size_t size) {
    // Taken before the read, which moves the position on.
    const size_t offset = in.position();
    const ByteView bytes = in.read_bytes(size);
    return {offset, Bytes(bytes.begin(), bytes.end())};
}

std::vector<WorldBlob> read_blob_list(MapFileReader& in, size_t entry_size) {
    return in.read_list(max_map_entries, [&](MapFileReader& list) { return read_blob(list, entry_size); });
}

// Steps over the lists and keeps just the count and the extent. A count of 3 at two lists an entry
// means 6 lists, each with its own length in front.
WorldIndexGroup read_index_group(MapFileReader& in, IndexGroupShape shape) {
    WorldIndexGroup group;
    group.offset = in.position();
    const uint32_t count = in.read_u32();
    group.present = !shape.may_be_absent || count != absent_group;
    // An absent group keeps count 0, so the loop below does not run and its length is the 4 bytes
    // of the marker.
    if (group.present && in.require(count <= max_map_points, Error::count_out_of_range)) group.count = count;

    // Checking `ok` stops a broken file from running through the rest of a large count.
    for (uint32_t list = 0; in.ok() && list < group.count * shape.lists_an_entry; ++list) {
        in.read_bytes(in.read_count(max_map_points) * sizeof(uint32_t));
    }
    group.length = in.position() - group.offset;
    return group;
}

WorldSector read_sector(MapFileReader& in) {
    WorldSector sector;
    sector.begin_offset = in.position();
    sector.name = in.read_string(sector_name_bytes);
    sector.placements = read_blob_list(in, world_placement_bytes);
    sector.entries = read_blob_list(in, sector_entry_bytes);
    for (size_t group = 0; group < sector.index_groups.size(); ++group) {
        sector.index_groups[group] = read_index_group(in, index_group_shapes[group]);
    }
    sector.end_offset = in.position();
    return sector;
}

std::string read_text(MapFileReader& in) {
    const std::string_view text = as_text(in.read_bytes(in.read_count(max_text_bytes)));
    // Cuts the zeros that pad the end. With nothing but zeros the search gives npos, and npos + 1
    // wraps to 0, an empty text.
    return std::string(text.substr(0, text.find_last_not_of('\0') + 1));
}

void read_sky(MapFileReader& in, WorldFile& file) {
    file.sky_offset = in.position();
    file.sky_flag = in.read_u32();
    // A flag of 0 means no names follow, and any other value means six.
    while (file.sky_flag != 0 && file.sky_names.size() < sky_face_count) {
        file.sky_names.push_back(in.read_string());
    }
}

void read_sector_lights(MapFileReader& in, WorldSector& sector) {
    sector.light_block = read_blob(in, light_block_bytes);
    const Error error = read_world_lights(sector.light_block, sector.lights);
    // The block has its own reader, so its error must be carried over to the file's reader.
    in.require(error == Error::ok, error);
    sector.trailing_words = in.read<decltype(sector.trailing_words)>();
}

WorldLight read_light(MapFileReader& in, size_t block_offset) {
    WorldLight light;
    // The position counts from the start of the block, so the block's place in the file is added.
    light.offset = block_offset + in.position();
    light.kind = in.read<LightKind>();
    // The enum can hold any 32-bit value, so the kind read from the file is checked against 1 to
    // 3.
    in.require(light.kind >= LightKind::point && light.kind <= LightKind::directional, Error::malformed_record);
    for (float& value : light.values) {
        value = in.read_finite();
    }
    return light;
}

}  // namespace

Error read_world_file(ByteView bytes, WorldFile& file) {
    MapFileReader in(bytes);
    WorldFile read;
    read.version = in.read<uint8_t>();
    in.require(read.version == world_file_version, Error::unsupported_version);
    read.name = in.read_string();
    read.names = in.read_name_list(max_map_entries);
    read.sectors = in.read_list(max_map_records, read_sector);
    read.second_names = in.read_name_list(max_map_entries);
    read.text = read_text(in);
    read_sky(in, read);
    // Goes through the sectors in the order they were read, as the light blocks carry nothing here
    // that names their sector.
    for (WorldSector& sector : read.sectors) {
        read_sector_lights(in, sector);
    }
    in.require(in.left() == 0, Error::trailing_bytes);
    read.end_offset = in.position();
    return in.finish(read, file);
}

Error read_world_placement(const WorldBlob& entry, WorldPlacement& placement) {
    MapFileReader in(entry.bytes);
    // The fields add up to it: 12 + 24 + 64 + 24 + 4 = 128 bytes.
    in.require(entry.bytes.size() == world_placement_bytes, Error::malformed_record);
    WorldPlacement read;
    read.offset = entry.offset;
    read.first_triple = in.read_point();
    read.words = in.read<decltype(read.words)>();
    read.transform = in.read_matrix();
    read.second_triple = in.read_point();
    read.third_triple = in.read_point();
    read.name_index = in.read_u32();
    return in.finish(read, placement);
}

Error read_world_lights(const WorldBlob& block, std::vector<WorldLight>& lights) {
    MapFileReader in(block.bytes);
    in.holds(1, light_block_bytes);
    in.require(block.bytes.size() == light_block_bytes, Error::malformed_record);
    // Only the counted lights are read. The block has room for 50 of 104 bytes each, and with 4
    // bytes before and 4 after that makes 5208; unused slots are left unread.
    auto read = in.read_list(max_lights, [&](MapFileReader& list) { return read_light(list, block.offset); });
    return in.finish(read, lights);
}

}  // namespace qv
