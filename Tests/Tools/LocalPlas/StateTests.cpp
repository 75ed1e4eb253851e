// The service's state on disk: where its signing key is kept, and what a caller hears when a write cannot be made.
#include <gtest/gtest.h>

#include <functional>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/StateFile.h"

namespace {

using eng::json::object;

using test::StateFile;

// Asks the service anew at each call, so it also tells the key after a restart. As hex, two keys
// that differ can be read in the failure message.
std::string key_of(test::RunningService& plas) {
    return eng::to_hex(plas.service().public_key());
}

// Whether the text lies anywhere in the database or its log, deleted rows and free pages included.
bool state_holds(const std::filesystem::path& folder, const std::string& text) {
    // In write-ahead mode SQLite puts changes into the "-wal" file first, so a text may lie there
    // and not yet, or no longer, in the main file. The raw bytes are searched because a query
    // would not show deleted rows. A file that cannot be read counts as not holding the text.
    for (const char* name : {"plas.sqlite", "plas.sqlite-wal"}) {
        const std::optional<std::string> bytes = eng::read_text_file(folder / name);
        if (bytes && bytes->find(text) != std::string::npos) return true;
    }
    return false;
}

// Opens a service on the folder, as LocalPlas does at its start; `error` holds what it said when it would not.
bool opens(brn::localplas::Service& service, const std::filesystem::path& folder, std::string& error) {
    brn::localplas::ServiceOptions options;
    options.state = folder;
    return service.open(options, error);
}

// An empty file counts as no key yet, so a key is made and written into it. A file with other
// unusable content is refused, as a later test shows.
TEST(LocalPlasState, AnEmptyKeyFileGetsTheKeyThatIsMadeForIt) {
    const test::TempFolder folder;
    ASSERT_TRUE(eng::write_text_file(folder / "signing.key", ""));
    std::string public_key;
    {
        // The scope ends this service before `again` opens the same folder, which one service
        // holds at a time.
        brn::localplas::Service service;
        std::string error;
        ASSERT_TRUE(opens(service, folder.path(), error)) << error;
        public_key = eng::to_hex(service.public_key());
    }
    std::array<std::uint8_t, 32> seed{};
    ASSERT_TRUE(
        eng::from_hex(std::string(eng::trim_view(eng::read_text_file(folder / "signing.key").value_or(""))), seed));
    // Deriving the public key from the seed in the file proves that the key in use is the one
    // written down, and not one that lives in memory alone.
    EXPECT_EQ(eng::to_hex(eng::ed25519_public_key(seed)), public_key);
    brn::localplas::Service again;
    std::string error;
    ASSERT_TRUE(opens(again, folder.path(), error)) << error;
    EXPECT_EQ(eng::to_hex(again.public_key()), public_key);
}

TEST(LocalPlasState, ADamagedDatabaseIsRefusedInSqlitesOwnWords) {
    const test::TempFolder folder;
    // An SQLite file begins with a fixed header, and 4096 times 'x' has none. An empty file would
    // not do here, since SQLite takes that for a new database.
    ASSERT_TRUE(eng::write_text_file(folder / "plas.sqlite", std::string(4096, 'x')));
    brn::localplas::Service service;
    std::string error;
    EXPECT_FALSE(opens(service, folder.path(), error));
    EXPECT_NE(error.find("plas.sqlite"), std::string::npos) << error;
    EXPECT_NE(error.find("file is not a database"), std::string::npos) << error;
}

// One service holds its state folder: a second is refused and says why, and the folder is free once the first ends.
TEST(LocalPlasState, ASecondServiceOnTheSameFolderIsRefused) {
    const test::TempFolder folder;
    // Held by pointer, so that it can be ended in the middle of the test while `second` lives on.
    auto first = std::make_unique<brn::localplas::Service>();
    std::string error;
    ASSERT_TRUE(opens(*first, folder.path(), error)) << error;
    brn::localplas::Service second;
    EXPECT_FALSE(opens(second, folder.path(), error));
    EXPECT_NE(error.find("another LocalPlas is running on the state folder"), std::string::npos) << error;
    first.reset();
    // The refusal is still in `error`; cleared, it cannot show up in the message of the next
    // check. The service that was refused is opened again as the same object, so a failed open
    // must leave it fit for another try.
    error.clear();
    EXPECT_TRUE(opens(second, folder.path(), error)) << error;
}

TEST(LocalPlasState, TheSigningKeyHasAFileOfItsOwnAndLeavesTheDatabaseOfAnOlderState) {
    test::RunningService plas;
    const std::filesystem::path key_file = plas.folder.path() / "signing.key";
    const std::optional<std::string> kept = eng::read_text_file(key_file);
    ASSERT_TRUE(kept.has_value());
    std::array<std::uint8_t, 32> seed{};
    ASSERT_TRUE(eng::from_hex(std::string(eng::trim_view(*kept)), seed));
    EXPECT_EQ(eng::to_hex(eng::ed25519_public_key(seed)), key_of(plas));
    // A new state has the seed in the key file and nowhere in the database, not even in its log.
    EXPECT_FALSE(state_holds(plas.folder.path(), eng::to_hex(seed)));

    // A state from before kept the seed among its settings: the key stays the same and its old copy is wiped.
    std::array<std::uint8_t, 32> old_seed{};
    old_seed.fill(0x5a);
    const std::string old_hex = eng::to_hex(old_seed);
    {
        // The scope closes this second connection before the service is restarted on the file.
        StateFile state(plas.folder.path() / "plas.sqlite");
        state.exec("INSERT INTO settings (key, value) VALUES ('signing_seed', '" + old_hex + "')");
    }
    std::error_code ignored;
    // With the key file gone, the row in the settings is the one place the old key can come from.
    // Should the removal fail, the key compared after the restart would be the wrong one, so the
    // error needs no check of its own.
    std::filesystem::remove(key_file, ignored);
    plas.restart();
    EXPECT_EQ(key_of(plas), eng::to_hex(eng::ed25519_public_key(old_seed)));
    // The seed moves into the key file as hex with a newline at its end, which is why the readers
    // above trim the text before they decode it.
    EXPECT_EQ(eng::read_text_file(key_file).value_or(""), old_hex + "\n");
    EXPECT_EQ(
        StateFile(plas.folder.path() / "plas.sqlite").count("SELECT COUNT(*) FROM settings WHERE key LIKE 'sign%'"), 0);
    // A deleted row leaves the table but its bytes can stay in free pages or in the log. The count
    // above would miss them, so the files themselves are searched.
    EXPECT_FALSE(state_holds(plas.folder.path(), old_hex));
    // The row is gone by now, so this restart has to read the key from the file.
    plas.restart();
    EXPECT_EQ(key_of(plas), eng::to_hex(eng::ed25519_public_key(old_seed)));

    // A damaged key is never replaced by a new one.
    ASSERT_TRUE(eng::write_text_file(key_file, "not a key\n"));
    // Closed first, or the next open would be refused because the folder is in use and not because
    // of the key.
    plas.close();
    brn::localplas::Service broken;
    brn::localplas::ServiceOptions options;
    options.state = plas.folder.path();
    std::string error;
    EXPECT_FALSE(broken.open(options, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(eng::read_text_file(key_file).value_or(""), "not a key\n");
}

// Ann on server 5, and a trigger that makes one kind of write fail as a full disk would.
class BrokenWrite : public ::testing::Test {
protected:
    // The server and Ann are built on `plas`, which is declared before them. Ann joins the server
    // because a report about a player who has not joined is refused.
    BrokenWrite() : server(test::registered_server(plas, 5, 1)), ann(plas) {
        ann.create("ann_1", "Ann");
        ann.join(server.id);
    }

    // The trigger is part of the database's schema, so it also stops the service's own connection.
    // RAISE(ABORT) fails the statement and undoes what it changed. The trigger has a fixed name,
    // so mend() must drop it before another table is broken. Both arguments go into the SQL as
    // they stand.
    void break_writes(const std::string& table, const std::string& operation) {
        StateFile(plas.folder.path() / "plas.sqlite")
            .exec("CREATE TRIGGER broken BEFORE " + operation + " ON " + table +
                  " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    void mend() { StateFile(plas.folder.path() / "plas.sqlite").exec("DROP TRIGGER broken"); }

    test::RunningService plas;
    test::GameServer server;
    test::Player ann;
};

TEST_F(BrokenWrite, AWriteThatFailsKeepsNothingAndAnswersPassingTrouble) {
    const std::uint32_t price =
        brn::default_shop_config().price_for_good(brn::ShopKind::weapon, brn::weapon_by_code("A013")->id);
    // Built once and caught by reference below, so that the failed try, the good one and the last
    // repeat all send the same match.
    eng::json::Value report = test::match_report(plas, 41, 5);
    report["players"].push_back(object({{"account", ann.id}, {"won", true}, {"kills", 3}}));
    // Six empty slots, one for each place of the loadout. The request still updates the account's
    // row, or the trigger on it would not turn the answer into a 503.
    eng::json::Value keep_all;
    for (int slot = 0; slot < 6; ++slot)
        keep_all.push_back(eng::json::Value());

    struct Case {
        const char* table;
        const char* operation;
        std::function<brn::PlReply()> request;
        const char* answer_member;  // what a success carries
    };
    const Case cases[] = {
        {"accounts", "UPDATE",
         [&] {
             return ann.post("/v1/loadout", object({{"weapons", keep_all}}));
         },
         "me"},
        {"approvals", "INSERT",
         [&] {
             return ann.post("/v1/approval", object({{"days", 0},
                                                     {"kind", "ware"},
                                                     {"ware", 0},
                                                     {"item", "A013"},
                                                     {"server", 5},
                                                     {"amount", price},
                                                     {"currency", 0}}));
         },
         "approval"},
        {"reports", "INSERT", [&] { return server.send("POST", "/v1/server/report", report); }, "rewards"},
    };
    // Each request runs twice, first with its table broken and then mended. For the report this
    // shows that the pay and the report's row are kept together: when the row cannot be written,
    // Ann's account stays as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const eng::json::Value before = ann.kept();
        break_writes(c.table, c.operation);
        const brn::PlReply failed = c.request();
        EXPECT_EQ(failed.status, 503) << failed.body;
        EXPECT_NE(failed.json.get("error").as_string(), "");
        // A failed answer must not carry the member of a success, which a caller could take for
        // one.
        EXPECT_FALSE(failed.json.has(c.answer_member));
        EXPECT_EQ(ann.kept(), before);

        mend();
        const brn::PlReply done = c.request();
        EXPECT_EQ(done.status, 200) << done.body;
        EXPECT_TRUE(done.json.has(c.answer_member));
    }
    // The report that failed first was paid once, by the try that was kept.
    const brn::PlReply again = server.send("POST", "/v1/server/report", report);
    const std::uint64_t sp = again.json.get("rewards").at(0).get("sp").as_uint64();
    EXPECT_GT(sp, 0u);
    // Three sends reached the service: one failed, one was kept and one repeated it. One win is
    // counted.
    EXPECT_EQ(ann.kept().get("stats").get("wins").as_uint64(), 1u);
}

}  // namespace
