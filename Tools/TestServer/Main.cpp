// A game server on its own, for trying the game against it on this machine:
//
//   TestServer --plas URL [--port N] [--packs DIR] [--pack-tests BITS] [--pack-rate KBIT] [--data DIR] [--folder DIR]
//   [--name TEXT]
//
// It registers an identity with the local account service the first time it runs in its folder and keeps it there,
// in identity.cfg, readable by this user alone, so that a match report it kept on disk and sends again after a
// restart is still its own. It serves the Quorvale data folder and the packs folder, keeps its accounts, channels,
// recordings and the message of the day that its staff set in the game (motd.cfg) in its folder, and runs until it is
// interrupted. --pack-tests makes it misbehave while it serves its packs (the bits of `brns::pack_tests`), to try a
// client's defences, and --pack-rate sets its upload for all downloads together, in units of 128 bytes a second.
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Server/Core/Server.h"
#include "Tools/TestServer/Kept/KeptMotd.h"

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

// identity.cfg: "server_id = N" and "seed = <64 hex digits>", the key's secret half.
struct Identity {
    uint64_t server_id = 0;
    eng::KeyPair key;
};

std::filesystem::path identity_path(const Arguments& arguments) {
    return arguments.folder / "identity.cfg";
}

Identity read_identity(const Arguments& arguments) {
    const std::optional<std::string> text = eng::read_text_file(identity_path(arguments));
    eng::ini::Document document;
    if (!text || !eng::ini::parse(*text, document, nullptr)) return {};
    const eng::ini::Section& section = document.default_section();
    Identity identity;
    if (!eng::from_hex(section.get("seed"), identity.key.seed)) return {};
    const std::string_view id = section.get("server_id");
    if (std::from_chars(id.data(), id.data() + id.size(), identity.server_id).ptr != id.data() + id.size()) return {};
    identity.key.public_key = eng::ed25519_public_key(identity.key.seed);
    identity.key.present = identity.server_id != 0;
    return identity.key.present ? identity : Identity{};
}

bool keep_identity(const Arguments& arguments, const Identity& identity) {
    eng::ini::Document document;
    eng::ini::Section& section = document.section("");
    section.set("server_id", std::to_string(identity.server_id));
    section.set("seed", eng::to_hex(identity.key.seed));
    const std::string text =
        "# This test server's registration with the local account service: keep it secret\n" + document.dump();
    return eng::write_private_file(identity_path(arguments), eng::bytes_of(text));
}

// The local service gives a server started for tests an id for the public key it is shown.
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

    std::string error;
    Identity identity = read_identity(arguments);
    // A registration that is there but cannot be read is not replaced: the reports kept under it would be refused.
    if (!identity.key.present && std::filesystem::exists(identity_path(arguments), ignored)) {
        eng::log_print(eng::LogLevel::error,
                       "TestServer: %s is not a registration this server can read: move it away to register anew",
                       eng::path_to_utf8(identity_path(arguments)).c_str());
        return EXIT_FAILURE;
    }
    if (!identity.key.present) {
        identity.key = eng::make_key_pair();
        identity.server_id = identity.key.present ? register_server(arguments, identity.key, error) : 0;
        if (identity.server_id == 0) {
            eng::log_print(eng::LogLevel::error, "TestServer: the account service gave no id: %s", error.c_str());
            return EXIT_FAILURE;
        }
        if (!keep_identity(arguments, identity)) {
            eng::log_print(eng::LogLevel::error, "TestServer: %s could not be written",
                           eng::path_to_utf8(identity_path(arguments)).c_str());
            return EXIT_FAILURE;
        }
    }
    const uint64_t server_id = identity.server_id;
    const eng::KeyPair& key = identity.key;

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
    // The answer "The message of the day is changed." goes out once this has returned, so the file holds it by then.
    const std::filesystem::path motd_file = arguments.folder / "motd.cfg";
    if (std::optional<std::string> kept = brns::read_kept_motd(motd_file)) options.motd = std::move(*kept);
    options.on_motd_changed = [motd_file](const std::string& text) {
        if (!brns::keep_motd(motd_file, text)) {
            eng::log_print(eng::LogLevel::error,
                           "TestServer: %s could not be written: the message of the day holds "
                           "until the server stops",
                           eng::path_to_utf8(motd_file).c_str());
        }
    };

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
