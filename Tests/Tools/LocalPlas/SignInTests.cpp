/*
 * Checks sign-up, sign-in, code names, passwords and the test-only paths by sending real requests
 * to a service. Every test starts a RunningService of its own, so accounts made in one are unknown
 * to the next. The first test drives a whole Session, whose answers come in only while run_until
 * keeps updating it; the others post through test::Player and compare status, code and wording. An
 * account's rev serves as the witness of change: it must stay put after refusals and rise by one
 * when the account itself is altered.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Ticket.h"
#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/SessionHelpers.h"

namespace {

using eng::json::object;

// Follows one sign-in through sign-up, a service restart, resuming and its end. The inner braces
// destroy the first Session before the restart, so the second one has to start from session.dat.
TEST(LocalPlasSignIn, SessionSignsUpNamesItselfAndResumesAfterARestart) {
    test::RunningService plas;
    const auto saved = plas.folder / "session.dat";
    std::string token;
    {
        brn::Session session;
        session.set_plas(plas.url(), saved);
        // The name goes in with spaces around it and has to come back as "ann_1". A new account
        // has an id other than 0 but no code name until one is set.
        session.account.pl_sign_in("  ann_1 ", "password1", true, true);
        // signing_in going false says only that the attempt is over, so signed_in is asserted
        // separately to learn how it ended.
        ASSERT_TRUE(test::run_until(session, [&] { return !session.account.signing_in; }));
        ASSERT_TRUE(session.account.signed_in) << session.events.pl_text;
        EXPECT_NE(session.account.account_id, 0u);
        EXPECT_EQ(session.account.username, "ann_1");
        EXPECT_TRUE(session.account.code_name.empty());

        // A refused name stays with its reason, for the screen to tell while that name stands.
        session.account.set_code_name("A_n", 0);
        // "A_n" has an allowed length, 3, so it is the underscore that gets it refused. The wait
        // is on the refusal text because code_name stays empty and would show nothing.
        ASSERT_TRUE(test::run_until(session, [&] { return !session.account.code_name_refusal.empty(); }));
        EXPECT_EQ(session.account.refused_code_name, "A_n");
        EXPECT_EQ(session.account.code_name_refusal, "A code name is 2 to 16 letters and digits.");
        EXPECT_TRUE(session.account.code_name.empty());

        session.account.set_code_name("Ann", 0);
        ASSERT_TRUE(test::run_until(session, [&] { return session.events.welcome_event; }));
        EXPECT_EQ(session.account.code_name, "Ann");
        // Copied out because the Session ends with this block, while the search of the saved file
        // comes after it.
        token = session.plas.token;
    }
    const std::optional<eng::Bytes> file = eng::read_file(saved);
    ASSERT_TRUE(file);
    // The token must not stand in the file as plain text. An empty token would fail here too,
    // since find gives 0 for an empty string, not npos.
    EXPECT_EQ(std::string(eng::text_of(*file)).find(token), std::string::npos);

    plas.restart();
    brn::Session session;
    // The same file as before has to be named first, so that pl_resume has a saved sign-in to take
    // up.
    session.set_plas(plas.url(), saved);
    ASSERT_TRUE(session.account.pl_resume());
    ASSERT_TRUE(test::run_until(session, [&] { return !session.account.signing_in; }));
    ASSERT_TRUE(session.account.signed_in);
    EXPECT_EQ(session.account.code_name, "Ann");

    // The same token ended elsewhere: the next poll finds it dead and signs the Session out.
    test::Player elsewhere(plas);
    // This player makes no account: it borrows the Session's token, so ending "its" session ends
    // the one the Session is using.
    elsewhere.token = session.plas.token;
    ASSERT_EQ(elsewhere.post("/v1/session/end", object({})).status, 200);
    // Short intervals bring the next poll on soon, as it is the poll that discovers the dead
    // token.
    session.status.poll_intervals = {1, 1, 1};
    ASSERT_TRUE(test::run_until(session, [&] { return !session.account.signed_in; }));
    EXPECT_EQ(session.events.pl_text, "Your sign-in has run out: sign in again.");
}

// Ann has a code name and Bob has none, and the cases depend on it: Bob can still try names and be
// told why each is refused, while Ann, already named, is asked for a rename card.
TEST(LocalPlasSignIn, RefusalsAreSentencesAndChangeNothing) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    test::Player bob(plas);
    bob.create("bob_2");
    const std::uint64_t rev = bob.get("/v1/me").json.get("rev").as_uint64();

    // One request and the refusal it must meet; words is only a fragment of the message, so the
    // sentence around it may change.
    struct Case {
        test::Player* who;
        const char* path;
        eng::json::Value body;
        int status;
        const char* words;
    };
    // Each body breaks one rule. "ab" is one short of 3 characters, and "short" has 5 where 8 are
    // needed. "ANN_1" and "ann" differ from Ann's names only in case and still count as taken, so
    // both kinds of name are compared without regard to case.
    const Case cases[] = {
        {&bob, "/v1/account/create", object({{"username", "ab"}, {"password", "password1"}}), 400, "3 to 16"},
        {&bob, "/v1/account/create", object({{"username", "no spaces"}, {"password", "password1"}}), 400, "3 to 16"},
        {&bob, "/v1/account/create", object({{"username", "ANN_1"}, {"password", "password1"}}), 409, "taken"},
        {&bob, "/v1/account/create", object({{"username", "carol"}, {"password", "short"}}), 400, "8 characters"},
        {&bob, "/v1/session", object({{"username", "ann_1"}, {"password", "password2"}}), 401, "do not match"},
        {&bob, "/v1/account/codename", object({{"name", "A"}, {"force", 0}}), 400, "2 to 16"},
        {&bob, "/v1/account/codename", object({{"name", "Bad_Name"}, {"force", 0}}), 400, "2 to 16"},
        {&bob, "/v1/account/codename", object({{"name", "ann"}, {"force", 0}}), 409, "taken"},
        {&bob, "/v1/account/codename", object({{"name", "Bob"}, {"force", 99}}), 400, "free forces"},
        {&ann, "/v1/account/codename", object({{"name", "Annie"}, {"force", 0}}), 403, "rename card"},
        {&bob, "/v1/account/password", object({{"old", "password2"}, {"new", "password3"}}), 403, "not that"},
        {&bob, "/v1/social/settings", object({{"presence", 3}}), 400, "choice"},
    };
    for (const Case& c : cases) {
        const brn::PlReply reply = c.who->post(c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.path << " " << c.body.dump();
        EXPECT_NE(reply.message().find(c.words), std::string::npos) << reply.message();
    }
    // Bob's rev is the one read before the loop, so none of his refused requests altered his
    // account.
    EXPECT_EQ(bob.get("/v1/me").json.get("rev").as_uint64(), rev);
    EXPECT_EQ(bob.post("/v1/session", object({{"username", "carol"}, {"password", "password1"}})).status, 401);

    test::Player stranger(plas);
    // A token the service did not give out gets the code "signed_out", which a client can act on
    // without reading the message.
    stranger.token = "0123";
    const brn::PlReply dead = stranger.get("/v1/me");
    EXPECT_EQ(dead.status, 401);
    EXPECT_EQ(dead.code, "signed_out");
}

TEST(LocalPlasSignIn, PasswordChangeKeepsOnlyTheNewPassword) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    // Player::create signs up with "password1", as its acceptance as the old password shows.
    // Afterwards the old one must fail and the new one work.
    ASSERT_EQ(ann.post("/v1/account/password", object({{"old", "password1"}, {"new", "password9"}})).status, 200);
    EXPECT_EQ(ann.post("/v1/session", object({{"username", "ann_1"}, {"password", "password1"}})).status, 401);
    EXPECT_EQ(ann.post("/v1/session", object({{"username", "ann_1"}, {"password", "password9"}})).status, 200);
}

// A change the player asks for comes back with the account as it now stands, so the game need not wait for a poll.
TEST(LocalPlasSignIn, ChangesOfTheAccountAnswerWithMe) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");
    const struct {
        const char* path;
        eng::json::Value body;
        bool raises_rev;  // a password is kept apart from the account, unless one had to be chosen
    } changes[] = {
        {"/v1/social/settings", object({{"presence", 1}, {"invites", false}}), true},
        {"/v1/account/password", object({{"old", "password1"}, {"new", "password9"}}), false},
    };
    // rev is read afresh for each change, so the expected step is counted from just before it: 1
    // for the settings, 0 for the password.
    for (const auto& change : changes) {
        const uint64_t rev_before = ann.get("/v1/me").json.get("rev").as_uint64();
        const brn::PlReply reply = ann.post(change.path, change.body);
        ASSERT_EQ(reply.status, 200) << change.path;
        EXPECT_TRUE(reply.json.get("ok").as_bool()) << change.path;
        const eng::json::Value& me = reply.json.get("me");
        EXPECT_EQ(me.get("id").as_uint64(), ann.id) << change.path;
        EXPECT_EQ(me.get("code_name").as_string(), "Ann") << change.path;
        // Comparing with a new GET shows that the reply holds the account after the change, not as
        // it was before.
        EXPECT_EQ(me.get("rev").as_uint64(), ann.get("/v1/me").json.get("rev").as_uint64()) << change.path;
        EXPECT_EQ(me.get("rev").as_uint64(), rev_before + (change.raises_rev ? 1 : 0)) << change.path;
    }
    EXPECT_EQ(ann.get("/v1/me").json.get("invites").as_bool(true), false);
}

TEST(LocalPlasSignIn, TestPathsExistOnlyInTheTestMode) {
    // Passing false starts the service without the test mode; the default used for dev below has
    // it on.
    test::RunningService plain(false);
    test::Player ann(plain);
    ann.create("ann_1", "Ann");
    EXPECT_EQ(ann.post("/v1/dev/role", object({{"username", "ann_1"}, {"role", 2}})).status, 404);
    // A properly made key, so the 404 comes from the mode and not from the body: the same key is
    // accepted by dev below, while "12", a single byte of hex, gets 400.
    const std::string server_key = eng::to_hex(eng::make_key_pair().public_key);
    EXPECT_EQ(ann.post("/v1/dev/server", object({{"pubkey", server_key}})).status, 404);
    EXPECT_EQ(ann.get("/v1/status").json.get("poll_intervals").get("menu").as_double(), 6);
    // With nobody to reset a password, the sign-in dialog must not send the player to ask for one.
    EXPECT_NE(ann.get("/v1/status").json.get("forgot_password").as_string().find("make a new account"),
              std::string::npos);

    test::RunningService dev;
    test::Player bob(dev);
    bob.create("bob_2", "Bob");
    EXPECT_EQ(bob.post("/v1/dev/role", object({{"username", "bob_2"}, {"role", 2}})).status, 200);
    EXPECT_EQ(bob.get("/v1/me").json.get("global_role").as_uint64(), 2u);
    EXPECT_EQ(bob.get("/v1/status").json.get("poll_intervals").get("menu").as_double(), 2);
    EXPECT_NE(bob.get("/v1/status").json.get("forgot_password").as_string().find("reset"), std::string::npos);
    EXPECT_GT(bob.post("/v1/dev/server", object({{"pubkey", server_key}})).json.get("server_id").as_uint64(), 0u);
    EXPECT_EQ(bob.post("/v1/dev/server", object({{"pubkey", "12"}})).status, 400);
}

}  // namespace
