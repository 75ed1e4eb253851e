/*
 * Answers HTTP requests on a loopback port in the account service's place, for tests that run a
 * game server against it. One thread accepts a connection, reads the whole request, checks its
 * signature, records it and sends the answer chosen for its path. A request for a held path moves
 * to a thread of its own, which sleeps on a condition variable until the path is released or the
 * service stops. One mutex guards the profiles, set answers, recorded requests and held paths,
 * which the test's thread and the serving threads share. Tickets are signed apart from all this,
 * with the key that the status answer publishes.
 */
#include "Tests/Server/Core/Posix/StandInService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Text.h"

namespace test {
namespace {

// Both the middle part of a ticket and the key's name in the status answer use this number; they
// must agree for a ticket's key to be found.
constexpr int ticket_slot = 3;
// The limit counts head and body together.
constexpr size_t largest_request = 1 << 20;

// The search runs on a lower-case copy, but the value is cut from the original, since a base64
// signature would be ruined by a change of case. The line break before the name ties the match to
// the start of a line.
std::string header_of(const std::string& head, const std::string& name) {
    const std::string lower_head = eng::lower_ascii(head);
    const size_t at = lower_head.find("\r\n" + eng::lower_ascii(name) + ":");
    if (at == std::string::npos) return {};
    // The 3 skips the line break's two characters and the colon: for "expect" the value starts at
    // + 9.
    const size_t start = at + name.size() + 3;
    // The last header has no line break after it once the head is cut, so end is npos; the huge
    // count that follows is clipped by substr to the rest of the text.
    const size_t end = head.find("\r\n", start);
    return std::string(eng::trim_view(std::string_view(head).substr(start, end - start)));
}

const char* reason_of(int status) {
    return status < 300 ? "OK" : "Refused";
}

}  // namespace

eng::json::Value profile_json(uint64_t account, const std::string& code_name, uint32_t xp) {
    eng::json::Value profile;
    profile["id"] = account;
    profile["code_name"] = code_name;
    profile["xp"] = xp;
    profile["rev"] = 1;
    profile["stats"]["kills"] = 10;
    profile["stats"]["deaths"] = 5;
    return profile;
}

StandInService::StandInService(uint64_t server_id, const eng::KeyPair& server_key)
    : server_id_(server_id),
      server_key_(server_key),
      ticket_key_(eng::make_key_pair()),
      other_key_(eng::make_key_pair()) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname then writes the real
    // address back, and port_ is read from that.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(::bind(static_cast<int>(listener_), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(static_cast<int>(listener_), 16), 0);
    ::getsockname(static_cast<int>(listener_), reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, when the socket listens and every member is built, because serve()
    // uses them at once.
    thread_ = std::thread([this] { serve(); });
}

StandInService::~StandInService() {
    {
        // The flag is atomic, but setting it under the mutex keeps a waiter from missing the
        // wake-up between testing its condition and falling asleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    // The serving thread is joined first because it alone adds to waiting_, which must not grow
    // while the loop below walks it. The listener is closed when no thread polls it any more.
    thread_.join();
    for (std::thread& waiting : waiting_)
        waiting.join();
    ::close(static_cast<int>(listener_));
}

// A ticket is the encoded payload, the slot and the encoded signature, joined by dots. The
// signature covers the JSON text itself, not its base64 form.
std::string StandInService::sign_ticket(const TicketClaims& claims, const eng::KeyPair& key) const {
    const auto now = static_cast<int64_t>(eng::unix_seconds());
    std::array<uint8_t, 16> random{};
    eng::random_bytes(random);
    eng::json::Value payload;
    payload["v"] = 1;
    payload["aid"] = claims.account;
    payload["cn"] = claims.code_name;
    payload["xp"] = 0;
    payload["rank"] = 0;
    payload["grole"] = claims.global_role;
    payload["sid"] = claims.server;
    payload["iat"] = now + claims.issued_offset;
    // Offsets count from now: 300 gives a ticket good for five minutes, and a negative one gives a
    // ticket that has already expired.
    payload["exp"] = now + claims.expires_offset;
    // Sixteen random bytes become 32 hex digits. A nonce given in the claims is used as it is, so
    // a test can repeat one.
    payload["nonce"] = claims.nonce.empty() ? eng::to_hex(random) : claims.nonce;
    if (claims.follow != 0) payload["intent"]["friend"] = claims.follow;
    const std::string text = payload.dump();
    const eng::Signature signature = eng::ed25519_sign(eng::bytes_of(text), key.seed, key.public_key);
    return eng::base64_encode(eng::bytes_of(text), false) + "." + std::to_string(ticket_slot) + "." +
           eng::base64_encode(signature, false);
}

std::string StandInService::ticket(const TicketClaims& claims) const {
    return sign_ticket(claims, ticket_key_);
}

// Claims and slot are handled just as in ticket(), so the signing key is the only difference.
std::string StandInService::forged_ticket(const TicketClaims& claims) const {
    return sign_ticket(claims, other_key_);
}

void StandInService::set_profile(uint64_t account, eng::json::Value profile) {
    const std::lock_guard lock(mutex_);
    profiles_[account] = std::move(profile);
}

void StandInService::set_answer(const std::string& path, ServiceAnswer answer) {
    const std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

void StandInService::clear_answer(const std::string& path) {
    const std::lock_guard lock(mutex_);
    answers_.erase(path);
}

// Returns copies in order of arrival, so the caller can read them while the serving thread records
// more.
std::vector<ServiceRequest> StandInService::requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<ServiceRequest> found;
    for (const ServiceRequest& request : requests_) {
        if (request.path == path) found.push_back(request);
    }
    return found;
}

void StandInService::serve() {
    while (!stopping_) {
        pollfd waiting{.fd = static_cast<int>(listener_), .events = POLLIN, .revents = 0};
        // The 20 ms limit lets the loop look at stopping_ again; a bare accept would block and
        // keep the destructor's join waiting.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept(static_cast<int>(listener_), nullptr, nullptr);
        if (connection < 0) continue;
        if (handle(connection)) ::close(connection);
    }
}

void StandInService::hold(const std::string& path) {
    const std::lock_guard lock(mutex_);
    held_.insert(path);
}

void StandInService::release(const std::string& path) {
    {
        const std::lock_guard lock(mutex_);
        held_.erase(path);
    }
    // Waiters may be waiting for different paths, so all are woken and each tests its own.
    released_.notify_all();
}

// The result says who closes the connection: true leaves it to serve(), false to the waiting
// thread. A client that leaves before its request is complete is not recorded.
bool StandInService::handle(intptr_t connection) {
    std::string data;
    size_t head_end = std::string::npos;
    size_t body_bytes = 0;
    bool continued = false;
    char buffer[4096];
    while (data.size() < largest_request) {
        if (head_end == std::string::npos && (head_end = data.find("\r\n\r\n")) != std::string::npos) {
            // Without a content-length the text is empty and reads as 0, so the request ends at
            // the blank line.
            body_bytes = static_cast<size_t>(std::strtoull(header_of(data, "content-length").c_str(), nullptr, 10));
            // A client that asks this may keep its body back until it is told to go on. The flag
            // makes sure it is told once.
            if (!continued && eng::lower_ascii(header_of(data, "expect")) == "100-continue") {
                constexpr std::string_view go_on = "HTTP/1.1 100 Continue\r\n\r\n";
                ::send(static_cast<int>(connection), go_on.data(), go_on.size(), MSG_NOSIGNAL);
                continued = true;
            }
        }
        // The 4 is the blank line's characters: a head of 120 bytes and a body of 30 are complete
        // at 154.
        if (head_end != std::string::npos && data.size() >= head_end + 4 + body_bytes) break;
        const ssize_t got = ::recv(static_cast<int>(connection), buffer, sizeof(buffer), 0);
        if (got <= 0) return true;
        data.append(buffer, static_cast<size_t>(got));
    }
    if (head_end == std::string::npos) return true;

    ServiceRequest request;
    const std::string head = data.substr(0, head_end);
    const size_t space = head.find(' ');
    request.method = head.substr(0, space);
    // In "POST /v1/server/profile HTTP/1.1" the spaces are at 4 and 23, so the path starts at 5
    // and has 23 - 4 - 1 = 18 characters.
    request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    request.body = data.substr(head_end + 4, body_bytes);
    if (request.path.starts_with("/v1/server/")) {
        const std::string text = eng::signed_request_text(request.method, request.path, header_of(head, "X-PLAS-Time"),
                                                          header_of(head, "X-PLAS-Nonce"), eng::bytes_of(request.body));
        eng::Bytes signature;
        eng::Signature exact{};
        // The size must match before the copy below, because exact is a fixed array.
        const bool decoded =
            eng::base64_decode(header_of(head, "X-PLAS-Sig"), signature) && signature.size() == exact.size();
        if (decoded) std::copy(signature.begin(), signature.end(), exact.begin());
        request.signature_ok = decoded && header_of(head, "X-PLAS-Server") == std::to_string(server_id_) &&
                               eng::ed25519_verify(eng::bytes_of(text), exact, server_key_.public_key);
    }
    {
        const std::lock_guard lock(mutex_);
        // Recorded before the held check, so a test can see a request that is still unanswered.
        requests_.push_back(request);
        if (held_.contains(request.path)) {
            // The thread takes copies, as handle() returns before it replies. Stopping also ends
            // its wait, so the destructor can join it.
            waiting_.emplace_back([this, connection, request] {
                {
                    std::unique_lock waiting(mutex_);
                    released_.wait(waiting, [&] { return stopping_ || !held_.contains(request.path); });
                }
                // The lock is given up first: answer() takes the same mutex, which a thread may
                // not lock twice.
                reply(connection, request);
                ::close(static_cast<int>(connection));
            });
            return false;
        }
    }
    reply(connection, request);
    return true;
}

// MSG_NOSIGNAL turns a send to a client who has gone into an error; otherwise the signal could end
// the test process.
void StandInService::reply(intptr_t connection, const ServiceRequest& request) {
    const ServiceAnswer reply = answer(request);
    const std::string text =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_of(reply.status) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply.body.size()) +
        "\r\nConnection: close\r\n\r\n" + reply.body;
    ::send(static_cast<int>(connection), text.data(), text.size(), MSG_NOSIGNAL);
}

// The order of the cases matters. Status comes first since it needs no signature, and a request
// that fails the check gets 401 even where an answer is set for its path. A set answer goes before
// the built-in ones, and a path with neither gets 200 and an empty object.
ServiceAnswer StandInService::answer(const ServiceRequest& request) {
    const std::lock_guard lock(mutex_);
    if (request.path == "/v1/status") {
        eng::json::Value status;
        status["keys"][std::to_string(ticket_slot)] = eng::to_hex(ticket_key_.public_key);
        return {.status = 200, .body = status.dump()};
    }
    if (!request.signature_ok)
        return {.status = 401, .body = R"({"error":"That request is not signed by its server."})"};
    if (const auto set = answers_.find(request.path); set != answers_.end()) return set->second;
    if (request.path == "/v1/server/profile") {
        eng::json::Value asked;
        eng::json::parse(request.body, asked);
        const auto profile = profiles_.find(asked.get("account").as_uint64());
        if (profile == profiles_.end()) return {.status = 404, .body = R"({"error":"No such soldier."})"};
        return {.status = 200, .body = profile->second.dump()};
    }
    if (request.path == "/v1/server/heartbeat") return {.status = 200, .body = R"({"tier":1,"pl_shop_rev":0})"};
    return {};
}

}  // namespace test
