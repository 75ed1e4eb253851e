// One connected client as the server sees it, from the host's connection event to its disconnection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Common/Rules/Roles.h"
#include "Engine/Core/Ticket.h"
#include "Server/Base/ServerClock.h"

namespace brns {

struct Account;

// How far a client has come on its way into the lobby. Nothing moves a peer backwards: a second hello from a peer
// that has shown its ticket is ignored.
enum class PeerState : uint8_t {
    connected = 0,
    greeted = 1,    // server_info sent
    signed_in = 2,  // ticket taken, profile asked for
    admitted = 4,   // pack manifest sent
    in_lobby = 5,
};

// A recording that is being streamed to a peer, piece by piece.
struct ReplaySend {
    uint32_t match = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
};

struct Peer {
    uint32_t id = 0;  // the host's connection id, and the soldier id in matches
    PeerState state = PeerState::connected;
    Account* account = nullptr;  // owned by the account store; null until the profile has come

    // From the hello.
    brn::Platform platform = brn::Platform::windows;
    uint32_t build = 0;
    uint32_t reserved = 0;

    eng::Ticket ticket;  // the claims of the accepted ticket
    double profile_asked_at = long_ago;

    uint8_t channel = 0;  // 0 for none
    uint16_t room = 0;    // 0 for none

    uint32_t address = 0;  // IPv4
    double connected_at = 0;
    double last_rev_check = long_ago;

    // What the presence round last told the account service.
    std::string presence_where;
    bool presence_sent = false;

    // Chat and voice flood guards.
    double chat_time = long_ago;
    uint32_t chat_count = 0;
    double voice_since = long_ago;
    uint32_t voice_count = 0;

    // Social.
    bool global_chat = true;
    bool accept_invites = true;
    double last_invite = long_ago;
    double last_global_line = long_ago;
    uint64_t follow = 0;  // the friend whose room the peer is to follow after joining

    double last_vote_call = long_ago;
    uint32_t last_match = 0;  // the server's number of the last match he played

    std::optional<ReplaySend> replay_send;
    // A pack download, and the time it was asked for, live in the pack sender (`PackSender::downloading`).

    bool in_lobby() const { return state == PeerState::in_lobby && account != nullptr; }
};

}  // namespace brns
