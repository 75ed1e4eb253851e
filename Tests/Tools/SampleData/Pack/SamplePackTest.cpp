// The sample pack against sample models, as a server checks it: it passes, and what its definitions cannot tell is
// found once its models are laid out and loaded.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "Common/Packs/Manifest.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Files.h"
#include "Server/Packs/PackStore.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/PackWriter/Format/WritePack.h"
#include "Tools/SampleData/Models/Export.h"
#include "Tools/SampleData/Models/Models.h"
#include "Tools/SampleData/Models/Soldiers/Skeleton.h"
#include "Tools/SampleData/Models/Solids.h"
#include "Tools/SampleData/Pack/SamplePack.h"

namespace sample {
namespace {

namespace pack = brn::pack;
using std::filesystem::path;

// The models are all of the sample data that the pack's checks read.
class SamplePack : public testing::Test {
protected:
    // Runs once for the whole suite and leaves three things in the shared folder: the models as
    // "data", the same with one clip spoiled as "clipless", and the pack itself. The tests only
    // read them; a test that needs a changed pack works on a copy from source().
    static void SetUpTestSuite() {
        folder = new test::TempFolder;
        Collector files;
        generate_models(files);
        // Kept as plain maps, one for each library, so that the same content can be written twice
        // with a single entry changed in between.
        std::array<std::map<std::string, Bytes>, qv1::data::library_count> data;
        for (size_t library = 0; library < data.size(); ++library)
            data[library] = files.take(static_cast<LibraryKind>(library));
        write_data(*folder / "data", data);
        // The same data, but one clip that every soldier plays moves bones that no soldier has.
        Bytes& jump = data[static_cast<size_t>(LibraryKind::force)]["motion/l_uj_00.lma"];
        // The index operator above adds an empty entry for a name that is not there. Without this
        // check a renamed clip would leave the real one untouched, and "clipless" would spoil
        // nothing.
        ASSERT_FALSE(jump.empty());
        jump = trackless_motion("l_uj_00");
        write_data(*folder / "clipless", data);
        std::string error;
        ASSERT_TRUE(write_sample_pack(*folder / "range.brnpack", error)) << error;
    }

    static void write_data(const path& where,
                           const std::array<std::map<std::string, Bytes>, qv1::data::library_count>& data) {
        Collector files;
        for (size_t library = 0; library < data.size(); ++library) {
            for (const auto& [name, bytes] : data[library])
                files.add(static_cast<LibraryKind>(library), name, bytes);
        }
        ASSERT_TRUE(files.write(where, "sample_models"));
        // create_directories accepts a folder that already exists, so both libraries are there
        // afterwards whether or not the models put anything in them.
        for (const char* library : {"area", "lobby"}) {
            std::filesystem::create_directories(where / library);
        }
    }

    // Exports a motion from a soldier's rig with each bone renamed. The file is well formed, but
    // its names match no bone of a real soldier. The lambda holds its own copy of the rig, so the
    // motion does not depend on the local one.
    static Bytes trackless_motion(const std::string& clip) {
        models::Rig strangers = models::soldier_rig();
        for (models::Bone& bone : strangers)
            bone.name += "_stranger";
        const models::Motion still{clip, 1, [strangers](float) { return models::rest_pose(strangers); }};
        return models::export_motion(still, strangers, 0, static_cast<int>(strangers.size()), models::match_framing());
    }

    static void TearDownTestSuite() { delete folder; }

    SamplePack() { EXPECT_TRUE(assets.set_client_folder(*folder / "data")); }
    // What is mounted is reached through free functions such as pack::mounted(), not through the
    // fixture, so it would carry over into the next test if it stayed. The members are destroyed
    // after this body, so the assets are still there to unmount from.
    ~SamplePack() override { store.unmount(assets); }

    // The sample pack as it was made, to be changed.
    static pack::PackSource source() {
        const std::optional<eng::Bytes> bytes = eng::read_file(*folder / "range.brnpack");
        pack::Pack read;
        // The short circuit keeps a file that could not be read from being dereferenced here.
        EXPECT_TRUE(bytes && pack::read_pack(*bytes, read, nullptr, true));
        pack::PackSource made{read.id, read.version, read.definitions};
        for (const pack::PackFile& file : read.files) {
            const eng::ByteSpan content = pack::file_bytes(*bytes, file);
            // The span points into the bytes read above, which go away when this function returns,
            // so the content is copied.
            made.files.push_back({file.library, file.name, {content.begin(), content.end()}});
        }
        return made;
    }

    // Answers the store's refusal.
    std::string load(const pack::PackSource& made) {
        // Writes the pack as the only one in a fresh folder and loads it through the store, as a
        // file from disk. An empty answer means that it was accepted, and its content then stays
        // mounted for the caller to look at after this folder is gone.
        const test::TempFolder packs;
        const eng::Bytes bytes = pack::write_pack(made);
        eng::write_file_atomic(packs / "range.brnpack", bytes.data(), bytes.size());
        std::string error;
        const bool loaded = store.load(packs.path(), assets, &error);
        // Success and an error text exclude each other, and a refused pack must leave nothing
        // mounted behind.
        EXPECT_EQ(loaded, error.empty());
        EXPECT_EQ(pack::nothing_mounted(), !loaded);
        return error;
    }

    static test::TempFolder* folder;
    qv1::data::AssetManager assets;
    brns::PackStore store;
};

test::TempFolder* SamplePack::folder = nullptr;

TEST_F(SamplePack, PassesEveryCheckOfAServer) {
    ASSERT_EQ(load(source()), "");
    const pack::Snapshot content = pack::mounted();
    ASSERT_EQ(content->weapons.size(), 1U);
    ASSERT_EQ(content->characters.size(), 1U);
    ASSERT_EQ(content->parts.size(), 1U);
    ASSERT_EQ(content->maps.size(), 2U);
    EXPECT_EQ(content->weapons[0].code, "x:range:marksman");
    EXPECT_EQ(content->characters[0].code, "x:range:ranger");
    EXPECT_EQ(content->parts[0].code, "x:range:ranger_cap");
    // The part refers to its character by the id given at loading, so this shows that the link
    // inside the pack was resolved.
    EXPECT_EQ(content->parts[0].force, content->characters[0].id);
    EXPECT_EQ(content->maps[0].id, "x-range-depot");
    // What a staff grant can name.
    constexpr size_t longest_granted_code = 24;
    // "x:range:ranger_cap", the longest of the three, has 18 characters.
    for (const std::string& code : {content->weapons[0].code, content->characters[0].code, content->parts[0].code})
        EXPECT_LE(code.size(), longest_granted_code) << code;
    // 5 << 20 is 5,242,880 bytes.
    EXPECT_GT(store.total_bytes(), 5U << 20) << "large enough that a player is asked";
}

TEST_F(SamplePack, ModelsThatTheDefinitionsMisdescribeAreRefused) {
    models::Rig crowded = models::soldier_rig();
    // Stops at 129 bones, one more than the 128 allowed. The growing size gives each added bone a
    // name of its own, and all of them hang from bone 0.
    while (crowded.size() < 129)
        crowded.push_back({"extra_" + std::to_string(crowded.size()), 0});
    const eng::Bytes big_skeleton = models::export_skeleton(crowded, models::match_framing());

    // A head piece that stands 210 cm from the ground, not scaled to a soldier's size: a giant, whatever his
    // definitions say.
    models::Palette palette("qv_c_ranger_colours");
    // Centred at height 105 and 210 high, the box reaches from 0 to 210. With its width of 200 it
    // gives the two numbers in the refusal below.
    const eng::Bytes giant_head =
        models::export_piece(models::box({0, 105, 0}, {200, 210, 200}, rgb(0xE8742A)), "qv_c_ranger_head",
                             models::soldier_rig(), palette, {models::match_facing()});

    // Each case changes one file of an otherwise accepted pack and expects the complete refusal,
    // so a change to the wording in the store has to be made here too.
    const struct {
        std::string file;
        std::optional<eng::Bytes> replaced;  // else left out
        const char* refusal;
    } cases[] = {
        {"x/range/bhw/qv_a_marksman/qv_a_g_marksman.lma",
         {},
         "x:range:marksman: its folder holds no gun (qv_a_g_<name>.lma, its rig and hands)"},
        {"x/range/qv_c_ranger/qv_c_ranger_bone.lma", big_skeleton,
         "x:range:ranger: its skeleton has more than 128 bones, or none"},
        {"x/range/qv_c_ranger/qv_c_ranger_head.lma", giant_head,
         "x:range:ranger: 210 cm tall and 200 wide: much bigger or smaller than every soldier's hitboxes (PK-6)"},
        {"x/range/ground/qv_m_yard/qv_m_yard.xml",
         {},
         "x-range-yard: it has no world script (qv_m_<name>.xml): nothing could be played on it"},
    };
    for (const auto& change : cases) {
        // Read anew for each case, so that one change does not carry over into the next.
        pack::PackSource made = source();
        const auto file = std::ranges::find(made.files, change.file, &pack::SourceFile::name);
        // Guards the two uses of the iterator below: a file renamed in the sample pack fails here
        // by name.
        ASSERT_NE(file, made.files.end()) << change.file;
        if (change.replaced) {
            file->bytes = *change.replaced;
        } else {
            made.files.erase(file);
        }
        EXPECT_EQ(load(made), change.refusal);
    }
}

TEST_F(SamplePack, ACharacterThatCannotPlayEveryClipIsRefused) {
    // Has to come before load(), which checks the pack's characters against the clips of the
    // folder set at that moment. The pack itself is unchanged, so the clip alone causes the
    // refusal.
    ASSERT_TRUE(assets.set_client_folder(*folder / "clipless"));
    EXPECT_EQ(load(source()), "x:range:ranger: its skeleton cannot play every clip the animation code plays (§11.5)");
}

}  // namespace
}  // namespace sample
