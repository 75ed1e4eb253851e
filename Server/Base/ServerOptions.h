// What a game server starts from. Relative paths start at the working folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Ticket.h"

namespace brns {

struct ServerOptions {
    // ---- Who the server is to the account service
    std::string plas_url = eng::built_in_service_url();
    uint64_t server_id = 0;
    eng::KeyPair server_key;  // signs its requests
    // Without an identity a server only answers hellos and queries: nobody can join it.
    bool needs_identity = true;

    // ---- How it presents itself
    std::string name = "Brannoch";
    std::string motd = "Welcome to Brannoch!";
    std::function<void(const std::string&)> on_motd_changed;  // called on the server's thread
    std::string region;
    bool listed = true;
    bool no_progress = false;  // nothing played here counts, and the server is never listed

    // ---- Where it listens
    // For test runs only: from then on no socket of this process can be reached from another machine.
    bool local_only = false;
    std::string bind_address;                  // empty for every address of this machine
    uint16_t port = brn::proto::default_port;  // 0 lets the system choose
    std::string public_address;                // announced in place of what the service sees
    uint16_t public_port = 0;

    // ---- Whom it admits
    uint32_t slots = 512;
    // Threads besides the tick's that put the matches' snapshots together; -1 for three where the machine has four
    // processors or more, and none below that. What the players are sent is the same with any number.
    int32_t snapshot_helpers = -1;
    uint32_t spare_connections = 4;  // so that staff get into a full server
    int32_t min_rank = 0;
    int32_t max_rank = brn::highest_rank;
    float min_kd = 0;  // 0 for no limit
    std::string password;

    // ---- Its files. With an empty path the thing is not kept.
    std::filesystem::path accounts_dir = "accounts";
    std::filesystem::path staff_file = "staff.cfg";
    std::filesystem::path channels_file = "channels.cfg";  // games.cfg lies beside it
    std::filesystem::path shop_file;                       // empty for shop.cfg beside the accounts folder
    std::filesystem::path recordings_dir = "recordings";
    uint32_t recording_days = 7;

    // ---- Its content
    std::filesystem::path client_data;  // a Quorvale data folder, for the maps
    bool needs_client_data = false;
    std::filesystem::path packs_dir;
    uint32_t pack_rate_kbit = 4000;  // for all downloads together
    uint32_t pack_peers = 4;         // served at once
    uint32_t pack_test_flags = 0;    // of `pack_tests`

    // ---- Its rules and timers
    uint32_t clan_battle_min = 3;    // members a side
    float ready_start_seconds = 30;  // that a host has to start once everyone is ready
    double heartbeat_seconds = 30;
    double reach_check_seconds = 60;

    // ---- When a match reports a player to the staff on its own
    uint32_t report_min_kills = 10;       // kills before the share of head shots is judged
    float report_headshot_share = 0.8f;   // of the kills
    float report_hit_share = 0.85f;       // of the shots, judged from 60 shots
    uint32_t report_swing_headshots = 3;  // head shots a moment after a 30-degree swing
    uint32_t report_impossible_moves = 6;
    uint32_t report_hidden_hits = 4;  // on soldiers out of sight; twice as many, but 8 at least, where none stood

    bool has_key() const { return server_key.present; }
    bool has_identity() const { return server_id != 0 && has_key(); }
};

}  // namespace brns
