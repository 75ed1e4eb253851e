// Sign-ins to the local account service while other programs on the machine hold connections to it open and send
// their requests slowly: 256 connections that have each sent half a request line, and then send one more byte every
// two seconds. Each sign-in comes on a connection of its own and is timed from its connect to the last byte of its
// answer. The service and every client run in this process, over loopback.
#include <httplib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Bench/Support/Measure.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t slow_clients = 256;
constexpr auto trickle_every = std::chrono::seconds(2);  // inside the 5 s that a read may wait for its next byte
constexpr std::size_t sign_ins = 200;
constexpr std::size_t quiet_sign_ins = 50;  // first, with no slow client, for the figure to read the row beside
constexpr double target_ms = 100;
constexpr int answer_wait_ms = 30'000;
constexpr const char* username = "bench_signin";
constexpr const char* password = "bench-password";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_plas: %s\n", what);
    std::exit(EXIT_FAILURE);
}

socket_t connect_to(std::uint16_t port) {
    const socket_t socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket == INVALID_SOCKET) return socket;
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        httplib::detail::close_socket(socket);
        return INVALID_SOCKET;
    }
    return socket;
}

bool send_all(socket_t socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = httplib::detail::send_socket(socket, bytes.data(), bytes.size(), 0);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// The status of the one answer that comes on the connection, or 0 when none came whole.
int read_answer(socket_t socket) {
    std::string in;
    for (;;) {
        const std::size_t head_end = in.find("\r\n\r\n");
        if (head_end != std::string::npos) {
            const std::size_t field = in.find("Content-Length: ");
            const std::size_t length =
                field < head_end ? std::strtoul(in.c_str() + field + 16, nullptr, 10) : std::size_t{0};
            if (in.size() >= head_end + 4 + length) return std::atoi(in.c_str() + in.find(' ') + 1);
        }
        if (httplib::detail::select_read(socket, answer_wait_ms / 1000, 0) <= 0) return 0;
        char buffer[4096];
        const ssize_t got = httplib::detail::read_socket(socket, buffer, sizeof buffer, 0);
        if (got <= 0) return 0;
        in.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string post(const char* path, const std::string& body) {
    return std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// One request on a connection of its own: its time in milliseconds, or -1 when it was not answered `wanted`.
double timed_request(std::uint16_t port, const std::string& request, int wanted) {
    const auto start = Clock::now();
    const socket_t socket = connect_to(port);
    if (socket == INVALID_SOCKET) return -1;
    const bool sent = send_all(socket, request);
    const int status = sent ? read_answer(socket) : 0;
    const double taken = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    httplib::detail::close_socket(socket);
    return status == wanted ? taken : -1;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// Sign-ins one after the other; empty when one of them failed.
std::vector<double> sign_in_times(std::uint16_t port, std::size_t count) {
    const std::string request =
        post("/v1/session", std::string("{\"username\":\"") + username + "\",\"password\":\"" + password + "\"}");
    std::vector<double> times;
    for (std::size_t index = 0; index < count; ++index) {
        const double taken = timed_request(port, request, 200);
        if (taken < 0) return {};
        times.push_back(taken);
    }
    return times;
}

// Whether the service still holds the connection open: it has sent nothing on it, and not closed it.
bool still_open(socket_t socket) {
    return httplib::detail::select_read(socket, 0, 0) == 0;
}

class Scratch {
public:
    Scratch() {
        std::array<std::uint8_t, 8> name{};
        if (eng::random_bytes(name) != 0) fail("no random name");
        path = std::filesystem::temp_directory_path() / ("brannoch-bench-plas-" + eng::to_hex(name));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

int main() {
    const Scratch folder;
    brn::localplas::Service service;
    brn::localplas::ServiceOptions options;
    options.state = folder.path / "service";
    std::string error;
    if (!service.open(options, error)) fail(error.c_str());
    brn::localplas::HttpFront front(service);
    if (!front.start(0, error)) fail(error.c_str());
    const std::uint16_t port = front.port();
    if (timed_request(port,
                      post("/v1/account/create",
                           std::string("{\"username\":\"") + username + "\",\"password\":\"" + password + "\"}"),
                      200) < 0) {
        fail("the account was not made");
    }
    const std::vector<double> quiet = sign_in_times(port, quiet_sign_ins);
    if (quiet.empty()) fail("a sign-in with no slow client failed");

    std::vector<socket_t> slow;
    for (std::size_t index = 0; index < slow_clients; ++index) {
        const socket_t socket = connect_to(port);
        if (socket == INVALID_SOCKET || !send_all(socket, "POST /v1/sess")) fail("a slow client could not connect");
        slow.push_back(socket);
    }
    std::atomic<bool> done = false;
    std::atomic<int> trickles = 0;
    std::thread trickler([&] {
        auto next = Clock::now() + trickle_every;
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (Clock::now() < next) continue;
            next += trickle_every;
            for (const socket_t socket : slow)
                send_all(socket, "i");
            trickles += 1;
        }
    });
    const std::vector<double> times = sign_in_times(port, sign_ins);
    done = true;
    trickler.join();
    std::size_t held = 0;
    for (const socket_t socket : slow) {
        held += still_open(socket) ? 1 : 0;
        httplib::detail::close_socket(socket);
    }
    front.stop();

    // The row holds only while every slow client was held all along and every sign-in was answered.
    const bool measured = times.size() == sign_ins && held == slow_clients;
    bench::print_row("plas_signin_under_slow_clients_ms", measured ? percentile(times, 0.99) : -1, "ms",
                     bench::at_most(target_ms));
    std::fprintf(stderr,
                 "sign-ins beside %zu slow clients (%zu held to the end, %d rounds of a byte each): median %.1f ms, "
                 "slowest %.1f ms of %zu; with no slow client: median %.1f ms, 99th percentile %.1f ms of %zu\n",
                 slow_clients, held, trickles.load(), percentile(times, 0.5),
                 times.empty() ? -1.0 : *std::max_element(times.begin(), times.end()), times.size(),
                 percentile(quiet, 0.5), percentile(quiet, 0.99), quiet.size());
    return measured ? 0 : 1;
}
