// LocalPlas: the account service for playing on this machine alone.
//   LocalPlas --state FOLDER [--port N] [--dev [--social-fixtures [--fixture-password-file FILE]]]
//             [--server ID:KEY:TIER]...
// --port 0 picks a free port; --dev adds the test mode's paths; --social-fixtures makes the soldiers and the clan that
// the social test run expects, who sign in with the first line of the password file when one is given; --server lets
// a game server with that public key (64 hex digits) sign requests under that id. It logs to service.log in the
// state folder.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Encoding.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Process.h"
#include "Tools/LocalPlas/Service/HttpFront.h"
#include "Tools/LocalPlas/Service/Service.h"

namespace {

constexpr const char* log_file = "service.log";  // in the state folder

std::atomic<bool> stopping = false;

void on_signal(int) {
    stopping = true;
}

struct ServerArgument {
    std::uint64_t id = 0;
    eng::PublicKey key{};
    int tier = 0;
};

bool read_server(std::string_view text, ServerArgument& out) {
    const std::vector<std::string_view> parts = eng::split_trimmed(text, ':', false);
    if (parts.size() != 3) return false;
    out.id = std::strtoull(std::string(parts[0]).c_str(), nullptr, 10);
    return out.id != 0 && parts[1].size() == 64 && eng::from_hex(parts[1], out.key) &&
           eng::parse_int(parts[2], out.tier);
}

int usage() {
    std::fprintf(
        stderr,
        "usage: LocalPlas --state FOLDER [--port N] [--dev [--social-fixtures [--fixture-password-file FILE]]] "
        "[--server ID:KEY:TIER]...\n");
    return 2;
}

}  // namespace

int main() {
    brn::localplas::ServiceOptions options;
    int port = 27250;
    std::vector<ServerArgument> servers;
    bool fixtures = false;
    std::filesystem::path password_file;
    // The words in UTF-8: main() would have them on Windows in the local code page, which cannot spell every
    // folder that Play.cmd names, such as the accounts' folder of a Windows user called Jörg or Андрей.
    const std::vector<std::string> words = eng::command_line_arguments();
    for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        const bool has_value = index + 1 < words.size();
        if (word == "--state" && has_value) {
            options.state = eng::path_from_utf8(words[++index]);
        } else if (word == "--port" && has_value) {
            if (!eng::parse_int(words[++index], port) || port < 0 || port > 65535) return usage();
        } else if (word == "--dev") {
            options.dev = true;
        } else if (word == "--social-fixtures") {
            fixtures = true;
        } else if (word == "--fixture-password-file" && has_value) {
            password_file = eng::path_from_utf8(words[++index]);
        } else if (word == "--server" && has_value) {
            ServerArgument server;
            if (!read_server(words[++index], server)) return usage();
            servers.push_back(server);
        } else {
            return usage();
        }
    }
    if (options.state.empty() || (fixtures && !options.dev) || (!password_file.empty() && !fixtures)) return usage();
    std::string fixture_password;
    if (!password_file.empty()) {
        const std::optional<eng::Bytes> bytes = eng::read_file(password_file);
        if (!bytes) {
            std::fprintf(stderr, "LocalPlas: the password file cannot be read\n");
            return 1;
        }
        fixture_password = std::string(bytes->begin(), bytes->end());
        fixture_password = fixture_password.substr(0, fixture_password.find_first_of("\r\n"));
    }

    // The log is kept beside the state, which it tells of, and is its owner's alone as the state is: what SQLite said,
    // and why a server's request was refused, which that server cannot ask again.
    std::error_code failure;
    std::filesystem::create_directories(options.state, failure);
    if (eng::log_open(eng::path_to_utf8(options.state / log_file), false, true).empty()) {
        std::fprintf(stderr, "LocalPlas: the log %s cannot be opened; going on without it\n",
                     eng::path_to_utf8(options.state / log_file).c_str());
    }
    std::string error;
    const auto fail = [&error] {
        eng::log_print(eng::LogLevel::error, "LocalPlas: %s", error.c_str());
        std::fprintf(stderr, "LocalPlas: %s\n", error.c_str());
        return 1;
    };
    brn::localplas::Service service;
    if (!service.open(options, error)) return fail();
    for (const ServerArgument& server : servers) {
        if (!service.register_server(server.id, server.key, server.tier, error)) return fail();
    }
    if (fixtures && !service.make_social_fixtures(fixture_password, error)) return fail();
    brn::localplas::HttpFront front(service);
    if (!front.start(static_cast<std::uint16_t>(port), error)) return fail();
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::printf("Listening on %s\n", front.base_url().c_str());
    std::fflush(stdout);
    eng::log_print(eng::LogLevel::info, "LocalPlas: listening on %s for the state in %s", front.base_url().c_str(),
                   eng::path_to_utf8(options.state).c_str());
    while (!stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    front.stop();
    eng::log_print(eng::LogLevel::info, "LocalPlas: stopped");
    eng::log_close();
    return 0;
}
