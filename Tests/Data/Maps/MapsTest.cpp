// The sample maps through the loader, and the map files' readers on damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <variant>

#include "Data/Maps/Files/CollisionFile.h"
#include "Data/Maps/Files/GeometryFile.h"
#include "Data/Maps/Files/ObjectMesh.h"
#include "Data/Maps/Files/PlacementFile.h"
#include "Data/Maps/Files/WorldFile.h"
#include "Data/Maps/Files/WorldScript.h"
#include "Data/Maps/Loader/MapSource.h"
#include "Data/Maps/MapCatalog.h"
#include "Tests/Support/LogCapture.h"

namespace {

using qv::MapParts;
using qv1::data::LibraryKind;

// The loading test holds each of these maps to the same terms: eight red, eight blue and sixteen
// personal spawns, an objective type, at least one lightmap, and every texture found. A name added
// here must meet all of them.
const char* const sample_maps[] = {"missile",    "crossroad", "nervegas", "train",          "satellite",
                                   "killhouse",  "basecamp",  "silo",     "nervegashorror", "villagehorror",
                                   "pirateship", "nuclear",   "snowcamp"};

// One asset manager serves every test of this suite, so a test should only read through it: a
// changed client folder would carry over into the tests that run after it.
class SampleMaps : public testing::Test {
protected:
    // The manager is stored before the folder is checked, so a refused folder still leaves an
    // object for TearDownTestSuite to delete.
    static void SetUpTestSuite() {
        assets_ = new qv1::data::AssetManager;
        ASSERT_TRUE(assets_->set_client_folder(BRANNOCH_SAMPLE_DATA));
    }
    // Clearing the pointer lets the suite be set up again in the same process, as when the tests
    // are repeated, without a stale address in between.
    static void TearDownTestSuite() {
        delete assets_;
        assets_ = nullptr;
    }
    static qv1::data::AssetManager* assets_;
};

qv1::data::AssetManager* SampleMaps::assets_ = nullptr;

// std::ranges::count gives a signed number; the cast lets callers compare it with unsigned
// literals such as 8U.
size_t count_team(const qv::Map& map, qv::SpawnTeam team) {
    return static_cast<size_t>(std::ranges::count(map.spawns, team, &qv::MapSpawn::team));
}

TEST_F(SampleMaps, EveryMapIsListedWithItsScript) {
    const std::vector<qv::MapEntry> listed = qv::list_maps(*assets_);
    for (const char* name : sample_maps) {
        const auto entry = std::ranges::find(listed, std::string(name), &qv::MapEntry::name);
        // This must be fatal, because the lines below dereference the iterator.
        ASSERT_NE(entry, listed.end()) << name;
        EXPECT_TRUE(entry->has_script) << name;
        EXPECT_FALSE(entry->title.empty()) << name;
    }
}

// Each map is loaded three times. The load with every part is the reference, and the server and
// script loads are then compared with it.
TEST_F(SampleMaps, LoadWithEveryMaskAndNothingMissing) {
    // Declared outside the loop so that it spans the loads of all maps; the check on it comes
    // after the last one.
    const test::LogCapture log;
    for (const char* name : sample_maps) {
        SCOPED_TRACE(name);
        std::string error;
        const std::optional<qv::Map> all = qv::load_map(*assets_, name, MapParts::all, &error);
        ASSERT_TRUE(all) << error;
        EXPECT_FALSE(all->vertices.empty());
        EXPECT_FALSE(all->batches.empty());
        for (const qv::MapMaterial& material : all->materials) {
            EXPECT_TRUE(material.found) << "texture " << material.texture;
            for (const qv::ObjectTexture& frame : material.frames) {
                EXPECT_TRUE(frame.found) << "frame " << frame.name;
            }
        }
        // Without this, a map with no lightmaps would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(all->lightmap_refs.empty());
        // The set drops repeats, so a list such as a, b, a would give two names against three
        // entries and fail.
        const std::set<std::string> distinct_lightmaps(all->lightmaps.begin(), all->lightmaps.end());
        EXPECT_EQ(distinct_lightmaps.size(), all->lightmaps.size()) << "groups that share a lightmap share its index";
        // The two lists run side by side: entry i of one says whether the lightmap named by entry
        // i of the other was found.
        for (size_t i = 0; i < all->lightmap_refs.size(); ++i) {
            EXPECT_TRUE(all->lightmap_refs[i].found) << "lightmap " << all->lightmaps[i];
        }
        EXPECT_EQ(count_team(*all, qv::SpawnTeam::red), 8U);
        EXPECT_EQ(count_team(*all, qv::SpawnTeam::blue), 8U);
        EXPECT_EQ(count_team(*all, qv::SpawnTeam::personal), 16U);
        EXPECT_FALSE(all->objective_type.empty());
        EXPECT_FALSE(all->collision_indices.empty());
        for (const qv::MapSpawn& spawn : all->spawns) {
            EXPECT_TRUE(all->bounds.contains(spawn.position)) << spawn.position.x << " " << spawn.position.z;
        }

        const std::optional<qv::Map> server = qv::load_map(*assets_, name, MapParts::server, &error);
        ASSERT_TRUE(server) << error;
        EXPECT_TRUE(server->vertices.empty());
        // The whole lists are compared, so the order of the triangles must match too; spawns and
        // mission objects are compared by number only.
        EXPECT_EQ(server->collision_indices, all->collision_indices);
        EXPECT_EQ(server->spawns.size(), all->spawns.size());
        EXPECT_EQ(server->mission_objects.size(), all->mission_objects.size());

        const std::optional<qv::Map> script = qv::load_map(*assets_, name, MapParts::script, &error);
        ASSERT_TRUE(script) << error;
        // The script part brings the spawns and zones but no collision, which is what sets it
        // apart from the server's load.
        EXPECT_TRUE(script->collision_indices.empty());
        EXPECT_EQ(script->spawns.size(), all->spawns.size());
        EXPECT_EQ(script->evacuations.size(), all->evacuations.size());
    }
    // By now the trace of map names is gone, so the captured text is printed to show which load
    // gave the warning.
    EXPECT_FALSE(log.contains("warn")) << log.text();
}

// Truncated at every length, or at a spread of lengths for a larger file, a file must be refused.
template <class Read>
void expect_every_truncation_refused(const qv::Bytes& bytes, const std::string& name, Read read) {
    // The whole file must read first, or a reader that refuses everything would pass. A failure
    // here leaves only this helper; the calling test goes on to its next file.
    ASSERT_TRUE(read(qv::ByteView(bytes.data(), bytes.size()))) << name << " as it is";
    // Keeps the work bounded: 90000 bytes give a stride of 30, so about 3500 reads in all. Below
    // 3000 bytes the division gives 0, and the lower limit of 1 keeps the loop moving.
    const size_t stride = std::max<size_t>(1, bytes.size() / 3000);
    // The first 512 lengths, from the empty file on, are each tried whatever the size, as cuts
    // within the leading fields are the likeliest to differ. The full length is left out because
    // it must succeed.
    for (size_t length = 0; length < bytes.size(); length += length < 512 ? 1 : stride) {
        EXPECT_FALSE(read(qv::ByteView(bytes.data(), length))) << name << " cut to " << length;
    }
}

// The frames that a vertex-animated object claims, its own first included.
uint32_t frames_of(qv::ByteView bytes) {
    // The count lies in bytes 8 to 11, so a shorter cut holds none and counts as a single frame.
    if (bytes.size() < 12) return 1;
    uint32_t frames = 0;
    std::memcpy(&frames, bytes.data() + 8, 4);
    // A count outside 2 to 256 means no animation: 0, 1 and 300 all give 1.
    return frames >= 2 && frames <= 256 ? frames : 1;
}

// Whether the reader takes the bytes as a whole file.
template <class File, qv1::Error (*read)(qv::ByteView, File&)>
bool reads(qv::ByteView bytes) {
    // A new object for each call, so nothing read from one cut can help the next. The reader is a
    // template argument, which makes each instance a plain function that fits the table of kinds
    // below.
    File file;
    return read(bytes, file) == qv1::Error::ok;
}

TEST_F(SampleMaps, EveryTruncationOfABinaryFileIsRefused) {
    struct Kind {
        const char* prefix;
        const char* suffix;
        // A plain pointer is enough for both sorts of entry: the instances of reads, and the
        // lambda, which captures nothing and so converts.
        bool (*read)(qv::ByteView);
    };
    const Kind kinds[] = {
        {"ground/", ".map", reads<qv::GeometryFile, qv::read_geometry_file>},
        {"ground/", "_c.cft", reads<qv::CollisionFile, qv::read_collision_file>},
        {"world/", ".wld", reads<qv::WorldFile, qv::read_world_file>},
        {"ground/", "_obj.env", reads<qv::PlacementFile, qv::read_placement_file>},
        // A vertex animation keeps the frames that lie wholly before the cut, so a cut file may still read, but
        // never with every frame.
        {"object/", ".val",
         [](qv::ByteView b) {
             // The claimed count comes from the same cut bytes. If they claim 5 frames, the mesh
             // needs 4 morph frames beside its own; a cut that leaves 3 gives 4 against 5 and
             // counts as refused. With a claim of 1, the parser itself must refuse the cut.
             const auto mesh = qv::parse_val(b);
             return mesh && mesh->morph_frames.size() + 1 >= std::max<uint32_t>(1, frames_of(b));
         }},
    };
    for (const Kind& kind : kinds) {
        const auto entries = assets_->list(LibraryKind::area, kind.prefix, kind.suffix);
        // A kind with no files must fail rather than be passed over, and front and back below need
        // at least one entry.
        ASSERT_FALSE(entries.empty()) << kind.suffix;
        // The two smallest of each kind, and one larger one.
        std::vector<std::pair<size_t, std::string>> sized;
        for (const auto& listed : entries) {
            const auto bytes = assets_->read_entry(LibraryKind::area, listed.entry);
            ASSERT_TRUE(bytes) << listed.name;
            // The size comes first in the pair, so sorting orders by size and settles ties by
            // name, which makes the choice the same on every run.
            sized.emplace_back(bytes->size(), listed.name);
        }
        std::ranges::sort(sized);
        // The larger one is the largest of its kind. With a single entry, front and back are the
        // same file, which is then tried twice; with two entries the second smallest is already
        // the back, hence the check for more than two.
        std::vector<std::string> chosen{sized.front().second, sized.back().second};
        if (sized.size() > 2) chosen.push_back(sized[1].second);
        for (const std::string& name : chosen) {
            expect_every_truncation_refused(*assets_->read(LibraryKind::area, name), name, kind.read);
        }
    }
}

// The record of a script that must be accepted; an empty one, and a failure, when it is refused.
qv::WorldScript accepted(std::string_view text) {
    // Not const, so that the script can be moved out of the variant.
    auto parsed = qv::parse_world_script(text);
    if (auto* script = std::get_if<qv::WorldScript>(&parsed)) return std::move(*script);
    // This failure does not stop the test: the caller goes on with an empty script. That is why
    // callers assert a list's size before they index into it.
    ADD_FAILURE() << "refused with " << qv1::error_text(std::get<qv1::Error>(parsed));
    return {};
}

// Gives ok when the script was accepted, so a test that expects an error fails on an accepted text
// without a separate check.
qv1::Error refusal(std::string_view text) {
    const auto parsed = qv::parse_world_script(text);
    return std::holds_alternative<qv1::Error>(parsed) ? std::get<qv1::Error>(parsed) : qv1::Error::ok;
}

// Gathers the coordinates of any placed record into one vector, so that a test compares a position
// in one step.
template <class Placed>
eng::Vec3 at(const Placed& placed) {
    return {placed.x, placed.y, placed.z};
}

// Each field is judged by itself: a bad number becomes zero while its neighbours in the same
// element keep their values.
TEST(WorldScript, NumbersThatAreNotFiniteReadAsZero) {
    const std::string text =
        "<QVWorldScript>\n<ObjectiveType>destroy</ObjectiveType>\n"
        "<SpawnTeam_Red>\n<SpawnData SectorName=\"a\" X=\"nan\" Y=\"inf\" Z=\"-INF\" Angle=\"NaN\"/>\n"
        "<SpawnData SectorName=\"b\" X=\"1e39\" Y=\"2\" Z=\"-3.5\" Angle=\"90\"/>\n</SpawnTeam_Red>\n"
        "<Objectives>\n<MissionObjectData Type=\"bomb\" FileName=\"f\" PosX=\"infinity\" PosY=\"nan(1)\" "
        "PosZ=\"4\"/>\n"
        "<EvacuationData Team=\"Red\" PosX=\"1\" PosY=\"2\" PosZ=\"3\" Radius=\"inf\"/>\n</Objectives>\n"
        "</QVWorldScript>\n";
    const qv::WorldScript script = accepted(text);
    ASSERT_EQ(script.red_spawns.size(), 2U);
    const auto zero = eng::Vec3{0, 0, 0};
    EXPECT_EQ(at(script.red_spawns[0]), zero);
    EXPECT_EQ(script.red_spawns[0].angle, 0);
    // The largest float is about 3.4e38, so 1e39 does not fit; Z in the same element is still read
    // as -3.5.
    EXPECT_EQ(script.red_spawns[1].x, 0) << "beyond a float's range";
    EXPECT_EQ(script.red_spawns[1].z, -3.5f);
    ASSERT_EQ(script.mission_objects.size(), 1U);
    EXPECT_EQ(at(script.mission_objects[0]), (eng::Vec3{0, 0, 4}));
    ASSERT_EQ(script.evacuations.size(), 1U);
    EXPECT_EQ(script.evacuations[0].radius, 0);
}

TEST(WorldScript, TheScannerKeepsToItsFewForms) {
    // The real root comes after a byte-order mark, a comment with a ">" inside it and a lower-case
    // element of the same name, none of which may be taken for it or hide it.
    const std::string text =
        "\xEF\xBB\xBF<!-- a comment > that ends early -->\n<qvworldscript/><QVWorldScript>\n"
        "<objectivetype>\n  takeback \n</objectivetype>\n"
        "<SpawnTeam_Blue>\n<SpawnData x='1' Y=\"2\" Z='3' Angle=\"4\"/><spawndata X=\"5\"/></SpawnTeam_Blue>\n"
        "<SpawnTeam_Red><SpawnData X=\"1\"></SpawnData><SpawnData X=\"2\"/></SpawnTeam_Red>\n"
        "<SpawnData X=\"9\"/><ClanMark_Red><SpawnData X=\"9\"/><ClanMarkData_Red2 X=\"7\"/></ClanMark_Red>\n"
        "<SpawnTarget><SpawnData X=\"8\" X1=\"1\" Y1=\"2\" Z1=\"3\" X2=\"4\" Y2=\"5\" Z2=\"6\" Angle=\"7\"/>"
        "</SpawnTarget>\n"
        "<MissionObjectData Type=\"bomb\" PosX=\"1\" PosY=unquoted PosZ=\"3\"/><MissionObjectDataX Type=\"x\"/>\n"
        "<SoundData FileName='say \"hi\"' LoopType=\"2.9\" DelayTime=\"+7\" Third=\"x\" Volume=\"0.5db\"/>\n"
        "<SoundEffectData Code=\"3.75\"/>\n"
        "<EvacuationData Team=\"Blue\" X=\"9\" PosX=\"1\" PosY=\"2\" PosZ=\"3\" Radius=\"4\"/>\n"
        "<WaterMarkPos Location=\"Deck A\" PosX=\"9\" X=\"5\" Y=\"6\" Z=\"7\" Radius=\"8\"/>\n"
        "<PPLObjectInfo_12><PPLObjectData2 FileName=\"a\"/></PPLObjectInfo_12><PPLObjectData FileName=\"b\"/>\n"
        "<PPLObjectInfo><PPLObjectData FileName=\"c\"/></PPLObjectInfo>\n"
        "</QVWorldScript>";
    const qv::WorldScript script = accepted(text);
    // Element names below the root match in any case, and the line breaks and spaces round the
    // text are trimmed.
    EXPECT_EQ(script.objective_type, "takeback");

    // Self-closing spawns all stay in their group; a closing "SpawnData" tag ends it.
    ASSERT_EQ(script.blue_spawns.size(), 2U);
    // Single and double quotes both work, and a lower-case "x" is read as "X".
    EXPECT_EQ(at(script.blue_spawns[0]), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(script.blue_spawns[0].angle, 4);
    EXPECT_EQ(script.blue_spawns[1].x, 5);
    ASSERT_EQ(script.red_spawns.size(), 1U);
    // The group ended at the closing tag after the first spawn, so the one at 2 is lost.
    EXPECT_EQ(script.red_spawns[0].x, 1);
    // Spawns outside a group or in a clan mark's are dropped; its marks are read.
    EXPECT_TRUE(script.personal_spawns.empty());
    ASSERT_EQ(script.clanmarks_red.size(), 1U);
    // The mark was written as "ClanMarkData_Red2", so a digit after the name does not keep it from
    // being read.
    EXPECT_EQ(script.clanmarks_red[0].x, 7);
    ASSERT_EQ(script.target_boxes.size(), 1U);
    const qv::ScriptTargetBox& box = script.target_boxes[0];
    // The box takes only the numbered corners; the plain X of 8 in the same element is ignored.
    EXPECT_EQ(std::tie(box.x1, box.y1, box.z1, box.x2, box.y2, box.z2, box.angle),
              std::make_tuple(1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f));

    // A value without quotes ends the search: what comes before it is read, and nothing after.
    ASSERT_EQ(script.mission_objects.size(), 1U);
    // The single record also shows that "MissionObjectDataX" is not taken for a mission object.
    EXPECT_EQ(script.mission_objects[0].type, "bomb");
    EXPECT_EQ(at(script.mission_objects[0]), (eng::Vec3{1, 0, 0}));

    ASSERT_EQ(script.sounds.size(), 1U);
    // Inside single quotes, double quotes are part of the value.
    EXPECT_EQ(script.sounds[0].file, "say \"hi\"");
    // Whole-number fields drop the fraction, so 2.9 gives 2, and a leading plus is allowed. Text
    // with no number gives 0, and letters after a number are ignored, so "0.5db" gives 0.5.
    EXPECT_EQ(script.sounds[0].loop_type, 2);
    EXPECT_EQ(script.sounds[0].delay_time, 7);
    EXPECT_EQ(script.sounds[0].third, 0);
    EXPECT_EQ(script.sounds[0].volume, 0.5f);
    ASSERT_EQ(script.sound_effects.size(), 1U);
    EXPECT_EQ(script.sound_effects[0].code, 3.75f);

    // An evacuation's centre is "PosX" and so on, a water mark's "X".
    const auto zone = [](const qv::ScriptZone& z) { return std::tie(z.name, z.x, z.y, z.z, z.radius); };
    ASSERT_EQ(script.evacuations.size(), 1U);
    // The name field holds the "Team" attribute here and "Location" for a water mark; the stray X
    // of 9 is passed over.
    EXPECT_EQ(zone(script.evacuations[0]), std::make_tuple(std::string("Blue"), 1.f, 2.f, 3.f, 4.f));
    ASSERT_EQ(script.watermark_zones.size(), 1U);
    EXPECT_EQ(zone(script.watermark_zones[0]), std::make_tuple(std::string("Deck A"), 5.f, 6.f, 7.f, 8.f));

    ASSERT_EQ(script.ppl_objects.size(), 3U);
    // The number comes from the enclosing "PPLObjectInfo_12". It falls back to 0 once that group
    // closes, and an info tag without a number gives 0 as well.
    EXPECT_EQ(script.ppl_objects[0].group, 12);
    EXPECT_EQ(script.ppl_objects[1].group, 0);
    EXPECT_EQ(script.ppl_objects[2].group, 0);

    // The root's name is the one thing that must be written in its own letters.
    EXPECT_EQ(refusal("<qvworldscript></qvworldscript>"), qv1::Error::bad_magic);
    // A name that is one letter short, at the end of the text, is no root either.
    EXPECT_EQ(refusal("<QVWorldScrip"), qv1::Error::bad_magic);
}

// Several elements carry a decoy of 9 under the position name they must not use, so reading "X"
// for "PosX", or the reverse, shows up at once. Fields within an element mostly hold different
// values, so swapped ones show too.
TEST(WorldScript, EveryPlacedThingKeepsItsOwnAttributes) {
    const std::string body =
        "<QVWorldScript>\n"
        "<SoundData FileName=\"wind\" SectorName=\"roof\" X=\"9\" PosX=\"1\" PosY=\"2\" PosZ=\"3\" Volume=\"0.5\" "
        "EffectVolume=\"0.25\" MinDist=\"10\" MaxDist=\"20\" LoopType=\"1\" DelayTime=\"-4\" Third=\"2\"/>\n"
        "<PPLObjectInfo_3><PPLObjectData FileName=\"door\" SectorName=\"hall\" PosX=\"4\" PosY=\"5\" PosZ=\"6\" "
        "AngleX=\"7\" AngleY=\"8\" AngleZ=\"9\"/></PPLObjectInfo_3>\n"
        "<CCTVData PosX=\"1\" PosY=\"2\" PosZ=\"3\" AngleY=\"4\" AngleZ=\"5\"/><CCTVTopView X=\"9\" PosZ=\"6\"/>\n"
        "<WaterMarkData SectorName=\"deck\" PosX=\"9\" X=\"1\" Y=\"2\" Z=\"3\"/>\n"
        "<ClanMarkData_Blue SectorName=\"gate\" X=\"4\" Y=\"5\" Z=\"6\"/>\n"
        "<SpawnPersonal><SpawnData SectorName=\"yard\" PosX=\"9\" X=\"1\" Y=\"2\" Z=\"3\" "
        "Angle=\"45\"/></SpawnPersonal>\n"
        "<NpcSpawnPos X=\"4\" Y=\"5\" Z=\"6\"/><AmmoboxSpawn><SpawnData X=\"7\" Y=\"8\" Z=\"9\"/></AmmoboxSpawn>\n"
        "</QVWorldScript>";
    const qv::WorldScript script = accepted(body);

    ASSERT_EQ(script.sounds.size(), 1U);
    const qv::ScriptSound& sound = script.sounds[0];
    EXPECT_EQ(std::tie(sound.file, sound.sector), std::make_tuple(std::string("wind"), std::string("roof")));
    EXPECT_EQ(at(sound), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(std::tie(sound.volume, sound.effect_volume, sound.min_dist, sound.max_dist),
              std::make_tuple(0.5f, 0.25f, 10.f, 20.f));
    // A negative delay is kept as written, not raised to zero.
    EXPECT_EQ(std::tie(sound.loop_type, sound.delay_time, sound.third), std::make_tuple(1, -4, 2));

    ASSERT_EQ(script.ppl_objects.size(), 1U);
    const qv::ScriptPplObject& door = script.ppl_objects[0];
    EXPECT_EQ(door.group, 3);
    EXPECT_EQ(std::tie(door.file, door.sector), std::make_tuple(std::string("door"), std::string("hall")));
    EXPECT_EQ(at(door), (eng::Vec3{4, 5, 6}));
    EXPECT_EQ(std::tie(door.angle_x, door.angle_y, door.angle_z), std::make_tuple(7.f, 8.f, 9.f));

    // Both kinds of view go into one list in the order of the text, and top_view tells them apart.
    ASSERT_EQ(script.cctv_views.size(), 2U);
    const qv::ScriptCctv& camera = script.cctv_views[0];
    EXPECT_EQ(at(camera), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(std::tie(camera.angle_y, camera.angle_z, camera.top_view), std::make_tuple(4.f, 5.f, false));
    // Only PosZ was given under the right name, so the other two coordinates stay at zero.
    EXPECT_EQ(at(script.cctv_views[1]), (eng::Vec3{0, 0, 6}));
    EXPECT_TRUE(script.cctv_views[1].top_view);

    // Sector points and spawns stand at "X", "Y" and "Z", never at "PosX".
    ASSERT_EQ(script.watermarks.size(), 1U);
    EXPECT_EQ(script.watermarks[0].sector, "deck");
    EXPECT_EQ(at(script.watermarks[0]), (eng::Vec3{1, 2, 3}));
    ASSERT_EQ(script.clanmarks_blue.size(), 1U);
    EXPECT_EQ(at(script.clanmarks_blue[0]), (eng::Vec3{4, 5, 6}));
    ASSERT_EQ(script.personal_spawns.size(), 1U);
    EXPECT_EQ(script.personal_spawns[0].sector, "yard");
    EXPECT_EQ(at(script.personal_spawns[0]), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(script.personal_spawns[0].angle, 45);
    ASSERT_EQ(script.npc_spawns.size(), 1U);
    EXPECT_EQ(at(script.npc_spawns[0]), (eng::Vec3{4, 5, 6}));
    ASSERT_EQ(script.ammobox_spawns.size(), 1U);
    // "NpcSpawnPos" is a spawn by itself, whereas an ammo box's spawn is an ordinary "SpawnData"
    // that its group assigns to this list.
    EXPECT_EQ(at(script.ammobox_spawns[0]), (eng::Vec3{7, 8, 9}));

    // A byte-order mark is dropped before anything is read or counted.
    const qv::WorldScript marked = accepted("\xEF\xBB\xBF" + body);
    EXPECT_EQ(script.text_size, body.size());
    // The marked text is three bytes longer, yet its counted size equals the body's.
    EXPECT_EQ(marked.text_size, body.size());
    ASSERT_EQ(marked.sounds.size(), 1U);
    EXPECT_EQ(at(marked.sounds[0]), (eng::Vec3{1, 2, 3}));
}

TEST(MapPaths, OnlyTheLastPartLosesItsExtension) {
    struct Case {
        std::string_view path, without_extension, stem;
    };
    // Only the last dot of the last part counts: "silo.v2.map" loses ".map" alone, and the dot in
    // "ground.old" is left as it is. A path that ends in a slash has an empty last part, so its
    // stem is empty.
    const Case cases[] = {
        {"ground/qv_m_silo.map", "ground/qv_m_silo", "qv_m_silo"},
        {"silo.v2.map", "silo.v2", "silo.v2"},
        {"ground.old/silo", "ground.old/silo", "silo"},
        {"silo", "silo", "silo"},
        {"a/b/", "a/b/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qv::path_without_extension(c.path), c.without_extension) << c.path;
        EXPECT_EQ(qv::path_stem(c.path), c.stem) << c.path;
    }
}

TEST(MapCatalog, AMissingMapFailsOnlyWhenItsGeometryIsAskedFor) {
    qv1::data::AssetManager assets;
    ASSERT_TRUE(assets.set_client_folder(BRANNOCH_SAMPLE_DATA));
    std::string error;
    // A bare name has to be found among the maps, so this fails even though only the script is
    // asked for.
    EXPECT_FALSE(qv::load_map(assets, "nosuchmap", MapParts::script, &error));
    EXPECT_FALSE(error.empty());
    // A path names the map even when it is not there: only the geometry is missed.
    const std::string path = "ground/qv_m_nosuchmap.map";
    EXPECT_FALSE(qv::load_map(assets, path, MapParts::all, &error));
    // Neither of these parts needs the drawn geometry, so a missing script or collision file gives
    // an empty map rather than an error.
    for (const MapParts parts : {MapParts::server, MapParts::script}) {
        const auto loaded = qv::load_map(assets, path, parts, &error);
        ASSERT_TRUE(loaded) << error;
        EXPECT_TRUE(loaded->spawns.empty());
        EXPECT_TRUE(loaded->collision_indices.empty());
    }
}

}  // namespace
