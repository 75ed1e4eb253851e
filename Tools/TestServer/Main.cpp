// A game server on its own, for trying the game against it on this machine:
//
//   TestServer --plas URL [--port N] [--packs DIR] [--pack-tests BITS] [--pack-rate KBIT] [--data DIR] [--folder DIR]
//   [--name TEXT]
//
// It registers a fresh identity with the local account service, serves the Quorvale data folder and the packs
// folder, keeps its accounts, channels and recordings in its folder, and runs until it is interrupted. --pack-tests
// makes it misbehave while it serves its packs (the bits of `brns::pack_tests`), to try a client's defences, and
// --pack-rate sets its upload for all downloads together, in units of 128 bytes a second.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Server/Core/Server.h"

namespace {

constexpr double register_timeout_seconds = 15;
constexpr double idle_seconds = 0.1;
constexpr int max_json_depth = 64;

std::atomic<bool> interrupted = false;

void on_signal(int) {
    interrupted = true;
}

struct Arguments {
    std::string plas_url;
    int port = brn::proto::default_port;
    std::filesystem::path packs;
    int pack_tests = 0;
    int pack_rate = 4000;
    std::filesystem::path data;
    std::filesystem::path folder = "test-server";
    std::string name = "Test server";
};

bool read_arguments(int count, char** values, Arguments& arguments) {
    for (int at = 1; at + 1 < count; at += 2) {
        const std::string_view key = values[at];
        const std::string value = values[at + 1];
        if (key == "--plas") {
            arguments.plas_url = value;
        } else if (key == "--port") {
            if (!eng::parse_int(value, arguments.port) || arguments.port < 0 || arguments.port > 65535) return false;
        } else if (key == "--packs") {
            arguments.packs = eng::path_from_utf8(value);
        } else if (key == "--pack-tests") {
            if (!eng::parse_int(value, arguments.pack_tests) || arguments.pack_tests < 0) return false;
        } else if (key == "--pack-rate") {
            if (!eng::parse_int(value, arguments.pack_rate) || arguments.pack_rate < 1) return false;
        } else if (key == "--data") {
            arguments.data = eng::path_from_utf8(value);
        } else if (key == "--folder") {
            arguments.folder = eng::path_from_utf8(value);
        } else if (key == "--name") {
            arguments.name = value;
        } else {
            return false;
        }
    }
    return count % 2 == 1 && !arguments.plas_url.empty();
}

// The local service gives a server started for tests an id for the public key it is shown. The key lives only as
// long as the process, so nothing secret is left on disk.
uint64_t register_server(const Arguments& arguments, const eng::KeyPair& key, std::string& error) {
    eng::json::Value body;
    body["pubkey"] = eng::to_hex(key.public_key);
    body["name"] = arguments.name;
    eng::net::HttpRequest request;
    request.method = "POST";
    request.url = eng::join_url(arguments.plas_url, "/v1/dev/server");
    request.body = body.dump();
    request.timeout = register_timeout_seconds;
    const eng::net::HttpResponse response = eng::net::perform_request(request);
    eng::json::Value answer;
    eng::json::parse(response.body, answer, nullptr, max_json_depth);
    if (!response.error.empty())
        error = response.error;
    else if (response.status < 200 || response.status > 299)
        error = answer.get("error").as_string("refused");
    return error.empty() ? answer.get("server_id").as_uint64() : 0;
}

}  // namespace

int main(int count, char** values) {
    Arguments arguments;
    if (!read_arguments(count, values, arguments)) {
        std::fputs(
            "usage: TestServer --plas URL [--port N] [--packs DIR] [--pack-tests BITS] [--pack-rate KBIT] [--data DIR] "
            "[--folder DIR] [--name TEXT]\n",
            stderr);
        return EXIT_FAILURE;
    }
    std::error_code ignored;
    std::filesystem::create_directories(arguments.folder, ignored);
    eng::log_open(eng::path_to_utf8(arguments.folder / "server.log"), true);

    const eng::KeyPair key = eng::make_key_pair();
    std::string error;
    const uint64_t server_id = key.present ? register_server(arguments, key, error) : 0;
    if (server_id == 0) {
        eng::log_print(eng::LogLevel::error, "TestServer: the account service gave no id: %s", error.c_str());
        return EXIT_FAILURE;
    }

    brns::ServerOptions options;
    options.plas_url = arguments.plas_url;
    options.server_id = server_id;
    options.server_key = key;
    options.name = arguments.name;
    options.local_only = true;
    options.listed = false;
    options.port = static_cast<uint16_t>(arguments.port);
    options.packs_dir = arguments.packs;
    options.pack_test_flags = static_cast<uint32_t>(arguments.pack_tests);
    options.pack_rate_kbit = static_cast<uint32_t>(arguments.pack_rate);
    options.client_data = arguments.data;
    options.accounts_dir = arguments.folder / "accounts";
    options.staff_file = arguments.folder / "staff.cfg";
    options.channels_file = arguments.folder / "channels.cfg";
    options.recordings_dir = arguments.folder / "recordings";

    brns::Server server;
    if (!server.run(options, error)) return EXIT_FAILURE;
    std::printf("Serving on UDP %u\n", server.port());
    std::fflush(stdout);
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    while (!interrupted)
        eng::sleep_precise(idle_seconds);
    server.stop();
    eng::log_close();
    return EXIT_SUCCESS;
}
