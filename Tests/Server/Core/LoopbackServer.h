// A game server that a test runs on loopback: its options and its start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Server/Core/Server.h"

namespace test {

// Reachable from this machine alone, on a port that the system chooses, with every file it keeps in that folder.
inline brns::ServerOptions loopback_options(const std::filesystem::path& folder) {
    brns::ServerOptions options;
    options.local_only = true;
    options.port = 0;
    options.accounts_dir = folder / "accounts";
    options.recordings_dir = folder / "recordings";
    options.channels_file = folder / "channels.cfg";
    options.staff_file = folder / "staff.cfg";
    options.shop_file = folder / "shop.cfg";
    return options;
}

// Starts the server on its own thread; a failure carries the server's reason.
inline ::testing::AssertionResult started(brns::Server& server, const brns::ServerOptions& options) {
    std::string error;
    if (server.run(options, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

}  // namespace test
