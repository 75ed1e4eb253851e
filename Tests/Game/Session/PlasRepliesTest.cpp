// What the Session makes of the account service's answers and events, away from any service: the words shown for a
// failure, the events of a poll, the poll intervals, and an account record that names nobody.
#include <gtest/gtest.h>

#include "Engine/Core/JsonObject.h"
#include "Engine/Net/Http.h"
#include "Game/Session/PollEvents.h"
#include "Game/Session/Session.h"

namespace {

using eng::json::object;
using eng::json::Value;

// Each row goes through PlReply::from_response and must fail in the same five ways, whichever part
// of the response went wrong. The status isn't copied blindly: a 200 whose body is "<html>" comes
// out as 502, and no answer at all comes out as 0. The service's own sentence and code are shown
// for the 401 refusal, while the 503 gets the general words although its body has an "error" of
// its own.
TEST(SessionPlasReply, EachFailureHasWordsForThePlayer) {
    const struct {
        const char* what;
        eng::net::HttpResponse response;
        int status;
        const char* message;
        const char* code;
    } cases[] = {
        {"no answer",
         {.error = "the server did not answer"},
         0,
         "Ploverkin's services cannot be reached; try again shortly.",
         ""},
        {"not JSON", {.status = 200, .body = "<html>"}, 502, "Ploverkin's services are down; try again shortly.", ""},
        {"a failing service",
         {.status = 503, .body = R"({"error": "overloaded"})"},
         503,
         "Ploverkin's services are down; try again shortly.",
         ""},
        {"a bare refusal", {.status = 404}, 404, "Ploverkin refused that (HTTP 404).", ""},
        {"a refusal with its sentence",
         {.status = 401, .body = R"({"error": "Sign in again.", "code": "signed_out"})"},
         401,
         "Sign in again.",
         "signed_out"},
    };
    for (const auto& c : cases) {
        const brn::PlReply reply = brn::PlReply::from_response(c.response);
        // The row's name is streamed into each check, since the loop goes on after a failure and
        // the values alone wouldn't tell which row it was.
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.message(), c.message) << c.what;
        EXPECT_EQ(reply.code, c.code) << c.what;
        EXPECT_FALSE(reply.succeeded()) << c.what;
        // Holds for bodies that parse too: the 401 and 503 rows carry valid JSON, yet a failed
        // reply hands out no result to read by mistake.
        EXPECT_TRUE(reply.result().is_null()) << c.what;
    }
    // The opposite case, without which a from_response that failed everything would pass the
    // table.
    const brn::PlReply fine = brn::PlReply::from_response({.status = 200, .body = R"({"ok": true, "text": "Done."})"});
    EXPECT_TRUE(fine.accepted());
    EXPECT_EQ(fine.words(), "Done.");
}

// The client is given no address, so post has nowhere to send and calls the continuation before it
// returns. A caller must therefore be ready for its continuation to run inside post, with the same
// status 0 and words as a service that didn't answer.
TEST(SessionPlasReply, WithoutAnAddressTheContinuationRunsAtOnce) {
    brn::PlasClient plas;
    std::optional<brn::PlReply> seen;
    plas.post(brn::PlasCall::status, object({}), [&](const brn::PlReply& reply) { seen = reply; });
    // Checked straight after post, with no update or drain between; it also stops the test before
    // the empty optional would be read.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->status, 0);
    EXPECT_EQ(seen->message(), "Ploverkin's services cannot be reached; try again shortly.");
}

// Feeds single events to the handler without a poll or a service. Every test gets a Session of its
// own, so notices and invitations don't carry over from one test to the next.
class SessionPollEvents : public testing::Test {
protected:
    void take(const std::string& kind, const Value& data) {
        // The handler lives for this one call and works on the Session's own parts. What must last
        // from one event to the next, such as the clan invitations, therefore has to lie in the
        // Session, which is also where the tests look.
        const brn::PollEvents events{session.chat_log, session.clans,  session.contacts, session.joined,
                                     session.status,   session.social, session.events,   session.clock};
        events(kind, data);
    }

    brn::Session session;
};

TEST_F(SessionPollEvents, NoticesKeepToTheKindsThereAre) {
    // A kind outside the range goes to its nearest end: 7 becomes 3 and -1 becomes 0, while 1
    // stays. The notice is still shown, with its text unchanged.
    for (const auto& [sent, shown] : {std::pair{7, 3}, {-1, 0}, {1, 1}}) {
        // Leaves index 0 to this round's notice.
        session.events.notices.clear();
        take("notice", object({{"kind", sent}, {"text", "Hello"}}));
        ASSERT_EQ(session.events.notices.size(), 1u) << sent;
        EXPECT_EQ(static_cast<int>(session.events.notices[0].kind), shown) << sent;
        EXPECT_EQ(session.events.notices[0].text, "Hello");
    }
}

// Four events give three notices, because a kind the handler doesn't know adds nothing. With
// "system" set, the sender's name "Bob" gives way to the service's.
TEST_F(SessionPollEvents, MailAndGiftsAreToldInWords) {
    take("mail", object({{"from", "Bob"}}));
    take("mail", object({{"from", "Bob"}, {"system", true}}));
    take("gift", object({{"from", "Carol"}, {"name", "Gold Helmet"}}));
    take("not a kind", object({{"from", "Eve"}}));
    ASSERT_EQ(session.events.notices.size(), 3u);
    EXPECT_EQ(session.events.notices[0].text, "Bob left you a message: see your inbox.");
    EXPECT_EQ(session.events.notices[1].text, "Ploverkin left you a message: see your inbox.");
    EXPECT_EQ(session.events.notices[2].text,
              "Carol sent you a gift: Gold Helmet. It waits in your inventory's Gift tab.");
    EXPECT_EQ(session.events.notices[2].kind, brn::proto::NoticeKind::success);
}

// The first row meets every condition and each later row breaks just one: the time, the server or
// the player's own setting. A refusal can thus be put down to that one condition.
TEST_F(SessionPollEvents, ARoomInvitationCountsOnlyWhileItHoldsAndFromAnotherServer) {
    // Expiry is measured on the service's clock, so the rows are built from it too. The 60 on
    // either side keeps a slow run from turning a valid invitation into an expired one.
    const uint64_t now = session.status.service_time();
    const auto invitation = [&](uint64_t server, uint64_t until) {
        return object({{"from", "Bob"},
                       {"server", object({{"id", server}, {"address", "127.0.0.1"}})},
                       {"channel", 2},
                       {"room", 9},
                       {"until", until}});
    };
    session.joined.server_info = brn::proto::ServerInfo{.server_id = 5};
    const struct {
        const char* what;
        uint64_t server;
        uint64_t until;
        bool accepting;
        bool taken;
    } cases[] = {
        {"from another server", 6, now + 60, true, true},
        {"run out", 6, now - 60, true, false},
        {"to the joined server, which sends its own", 5, now + 60, true, false},
        {"while invitations are turned away", 6, now + 60, false, false},
    };
    for (const auto& c : cases) {
        // The first row leaves a switch behind, which would make the refused rows after it look
        // taken.
        session.events.server_switch.reset();
        session.social.accept_invites = c.accepting;
        take("room_invite", invitation(c.server, c.until));
        EXPECT_EQ(session.events.server_switch.has_value(), c.taken) << c.what;
        // The checks below read through the optional. A row that wrongly lacks its switch has
        // already failed on the line above.
        if (!session.events.server_switch) continue;
        EXPECT_TRUE(session.events.server_switch->invited);
        EXPECT_EQ(session.events.server_switch->from, "Bob");
        EXPECT_EQ(session.events.server_switch->room, 9);
    }
}

// Invitations are kept one to a clan, and the newest goes to the end: Night Owls from Dave, Larks,
// then Night Owls from Bob leaves Larks first and Bob's second.
TEST_F(SessionPollEvents, AClansNewInvitationReplacesItsOlderOne) {
    take("clan_invite", object({{"clan", "Night Owls"}, {"from", "Dave"}}));
    take("clan_invite", object({{"clan", "Larks"}, {"from", "Carol"}}));
    take("clan_invite", object({{"clan", "Night Owls"}, {"from", "Bob"}}));
    ASSERT_EQ(session.clans.clan_invites.size(), 2u);
    EXPECT_EQ(session.clans.clan_invites[0].clan, "Larks");
    EXPECT_EQ(session.clans.clan_invites[1].clan, "Night Owls");
    EXPECT_EQ(session.clans.clan_invites[1].from, "Bob");
}

TEST(SessionServiceStatus, PollIntervalsStayWithinTheirBounds) {
    brn::Session session;
    // The array holds chat, menu and match in that order. 0.2 is raised to 1, 1000 is lowered to
    // 120, and the text "x" gives match its usual 15.
    session.status.apply_intervals(object({{"chat", 0.2}, {"menu", 1000}, {"match", "x"}}));
    EXPECT_EQ(session.status.poll_intervals, (std::array<double, 3>{1, 120, 15}));
    // A null in place of the whole object leaves the intervals as they were, and doesn't bring
    // back the usual ones.
    session.status.apply_intervals(Value());
    EXPECT_EQ(session.status.poll_intervals, (std::array<double, 3>{1, 120, 15}));
}

// The usual rhythm is 3, 6 and 15. Fractions are cut, not rounded (9.9 gives 9), and a negative
// number counts as a bad value: -5 gives chat its usual 3, not the lower bound of 1.
TEST(SessionServiceStatus, PollIntervalsAreWholeSecondsWithTheUsualRhythmForABadValue) {
    const struct {
        const char* what;
        Value intervals;
        std::array<double, 3> seconds;
    } cases[] = {
        {"fractions dropped", object({{"chat", 2.7}, {"menu", 9.9}, {"match", 20.5}}), {2, 9, 20}},
        {"negative", object({{"chat", -5}, {"menu", -1}, {"match", -100}}), {3, 6, 15}},
        {"not numbers", object({{"chat", true}, {"menu", "8"}, {"match", Value()}}), {3, 6, 15}},
        {"missing", object({{"menu", 30}}), {3, 30, 15}},
    };
    for (const auto& c : cases) {
        brn::Session session;
        // 50 is in none of the expected results, so a field left untouched would show. The
        // "missing" row relies on this: chat goes back to 3 and does not stay at 50.
        session.status.poll_intervals = {50, 50, 50};
        session.status.apply_intervals(c.intervals);
        EXPECT_EQ(session.status.poll_intervals, c.seconds) << c.what;
    }
}

// Text, a bool, null and a negative number leave the choice alone, even "1" and true, which a
// loose conversion would take for 1. A number too large is held at 255 and doesn't wrap round to
// 44, which is what 300 would become in a uint8_t.
TEST(SessionServiceStatus, ABadPrivacyChoiceKeepsThePlayersOwn) {
    using brn::MessagesFrom;
    using brn::Presence;
    const struct {
        const char* what;
        Value value;
        uint8_t kept;
    } cases[] = {
        {"negative", Value(-1), 2}, {"text", Value("1"), 2},   {"a bool", Value(true), 2},
        {"null", Value(), 2},       {"a choice", Value(1), 1}, {"too large", Value(300), 255},
    };
    for (const auto& c : cases) {
        brn::Session session;
        // Both settings start at the value 2, so one expected number serves for the two.
        session.account.presence = Presence::appear_offline;
        session.account.messages_from = MessagesFrom::friends;
        session.account.apply_me(object({{"id", 4}, {"presence", c.value}, {"messages_from", c.value}}));
        EXPECT_EQ(static_cast<uint8_t>(session.account.presence), c.kept) << c.what;
        EXPECT_EQ(static_cast<uint8_t>(session.account.messages_from), c.kept) << c.what;
    }
    // A record that lacks the field altogether leaves the choice alone as well.
    brn::Session session;
    session.account.presence = Presence::show_online;
    session.account.apply_me(object({{"id", 4}}));
    EXPECT_EQ(session.account.presence, Presence::show_online);
}

TEST(SessionServiceStatus, AnAccountRecordWithoutAnIdChangesNothing) {
    brn::Session session;
    // Gives the account values that the records below would visibly overwrite, had they been
    // applied even in part.
    session.account.apply_me(object({{"id", 4}, {"code_name", "Ann"}, {"sp", 900}}));
    // An id of 0, a missing id and a null record all name nobody. They are applied in turn to the
    // same Session, so the account must come through all three.
    for (const Value& nobody :
         {object({{"id", 0}, {"code_name", "Eve"}, {"sp", 1}}), object({{"code_name", "Eve"}, {"sp", 1}}), Value()}) {
        session.account.apply_me(nobody);
        EXPECT_EQ(session.account.account_id, 4u);
        EXPECT_EQ(session.account.code_name, "Ann");
        EXPECT_EQ(session.account.sp, 900u);
    }
}

}  // namespace
