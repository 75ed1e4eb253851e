// A peer of the server's table alone, with no connection behind it: signed in and sitting in the first channel.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"

namespace brns {

// Its account, numbered 100 above the peer, is kept in `accounts`, which must outlive the peer.
inline Peer& add_lobby_peer(Members& members, std::deque<Account>& accounts, uint32_t id, const std::string& name,
                            uint8_t server_role = 0) {
    Account& account = accounts.emplace_back();
    account.id = id + 100;
    account.code_name = name;
    account.server_role = server_role;
    Peer& peer = members.peers.find_or_add(id, members.clock.now);
    peer.state = PeerState::in_lobby;
    peer.account = &account;
    members.lobby.seat(peer, 1);
    return peer;
}

}  // namespace brns
