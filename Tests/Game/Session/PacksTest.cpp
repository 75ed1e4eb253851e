// Joining a server that has packs: the download into the cache, the player's say over a large one, and the cache that
// spares the next join the download.
#include <gtest/gtest.h>

#include "Common/Packs/Pack.h"
#include "Engine/Core/Files.h"
#include "Tests/Game/Session/SessionRig.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace {

namespace pack = brn::pack;

// Incompressible enough to take several chunks.
eng::Bytes filler(size_t count) {
    eng::Bytes bytes(count);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TEST(SessionPacks, DownloadsOnceAsksBeforeALargeOneAndMountsFromTheCache) {
    const test::TempFolder packs;
    const eng::Bytes written =
        pack::write_pack({"range_kit", 1, "{}", {{pack::Library::area, "x/range_kit/a.db", filler(100'000)}}});
    ASSERT_TRUE(eng::write_file_atomic(packs / "range_kit.brnpack", written.data(), written.size()));
    const std::string digest = pack::sha256_hex(written);

    test::LocalService plas;
    test::LocalServer server(plas, 77, 1, packs.path());
    const test::TempFolder cache;
    std::vector<std::vector<std::filesystem::path>> mounted;  // outlives the Session, which calls back as it ends
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    ann->join.cache.content_folder = cache.path();
    ann->join.packs_callback = [&](const std::vector<std::filesystem::path>& files, const eng::json::Value&,
                                   const std::string&, std::string*) {
        mounted.push_back(files);
        return true;
    };
    const std::filesystem::path cached = cache / (digest + ".brnpack");

    // A download larger than the player allows without asking waits for his answer.
    ann->join.download_ask = 1000;
    ASSERT_TRUE(ann->connect(server.address(), eng::now_seconds(), server.id, ""));
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->join.join_phase == brn::JoinPhase::ask_download; }))
        << ann->events.error_text;
    ASSERT_TRUE(ann->join.download);
    EXPECT_TRUE(ann->join.download->asking);
    EXPECT_EQ(ann->join.download->missing_bytes, written.size());
    ann->join.decline_packs();
    EXPECT_EQ(ann->link.conn_state, brn::ConnState::failed);
    EXPECT_EQ(ann->events.error_text, "You chose not to download this server's packs.");
    EXPECT_FALSE(std::filesystem::exists(cached));

    ASSERT_TRUE(ann->connect(server.address(), eng::now_seconds(), server.id, ""));
    ASSERT_TRUE(test::run_until(*ann, [&] { return ann->join.join_phase == brn::JoinPhase::ask_download; }));
    ann->join.accept_packs();
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->link.active() || ann->link.in_lobby(); }));
    ASSERT_TRUE(ann->link.in_lobby()) << ann->events.error_text;
    EXPECT_FALSE(ann->join.download);
    const std::optional<eng::Bytes> kept = eng::read_file(cached);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, written);
    ASSERT_FALSE(mounted.empty());
    EXPECT_EQ(mounted.back(), std::vector{cached});

    // Now in the cache, the pack needs no download and no question.
    ann->disconnect("bye");
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    EXPECT_EQ(mounted.back(), std::vector{cached});
}

}  // namespace
