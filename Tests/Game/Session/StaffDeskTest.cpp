// The staff desk against a service whose answers the test writes, for the answers that the stand-in never gives.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Clock.h"
#include "Game/Session/Session.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"

namespace {

// Answers each "METHOD /path" with what the test set, {} otherwise, and remembers what was asked.
class CannedFront {
public:
    // The handler runs on the HTTP server's threads while the test runs on its own, so it touches
    // the shared containers only under the lock. The port is bound before the thread starts, which
    // makes url_ complete when the constructor returns.
    CannedFront() {
        const auto answer = [this](const httplib::Request& in, httplib::Response& out) {
            const std::string key = in.method + " " + in.path;
            std::string body = "{}";
            {
                const std::lock_guard lock(mutex_);
                // Noted before the answer goes out, so a request whose answer has reached the
                // Session is already in the list.
                asked_.push_back(key);
                if (const auto found = answers_.find(key); found != answers_.end()) body = found->second;
            }
            out.status = 200;
            out.set_content(body, "application/json");
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        const int port = server_.bind_to_any_port("127.0.0.1");
        EXPECT_GT(port, 0);
        url_ = "http://127.0.0.1:" + std::to_string(port);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~CannedFront() {
        // stop() makes listen_after_bind return; without it the join would wait for good, and a
        // thread that is not joined ends the program when it is destroyed.
        server_.stop();
        thread_.join();
    }

    std::string url() const { return url_; }
    void set(const std::string& key, std::string body) {
        const std::lock_guard lock(mutex_);
        answers_[key] = std::move(body);
    }
    std::vector<std::string> asked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }
    bool was_asked(const std::string& key) {
        const std::vector<std::string> all = asked();
        return std::find(all.begin(), all.end(), key) != all.end();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::string url_;
    std::mutex mutex_;
    // Guarded by mutex_, as asked_ is. An answer stays set until the test replaces it, however
    // often it is asked for.
    std::map<std::string, std::string> answers_;
    // In order of arrival with repeats kept, which the tests that count requests rely on.
    std::vector<std::string> asked_;
};

class StaffDesk : public ::testing::Test {
protected:
    StaffDesk() { session.set_plas(front.url(), folder.path() / "session.dat"); }

    // Unlike the rig's run_until this never flushes, as no test here connects to a game server.
    template <class Condition>
    bool run_until(Condition done) {
        return test::wait_until([&] {
            session.update(eng::now_seconds());
            return done();
        });
    }
    // Counts what has gathered since the list was last cleared, so a result left from an earlier
    // request satisfies it at once.
    bool results(size_t count) {
        return run_until([&] { return session.events.staff_results.size() >= count; });
    }

    // Members are destroyed in reverse order: the Session goes first, while the front still
    // answers and the folder still exists.
    CannedFront front;
    test::TempFolder folder;
    brn::Session session;
};

// No answer is set, so the save gets {}. That must count as accepted, yet leave staff_rewards
// empty, as there is no configuration to take from it.
TEST_F(StaffDesk, ASaveIsTakenEvenWhenTheAnswerHoldsNoConfiguration) {
    session.account.signed_in = true;  // as a staff member is, for his own rewards to be asked
    session.staff.staff_save_rewards(brn::RewardsConfig::defaults());
    ASSERT_TRUE(results(1));
    const brn::proto::StaffResult& result = session.events.staff_results.front();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.text, "The rewards and events are saved, on every server.");
    EXPECT_EQ(session.staff.staff_rewards_save, brn::GlobalStaff::SaveOutcome::accepted);
    EXPECT_FALSE(session.staff.staff_rewards.has_value());
    // The player's own rewards, and the editor's copy, are asked again.
    EXPECT_TRUE(
        run_until([&] { return front.was_asked("GET /v1/rewards") && front.was_asked("GET /v1/staff/rewards"); }));
}

// The first two cases are answered with {} and get a text that depends on the kind of request. The
// third has a text of its own, and the temporary password is added to its end.
TEST_F(StaffDesk, AnswersWithoutTextGetTheirDefaults) {
    front.set("POST /v1/staff/password", R"({"text":"The password is reset.","temporary_password":"kx7-Tq2"})");
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char* text;
    };
    const Case cases[] = {
        {"server op", [&] { session.staff.global_staff_server(4, "tier", "", 2); }, "Done."},
        {"command", [&] { session.staff.global_staff_command(4, "unlist", ""); }, "Sent."},
        {"password reset", [&] { session.staff.global_staff_reset_password("7", "asked by mail from his address"); },
         "The password is reset. Temporary password: kx7-Tq2"},
    };
    for (const Case& c : cases) {
        // Without this, results(1) would return at once on the result of the case before.
        session.events.staff_results.clear();
        c.ask();
        ASSERT_TRUE(results(1)) << c.what;
        EXPECT_TRUE(session.events.staff_results.front().ok) << c.what;
        EXPECT_EQ(session.events.staff_results.front().text, c.text) << c.what;
    }
    // Only the server op asks for the list again.
    EXPECT_TRUE(run_until([&] { return front.was_asked("GET /v1/staff/servers"); }));
    // The wait above comes first because the list is asked for only after the server op is
    // answered. A count of exactly one then shows that the command and the password reset did not
    // ask for it too.
    const std::vector<std::string> asked = front.asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "GET /v1/staff/servers"), 1);
}

// 14 and 200 lie outside AccountField, so those edits must be dropped before they reach the
// service. The valid sp edit that follows gives the test something to wait for: one request and
// one result in all means that the first two left neither.
TEST_F(StaffDesk, AFieldBeyondTheListSendsNothing) {
    for (const int field : {14, 200}) {
        session.staff.global_staff_edit("7", static_cast<brn::proto::AccountField>(field), 1, "x");
    }
    session.staff.global_staff_edit("7", brn::proto::AccountField::sp, 5, "");
    ASSERT_TRUE(results(1));
    EXPECT_EQ(front.asked(), std::vector<std::string>{"POST /v1/staff/edit"});
    EXPECT_EQ(session.events.staff_results.size(), 1u);
}

TEST_F(StaffDesk, ABanOfNegativeTimeIsForGood) {
    // Any negative time is brought to the one value -1, so the -5 in this answer must not come
    // through as it is.
    front.set("POST /v1/staff/find", R"({"results":[{"id":7,"code_name":"Bob","banned_until":-5}]})");
    session.staff.global_staff_find("Bo");
    ASSERT_TRUE(run_until([&] { return session.moderation.staff_account.has_value(); }));
    EXPECT_EQ(session.moderation.staff_account->banned_until, -1);
}

}  // namespace
