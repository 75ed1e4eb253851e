// The account with a real service: the saved sign-in, resuming it, and what signing out or running out leaves behind.
#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Game/Session/SavedSignIn.h"
#include "Tests/Game/Session/SessionRig.h"

namespace {

using eng::json::object;

// When `read_file` gives nothing the result is false too, so a false answer proves that the text
// is absent only beside a check that the file was written, such as reading the token back.
bool file_holds(const std::filesystem::path& path, const std::string& text) {
    const std::optional<eng::Bytes> bytes = eng::read_file(path);
    return bytes && std::string(eng::text_of(*bytes)).find(text) != std::string::npos;
}

// A client of its own, for what happens to an account elsewhere.
brn::PlReply post(const std::string& base, const std::string& token, brn::PlasCall call) {
    // The callback writes into the local `out`, so the drain has to come before the return.
    // Without an answer `out` keeps its defaults, which is why the callers look at the status.
    brn::PlasClient client;
    client.set_base(base);
    client.token = token;
    brn::PlReply out;
    client.post(call, object({}), [&](const brn::PlReply& reply) { out = reply; });
    client.drain(30);
    return out;
}

TEST(SessionSavedSignIn, HoldsTheTokenOnlyAsTheSystemProtectsIt) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder / "session.dat";
    const std::string token = "token-7f3a9c21e4b8";
    ASSERT_TRUE(brn::save_token(file, token));
    EXPECT_FALSE(file_holds(file, token));
    EXPECT_EQ(brn::read_saved_token(file), token);

    struct Case {
        const char* what;
        eng::Bytes bytes;
    };
    // The damage starts from bytes that `save_token` wrote itself. One flipped bit in the last
    // byte leaves the length as it was, so only the content can give the damage away.
    eng::Bytes damaged = *eng::read_file(file);
    damaged.back() ^= 1;
    const Case unreadable[] = {
        {"damaged", damaged},
        {"in the clear", eng::Bytes(token.begin(), token.end())},
        {"empty", {}},
        {"too large", eng::Bytes(8193, 1)},
    };
    // Each case replaces the whole file. An unreadable file has to give no token and still be
    // there afterwards: reading alone must not delete it.
    for (const Case& c : unreadable) {
        ASSERT_TRUE(eng::write_file_atomic(file, c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(brn::read_saved_token(file), "") << c.what;
        EXPECT_TRUE(std::filesystem::exists(file)) << c.what;
    }
    // The file still holds the bytes of the too large case here, so its removal cannot depend on
    // the file being readable.
    EXPECT_TRUE(brn::save_token(file, ""));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Four sessions share one saved file in turn: the first writes it, the second resumes from it, the
// third finds the service stopped and must keep it, the fourth is refused and must drop it. The
// refusal has to come last, since it removes the file that the other steps need.
TEST(SessionAccount, AResumeDropsTheFileOnlyWhenTheServiceRefusesIt) {
    test::LocalService plas;
    const std::filesystem::path file = plas.folder / "session.dat";
    std::string token;
    {
        brn::Session first;
        first.set_plas(plas.url(), file);
        first.account.pl_sign_in("ann_1", "password1", true, true);
        ASSERT_TRUE(test::run_until(first, [&] { return !first.account.signing_in; }));
        ASSERT_TRUE(first.account.signed_in) << first.events.pl_text;
        // Copied out because `first` ends with this block, while the token is needed later to
        // search the file and to sign out from elsewhere.
        token = first.plas.token;
    }
    ASSERT_FALSE(file_holds(file, token));

    // A true result from `pl_resume` means that an attempt has begun, not that it succeeded: it is
    // true with the service stopped as well. The outcome is known when `signing_in` falls, and
    // each caller checks it.
    const auto resume = [&](brn::Session& session) {
        session.set_plas(plas.url(), file);
        EXPECT_TRUE(session.account.pl_resume());
        EXPECT_TRUE(test::run_until(session, [&] { return !session.account.signing_in; }));
    };
    {
        brn::Session session;
        resume(session);
        EXPECT_TRUE(session.account.signed_in);
        EXPECT_TRUE(session.events.signed_in_event);
        EXPECT_EQ(session.account.username, "");  // a resume does not name the account
        EXPECT_NE(session.account.account_id, 0u);
        EXPECT_EQ(session.account.account_rev, session.account.me_rev);
    }
    // No answer is not a refusal. The token leaves the client's memory, but the file stays for a
    // later attempt.
    plas.stop();
    {
        brn::Session session;
        resume(session);
        EXPECT_FALSE(session.account.signed_in);
        EXPECT_EQ(session.plas.token, "");
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    plas.start_again();
    // Status 200 shows that the token was still good after the restart, so it is this sign-out
    // that makes the next resume fail.
    ASSERT_EQ(post(plas.url(), token, brn::PlasCall::sign_out).status, 200);
    {
        brn::Session session;
        resume(session);
        EXPECT_FALSE(session.account.signed_in);
        EXPECT_FALSE(session.events.signed_in_event);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// Whoever signs in next sees none of the whispers, and his own account's revision.
TEST(SessionAccount, SigningOutAndRunningOutLeaveNoChatNorRevision) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> bob = test::signed_in(plas, "bob_1", "Bob");
    struct Case {
        const char* what;
        bool by_the_player;
    };
    const Case cases[] = {{"signed out", true}, {"ran out", false}};
    int n = 0;
    for (const Case& c : cases) {
        // The number goes into the names, as in ann_1, Ann1 and cat_1 in the first round, so no
        // account brings chat or revisions over from the other round.
        ++n;
        const std::string code_name = "Ann" + std::to_string(n);
        std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_" + std::to_string(n), code_name);
        ann->status.poll_intervals = {1, 1, 1};
        const uint32_t first_rev = ann->account.me_rev;
        // The presence runs 0, 1, 0, so each call differs from the one before. The wait below
        // expects three more revisions at least: from 1 it would wait for 4.
        for (int change = 0; change < 3; ++change) {
            ann->account.set_privacy(brn::Presence{static_cast<uint8_t>(change % 2)}, brn::MessagesFrom{});
        }
        // Her polls bring the revisions, and make her online at the service, so that a whisper reaches her as chat
        // and is not left as mail.
        ASSERT_TRUE(test::run_until(*ann, [&] { return ann->account.me_rev >= first_rev + 3; })) << c.what;
        bob->social.chat(brn::proto::ChatScope::whisper, "psst", code_name);
        ASSERT_TRUE(test::run_until({ann.get(), bob.get()}, [&] { return !ann->chat_log.lobby_chat.empty(); }))
            << c.what;
        EXPECT_EQ(ann->chat_log.last_whisperer, "Bob") << c.what;
        const uint32_t held_rev = ann->account.account_rev;
        // The held revision has to have followed the polled one, or the comparison after the next
        // sign-in would prove nothing.
        ASSERT_GE(held_rev, first_rev + 3) << c.what;

        if (c.by_the_player) {
            ann->sign_out();
        } else {
            // Ann's token is ended by another client, so her Session learns of it only from the
            // service's answer to a request of its own.
            ASSERT_EQ(post(plas.url(), ann->plas.token, brn::PlasCall::sign_out).status, 200) << c.what;
            ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->account.signed_in; })) << c.what;
            EXPECT_EQ(ann->events.pl_text, "Your sign-in has run out: sign in again.") << c.what;
        }
        EXPECT_TRUE(ann->events.signed_out_event) << c.what;
        EXPECT_TRUE(ann->chat_log.lobby_chat.empty()) << c.what;
        EXPECT_TRUE(ann->chat_log.room_chat.empty()) << c.what;
        EXPECT_EQ(ann->chat_log.last_whisperer, "") << c.what;

        // The same Session now signs in as someone else. With 4 held from Ann and the new account
        // at 1, both revisions must read 1 and not the higher number.
        ann->account.pl_sign_in("cat_" + std::to_string(n), "password1", true, false);
        ASSERT_TRUE(test::run_until(*ann, [&] { return ann->account.signed_in; })) << c.what;
        EXPECT_LT(ann->account.me_rev, held_rev) << c.what;
        EXPECT_EQ(ann->account.account_rev, ann->account.me_rev) << c.what;
    }
}

// A sign-in that runs out during a stay on a game server ends the stay too, and says why.
TEST(SessionAccount, RunningOutOnAServerLeavesItWithTheReason) {
    test::LocalService plas;
    test::LocalServer server(plas, 77);
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    ann->status.poll_intervals = {1, 1, 1};
    ASSERT_TRUE(test::join(*ann, server)) << ann->events.error_text;
    // The join has to come first, so that there is a stay to end. Nothing below leaves the server
    // by hand: the idle link, the event and the cleared server all follow from the refusal.
    ASSERT_EQ(post(plas.url(), ann->plas.token, brn::PlasCall::sign_out).status, 200);
    ASSERT_TRUE(test::run_until(*ann, [&] { return !ann->account.signed_in; }));
    EXPECT_EQ(ann->link.conn_state, brn::ConnState::idle);
    EXPECT_TRUE(ann->events.lost_event);
    EXPECT_EQ(ann->events.lost_reason, "Your sign-in has run out: sign in again.");
    EXPECT_FALSE(ann->joined.server_info);
}

// Two fetches of the account are under way, and the one made before a sale comes back last.
TEST(SessionAccount, AnAccountOlderThanTheOneTakenIsPassedOver) {
    brn::Session session;
    brn::Account& account = session.account;
    const auto me = [](uint64_t id, uint32_t rev, uint32_t sp) {
        return object({{"id", id}, {"code_name", "Ann"}, {"rev", rev}, {"sp", sp}});
    };
    // Revision 5 is taken, 4 arrives later but is older and changes nothing, and 6 is taken. The
    // order of arrival does not decide, the revision does.
    account.apply_me(me(7, 5, 155445));
    account.apply_me(me(7, 4, 150000));
    EXPECT_EQ(account.sp, 155445u);
    account.apply_me(me(7, 6, 160000));
    EXPECT_EQ(account.sp, 160000u);

    account.apply_me(me(8, 1, 20));  // another account, after a new sign-in, counts its revisions anew
    EXPECT_EQ(account.sp, 20u);
    EXPECT_EQ(account.account_id, 8u);
}

// A refusal that answers a token which has since been replaced says nothing of the new sign-in.
TEST(SessionAccount, ALateRefusalOfAnEarlierTokenLeavesTheNewSignIn) {
    test::LocalService plas;
    std::unique_ptr<brn::Session> ann = test::signed_in(plas, "ann_1", "Ann");
    const std::string first = ann->plas.token;
    ASSERT_EQ(post(plas.url(), first, brn::PlasCall::sign_out).status, 200);

    ann->account.set_privacy(brn::Presence::show_online, brn::MessagesFrom::anyone);  // on its way with the dead token
    brn::PlasClient elsewhere;
    elsewhere.set_base(plas.url());
    brn::PlReply again;
    elsewhere.post(
        brn::PlasCall::sign_in, object({{"username", "ann_1"}, {"password", "password1"}}),
        [&](const brn::PlReply& reply) { again = reply; }, 30);
    elsewhere.drain(30);
    ASSERT_EQ(again.status, 200);
    // Replaces the token by hand while the answer to the earlier request is still to be taken. No
    // update or drain of Ann's client may come between `set_privacy` and this line, or the refusal
    // could meet the old token.
    ann->plas.token = again.json.get("token").as_string();

    ann->plas.drain(30);
    EXPECT_TRUE(ann->account.signed_in);
    EXPECT_FALSE(ann->events.signed_out_event);
    EXPECT_EQ(ann->events.pl_text, "");
}

}  // namespace
