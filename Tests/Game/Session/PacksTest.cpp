// Joining a server that has packs: the download into the cache, the player's say over a large one, and the cache that
// spares the next join the download.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Common/Packs/Install.h"
#include "Common/Packs/Pack.h"
#include "Common/Protocol/JoinMessages.h"
#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Server/Packs/PackStore.h"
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
    // Leaving hands the game no packs, which takes the server's out again.
    ann->disconnect("bye");
    EXPECT_TRUE(mounted.back().empty());
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    EXPECT_EQ(mounted.back(), std::vector{cached});
}

// A folder holding one pack of that id, with a weapon that borrows a base gun and `bytes` of data. Answers the file.
std::filesystem::path write_test_pack(const std::filesystem::path& folder, const std::string& id, size_t bytes) {
    const std::string weapon =
        R"({"weapons": [{"name": "gun", "class": 0, "price": 9, "model": "base:ak74", "like": "ak74"}]})";
    const eng::Bytes written =
        pack::write_pack({id, 1, weapon, {{pack::Library::area, "x/" + id + "/a.db", filler(bytes)}}});
    const std::filesystem::path file = folder / (id + ".brnpack");
    EXPECT_TRUE(eng::write_file_atomic(file, written.data(), written.size()));
    return file;
}

// What the game does with downloaded packs, short of a data folder: checks, lays out and mounts them.
class Installer {
public:
    bool operator()(const std::vector<std::filesystem::path>& files, const eng::json::Value& manifest,
                    const std::string& name, std::string* error) {
        if (files.empty()) return true;
        pack::Mounted content;
        const pack::BaseIndex no_base;
        if (!pack::install_packs(files, manifest, assets, no_base, folder / "mounted", 4096, content, error))
            return false;
        content.manifest = name;
        pack::mount(std::move(content));
        return true;
    }

    test::TempFolder folder;
    qv1::data::AssetManager assets;
};

// The manifest comes in pieces of 48 KiB. Its text is of no use here, so a join that puts the pieces together right
// gets as far as the list of packs, and one that does not ends before it.
TEST(SessionPacks, TheManifestsPiecesAreJoinedInOrderAndNoneMayBeMissing) {
    constexpr size_t piece = brn::proto::max_manifest_piece_bytes;
    const std::string head = R"({"packs": [], "pad": ")";
    std::string text = head + std::string(2 * piece + 100 - head.size() - 2, 'p') + "\"}";
    const auto piece_of = [&](uint16_t i, uint16_t pieces) {
        const std::string_view bytes = std::string_view(text).substr(i * piece, piece);
        return brn::proto::ManifestPiece{i, pieces, eng::Bytes(bytes.begin(), bytes.end())};
    };
    const char* no_packs = "The server's manifest lists no packs it could have.";
    const char* missing = "The server's manifest came with a piece missing.";
    const struct {
        std::vector<uint16_t> sent;  // of 3 pieces
        const char* text;
    } cases[] = {
        {{0, 1, 2}, no_packs}, {{1, 2}, missing},    {{0, 2}, missing}, {{1, 0, 2}, no_packs},
        {{0, 0, 2}, missing},  {{0, 2, 1}, missing},  // the last piece ends the manifest, whatever has come by then
    };
    for (const auto& c : cases) {
        brn::Session session;
        session.joined.server_info = brn::proto::ServerInfo{.manifest = pack::sha256_hex(eng::bytes_of(text))};
        session.join.join_phase = brn::JoinPhase::manifest_wait;
        for (uint16_t i : c.sent) {
            session.join.on_manifest_piece(piece_of(i, 3));
        }
        EXPECT_EQ(session.events.error_text, c.text) << ::testing::PrintToString(c.sent);
    }
}

// Joins and answers the text that ended the join, empty when it reached the lobby.
std::string join_refusal(brn::Session& session, const test::LocalServer& server) {
    EXPECT_TRUE(session.connect(server.address(), eng::now_seconds(), server.id, ""));
    EXPECT_TRUE(test::run_until(session, [&] {
        if (session.join.join_phase == brn::JoinPhase::ask_download) session.join.accept_packs();
        return !session.link.active() || session.link.in_lobby();
    }));
    return session.link.in_lobby() ? "" : session.events.error_text;
}

// What the cache holds is checked before it is trusted: a copy that is not the pack is downloaded again.
TEST(SessionPacks, ADamagedCachedPackIsFetchedAgain) {
    const test::TempFolder packs;
    const eng::Bytes written = *eng::read_file(write_test_pack(packs.path(), "kit", 60'000));
    test::LocalService plas;
    const test::LocalServer server(plas, 79, 1, packs.path());
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    const test::TempFolder cache;
    ann->join.cache.content_folder = cache.path();
    ann->join.packs_callback = [](const auto&, const auto&, const auto&, std::string*) { return true; };
    const std::filesystem::path cached = cache / (pack::sha256_hex(written) + ".brnpack");
    ASSERT_EQ(join_refusal(*ann, server), "");
    ann->disconnect("bye");

    const struct {
        const char* damage;
        std::function<void(eng::Bytes&)> apply;
    } cases[] = {
        {"a changed byte", [](eng::Bytes& bytes) { bytes[bytes.size() / 2] ^= 1; }},
        {"cut short", [](eng::Bytes& bytes) { bytes.resize(bytes.size() - 1); }},
        {"emptied", [](eng::Bytes& bytes) { bytes.clear(); }},
        {"grown", [](eng::Bytes& bytes) { bytes.push_back(0); }},
    };
    for (const auto& [damage, apply] : cases) {
        eng::Bytes bytes = written;
        apply(bytes);
        ASSERT_TRUE(eng::write_file_atomic(cached, bytes.data(), bytes.size()));
        uint64_t fetched = 0;  // what the join set out to download
        ASSERT_TRUE(ann->connect(server.address(), eng::now_seconds(), server.id, ""));
        ASSERT_TRUE(test::run_until(*ann, [&] {
            if (ann->join.download) fetched = ann->join.download->missing_bytes;
            return !ann->link.active() || ann->link.in_lobby();
        }));
        EXPECT_TRUE(ann->link.in_lobby()) << damage << ": " << ann->events.error_text;
        EXPECT_EQ(fetched, written.size()) << damage;
        EXPECT_EQ(eng::read_file(cached), written) << damage;
        ann->disconnect("bye");
    }
}

TEST(SessionPacks, EachMisbehaviourOfTheServerEndsTheJoinWithItsOwnText) {
    const test::TempFolder good;
    const test::TempFolder broken;
    write_test_pack(good.path(), "kit", 60'000);
    const std::filesystem::path damaged = write_test_pack(broken.path(), "kit", 60'000);
    eng::Bytes bytes = *eng::read_file(damaged);
    bytes.back() ^= 1;
    ASSERT_TRUE(eng::write_file_atomic(damaged, bytes.data(), bytes.size()));

    // Refusals of the Session's own come after the server's misbehaviours; the taken-down pack stays so, so it is last.
    enum Also { nothing, no_cache_folder, take_down };
    const struct {
        uint32_t flags;
        const std::filesystem::path& packs;
        const char* text;
        Also also = nothing;
    } cases[] = {
        {0, good.path(), ""},
        {brns::pack_tests::unchecked, broken.path(),
         "One of this server's packs is broken: a file that is not what its table says (its SHA-256): x/kit/a.db"},
        {brns::pack_tests::too_many_pieces, good.path(), "The server sent a manifest that cannot be read."},
        {brns::pack_tests::damaged_manifest, good.path(), "The server's manifest is not the one it announced."},
        {brns::pack_tests::damaged_chunks, good.path(),
         "The pack \"kit\" did not arrive as the server's manifest describes it."},
        {brns::pack_tests::stall, good.path(), "The server stopped sending its packs."},
        {brns::pack_tests::oversized, good.path(),
         "This server's packs are over the 50 MB limit: it cannot be joined."},
        {brns::pack_tests::false_manifest, good.path(), "This server's manifest does not describe its packs."},
        {0, good.path(), "This game has nowhere to keep a server's packs.", no_cache_folder},
        {0, good.path(),
         "This server's pack \"kit\" has been taken down by Ploverkin: the server cannot be joined with it.",
         take_down},
    };
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    Installer installer;
    ann->join.packs_callback = std::ref(installer);
    ann->join.stall_limit = 0.2;
    uint64_t id = 80;
    for (const auto& misbehaving : cases) {
        const test::TempFolder cache;
        ann->join.cache.content_folder = misbehaving.also == no_cache_folder ? "" : cache.path();
        if (misbehaving.also == take_down) {
            const std::optional<eng::Bytes> pack = eng::read_file(good.path() / "kit.brnpack");
            ASSERT_TRUE(pack);
            std::string error;
            // In capitals: a digest is a digest whatever its case.
            ASSERT_TRUE(plas.service().take_down_pack(eng::upper_ascii(pack::sha256_hex(*pack)), error)) << error;
        }
        const test::LocalServer server(plas, ++id, 1, misbehaving.packs, [&](brns::ServerOptions& options) {
            options.pack_test_flags = misbehaving.flags;
        });
        EXPECT_EQ(join_refusal(*ann, server), misbehaving.text) << "switch " << misbehaving.flags;
        ann->disconnect("next");
    }
    pack::unmount_all();
}

// The application may refuse even a server without packs, when it cannot go back to the base content.
TEST(SessionPacks, AHookThatRefusesWithoutPacksIsExplained) {
    test::LocalService plas;
    const test::LocalServer server(plas, 90);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    for (const std::string sentence : {"", "The base content is missing."}) {
        ann->join.packs_callback = [&](const auto& files, const auto&, const auto&, std::string* error) {
            if (error && files.empty()) *error = sentence;
            return !error;  // going back to the base content on leaving is not refused
        };
        EXPECT_EQ(join_refusal(*ann, server), sentence.empty() ? "This server's packs could not be used." : sentence);
        ann->disconnect("next");
    }
}

// A manifest in several pieces of which one came empty.
TEST(SessionPacks, AManifestWithAnEmptyPieceEndsTheJoin) {
    brn::Session session;
    session.join.join_phase = brn::JoinPhase::manifest_wait;
    session.on_message(brn::proto::encode_manifest({.piece = 0, .pieces = 2, .bytes = {}}));
    EXPECT_FALSE(session.events.error_event);
    session.on_message(brn::proto::encode_manifest({.piece = 1, .pieces = 2, .bytes = {'{', '}'}}));
    EXPECT_TRUE(session.events.error_event);
    EXPECT_EQ(session.events.error_text, "The server's manifest came with a piece missing.");
}

template <class Condition>
bool run_all(const std::vector<brn::Session*>& sessions, Condition done) {
    return test::wait_until([&] {
        const double now = eng::now_seconds();
        for (brn::Session* session : sessions) {
            session->update(now);
            session->flush(now);
        }
        return done();
    });
}

TEST(SessionPacks, FiveShareTheUploadAndTheFifthIsToldHisPlace) {
    const test::TempFolder packs;
    const eng::Bytes pack_file = *eng::read_file(write_test_pack(packs.path(), "kit", 120'000));
    test::LocalService plas;
    // 64 KB a second for all of them, so that each download takes a while.
    const test::LocalServer server(plas, 90, 1, packs.path(),
                                   [](brns::ServerOptions& options) { options.pack_rate_kbit = 500; });

    std::vector<std::unique_ptr<brn::Session>> players;
    std::vector<test::TempFolder> caches(5);
    std::vector<brn::Session*> sessions;
    for (size_t i = 0; i < caches.size(); ++i) {
        players.push_back(test::signed_in(plas, "player_" + std::to_string(i), "Player" + std::to_string(i)));
        players.back()->join.cache.content_folder = caches[i].path();
        players.back()->join.packs_callback = [](const auto&, const auto&, const auto&, std::string*) { return true; };
        sessions.push_back(players.back().get());
    }
    // Each is held at the question whether to download, so that all five ask within a moment, the last one last: a
    // link's own thread acknowledges chunks whether its Session reads them or not, so a Session that had asked while
    // the others were still joining could have its whole pack before the fifth asks.
    for (brn::Session* session : sessions) {
        session->join.download_ask = 1000;
        ASSERT_TRUE(session->connect(server.address(), eng::now_seconds(), server.id, ""));
    }
    ASSERT_TRUE(run_all(sessions, [&] {
        return std::ranges::all_of(
            sessions, [](brn::Session* session) { return session->join.join_phase == brn::JoinPhase::ask_download; });
    }));
    for (brn::Session* session : sessions) {
        session->join.accept_packs();
        session->flush(eng::now_seconds());
    }

    std::vector<uint16_t> places(sessions.size());
    uint64_t others_had = 0;  // bytes that the four had when the fifth was told his place
    ASSERT_TRUE(run_all(sessions, [&] {
        for (size_t i = 0; i < sessions.size(); ++i) {
            const auto& download = sessions[i]->join.download;
            if (!download || download->queue_position == 0) continue;
            places[i] = std::max(places[i], download->queue_position);
            for (size_t other = 0; other + 1 < sessions.size() && others_had == 0; ++other)
                others_had += sessions[other]->join.download ? sessions[other]->join.download->received_bytes : 0;
        }
        return std::ranges::all_of(sessions, [](brn::Session* session) { return session->link.in_lobby(); });
    }));
    EXPECT_EQ(places, (std::vector<uint16_t>{0, 0, 0, 0, 1}));
    EXPECT_GT(others_had, 0U);
    for (const test::TempFolder& cache : caches) {
        EXPECT_EQ(eng::read_file(cache / (pack::sha256_hex(pack_file) + ".brnpack")), pack_file);
    }
}

// A third of the way through, the Session is made to see no chunk for longer than its stall limit.
TEST(SessionPacks, AStalledDownloadResumesFromTheBytesItHas) {
    const test::TempFolder packs;
    const eng::Bytes pack_file = *eng::read_file(write_test_pack(packs.path(), "kit", 300'000));
    test::LocalService plas;
    const test::LocalServer server(plas, 91, 1, packs.path(),
                                   [](brns::ServerOptions& options) { options.pack_rate_kbit = 1000; });
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    const test::TempFolder cache;
    ann->join.cache.content_folder = cache.path();
    ann->join.packs_callback = [](const auto&, const auto&, const auto&, std::string*) { return true; };
    ASSERT_TRUE(ann->connect(server.address(), eng::now_seconds(), server.id, ""));

    bool stalled = false;
    uint64_t received = 0;
    int tries = 0;
    ASSERT_TRUE(test::run_until(*ann, [&] {
        if (std::optional<brn::PackDownload>& download = ann->join.download) {
            received = std::max(received, download->received_bytes);
            tries = std::max(tries, download->tries);
            if (!stalled && download->received_bytes > pack_file.size() / 3) {
                stalled = true;
                download->last_activity -= ann->join.stall_limit + 1;
                // Watched at once: the next update reads what has come first, and on a busy machine that may be
                // the rest of the pack, which would end the download before the stall were seen.
                ann->join.watch_download();
            }
        }
        return !ann->link.active() || ann->link.in_lobby();
    }));
    ASSERT_TRUE(ann->link.in_lobby()) << ann->events.error_text;
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(received, pack_file.size()) << "nothing was fetched twice";
    EXPECT_EQ(eng::read_file(cache / (pack::sha256_hex(pack_file) + ".brnpack")), pack_file);
}

// The hosted server's thread looks up its own pack things while the player mounts another server's.
TEST(SessionPacks, JoiningAnotherServersPacksWhileHostingIsSafe) {
    const test::TempFolder hosted_packs;
    const test::TempFolder other_packs;
    write_test_pack(hosted_packs.path(), "hosted", 1000);
    write_test_pack(other_packs.path(), "other", 1000);
    test::LocalService plas;
    const test::LocalServer hosted(plas, 92, 1, hosted_packs.path());
    const test::LocalServer other(plas, 93, 1, other_packs.path());

    Installer installer;
    std::unique_ptr<brn::Session> host = test::signed_in(plas, "host_1", "Host");
    const test::TempFolder host_cache;
    host->join.cache.content_folder = host_cache.path();
    host->join.packs_callback = std::ref(installer);
    ASSERT_TRUE(test::join(*host, hosted)) << host->events.error_text;
    const brn::Loadout kit = {brn::first_pack_weapon};

    std::unique_ptr<brn::Session> guest = test::signed_in(plas, "guest_1", "Guest");
    const test::TempFolder guest_cache;
    guest->join.cache.content_folder = guest_cache.path();
    guest->join.packs_callback = std::ref(installer);
    ASSERT_TRUE(guest->connect(other.address(), eng::now_seconds(), other.id, ""));
    ASSERT_TRUE(test::run_until({host.get(), guest.get()}, [&] {
        host->equipment.set_loadout(host->joined.profile.force, kit);
        return !guest->link.active() || guest->link.in_lobby();
    }));
    EXPECT_TRUE(guest->link.in_lobby()) << guest->events.error_text;
    EXPECT_EQ(pack::mounted()->weapons.at(0).code, "x:other:gun");
    pack::unmount_all();
}

}  // namespace
