// The binary files of a map, each made small by hand, refused with the code that names what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Data/Maps/Files/CollisionFile.h"
#include "Data/Maps/Files/GeometryFile.h"
#include "Data/Maps/Files/MapFileReader.h"
#include "Data/Maps/Files/PlacementFile.h"
#include "Data/Maps/Files/TextureTable.h"
#include "Data/Maps/Files/WorldFile.h"
#include "Tools/SampleData/Maps/Writers/MapWriters.h"

namespace {

using qv1::Error;

// Shared by the cases that put a value which is not a number into a field that has to be finite.
constexpr float nan = NAN;

// One group of three vertices and one face list, with the parts that a case changes.
struct Geometry {
    // The defaults describe a file that is accepted, so a case names just the field it spoils.
    // Designated initializers have to follow the order of declaration, which matters when fields
    // are moved or added.
    uint32_t version = 6;
    uint32_t second_word = 1;
    float normal_x = 0;
    float lightmap_u = 0.5f;
    float position_x = 10;
    // The count written to the file is taken from this list, so four indices make a complete file
    // with an impossible count, not one that ends too early.
    std::vector<uint16_t> indices{0, 1, 2};
    // One for each triangle, that is for each three indices.
    uint32_t face_normals = 1;
    // Extra bytes after the last face list. The reader of geometry accepts them, unlike those of
    // placements and world files.
    size_t trailing = 0;

    // Writes the fields in the order in which the reader expects them, each count before what it
    // counts. Names fill fixed fields of 256 bytes.
    qv::Bytes bytes() const {
        qv::ByteWriter out;
        out.u32(version);
        out.u32(second_word);
        out.u32(1);  // groups
        out.text("floor", 256);
        out.fill(16);
        out.u32(0);  // entries
        out.u32(1);
        out.text("floor_lm", 256);
        out.u32(0);  // named meshes
        out.u32(3);
        for (int vertex = 0; vertex < 3; ++vertex) {
            // Ten floats for each vertex: position, normal, texture coordinates, lightmap
            // coordinates. The corners are (0, 0, 0), (position_x, 0, 0) and (0, 0, 10). normal_x
            // and lightmap_u go into all three vertices, position_x into the second alone.
            for (const float value : {vertex == 1 ? position_x : 0, 0.0f, vertex == 2 ? 10.0f : 0, normal_x, 1.0f, 0.0f,
                                      0.0f, 0.0f, lightmap_u, 0.0f}) {
                out.f32(value);
            }
        }
        out.u32(1);   // face lists
        out.i32(-1);  // no texture
        out.u32(static_cast<uint32_t>(indices.size()));
        for (const uint16_t index : indices) {
            out.u16(index);
        }
        out.u32(face_normals);
        // The normals are really written, as many as the count says. A surplus one is therefore
        // caught by comparing it with the triangles, not by running out of bytes.
        for (uint32_t normal = 0; normal < face_normals; ++normal) {
            for (const float value : {0.0f, 1.0f, 0.0f}) {
                out.f32(value);
            }
        }
        out.fill(trailing, 0xAB);
        return out.take();
    }
};

// For the cases in which the error alone matters; what was read is dropped.
Error read_geometry(const qv::Bytes& bytes) {
    qv::GeometryFile file;
    return qv::read_geometry_file(bytes, file);
}

TEST(MapFiles, GeometryIsRefusedWithTheCodeOfItsFault) {
    struct Case {
        const char* name;
        Geometry geometry;
        Error error;
    };
    // Positions and lightmap coordinates have to be finite, while a vertex normal may hold
    // anything. With three vertices, index 3 is the first that is out of range.
    const Case cases[] = {
        {"whole", {}, Error::ok},
        {"bytes after the last face list", {.trailing = 5}, Error::ok},
        {"any normal", {.normal_x = nan}, Error::ok},
        {"another version", {.version = 7}, Error::unsupported_version},
        {"another second word", {.second_word = 2}, Error::unsupported_version},
        {"a position that is no number", {.position_x = nan}, Error::non_finite},
        {"a lightmap coordinate that is no number", {.lightmap_u = INFINITY}, Error::non_finite},
        {"four indices", {.indices = {0, 1, 2, 0}}, Error::malformed_record},
        {"an index past the vertices", {.indices = {0, 1, 3}}, Error::index_out_of_range},
        {"a normal too many", {.face_normals = 2}, Error::malformed_record},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_geometry(c.geometry.bytes()), c.error) << c.name;
    }
    qv::GeometryFile file;
    ASSERT_EQ(qv::read_geometry_file(Geometry{}.bytes(), file), Error::ok);
    ASSERT_EQ(file.groups.size(), 1U);
    EXPECT_EQ(file.groups[0].lightmap_names, std::vector<std::string>{"floor_lm"});
    // The index is signed, and -1, for no texture, is kept as it is.
    EXPECT_EQ(file.groups[0].face_lists[0].texture_index, -1);

    // The head alone lacks the group count.
    qv::ByteWriter head;
    head.u32(6);
    head.u32(1);
    EXPECT_EQ(read_geometry(head.take()), Error::short_read);
    // No groups and no named meshes: a file without geometry.
    qv::ByteWriter empty;
    // Version 6, second word 1, then zero groups and zero named meshes. The count of named meshes
    // has to be there even when there are no groups.
    for (const uint32_t word : {6U, 1U, 0U, 0U}) {
        empty.u32(word);
    }
    EXPECT_EQ(read_geometry(empty.take()), Error::ok);
}

// Builds a file with one piece. The counts of points and indices follow from the lists, while the
// number of normals is given separately so that it can contradict the indices. Points come as a
// flat list of x, y, z, so its length must be a multiple of 3.
qv::Bytes collision(uint32_t version, std::vector<float> points, std::vector<uint16_t> indices, uint32_t normals) {
    qv::ByteWriter out;
    out.u32(version);
    out.u32(1);
    out.text("piece", 256);
    out.fill(12);
    out.u32(static_cast<uint32_t>(points.size() / 3));
    for (const float value : points) {
        out.f32(value);
    }
    out.u32(static_cast<uint32_t>(indices.size()));
    for (const uint16_t index : indices) {
        out.u16(index);
    }
    out.u32(normals);
    // 12 zero bytes for each normal, three floats. The case "whole" is accepted with them, so a
    // normal of length 0 is no fault here.
    out.fill(12 * normals);
    return out.take();
}

TEST(MapFiles, CollisionIsRefusedWithTheCodeOfItsFault) {
    const std::vector<float> triangle{0, 0, 0, 10, 0, 0, 0, 0, 10};
    struct Case {
        const char* name;
        qv::Bytes bytes;
        Error error;
    };
    // The rules match those of the geometry: a known version, indices below the number of points
    // and in threes, one normal for each triangle, finite coordinates.
    const Case cases[] = {
        {"whole", collision(6, triangle, {0, 1, 2}, 1), Error::ok},
        {"another version", collision(7, triangle, {0, 1, 2}, 1), Error::unsupported_version},
        {"an index past the points", collision(6, triangle, {0, 1, 3}, 1), Error::index_out_of_range},
        {"four indices", collision(6, triangle, {0, 1, 2, 0}, 1), Error::malformed_record},
        {"a normal too many", collision(6, triangle, {0, 1, 2}, 2), Error::malformed_record},
        {"a point at infinity", collision(6, {0, 0, 0, INFINITY, 0, 0, 0, 0, 10}, {0, 1, 2}, 1), Error::non_finite},
        {"the version alone", qv::Bytes{6, 0, 0, 0}, Error::short_read},
    };
    for (const Case& c : cases) {
        qv::CollisionFile file;
        EXPECT_EQ(qv::read_collision_file(c.bytes, file), c.error) << c.name;
    }
}

// The count in the file and the number of records really written are separate, so that a case can
// claim more than it holds.
qv::Bytes placements(uint32_t count, size_t records, float matrix_value = 1) {
    qv::ByteWriter out;
    out.u32(count);
    for (size_t record = 0; record < records; ++record) {
        out.text("first", 256);
        out.text("tree_03_SECTOR", 256);
        out.fill(6 * 4);
        out.fill(12);
        for (int value = 0; value < 16; ++value) {
            // Positions 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so the default value
            // of 1 gives the identity.
            out.f32(value % 5 == 0 ? matrix_value : 0);
        }
        out.fill(28);
    }
    return out.take();
}

TEST(MapFiles, PlacementsMustFillTheFileExactly) {
    struct Case {
        const char* name;
        qv::Bytes bytes;
        Error error;
        size_t objects;
    };
    qv::Bytes one_byte_more = placements(1, 1);
    one_byte_more.push_back(0);
    qv::Bytes one_byte_less = placements(1, 1);
    one_byte_less.pop_back();
    // The size has to match the count to the byte. The count of 100'001 comes without any records
    // and is still refused for the count, not for the missing bytes, so the cap is checked before
    // the records are read.
    const Case cases[] = {
        {"one", placements(1, 1), Error::ok, 1},
        {"none", placements(0, 0), Error::ok, 0},
        {"one byte more", one_byte_more, Error::trailing_bytes, 0},
        {"one byte less", one_byte_less, Error::short_read, 0},
        {"a count above its cap", placements(100'001, 0), Error::count_out_of_range, 0},
        {"a matrix that is no number", placements(1, 1, nan), Error::non_finite, 0},
        {"no count", qv::Bytes{1, 0}, Error::short_read, 0},
    };
    for (const Case& c : cases) {
        qv::PlacementFile file;
        ASSERT_EQ(qv::read_placement_file(c.bytes, file), c.error) << c.name;
        // A refused file leaves no objects behind.
        EXPECT_EQ(file.objects.size(), c.objects) << c.name;
    }
    qv::PlacementFile file;
    ASSERT_EQ(qv::read_placement_file(placements(1, 1), file), Error::ok);
    // The second of a record's two names is the object's. Its suffix is still there after reading;
    // strip_sector_suffix cuts it in a separate step.
    EXPECT_EQ(file.objects[0].object_name, "tree_03_SECTOR");
    EXPECT_EQ(qv::strip_sector_suffix(file.objects[0].object_name), "tree");
}

TEST(MapFiles, TextureTablesNameAPictureAndMaybeItsSound) {
    struct Case {
        const char* text;
        Error error;
        std::vector<qv::TextureEntry> entries;
    };
    // The name ends with its picture extension, so it may hold spaces and dots, and a code may
    // follow even without a space, as in "jpg.jpeg7". Empty lines do not count, and nothing is
    // read after the promised number of entries, which is why the last line of the second case
    // does no harm. The key must match in letter case, while ".TGA" is as good as ".tga". The code
    // 4294967296 is 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {"[Mapping Source Count] : 2\r\nwall01.dds 1\r\nfloor.TGA\r\n",
         Error::ok,
         {{"wall01.dds", 1, true}, {"floor.TGA", 0, false}}},
        {"[Mapping Source Count]:3\n  \n\nmy wall.dds 3\na.b.dds\t12\n \t jpg.jpeg7\nnot a texture line",
         Error::ok,
         {{"my wall.dds", 3, true}, {"a.b.dds", 12, true}, {"jpg.jpeg", 7, true}}},
        {"[Mapping Source Count] : 0", Error::ok, {}},
        {"[Mapping Source Count] = 1\nwall.dds", Error::malformed_record, {}},
        {"[mapping source count] : 1\nwall.dds", Error::malformed_record, {}},
        {"[Mapping Source Count] : 100001", Error::count_out_of_range, {}},
        {"[Mapping Source Count] : 99999999999\nwall.dds", Error::count_out_of_range, {}},
        {"[Mapping Source Count] : 1\nwall.dds.bak", Error::malformed_record, {}},
        {"[Mapping Source Count] : 1\n.dds", Error::malformed_record, {}},
        {"[Mapping Source Count] : 1\nwall.dds 7x", Error::malformed_record, {}},
        {"[Mapping Source Count] : 1\nwall.dds 1 2", Error::malformed_record, {}},
        {"[Mapping Source Count] : 1\nwall.dds 4294967296", Error::count_out_of_range, {}},
        {"[Mapping Source Count] : 3\nwall.dds\nfloor.dds", Error::malformed_record, {}},
    };
    for (const Case& c : cases) {
        qv::TextureTable table;
        ASSERT_EQ(qv::parse_texture_table(c.text, table), c.error) << c.text;
        // Also checks the refused tables: the last case has two good lines of the three promised,
        // and neither may remain.
        ASSERT_EQ(table.entries.size(), c.entries.size()) << c.text;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(table.entries[i].name, c.entries[i].name) << c.text;
            EXPECT_EQ(table.entries[i].code, c.entries[i].code) << c.text;
            // Tells a missing code from a code of 0, since both leave the number at 0.
            EXPECT_EQ(table.entries[i].has_code, c.entries[i].has_code) << c.text;
        }
    }
}

// Overwrites four bytes in place, in the machine's own byte order. memcpy allows any offset,
// aligned or not; the caller sees to it that four bytes are left from there.
void put_u32(qv::Bytes& bytes, size_t at, uint32_t value) {
    std::memcpy(&bytes[at], &value, sizeof value);
}

TEST(MapFiles, WorldFilesAreReadWholeOrNotAtAll) {
    qv::WorldFile written;
    written.names = {"crate"};
    qv::WorldSector& sector = written.sectors.emplace_back();
    sector.name = "yard";
    qv::WorldLight& sun = sector.lights.emplace_back();
    sun.kind = qv::LightKind::directional;
    // The second of the three direction values is y, so the light points straight down.
    sun.values[qv::WorldLight::direction_at + 1] = -1;
    written.sky_names = {"px", "nx", "top", "bottom", "nz", "pz"};
    const qv::Bytes good = sample::write_world_file(written);

    qv::WorldFile read;
    ASSERT_EQ(qv::read_world_file(good, read), Error::ok);
    ASSERT_EQ(read.sectors.size(), 1U);
    EXPECT_EQ(read.sectors[0].lights.size(), 1U);
    EXPECT_EQ(read.sky_names.size(), 6U);
    // Copied, because the cases below refer to these offsets and `read` is filled again at the end
    // of the test.
    const std::array<qv::WorldIndexGroup, 3> groups = read.sectors[0].index_groups;
    const size_t lights = read.sectors[0].light_block.offset;
    // The light block begins with its count, 4 bytes; the first light follows with its kind and
    // then its values.
    const size_t first_light = lights + 4;

    struct Case {
        const char* name;
        std::function<void(qv::Bytes&)> change;
        Error error;
    };
    // 0xFFFFFFFF in place of a group's count marks it as absent, which only the middle one of the
    // three may be. The first word of a light is its kind, so 4 there is an unknown kind.
    // 0x7FC00000 in the next word is the bit pattern of a float that is no number. The other bytes
    // stay as they were, so the error can come only from the changed spot.
    const Case cases[] = {
        {"the version alone", [](qv::Bytes& b) { b.resize(1); }, Error::short_read},
        {"another version", [](qv::Bytes& b) { b[0] = 14; }, Error::unsupported_version},
        {"a byte more", [](qv::Bytes& b) { b.push_back(0); }, Error::trailing_bytes},
        {"the middle group absent", [&](qv::Bytes& b) { put_u32(b, groups[1].offset, 0xFFFFFFFF); }, Error::ok},
        {"the first group absent", [&](qv::Bytes& b) { put_u32(b, groups[0].offset, 0xFFFFFFFF); },
         Error::count_out_of_range},
        {"the last group absent", [&](qv::Bytes& b) { put_u32(b, groups[2].offset, 0xFFFFFFFF); },
         Error::count_out_of_range},
        {"51 lights", [&](qv::Bytes& b) { put_u32(b, lights, 51); }, Error::count_out_of_range},
        {"a light of kind 4", [&](qv::Bytes& b) { put_u32(b, first_light, 4); }, Error::malformed_record},
        {"a light that is no number", [&](qv::Bytes& b) { put_u32(b, first_light + 4, 0x7FC00000); },
         Error::non_finite},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that no change carries over to the next.
        qv::Bytes bytes = good;
        c.change(bytes);
        qv::WorldFile file;
        EXPECT_EQ(qv::read_world_file(bytes, file), c.error) << c.name;
    }
    qv::Bytes absent = good;
    put_u32(absent, groups[1].offset, 0xFFFFFFFF);
    // The length of the file is unchanged and leftover bytes would be refused, so an absent group
    // takes no more room than its marker. The group after it is still found in its place.
    ASSERT_EQ(qv::read_world_file(absent, read), Error::ok);
    EXPECT_FALSE(read.sectors[0].index_groups[1].present);
    EXPECT_TRUE(read.sectors[0].index_groups[2].present);
}

TEST(MapFiles, TheReaderTakesTheRestOfAFileOnlyWhenAskedForAllOfIt) {
    const qv::Bytes bytes{1, 2, 3, 4, 5};
    qv::MapFileReader in(bytes);
    EXPECT_EQ(in.read_bytes(2).size(), 2U);
    // all_bytes_left is a request for whatever remains. It cannot fail on a reader that is still
    // good, even with nothing left, while a plain number has to be met in full.
    const qv::ByteView rest = in.read_bytes(qv::all_bytes_left);
    ASSERT_EQ(rest.size(), 3U);
    EXPECT_EQ(rest[0], 3);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.read_bytes(qv::all_bytes_left).empty()) << "nothing is left, and that is no fault";
    EXPECT_TRUE(in.ok());

    qv::MapFileReader past(bytes);
    // Asking for 6 of 5 bytes returns nothing, not the 5 that are there.
    EXPECT_TRUE(past.read_bytes(6).empty());
    EXPECT_EQ(past.error(), Error::short_read);
    // The five bytes are still unread, yet none is handed out. A caller may therefore read on and
    // look at the error once at the end.
    EXPECT_TRUE(past.read_bytes(qv::all_bytes_left).empty()) << "a failed reader stays failed";
}

// The suffix goes in any letter case, together with a number that has an underscore before it. The
// 2 of "wall2" and the 12 that starts a name have none and stay. A name that is nothing but the
// suffix is kept whole, while "_12_SECTOR" is cut down to nothing.
TEST(MapFiles, SectorSuffixesAreCutWithTheirNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"tree_03_SECTOR", "tree"}, {"tree_03_sector", "tree"}, {"lamp_SECTOR", "lamp"}, {"wall2_SECTOR", "wall2"},
        {"12_SECTOR", "12"},        {"_12_SECTOR", ""},         {"_SECTOR", "_SECTOR"},  {"crate", "crate"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(qv::strip_sector_suffix(name), type) << name;
    }
}

}  // namespace
