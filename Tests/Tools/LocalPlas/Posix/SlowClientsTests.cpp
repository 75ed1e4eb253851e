// Clients that send their requests slowly, in pieces, or not at all, over raw loopback sockets: none of them may hold
// up the answers to anyone else, and a request that comes in pieces is answered as one that came at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/JsonObject.h"
#include "Tests/Support/WaitUntil.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t slow_clients = 256;
constexpr std::size_t idle_clients = 64;                 // connected, and never a byte
constexpr auto trickle_every = std::chrono::seconds(1);  // well inside the 5 s a read may wait for its next byte
constexpr std::size_t sign_ins = 20;
// The bench holds a sign-in beside the same slow clients to 100 ms. Here the machine may be building beside the test,
// and the build is not optimised, so the bound is looser; it still fails for the stall it guards against, where every
// answer waited for a slow client's 5 s read to time out, or for good while the clients kept trickling.
constexpr auto sign_in_bound = std::chrono::milliseconds(2000);
constexpr int answer_wait_ms = 30'000;

int connect_to(const test::RunningService& plas) {
    const std::string url = plas.url();
    const int port = std::atoi(url.substr(url.rfind(':') + 1).c_str());
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ADD_FAILURE() << "could not connect to " << url;
        if (socket >= 0) close(socket);
        return -1;
    }
    return socket;
}

bool send_all(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

struct Reply {
    int status = 0;
    std::string head;
    std::string body;
};

// Reads answers until `count` final ones have come, or the connection ends; 1xx answers are kept in `interim`.
std::vector<Reply> read_replies(int socket, std::size_t count, std::vector<std::string>* interim = nullptr) {
    std::vector<Reply> replies;
    std::string in;
    while (replies.size() < count) {
        const std::size_t head_end = in.find("\r\n\r\n");
        if (head_end != std::string::npos) {
            Reply reply;
            reply.head = in.substr(0, head_end + 4);
            reply.status = std::atoi(reply.head.c_str() + reply.head.find(' ') + 1);
            std::size_t length = 0;
            const std::size_t field = reply.head.find("Content-Length: ");
            if (field != std::string::npos) length = std::strtoul(reply.head.c_str() + field + 16, nullptr, 10);
            if (in.size() >= head_end + 4 + length) {
                reply.body = in.substr(head_end + 4, length);
                in.erase(0, head_end + 4 + length);
                if (reply.status >= 100 && reply.status < 200) {
                    if (interim) interim->push_back(reply.head);
                } else {
                    replies.push_back(std::move(reply));
                }
                continue;
            }
        }
        pollfd wait{socket, POLLIN, 0};
        if (poll(&wait, 1, answer_wait_ms) != 1) break;
        char buffer[4096];
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        in.append(buffer, static_cast<size_t>(got));
    }
    return replies;
}

// Whether the service still holds the connection: nothing has come from it, and it has not been closed.
bool still_open(int socket) {
    char byte = 0;
    return recv(socket, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

std::string post(const std::string& path, const std::string& body, const std::string& extra_headers = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra_headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(LocalPlasSlowClients, SignInsAreAnsweredAtOnceWhileManyClientsTrickleHalfARequestOrSendNothing) {
    test::RunningService plas;
    test::Player owner(plas);
    owner.create("trickled_past", "TrickledPast");
    const std::string sign_in =
        post("/v1/session", eng::json::object({{"username", "trickled_past"}, {"password", "password1"}}).dump());

    std::vector<int> slow;
    for (std::size_t index = 0; index < slow_clients; ++index) {
        const int socket = connect_to(plas);
        ASSERT_GE(socket, 0);
        slow.push_back(socket);
        // Half of a request line.
        ASSERT_TRUE(send_all(socket, "POST /v1/sess"));
    }
    std::vector<int> idle;
    for (std::size_t index = 0; index < idle_clients; ++index) {
        const int socket = connect_to(plas);
        ASSERT_GE(socket, 0);
        idle.push_back(socket);
    }
    std::atomic<bool> done = false;
    std::atomic<int> rounds = 0;
    std::thread trickler([&] {
        auto next = Clock::now() + trickle_every;
        while (!done) {
            std::this_thread::sleep_until(std::min(next, Clock::now() + std::chrono::milliseconds(20)));
            if (Clock::now() < next) continue;
            next += trickle_every;
            for (const int socket : slow)
                send_all(socket, "i");
            rounds += 1;
        }
    });

    // Sign-ins from connections of their own until there have been enough of them and the slow clients have kept
    // trickling through them.
    std::vector<double> took_ms;
    const int rounds_before = rounds;
    const bool enough = test::wait_until([&] {
        const auto start = Clock::now();
        const int socket = connect_to(plas);
        if (socket < 0 || !send_all(socket, sign_in)) return true;
        const std::vector<Reply> replies = read_replies(socket, 1);
        took_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        close(socket);
        EXPECT_EQ(replies.size(), 1u);
        if (!replies.empty()) {
            EXPECT_EQ(replies[0].status, 200) << replies[0].body;
        }
        return took_ms.size() >= sign_ins && rounds >= rounds_before + 2;
    });
    done = true;
    trickler.join();
    EXPECT_TRUE(enough);
    const double bound_ms = std::chrono::duration<double, std::milli>(sign_in_bound).count();
    for (std::size_t index = 0; index < took_ms.size(); ++index) {
        EXPECT_LT(took_ms[index], bound_ms) << "sign-in " << index << " of " << took_ms.size();
    }
    // The slow clients were held all the while, not dropped to make room.
    std::size_t open = 0;
    for (const int socket : slow) {
        open += still_open(socket) ? 1 : 0;
        close(socket);
    }
    EXPECT_EQ(open, slow_clients);
    for (const int socket : idle)
        close(socket);
}

// Requests that reach the service in pieces, in one with others, or in chunks, get the answers they get whole.
TEST(LocalPlasSlowClients, RequestsInPiecesAreAnsweredAsWholeOnes) {
    test::RunningService plas;
    test::Player owner(plas);
    owner.create("in_pieces", "InPieces");
    const std::string body = eng::json::object({{"username", "in_pieces"}, {"password", "password1"}}).dump();
    const std::string wrong = eng::json::object({{"username", "in_pieces"}, {"password", "wrong_one"}}).dump();
    const std::string status = "GET /v1/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<int> statuses;
    };
    const std::string whole = post("/v1/session", body);
    const std::string head_only = whole.substr(0, whole.size() - body.size());
    const auto hex = [](std::size_t size) {
        char text[32];
        std::snprintf(text, sizeof text, "%zx", size);
        return std::string(text);
    };
    const std::string chunked = "POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                hex(10) + "\r\n" + body.substr(0, 10) + "\r\n" + hex(body.size() - 10) + "\r\n" +
                                body.substr(10) + "\r\n0\r\n\r\n";
    const std::vector<Case> cases = {
        {"a byte at a time", {}, {200}},
        {"the head, then the body", {head_only, body}, {200}},
        {"three requests in one send", {status + post("/v1/session", wrong) + status}, {200, 401, 200}},
        {"a chunked body in two sends",
         {chunked.substr(0, chunked.size() - 9), chunked.substr(chunked.size() - 9)},
         {200}},
        {"one that asks for the connection to close", {post("/v1/session", body, "Connection: close\r\n")}, {200}},
    };
    for (Case test_case : cases) {
        SCOPED_TRACE(test_case.name);
        if (test_case.pieces.empty()) {
            for (const char byte : whole)
                test_case.pieces.emplace_back(1, byte);
        }
        const int socket = connect_to(plas);
        ASSERT_GE(socket, 0);
        for (const std::string& piece : test_case.pieces) {
            ASSERT_TRUE(send_all(socket, piece));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::vector<Reply> replies = read_replies(socket, test_case.statuses.size());
        ASSERT_EQ(replies.size(), test_case.statuses.size());
        for (std::size_t index = 0; index < replies.size(); ++index) {
            EXPECT_EQ(replies[index].status, test_case.statuses[index]) << replies[index].body;
            eng::json::Value answer;
            EXPECT_TRUE(eng::json::parse(replies[index].body, answer)) << replies[index].body;
        }
        close(socket);
    }
}

// A client that waits for "100 Continue" before its body is told to go on once, and then answered.
TEST(LocalPlasSlowClients, AClientThatAsksToContinueIsToldOnce) {
    test::RunningService plas;
    test::Player owner(plas);
    owner.create("go_on", "GoOn");
    const std::string body = eng::json::object({{"username", "go_on"}, {"password", "password1"}}).dump();
    const std::string request = post("/v1/session", body, "Expect: 100-continue\r\n");
    const int socket = connect_to(plas);
    ASSERT_GE(socket, 0);
    ASSERT_TRUE(send_all(socket, request.substr(0, request.size() - body.size())));
    pollfd wait{socket, POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, answer_wait_ms), 1);
    char buffer[64];
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    ASSERT_GT(got, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(got)), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(send_all(socket, body));
    std::vector<std::string> interim;
    const std::vector<Reply> replies = read_replies(socket, 1, &interim);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 200) << replies[0].body;
    EXPECT_TRUE(interim.empty());
    close(socket);
}

}  // namespace
