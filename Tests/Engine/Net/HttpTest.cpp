// The address rules and the worker pool. https_test.py tries the requests themselves, against real servers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>

#include "Engine/Net/HttpClient.h"
#include "Tests/Support/WaitUntil.h"

namespace eng::net {
namespace {

TEST(Url, Parses) {
    // Each expected string is the host, port and path joined by spaces, or "refused" when
    // parse_url returns false. A missing port follows the scheme, 443 or 80, a missing path
    // becomes /, and an IPv6 host loses its brackets. A port may be hexadecimal: 0x50 is 5 * 16 =
    // 80.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org", "example.org 443 /"},
        {"http://localhost/v1/status?a=b/c", "localhost 80 /v1/status?a=b/c"},
        {"https://example.org:0x50/", "example.org 80 /"},
        {"https://[::1]:8443/x", "::1 8443 /x"},
        {"https://[::1]", "::1 443 /"},
        {"https://[::1", "refused"},
        {"https://example.org:0", "refused"},
        {"https://example.org:70000", "refused"},
        {"https://example.org:", "refused"},
        {"https://:443/", "refused"},
        {"https:///x", "refused"},
        {"HTTPS://example.org", "refused"},
        {"ftp://example.org", "refused"},
    };
    for (const auto& [url, expected] : cases) {
        ParsedUrl parsed;
        const bool taken = parse_url(url, parsed);
        EXPECT_EQ(taken ? parsed.host + " " + std::to_string(parsed.port) + " " + parsed.path : "refused", expected)
            << url;
    }
}

TEST(Url, PlainHttpIsForThisMachineOnly) {
    std::string error;
    // These pass for different reasons: any 127.x.x.x address, localhost in whatever case and ::1
    // count as this machine, while 127.example.org passes only because it is https. The same name
    // is refused over http below.
    for (const char* url :
         {"http://127.0.0.1:8/", "http://127.9.0.2", "http://LocalHost", "http://[::1]:8", "https://127.example.org"}) {
        EXPECT_TRUE(check_url(url, error)) << error;
    }
    // Each of these only looks local: a prefix, a suffix or a user name resembles this machine,
    // but the host is another. The loop variable is a std::string so that the expected message can
    // be joined with +.
    for (const std::string url : {"http://192.168.0.5", "http://127.example.org", "http://127.0.0.1.example.org",
                                  "http://127.0.0.1@example.org", "http://localhost.example.org"}) {
        EXPECT_FALSE(check_url(url, error));
        EXPECT_EQ(error, "only https may be used off this machine: " + url);
    }
    EXPECT_FALSE(check_url("http://localhost:1@example.org", error));
}

// Requests to a bad address finish without touching the network.
TEST(HttpClient, CallbacksRunInOrderOnTheOwnersThreadAndMaySubmit) {
    HttpClient client(0);
    std::vector<std::string> errors;
    // The owner's id is taken here, when the lambda is made, so a callback run on a worker thread
    // would fail the comparison.
    const auto note = [&, owner = std::this_thread::get_id()](HttpResponse response) {
        EXPECT_EQ(std::this_thread::get_id(), owner);
        errors.push_back(response.error);
    };
    client.submit({.url = "one"}, note);
    // A null callback is allowed: the request is still taken, and nothing is added to the errors.
    client.submit({.url = "unheeded"}, nullptr);
    client.submit({.url = "two"}, [&](HttpResponse response) {
        note(response);
        client.submit({.url = "three"}, note);
    });
    client.drain(60);
    // The request submitted inside the second callback must not be answered within the same drain,
    // so exactly two errors are expected here. The third is then picked up by repeated deliveries.
    EXPECT_EQ(errors, (std::vector<std::string>{"not a web address: one", "not a web address: two"}));
    EXPECT_TRUE(test::wait_until([&] {
        client.deliver();
        return errors.size() == 3;
    }));
}

TEST(HttpClient, NoCallbackRunsAfterShutdown) {
    HttpClient client(3);
    const auto unwanted = [](HttpResponse) { ADD_FAILURE(); };
    // Callbacks run only when the owner delivers, so however many of the 200 have already
    // finished, none has been reported when shutdown begins. Those results must be dropped, and so
    // must the request submitted afterwards.
    for (int count = 0; count < 200; ++count) {
        client.submit({.url = "bad"}, unwanted);
    }
    client.shutdown();
    client.submit({.url = "bad"}, unwanted);
    client.drain(60);
}

// Closing lets a request under way finish, so that the service is never cut off in the middle of one, and runs no
// callback of it.
TEST(HttpClient, ShutdownWaitsForTheRequestUnderWay) {
    httplib::Server slow;
    std::atomic<bool> asked = false;
    std::atomic<bool> released = false;
    std::atomic<bool> answered = false;
    // The handler runs on a server thread, hence the atomic flags. It reports that the request has
    // arrived, holds it open until released, and sets answered last.
    slow.Post("/slow", [&](const httplib::Request& request, httplib::Response& response) {
        EXPECT_EQ(request.body, "[1,2,3]");
        asked = true;
        EXPECT_TRUE(test::wait_until([&] { return released.load(); }));
        response.set_content("{}", "application/json");
        answered = true;
    });
    // Binding comes before the serving thread starts, so the port is known and a failed bind ends
    // the test with no thread left to join.
    const int port = slow.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { slow.listen_after_bind(); });

    {
        // With one worker, the second request has to queue behind the one that the server is
        // holding.
        HttpClient client(1);
        client.submit(
            {.method = "POST", .url = "http://127.0.0.1:" + std::to_string(port) + "/slow", .body = "[1,2,3]"},
            [](HttpResponse) { ADD_FAILURE(); });
        client.submit({.url = "http://127.0.0.1:" + std::to_string(port) + "/never"},
                      [](HttpResponse) { ADD_FAILURE(); });
        // Without this wait, shutdown could begin before the first request was under way, and
        // there would be nothing for it to wait for.
        ASSERT_TRUE(test::wait_until([&] { return asked.load(); }));
        // shutdown blocks this thread, so another must release the handler. The 300 ms delay means
        // that a shutdown returning early would find answered still false.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            released = true;
        });
        client.shutdown();
        EXPECT_TRUE(answered) << "closing did not wait for the request under way";
        // The finished answer must not reach its callback even when a delivery is asked for after
        // shutdown.
        client.deliver();
        releaser.join();
    }
    // Stopping the server makes listen_after_bind return; without it the join would never end.
    slow.stop();
    serving.join();
}

// With a performer of its own the pool starts no thread: each request is prepared and performed on the owner's
// thread at the next delivery, in the order submitted, and one submitted by a callback waits for the delivery after.
TEST(HttpClient, APerformerOfItsOwnAnswersOnTheOwnersThreadAtEachDelivery) {
    // Records each request as its URL, a space and its first header's value, so an unsigned
    // request leaves a trailing space.
    struct Answers : HttpPerformer {
        std::vector<std::string> seen;
        std::thread::id owner = std::this_thread::get_id();
        HttpResponse perform(const HttpRequest& request) override {
            EXPECT_EQ(std::this_thread::get_id(), owner);
            seen.push_back(request.url + " " + (request.headers.empty() ? "" : request.headers[0].second));
            return {.status = 200, .body = request.url};
        }
    } answers;
    HttpClient client(answers);
    std::vector<std::string> bodies;
    const auto note = [&](HttpResponse response) { bodies.push_back(response.body); };
    // A preparing function may change the request before it is performed. An empty string means
    // success; any other text is an error, which keeps the request from the performer.
    const auto sign = [](HttpRequest& request) {
        request.headers.emplace_back("X-Signed", "yes");
        return std::string();
    };
    client.submit({.url = "https://a.example/1"}, note, sign);
    client.submit({.url = "https://a.example/2"}, [&](HttpResponse response) {
        note(response);
        client.submit({.url = "https://a.example/3"}, note);
    });
    client.submit({.url = "https://a.example/4"}, note, [](HttpRequest&) { return std::string("no random bytes"); });
    EXPECT_TRUE(answers.seen.empty()) << "performed before a delivery";
    client.deliver();
    // The fourth request is missing because its preparation failed, yet its callback still ran and
    // left the empty body expected below. The third, submitted during this delivery, has not been
    // performed yet.
    EXPECT_EQ(answers.seen, (std::vector<std::string>{"https://a.example/1 yes", "https://a.example/2 "}));
    EXPECT_EQ(bodies, (std::vector<std::string>{"https://a.example/1", "https://a.example/2", ""}));
    client.drain(0);
    EXPECT_EQ(bodies.back(), "https://a.example/3");
}

}  // namespace
}  // namespace eng::net
