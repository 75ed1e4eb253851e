/*
 * Packs written into a temporary folder are loaded and mounted by a store, and a sender hands them
 * out in chunks to numbered peers. There is no network and no real clock: the sender's callbacks
 * lead back into the fixture, which joins the bytes it gets for a peer, and `run` moves `now`
 * forward by small ticks. A test therefore adds packs, loads the store, makes requests and only
 * then runs. The mounted content is shared by the whole process, so a test has to leave nothing
 * mounted behind it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Common/Packs/Manifest.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Server/Packs/PackSender.h"
#include "Server/Packs/PackStore.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/PackWriter/Format/WritePack.h"

namespace brns {
namespace {

namespace pack = brn::pack;
namespace proto = brn::proto;

// Turns a message's size into the number of fragments that wait for an acknowledgement.
constexpr size_t max_fragment_bytes = 1000;  // of the reliable channel

// `store` is declared before `sender`, which is built on it. The sender's callbacks reach the maps
// declared after it, which exist by the time a test makes a request.
class Serving : public testing::Test {
protected:
    // Also runs after tests that have unmounted the store themselves, so a second unmount must do
    // no harm.
    ~Serving() override { store.unmount(assets); }

    // The filler repeats after 251 bytes, so bytes that arrive from a wrong offset differ from the
    // expected ones unless the shift is a multiple of 251. The id is part of both the file's name
    // and the path inside the pack, which keeps the packs of one test apart.
    void add_pack(const std::string& id, size_t filler_bytes) {
        eng::Bytes filler(filler_bytes);
        for (size_t i = 0; i < filler.size(); ++i) {
            filler[i] = static_cast<uint8_t>(i % 251);
        }
        const eng::Bytes bytes = pack::write_pack({id, 1, "{}", {{pack::Library::area, "x/" + id + "/a.db", filler}}});
        eng::write_file_atomic(folder / (id + ".brnpack"), bytes.data(), bytes.size());
    }

    // Bytes are appended in the order they come, so a comparison with the whole pack also proves
    // their order and that none came twice. A message without bytes, such as a place in the queue
    // or an error, still makes an entry in `received` and is kept in `last`.
    void receive(uint32_t peer, const eng::Bytes& message) {
        proto::PackChunk chunk;
        ASSERT_TRUE(proto::decode_pack_chunk(message, chunk));
        received[peer].insert(received[peer].end(), chunk.bytes.begin(), chunk.bytes.end());
        last[peer] = chunk;
        // A message of 2,500 bytes adds 1 + 2 = 3 fragments. Only peers that a test has put into
        // the map are counted.
        if (unacknowledged.contains(peer)) unacknowledged[peer] += 1 + message.size() / max_fragment_bytes;
    }

    // `meanwhile` is called once a second.
    void run(double seconds, const std::function<void()>& meanwhile = {}) {
        constexpr int ticks_a_second = 120;
        for (int tick = 0; tick < seconds * ticks_a_second; ++tick) {
            now += 1.0 / ticks_a_second;
            // Tick 0 counts as well, so the first call comes at the very start, and a run of 28
            // seconds makes 28 calls.
            if (meanwhile && tick % ticks_a_second == 0) meanwhile();
            sender.send_pack_chunks(now);
        }
    }

    test::TempFolder folder;
    qv1::data::AssetManager assets;
    PackStore store;
    PackSender sender{store,
                      {},
                      {[this](uint32_t peer, const eng::Bytes& message) { receive(peer, message); },
                       [this](uint32_t peer) {
                           const auto found = unacknowledged.find(peer);
                           return found == unacknowledged.end() ? 0 : found->second;
                       }}};
    // Of the peers whose games acknowledge nothing by themselves: every other peer's channel drains at once.
    std::map<uint32_t, size_t> unacknowledged;
    std::map<uint32_t, eng::Bytes> received;
    std::map<uint32_t, proto::PackChunk> last;
    double now = 0;
};

TEST_F(Serving, TheStoreMountsGoodPacksAndNamesABadOne) {
    // A folder that is not there is no failure: the store loads with no packs and an empty
    // manifest name.
    ASSERT_TRUE(store.load(folder / "missing", assets));
    EXPECT_EQ(store.manifest_name, "");

    // Written in the opposite order to the one expected, so that the keys' order cannot come from
    // the order of writing.
    add_pack("bbb", 1);
    add_pack("aaa", 1);
    ASSERT_TRUE(store.load(folder.path(), assets));
    EXPECT_TRUE(store.pack_keys().at(0).starts_with("aaa:"));
    EXPECT_EQ(pack::mounted()->manifest, store.manifest_name);

    std::string error;
    eng::write_text_file(folder / "ccc.brnpack", "rubbish");
    // One bad file fails the whole load, and the two good packs mounted before are gone too.
    EXPECT_FALSE(store.load(folder.path(), assets, &error));
    EXPECT_EQ(error, "ccc.brnpack: not a pack (it is no BRNPACK1 file)");
    EXPECT_EQ(pack::mounted()->manifest, "");
    EXPECT_TRUE(store.load(folder.path(), assets, &error, pack_tests::unchecked));
    EXPECT_EQ(store.packs.size(), 3U);

    // The manifest lies about the sizes, the store does not.
    ASSERT_TRUE(store.load(folder.path(), assets, &error, pack_tests::oversized));
    // The text "rubbish" is 7 bytes long, while the manifest claims 60 << 20 = 62,914,560 for it.
    // It is looked up at index 2, since "ccc" comes after "aaa" and "bbb".
    eng::json::Value manifest;
    ASSERT_TRUE(eng::json::parse(store.manifest_text, manifest));
    EXPECT_EQ(manifest.get("packs").at(2).get("size").as_int64(), 60 << 20);
    EXPECT_EQ(manifest.get("packs").at(2).get("id").as_string(), "ccc");
    EXPECT_EQ(store.packs[2].bytes.size(), 7U);
    EXPECT_EQ(store.total_bytes(), store.packs[0].size + store.packs[1].size + 7);

    // 62 more beside aaa, bbb and ccc make 65, one over the limit. The error speaks of the number
    // and not of ccc.brnpack, which is still rubbish, so the count is judged before that file is.
    for (int i = 0; i < 62; ++i) {
        add_pack("more" + std::to_string(i), 1);
    }
    EXPECT_FALSE(store.load(folder.path(), assets, &error));
    EXPECT_EQ(error, "more than 64 packs");
}

TEST_F(Serving, StoppingLeavesAClientsPacksMounted) {
    add_pack("aaa", 1);
    ASSERT_TRUE(store.load(folder.path(), assets));
    EXPECT_EQ(pack::mounted(), store.content);
    store.unmount(assets);
    EXPECT_EQ(pack::mounted()->manifest, "");

    ASSERT_TRUE(store.load(folder.path(), assets));
    // Stands for a client in the same process that has joined another server, whose packs have
    // replaced the store's. The store may take down only what it mounted itself.
    pack::Mounted joined;
    joined.manifest = "another server's";
    pack::mount(joined);
    store.unmount(assets);
    EXPECT_EQ(pack::mounted()->manifest, "another server's");
    // The fixture's own unmount would leave this foreign mount in place for the next test.
    pack::unmount_all();
}

TEST_F(Serving, FourShareTheBudgetAndTheFifthWaits) {
    add_pack("abc", 1'000'000);
    ASSERT_TRUE(store.load(folder.path(), assets));
    const ServedPack& served = store.packs[0];
    // Asked in falling order at one and the same time, so that peer 1 is last by his turn although
    // his number is the lowest.
    for (uint32_t peer = 5; peer >= 1; --peer) {
        sender.on_pack_request(peer, {served.sha256}, now);
    }

    run(4);
    // 512,000 bytes in 4 seconds are 128,000 a second for one peer, and 512,000 a second for the
    // four together. The ends of chunks do not fall exactly on the 4 seconds, hence the two chunks
    // of tolerance.
    for (uint32_t peer = 2; peer <= 5; ++peer) {
        EXPECT_NEAR(received[peer].size(), 512'000, 2 * proto::max_chunk_bytes);
    }
    EXPECT_EQ(last[1].queue, 1);
    EXPECT_TRUE(received[1].empty());

    // The first four need about 7.8 seconds for their million bytes. Peer 1 then has some 3
    // seconds left, enough only if he gets the whole budget: 2 seconds at 512,000 a second, but
    // 7.8 at a quarter of it.
    run(7);
    for (uint32_t peer = 1; peer <= 5; ++peer) {
        EXPECT_TRUE(received[peer] == served.bytes);
        EXPECT_FALSE(sender.downloading(peer));
    }
    EXPECT_GT(sender.last_chunk_at(1), sender.last_chunk_at(2));
}

// Four whose games stop acknowledging would otherwise hold every place for as long as they stay connected.
TEST_F(Serving, APlaceThatTakesNothingForHalfAMinuteGoesToTheNext) {
    add_pack("abc", 1'000'000);
    ASSERT_TRUE(store.load(folder.path(), assets));
    const ServedPack& served = store.packs[0];
    // An entry of 0 switches the counting on, so from the first chunk on these four channels stay
    // full.
    for (uint32_t peer = 1; peer <= 4; ++peer) {
        unacknowledged[peer] = 0;
        sender.on_pack_request(peer, {served.sha256}, now);
    }
    run(1);
    sender.on_pack_request(5, {served.sha256}, now);
    // The slow one's game acknowledges a fragment every other second, so that his channel has no room for a second
    // chunk for over half a minute: he keeps his place all the same.
    int second = 0;
    const auto slow_acknowledgement = [&] {
        // The minimum keeps the unsigned count from wrapping below 0 once nothing is left to
        // acknowledge.
        if (++second % 2 == 0) unacknowledged[4] -= std::min<size_t>(unacknowledged[4], 1);
    };

    // 29 seconds have now passed, just short of the half minute, so nobody has lost his place yet.
    // The 3 seconds after it go past the limit.
    run(28, slow_acknowledgement);
    EXPECT_TRUE(received[5].empty());
    EXPECT_EQ(last[5].queue, 1);
    run(3, slow_acknowledgement);
    for (uint32_t peer = 1; peer <= 3; ++peer) {
        EXPECT_FALSE(sender.downloading(peer)) << peer;
        EXPECT_EQ(received[peer].size(), proto::max_chunk_bytes) << "one chunk, never acknowledged";
    }
    // What counts is whether the channel takes anything, not whether a new chunk goes out: the few
    // acknowledgements are enough to keep his place.
    EXPECT_TRUE(sender.downloading(4));
    ASSERT_FALSE(received[5].empty());

    run(5, slow_acknowledgement);
    EXPECT_TRUE(received[5] == served.bytes);
    EXPECT_TRUE(sender.downloading(4));
    // A place given up is asked for again at the back of the queue, from the bytes that came.
    sender.on_pack_request(1, {served.sha256, proto::max_chunk_bytes}, now);
    // Without an entry his channel drains at once. The bytes he has are exactly the first chunk,
    // so what follows from that offset completes the pack with no gap and no overlap.
    unacknowledged.erase(1);
    run(5);
    EXPECT_TRUE(received[1] == served.bytes);
}

TEST_F(Serving, TheManifestGoesInPiecesThatJoinBackIntoIt) {
    constexpr size_t piece = proto::max_manifest_piece_bytes;
    // A text of exactly one piece is not followed by an empty second one, while an empty text
    // still goes out as one piece, so that the client gets an answer. In the last row one piece is
    // sent that claims one more than the allowed number.
    const struct {
        size_t length;
        uint32_t flags;
        uint16_t pieces;  // as sent
        uint16_t claimed;
    } cases[] = {
        {0, 0, 1, 1},
        {piece, 0, 1, 1},
        {piece + 1, 0, 2, 2},
        {3 * piece - 7, 0, 3, 3},
        {2 * piece + 3, pack_tests::damaged_manifest, 3, 3},
        {10, pack_tests::too_many_pieces, 1, pack::max_manifest_pieces + 1},
    };
    for (const auto& c : cases) {
        PackStore served;
        // A store without packs sends an empty manifest whatever its text is, as the end of this
        // test shows, so a row with text needs a pack.
        if (c.length > 0) served.packs.push_back({.id = "abc"});
        served.manifest_text.resize(c.length);
        for (size_t i = 0; i < c.length; ++i) {
            served.manifest_text[i] = static_cast<char>('a' + i % 26);
        }
        std::vector<proto::ManifestPiece> sent;
        const PackSender manifests{served,
                                   {.test_flags = c.flags},
                                   {[&](uint32_t, const eng::Bytes& message) {
                                        ASSERT_TRUE(proto::decode_manifest(message, sent.emplace_back()));
                                    },
                                    {}}};
        manifests.send_manifest(7);
        ASSERT_EQ(sent.size(), c.pieces) << c.length;
        std::string joined;
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].piece, i);
            EXPECT_EQ(sent[i].pieces, c.claimed);
            // For the empty text this is substr(0), which is valid and gives an empty view.
            const std::string_view expected = std::string_view(served.manifest_text).substr(i * piece, piece);
            std::string text(eng::text_of(sent[i].bytes));
            if (c.flags & pack_tests::damaged_manifest) {
                // One letter of each piece, the one in its middle, changes case.
                ASSERT_FALSE(text.empty());
                // The text is made of small letters, and in ASCII a letter and its capital differ
                // by 0x20 alone. In the last piece of 3 bytes it is the letter at index 1. It is
                // put back afterwards, so that the comparison covers the rest of the piece.
                EXPECT_EQ(text[expected.size() / 2] ^ 0x20, expected[expected.size() / 2]);
                text[expected.size() / 2] = expected[expected.size() / 2];
            }
            EXPECT_EQ(text, expected) << c.length << " piece " << i;
            joined += text;
        }
        EXPECT_EQ(joined, served.manifest_text);
    }

    // A store whose packs are gone sends no stale text.
    PackStore emptied;
    emptied.manifest_text = "left over";
    std::vector<proto::ManifestPiece> sent;
    const PackSender manifests{emptied,
                               {},
                               {[&](uint32_t, const eng::Bytes& message) {
                                    ASSERT_TRUE(proto::decode_manifest(message, sent.emplace_back()));
                                },
                                {}}};
    manifests.send_manifest(7);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_TRUE(sent[0].bytes.empty());
}

TEST_F(Serving, ACancelStopsOnlyWhatIsPendingAndAskingAgainQueuesBehindEveryone) {
    add_pack("abc", 500'000);
    add_pack("def", 1000);
    ASSERT_TRUE(store.load(folder.path(), assets));
    const ServedPack& first = store.packs[0];
    const ServedPack& next = store.packs[1];

    // The third value marks a cancel. Peer 9 has asked for nothing, so there is nothing to stop.
    sender.on_pack_request(9, {first.sha256, 0, true}, now);
    run(2);
    EXPECT_FALSE(sender.downloading(9));
    EXPECT_FALSE(received.contains(9)) << "a cancel is not answered";

    for (uint32_t peer = 1; peer <= 5; ++peer) {
        sender.on_pack_request(peer, {first.sha256}, now);
    }
    // The clock is moved by hand and no chunk is sent in between, so peer 1 has no bytes of the
    // first pack when he changes his mind. His new request is later than the others'.
    now += 0.01;
    // Peer 1 asks for another pack, after all the others: he now waits behind them.
    sender.on_pack_request(1, {next.sha256}, now);
    // Half a megabyte at 128,000 bytes a second takes about 3.9 seconds, so after 1.5 the four
    // places are still taken. After 4.5 they are free, and peer 1's small pack has gone through.
    run(1.5);
    EXPECT_TRUE(received[1].empty());
    EXPECT_EQ(last[1].queue, 1);
    EXPECT_EQ(last[1].pack, next.sha256);
    for (uint32_t peer = 2; peer <= 5; ++peer) {
        EXPECT_TRUE(sender.downloading(peer)) << peer;
    }
    run(3);
    for (uint32_t peer = 2; peer <= 5; ++peer) {
        EXPECT_TRUE(received[peer] == first.bytes) << peer;
    }
    EXPECT_TRUE(received[1] == next.bytes);
}

TEST_F(Serving, RequestsResumeOrAreRefused) {
    add_pack("abc", 1000);
    ASSERT_TRUE(store.load(folder.path(), assets));
    const ServedPack& served = store.packs[0];
    sender.on_pack_request(1, {served.sha256, 100}, now);
    // One byte past the end. The refusals reach the peer as chunks that carry an error text.
    sender.on_pack_request(2, {served.sha256, static_cast<uint32_t>(served.bytes.size() + 1)}, now);
    sender.on_pack_request(3, {"other"}, now);
    run(1);
    EXPECT_TRUE(received[1] == eng::Bytes(served.bytes.begin() + 100, served.bytes.end()));
    EXPECT_EQ(last[2].error, "That offset is past the pack's end.");
    EXPECT_EQ(last[3].error, "This server has no such pack.");
}

}  // namespace
}  // namespace brns
