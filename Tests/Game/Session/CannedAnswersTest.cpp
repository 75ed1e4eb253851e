// Session desks against a service whose answers the test writes: answers that the stand-in never gives, and what the
// desks do before and after an answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Ticket.h"
#include "Game/Session/Session.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"

namespace {

constexpr double drain_seconds = 30;

// Answers each "METHOD /path" with what the test set, {} otherwise, and remembers what was asked and answered.
class CannedFront {
public:
    CannedFront() {
        const auto answer = [this](const httplib::Request& in, httplib::Response& out) {
            // httplib keeps the query out of `path`, so a key such as "GET /v1/clan" matches
            // whatever parameters the request carries.
            const std::string key = in.method + " " + in.path;
            Canned canned;
            {
                // A `unique_lock`, because the wait below has to give the mutex back while it
                // sleeps. Otherwise one held request would block the others, and `release` as
                // well.
                std::unique_lock lock(mutex_);
                asked_.push_back(key);
                bodies_[key] = in.body;
                if (const auto found = answers_.find(key); found != answers_.end()) canned = found->second;
                // The answer is the one set when the request came; it leaves when the test lets it go.
                released_.wait(lock, [&] { return !held_.contains(key); });
                // Counted after the hold, so a held request is already in `asked_` but not yet
                // here. The response itself leaves a little later still, so a count alone does not
                // mean that the client has the answer.
                ++answered_[key];
            }
            out.status = canned.status;
            if (key_.present) {
                // The signature covers the body exactly as it is sent. The "1." in front is the
                // number under which the status answer of the server list test publishes the
                // public key.
                const eng::Signature seal = eng::ed25519_sign(eng::bytes_of(canned.body), key_.seed, key_.public_key);
                out.set_header("x-plas-sig", "1." + eng::base64_encode(seal, false));
            }
            out.set_content(canned.body, "application/json");
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        // The system picks a free port on the loopback address, so fronts that run at the same
        // time do not collide. The port is bound before the thread starts, so `url_` is complete
        // when the constructor returns.
        const int port = server_.bind_to_any_port("127.0.0.1");
        EXPECT_GT(port, 0);
        url_ = "http://127.0.0.1:" + std::to_string(port);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Held requests are let go first: a handler asleep in its wait would keep the server from
    // finishing, and the join would then hang. The join comes before the members go, since the
    // handlers use them.
    ~CannedFront() {
        {
            const std::lock_guard lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url() const { return url_; }
    // Signs every answer as the service signs its server list.
    void sign_with(const eng::KeyPair& key) {
        const std::lock_guard lock(mutex_);
        key_ = key;
    }
    void set(const std::string& key, std::string body, int status = 200) {
        const std::lock_guard lock(mutex_);
        answers_[key] = {status, std::move(body)};
    }
    // Requests of that kind wait for their answer until `release`.
    void hold(const std::string& key) {
        const std::lock_guard lock(mutex_);
        held_.insert(key);
    }
    void release(const std::string& key) {
        {
            const std::lock_guard lock(mutex_);
            held_.erase(key);
        }
        // Handlers waiting for different keys share one condition variable, so all are woken and
        // each looks again whether its own key is still held.
        released_.notify_all();
    }
    std::vector<std::string> asked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }
    // The body of the latest request of that kind, read as JSON.
    eng::json::Value body_of(const std::string& key) {
        // A kind that was not asked yet gives a default value and no failure, so a test waits for
        // the request before it reads the body.
        const std::lock_guard lock(mutex_);
        eng::json::Value body;
        if (const auto found = bodies_.find(key); found != bodies_.end()) eng::json::parse(found->second, body);
        return body;
    }
    // Counts from the start of the test and gives 0 for a kind not answered yet. A test that
    // repeats a request takes the count before it and waits for one more.
    int answered(const std::string& key) {
        const std::lock_guard lock(mutex_);
        const auto found = answered_.find(key);
        return found == answered_.end() ? 0 : found->second;
    }
    bool was_asked(const std::string& key) {
        // `asked` takes the lock itself. Locking here as well would deadlock, since `mutex_` is
        // not recursive.
        const std::vector<std::string> all = asked();
        return std::find(all.begin(), all.end(), key) != all.end();
    }

private:
    struct Canned {
        int status = 200;
        std::string body = "{}";
    };
    httplib::Server server_;
    std::thread thread_;
    std::string url_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> held_;
    std::map<std::string, Canned> answers_;
    std::map<std::string, std::string> bodies_;
    // As long as its `present` is false, answers go out without the signature header.
    eng::KeyPair key_;
    std::vector<std::string> asked_;
    std::map<std::string, int> answered_;
};

class CannedAnswers : public ::testing::Test {
protected:
    CannedAnswers() { session.set_plas(front.url(), folder.path() / "session.dat"); }

    // The Session moves on only when it is updated, so each look at the condition comes after an
    // update. False means that the condition did not come true in time.
    template <class Condition>
    bool run_until(Condition done) {
        return test::wait_until([&] {
            session.update(eng::now_seconds());
            return done();
        });
    }
    // Says only that the request has reached the front. The Session may not have taken the answer
    // yet, so this is no ground for checking what the answer changed.
    bool asked(const std::string& key) {
        return run_until([&] { return front.was_asked(key); });
    }
    // The front has answered `count` requests of that kind, at the Session's clock `now`, and the Session has taken
    // every answer on its way.
    bool answered(const std::string& key, int count, double now = 0) {
        // With `now` at 0 the Session runs on the real clock. Any other value holds its clock
        // still at that moment, so that nothing due later can start however long the wait takes.
        const bool came = test::wait_until([&] {
            session.update(now == 0 ? eng::now_seconds() : now);
            return front.answered(key) >= count;
        });
        // The front counts an answer before it is sent, so the drain is what brings it into the
        // Session.
        if (came) session.plas.drain(drain_seconds);
        return came;
    }
    // The count covers all results still in the list, so a test that asks several times clears the
    // list between its requests.
    bool results(size_t count) {
        return run_until([&] { return session.events.staff_results.size() >= count; });
    }

    // The order of these members matters. The Session is declared last and so destroyed first,
    // while the front can still answer and the folder still exists.
    CannedFront front;
    test::TempFolder folder;
    brn::Session session;
};

TEST_F(CannedAnswers, ASaveIsTakenEvenWhenTheAnswerHoldsNoConfiguration) {
    session.account.signed_in = true;  // as a staff member is, for his own rewards to be asked
    const brn::RewardsConfig held = brn::RewardsConfig::defaults();
    front.set("GET /v1/staff/rewards",
              eng::json::object({{"config", held.to_json()}, {"now", eng::json::Value(1000.0)}}).dump());
    session.staff.staff_request_rewards();
    ASSERT_TRUE(run_until([&] { return session.staff.staff_rewards.has_value(); }));

    // No answer is set for the save, so it gets `{}` with status 200: a success that brings no
    // configuration.
    session.staff.staff_save_rewards(brn::RewardsConfig::defaults());
    ASSERT_TRUE(results(1));
    const brn::proto::StaffResult& result = session.events.staff_results.front();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "The rewards and events are saved, on every server.");
    EXPECT_EQ(session.staff.staff_rewards_save, brn::GlobalStaff::SaveOutcome::accepted);
    // The copy held stays as it was, and only the player's own rewards are asked again.
    ASSERT_TRUE(session.staff.staff_rewards.has_value());
    // 1000 is the `now` of the first answer. Finding it here shows that the copy was neither
    // replaced nor dropped.
    EXPECT_EQ(session.staff.staff_rewards->service_time, 1000u);
    ASSERT_TRUE(asked("GET /v1/rewards"));
    const std::vector<std::string> all = front.asked();
    // The one request is that of the start of the test. A save that fetched the configuration
    // again would make it two.
    EXPECT_EQ(std::count(all.begin(), all.end(), "GET /v1/staff/rewards"), 1);
}

TEST_F(CannedAnswers, AnswersWithoutTextGetTheirDefaults) {
    front.set("POST /v1/staff/password", R"({"text":"The password is reset.","temporary_password":"kx7-Tq2"})");
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char* text;
    };
    // The first two cases get the plain `{}`, so their text is the desk's own. The third has a
    // text from the service, and the temporary password is joined on behind it.
    const Case cases[] = {
        {"server op", [&] { session.staff.global_staff_server(4, "tier", "", 2); }, "Done."},
        {"command", [&] { session.staff.global_staff_command(4, "unlist", ""); }, "Sent."},
        {"password reset", [&] { session.staff.global_staff_reset_password("7", "asked by mail from his address"); },
         "The password is reset. Temporary password: kx7-Tq2"},
    };
    for (const Case& c : cases) {
        // Cleared so that `results(1)` waits for this case's result and `front()` is not that of
        // the case before.
        session.events.staff_results.clear();
        c.ask();
        ASSERT_TRUE(results(1)) << c.what;
        EXPECT_TRUE(session.events.staff_results.front().ok) << c.what;
        EXPECT_EQ(session.events.staff_results.front().text, c.text) << c.what;
    }
    // Only the server op asks for the list again.
    EXPECT_TRUE(run_until([&] { return front.was_asked("GET /v1/staff/servers"); }));
    const std::vector<std::string> asked = front.asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "GET /v1/staff/servers"), 1);
}

TEST_F(CannedAnswers, AFieldBeyondTheListSendsNothing) {
    // Both numbers are cast to values outside the listed fields. Neither edit may reach the
    // service or leave a result.
    for (const int field : {14, 200}) {
        session.staff.global_staff_edit("7", static_cast<brn::proto::AccountField>(field), 1, "x");
    }
    // A valid edit goes last as a marker: once its result is in, the exact comparison of the
    // requests shows that the two before it sent nothing.
    session.staff.global_staff_edit("7", brn::proto::AccountField::sp, 5, "");
    ASSERT_TRUE(results(1));
    EXPECT_EQ(front.asked(), std::vector<std::string>{"POST /v1/staff/edit"});
    EXPECT_EQ(session.events.staff_results.size(), 1u);
}

TEST_F(CannedAnswers, ABanOfNegativeTimeIsForGood) {
    front.set("POST /v1/staff/find", R"({"results":[{"id":7,"code_name":"Bob","banned_until":-5}]})");
    session.staff.global_staff_find("Bo");
    ASSERT_TRUE(run_until([&] { return session.moderation.staff_account.has_value(); }));
    // The -5 of the answer is brought to -1 and not passed on as it came.
    EXPECT_EQ(session.moderation.staff_account->banned_until, -1);
}

// ---- Clans

brn::proto::ClanInvite invite_of(const char* clan, const char* from = "Ann") {
    brn::proto::ClanInvite invite;
    invite.clan = clan;
    invite.from = from;
    return invite;
}

// Writes the invitations in their order, as in "Owls/Ann Larks/Ann ", so that one comparison
// covers clans, senders, order and number.
std::string clans_of(const std::deque<brn::proto::ClanInvite>& invites) {
    std::string names;
    for (const brn::proto::ClanInvite& invite : invites)
        names += invite.clan + "/" + invite.from + " ";
    return names;
}

TEST_F(CannedAnswers, AStateReplacesTheInvitationOfItsClanAndMembershipEndsThemAll) {
    session.account.signed_in = true;
    session.clans.add_invite(invite_of("Owls"));
    session.clans.add_invite(invite_of("Larks"));
    struct Case {
        const char* state;
        const char* invites;
    };
    // The list carries over from case to case. Dave's invitation removes Ann's for Owls and goes
    // to the end. The name is compared with its capitals, so "owls" counts as another clan and is
    // added. A state without an invitation changes nothing, and membership clears the list even
    // though that answer brings an invitation itself.
    const Case cases[] = {
        {R"({"member":false,"invite":{"clan":"Owls","from":"Dave"}})", "Larks/Ann Owls/Dave "},
        {R"({"member":false,"invite":{"clan":"owls","from":"Eve"}})", "Larks/Ann Owls/Dave owls/Eve "},
        {R"({"member":false,"applied":"Owls"})", "Larks/Ann Owls/Dave owls/Eve "},
        {R"({"member":true,"name":"Owls","invite":{"clan":"Kites"}})", ""},
    };
    for (const Case& c : cases) {
        front.set("GET /v1/clan", c.state);
        // Reset so that the wait sees this case's answer and not the state left by the case
        // before.
        session.clans.clan.reset();
        session.clans.request_clan();
        ASSERT_TRUE(run_until([&] { return session.clans.clan.has_value(); })) << c.state;
        EXPECT_EQ(clans_of(session.clans.clan_invites), c.invites) << c.state;
    }
}

TEST_F(CannedAnswers, AnAnsweredInvitationLeavesAtOnceWhateverTheAnswer) {
    front.set("POST /v1/clan", R"({"error":"The service is resting."})", 503);
    session.clans.add_invite(invite_of("Owls"));
    session.clans.add_invite(invite_of("Larks"));
    session.clans.answer_clan_invite("Larks", false);
    // Checked before any update, so the invitation has to leave inside the call itself. The check
    // after the notice shows that the failure does not bring it back.
    EXPECT_EQ(clans_of(session.clans.clan_invites), "Owls/Ann ");
    ASSERT_TRUE(run_until([&] { return !session.events.notices.empty(); }));
    EXPECT_EQ(session.events.notices.front().kind, brn::proto::NoticeKind::warning);
    EXPECT_EQ(clans_of(session.clans.clan_invites), "Owls/Ann ");
}

TEST_F(CannedAnswers, ARefusalInsideASuccessStillAppliesTheState) {
    front.set("POST /v1/clan",
              R"({"ok":false,"text":"Owls take nobody now.","state":{"member":false,"applied":"Owls"}})");
    // The HTTP status is 200, so only the `ok` in the body tells of the refusal. It becomes a
    // warning, yet the enclosed state is applied and the player's account is fetched again.
    session.clans.clan_action(brn::proto::ClanOp::apply, "", "Owls");
    ASSERT_TRUE(run_until([&] { return !session.events.notices.empty(); }));
    EXPECT_EQ(session.events.notices.front().kind, brn::proto::NoticeKind::warning);
    EXPECT_EQ(session.events.notices.front().text, "Owls take nobody now.");
    ASSERT_TRUE(session.clans.clan.has_value());
    EXPECT_EQ(session.clans.clan->applied, "Owls");
    EXPECT_TRUE(asked("GET /v1/me"));
}

// ---- Mail

TEST_F(CannedAnswers, MailIsMarkedReadBeforeTheAnswerAndStaysSoOnARefusal) {
    front.set("POST /v1/mail", R"({"error":"There is no such message.","code":"not_found"})", 404);
    // The mailbox is filled by hand, so the marks start unread and no fetch has to come first.
    session.contacts.mail.emplace();
    for (const uint32_t id : {1u, 2u, 3u}) {
        brn::proto::Mail item;
        item.id = id;
        session.contacts.mail->items.push_back(item);
    }
    // One digit for each message in list order, so "010" means that only the second is read.
    const auto read = [&] {
        std::string marks;
        for (const brn::proto::Mail& item : session.contacts.mail->items)
            marks += item.read ? '1' : '0';
        return marks;
    };
    session.contacts.mail_action(brn::proto::MailOp::read, 2);
    EXPECT_EQ(read(), "010");
    ASSERT_TRUE(run_until([&] { return !session.events.notices.empty(); }));
    EXPECT_EQ(read(), "010");
    // The id 0 belongs to none of the three messages, so marking them all cannot depend on it.
    session.contacts.mail_action(brn::proto::MailOp::read_all, 0);
    EXPECT_EQ(read(), "111");
}

// A clan line comes back with the poll, which it brings to half a second after it; the switch for room invitations
// reaches the service only from a signed-in player who changes it.
TEST_F(CannedAnswers, AClanLineBringsThePollForwardAndTheInvitesSwitchIsSentOnlyWhenChanged) {
    const auto polls = [&] {
        const std::vector<std::string> all = front.asked();
        return std::count(all.begin(), all.end(), "POST /v1/poll");
    };
    session.account.signed_in = true;
    // The test sets the clock from here on. With the first poll at 100 and an interval of 6 s, the
    // next would be due at 106.
    ASSERT_TRUE(answered("POST /v1/poll", 1, 100));
    // The menu's interval is 6 s.
    session.social.chat(brn::proto::ChatScope::clan, "Anyone up for a match?");
    // The line was sent at 100, which puts the poll at 100.5. At 100.4 the line is answered but
    // the poll is not due, so the count stays 1. A tenth of a second later it is 2.
    ASSERT_TRUE(answered("POST /v1/clan", 1, 100.4));
    EXPECT_EQ(front.body_of("POST /v1/clan").dump(), R"({"op":"chat","text":"Anyone up for a match?"})");
    EXPECT_EQ(polls(), 1);
    ASSERT_TRUE(answered("POST /v1/poll", 2, 100.5));
    EXPECT_TRUE(session.events.notices.empty());

    session.social.set_accept_invites(false);
    // The same value again is no change and must send nothing. It would show in the total at the
    // end, where four calls have made two requests.
    session.social.set_accept_invites(false);
    ASSERT_TRUE(answered("POST /v1/social/settings", 1, 100.5));
    EXPECT_EQ(front.body_of("POST /v1/social/settings").dump(), R"({"invites":false})");
    EXPECT_FALSE(session.account.invites);
    // Signed out, only the switch changes; signed in again, the change reaches the service.
    session.account.signed_in = false;
    session.social.set_accept_invites(true);
    EXPECT_TRUE(session.social.accept_invites);
    EXPECT_FALSE(session.account.invites);
    session.account.signed_in = true;
    session.social.set_accept_invites(true);
    ASSERT_TRUE(answered("POST /v1/social/settings", 2, 100.5));
    EXPECT_EQ(front.body_of("POST /v1/social/settings").dump(), R"({"invites":true})");
    const std::vector<std::string> all = front.asked();
    EXPECT_EQ(std::count(all.begin(), all.end(), "POST /v1/social/settings"), 2);
}

// ---- Rewards and equipment

TEST_F(CannedAnswers, AClaimBeyondTheKindsAsksForAll) {
    // The cast gives a value outside the listed kinds, and the request then names "all".
    session.rewards.claim_reward(static_cast<brn::proto::ClaimKind>(7), 2);
    ASSERT_TRUE(asked("POST /v1/rewards/claim"));
    EXPECT_EQ(front.body_of("POST /v1/rewards/claim").get("kind").as_string(), "all");
}

TEST_F(CannedAnswers, ALoadoutKeepsWhatOnlyThePacksKnow) {
    const uint16_t rifle = brn::weapon_by_code("A013")->id;
    const auto loadouts = [&] {
        const std::vector<std::string> all = front.asked();
        return std::count(all.begin(), all.end(), "POST /v1/loadout");
    };
    // 127 is the highest number here that is sent, and 128 the lowest that is left out. In both
    // cases the weapons still go to the service.
    for (const int force : {3, 127, 128, 255}) {
        brn::Loadout weapons = brn::empty_loadout;
        weapons[brn::primary_index] = rifle;
        weapons[brn::secondary_index] = brn::first_pack_weapon;
        // The front remembers the requests of earlier rounds, so a new one shows only as a higher
        // count.
        const auto before = loadouts();
        session.equipment.set_loadout(static_cast<uint8_t>(force), weapons);
        ASSERT_TRUE(run_until([&] { return loadouts() > before; })) << force;
        const eng::json::Value body = front.body_of("POST /v1/loadout");
        EXPECT_EQ(body.has("force"), force < 128) << force;
        if (force < 128) {
            EXPECT_EQ(body.get("force").as_uint64(), static_cast<uint64_t>(force));
        }
        const eng::json::Value& slots = body.get("weapons");
        ASSERT_EQ(slots.size(), brn::loadout_size) << body.dump();
        EXPECT_EQ(slots.at(brn::primary_index).as_string(), "A013");
        // The service is sent a code for the rifle, null for the pack weapon and a text without a
        // code for the empty melee slot. Null has to stay apart from the empty slot, or a pack
        // weapon would look like a slot that the player cleared.
        EXPECT_TRUE(slots.at(brn::secondary_index).is_null());
        EXPECT_TRUE(slots.at(brn::melee_index).is_string());
        EXPECT_EQ(slots.at(brn::melee_index).as_string(), "");
    }
}

// A service that holds one throwable only drops the second and third. The game server's profile can replace the
// Session's while the request is out, and the answer is weighed against what is held when it arrives.
TEST_F(CannedAnswers, ALoadoutAnswerWarnsOnceWhenAThrowableWasDropped) {
    // The answer does not say what was kept, so a dropped throwable can be seen only in the
    // profile that the Session holds.
    front.set("POST /v1/loadout", R"({"ok":true})");
    const uint16_t he = brn::weapon_by_name("m67")->id;
    const uint16_t flash = brn::weapon_by_name("flashbang")->id;
    const uint16_t smoke = brn::weapon_by_name("m18")->id;
    const uint16_t none = brn::no_weapon;
    const uint16_t pack = brn::first_pack_weapon;
    struct Case {
        const char* what;
        std::array<uint16_t, 3> sent;
        std::array<uint16_t, 3> held;  // the throwables of the profile when the answer arrives
        bool warned;
    };
    // Together the cases fix the rule. A missing second or third throwable warns, however many are
    // missing, but not a missing first one. What counts is whether a throwable is held at all, not
    // in which cell. Empty cells and pack weapons are left out of the comparison.
    const Case cases[] = {
        {"all three kept", {he, flash, smoke}, {he, flash, smoke}, false},
        {"the second and third dropped", {he, flash, smoke}, {he, none, none}, true},
        {"only the third dropped", {he, flash, smoke}, {he, flash, none}, true},
        {"the first alone dropped is not the sign", {he, flash, smoke}, {none, flash, smoke}, false},
        {"kept in another cell", {he, flash, smoke}, {smoke, he, flash}, false},
        {"empty cells are never missed", {he, none, none}, {he, none, none}, false},
        {"a pack throwable is the server's", {he, pack, pack}, {he, none, none}, false},
    };
    for (const Case& c : cases) {
        brn::Loadout weapons = brn::empty_loadout;
        std::copy(c.sent.begin(), c.sent.end(), weapons.begin() + brn::first_throwing_index);
        session.events.shop_results.clear();
        const int before = front.answered("POST /v1/loadout");
        session.equipment.set_loadout(1, weapons);
        // Written after the loadout is set and before an update can take the answer, so the
        // warning is decided on `held` and not on what the call itself left in the profile.
        std::copy(c.held.begin(), c.held.end(), session.joined.profile.loadout.begin() + brn::first_throwing_index);
        ASSERT_TRUE(answered("POST /v1/loadout", before + 1)) << c.what;
        // The size is compared exactly, so two dropped throwables still have to give one warning.
        ASSERT_EQ(session.events.shop_results.size(), c.warned ? 1u : 0u) << c.what;
        if (!c.warned) continue;
        EXPECT_FALSE(session.events.shop_results.front().ok) << c.what;
        EXPECT_EQ(session.events.shop_results.front().text,
                  "The account service kept only one throwable: it needs its update to carry three.");
    }
}

// ---- Friends and mail

// Requests for one list run side by side. A refresh that the service took before a change, but whose answer comes back
// after the change's, holds the list as it was: it must not undo the change on the screen.
TEST_F(CannedAnswers, AListAnsweredLateDoesNotUndoALaterChange) {
    struct Case {
        const char* what;
        const char* path;
        const char* before;  // the late refresh's answer
        const char* after;   // the change's
        std::function<void()> refresh;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    const auto carol_is_a_friend = [&] {
        return session.contacts.friends && session.contacts.friends->entries.size() == 1 &&
               session.contacts.friends->entries[0].state == brn::proto::FriendState::friends;
    };
    const auto mail_read = [&] {
        return session.contacts.mail && session.contacts.mail->items.size() == 1 &&
               session.contacts.mail->items[0].read;
    };
    // `before` is what the service held ahead of the change and `after` what it holds then: Carol
    // goes from state 1 to 0, which is `friends`, and the message from unread to read.
    const Case cases[] = {
        {"an accepted friend", "/v1/friends", R"({"entries":[{"name":"Carol","state":1}]})",
         R"({"ok":true,"entries":[{"name":"Carol","state":0}]})", [&] { session.contacts.request_friends(); },
         [&] { session.contacts.friend_action(brn::proto::FriendOp::accept, "Carol"); }, carol_is_a_friend},
        {"a message read", "/v1/mail", R"({"items":[{"id":4,"from":"Carol","text":"Hi","read":false}]})",
         R"({"ok":true,"items":[{"id":4,"from":"Carol","text":"Hi","read":true}]})",
         [&] { session.contacts.request_mail(); }, [&] { session.contacts.mail_action(brn::proto::MailOp::read, 4); },
         mail_read},
    };
    session.account.signed_in = true;
    for (const Case& c : cases) {
        const std::string get = std::string("GET ") + c.path;
        front.set(get, c.before);
        front.set(std::string("POST ") + c.path, c.after);
        // Held before the refresh is sent, so that its answer is certain to come after that of the
        // change.
        front.hold(get);
        c.refresh();
        // The front picks its answer when the request arrives, so the change may go out only after
        // this wait. Otherwise the refresh would not be the older of the two.
        ASSERT_TRUE(run_until([&] { return front.was_asked(get); })) << c.what;
        // Each list starts empty, so only the change's answer shows the change.
        c.change();
        ASSERT_TRUE(run_until(c.changed)) << c.what;
        // Read while the refresh is still held, so one more than this number is exactly that late
        // answer.
        const int late = front.answered(get) + 1;
        front.release(get);
        ASSERT_TRUE(answered(get, late)) << c.what;
        EXPECT_TRUE(c.changed()) << c.what;
        // A refresh sent after the change is taken.
        c.refresh();
        // The front still answers a refresh with `before`, so the list going back to its old
        // content is the sign that the answer was taken. A desk that ignored refreshes after a
        // change would fail here.
        EXPECT_TRUE(run_until([&] { return !c.changed(); })) << c.what;
    }
}

// ---- Invitations to a room

// Only a friend on another server goes through the service; the game server invites everyone else itself.
TEST_F(CannedAnswers, OnlyAFriendOnAnotherServerIsInvitedThroughTheService) {
    session.joined.server_info.emplace();
    session.joined.server_info->server_id = 5;
    session.contacts.friends.emplace();
    const auto befriend = [&](const char* name, bool online, uint64_t server) {
        brn::proto::Friend entry;
        entry.name = name;
        entry.online = online;
        entry.server = server;
        session.contacts.friends->entries.push_back(entry);
    };
    // The player is on server 5. Bob is online on server 9, Carol is on the player's own server
    // and Dave is offline, so Bob alone meets every condition.
    befriend("Bob", true, 9);
    befriend("Carol", true, 5);
    befriend("Dave", false, 9);
    const auto invites = [&] {
        const std::vector<std::string> all = front.asked();
        return std::count(all.begin(), all.end(), "POST /v1/invite");
    };

    session.social.room_invite("Bob");  // in no room
    session.lobby.room.emplace();
    session.lobby.room->number = 12;
    session.lobby.channel = 3;
    // One name for each reason to send nothing: a friend on the same server, a friend who is
    // offline, and someone who is no friend.
    for (const char* name : {"Carol", "Dave", "Nobody"})
        session.social.room_invite(name);
    // The friend is found whatever the capitals, and the name goes to the service as it was typed.
    session.social.room_invite("bOB");
    // After the drain no request is still on its way, so a count of 1 shows that the four calls
    // before the last sent nothing.
    session.plas.drain(30);
    EXPECT_EQ(invites(), 1);
    const eng::json::Value body = front.body_of("POST /v1/invite");
    EXPECT_EQ(body.get("code_name").as_string(), "bOB");
    // The server sent is the one to come to, the player's own 5, not the 9 where Bob is.
    EXPECT_EQ(body.get("server").as_uint64(), 5u);
    EXPECT_EQ(body.get("room").as_uint64(), 12u);
    EXPECT_EQ(body.get("channel").as_uint64(), 3u);
}

// ---- The server list

TEST_F(CannedAnswers, TheListPutsOfficialServersFirstDropsHalfRecordsAndKeepsAddedOnes) {
    const eng::KeyPair key = eng::make_key_pair();
    ASSERT_TRUE(key.present);
    front.sign_with(key);
    // The list is signed, so the client needs the public key from the status answer. It stands
    // under "1", the number that the front puts before each signature.
    front.set("GET /v1/status", R"({"keys":{"1":")" + eng::to_hex(key.public_key) + R"("}})");
    brn::ServerList& list = session.server_list;
    // Stands for a server the player typed in. It has no id from the service, so it shows as 0 in
    // the expected order.
    brn::ServerEntry typed;
    typed.added = true;
    typed.address = "127.0.0.1";
    typed.port = 9;
    struct Case {
        std::string body;
        std::string ids;  // in the order shown, 0 for the added one
    };
    // In the first case the official 2 and 4 come first, then 1 and 3, each pair in the order of
    // the answer. The last three records lack an id or an address and are dropped, and the added
    // server ends the list. A missing `servers`, or an object in place of the array, counts as an
    // empty list and not as an error.
    const Case cases[] = {
        {R"({"servers":[{"id":1,"address":"127.0.0.10","port":9},{"id":2,"address":"127.0.0.11","port":9,"official":true},
            {"id":3,"address":"127.0.0.12","port":9},{"id":4,"address":"127.0.0.13","port":9,"official":true},
            {"address":"127.0.0.14","port":9},{"id":6},{"id":7,"address":""}]})",
         "2 4 1 3 0 "},
        {R"({"time":0})", "0 "},
        {R"({"servers":{"id":1,"address":"127.0.0.10","port":9}})", "0 "},
    };
    for (const Case& c : cases) {
        // Puts the list back to the added server alone, so that entries of the case before cannot
        // pass for this one's.
        list.servers = {typed};
        front.set("GET /v1/servers", c.body);
        list.request_servers(session.clock);
        // Waits for the request to end and not for a change in the list, since the second and
        // third cases leave the list as it was.
        ASSERT_TRUE(run_until([&] { return !list.servers_busy; }));
        EXPECT_EQ(list.servers_error, "") << c.body;
        std::string ids;
        for (const brn::ServerEntry& server : list.servers)
            ids += std::to_string(server.id) + " ";
        EXPECT_EQ(ids, c.ids) << c.body;
    }
}

}  // namespace
