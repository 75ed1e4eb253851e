// The network layer from the command line, for the tests that need two processes.
//
//   NetProbe host                                   prints its port, then echoes one client's messages
//   NetProbe client PORT                            sends messages of many sizes and checks their echoes
//   NetProbe METHOD URL TIMEOUT [BODY [NAME VALUE]] performs a request and prints the response as JSON
//   NetProbe twice METHOD URL ...                   performs it, and a moment later once more in the same process,
//                                                   and prints the second response with the first one's error
#include <cstdio>
#include <cstdlib>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Json.h"
#include "Engine/Net/Channel.h"
#include "Engine/Net/Connection.h"
#include "Engine/Net/Host.h"
#include "Engine/Net/Http.h"

namespace {

using namespace eng;
using namespace eng::net;

constexpr uint32_t version = 27;
constexpr double frame_seconds = 0.005;
constexpr double limit_seconds = 120;
constexpr size_t shown_body_bytes = 1000;
// Long enough for a server that closes a connection after its answer to have done so.
constexpr double between_requests_seconds = 0.5;

// Runs frames until one gives an exit code.
template <class Frame>
int run_frames(Frame frame) {
    for (const double start = now_seconds(); now_seconds() - start < limit_seconds; sleep_precise(frame_seconds)) {
        if (const std::optional<int> code = frame(now_seconds())) return *code;
    }
    std::puts("ran out of time");
    return EXIT_FAILURE;
}

int run_host() {
    Host host;
    if (!host.listen(0, 1, version)) return EXIT_FAILURE;
    std::printf("port %u\n", host.port());
    std::fflush(stdout);
    return run_frames([&](double now) -> std::optional<int> {
        std::vector<Event> events;
        host.poll(now, events);
        for (Event& event : events) {
            if (event.kind == EventKind::message) host.send(event.peer, std::move(event.bytes), true);
            if (event.kind != EventKind::disconnected) continue;
            std::printf("client left: %s\n", event.reason.c_str());
            return EXIT_SUCCESS;
        }
        host.flush(now);
        return std::nullopt;
    });
}

std::vector<Bytes> sample_messages() {
    std::vector<Bytes> messages;
    for (size_t size = 1; size <= max_message_bytes; size *= 2) {
        Bytes& message = messages.emplace_back();
        while (message.size() < size) {
            message.push_back(static_cast<uint8_t>(message.size() % 251));
        }
    }
    return messages;
}

int run_client(uint16_t port) {
    const std::vector<Bytes> messages = sample_messages();
    Connection connection;
    if (!connection.connect({loopback_ip, port}, version, now_seconds())) return EXIT_FAILURE;
    for (const Bytes& message : messages) {
        connection.send(message, true);
    }
    std::vector<Bytes> echoes;
    return run_frames([&](double now) -> std::optional<int> {
        std::vector<Event> events;
        connection.poll(now, events);
        for (Event& event : events) {
            if (event.kind == EventKind::message) echoes.push_back(std::move(event.bytes));
            if (event.kind != EventKind::disconnected) continue;
            std::printf("disconnected: %s\n", event.reason.c_str());
            return EXIT_FAILURE;
        }
        connection.flush(now);
        if (echoes.size() < messages.size()) return std::nullopt;
        connection.disconnect(echoes == messages ? "every echo matched" : "an echo differed");
        return EXIT_SUCCESS;
    });
}

int run_request(std::span<const std::string> words, bool twice) {
    HttpRequest request{.method = words[0], .url = words[1], .timeout = std::atof(words[2].c_str())};
    if (words.size() > 3) request.body = words[3];
    if (words.size() > 5) request.headers.emplace_back(words[4], words[5]);
    set_user_agent("Probe/1");
    std::string first_error;
    if (twice) {
        first_error = perform_request(request).error;
        sleep_precise(between_requests_seconds);
    }
    const HttpResponse response = perform_request(request);

    json::Value report;
    if (twice) report["first_error"] = first_error;
    report["status"] = response.status;
    report["error"] = response.error;
    report["size"] = static_cast<uint64_t>(response.body.size());
    report["body"] = response.body.substr(0, shown_body_bytes);
    report["signature"] = response.header("X-SIG");
    for (const auto& [name, value] : response.headers) {
        report["headers"][name] = value;
    }
    std::puts(report.dump().c_str());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int count, char** arguments) {
    const std::vector<std::string> words(arguments + 1, arguments + count);
    set_loopback_only(true);
    if (words.size() == 1 && words[0] == "host") return run_host();
    if (words.size() == 2 && words[0] == "client")
        return run_client(static_cast<uint16_t>(std::atoi(words[1].c_str())));
    if (words.size() >= 4 && words[0] == "twice") return run_request(std::span(words).subspan(1), true);
    if (words.size() >= 3) return run_request(words, false);
    std::puts("usage: NetProbe host | client PORT | [twice] METHOD URL TIMEOUT [BODY [NAME VALUE]]");
    return EXIT_FAILURE;
}
