// The server's members wired to each other as the server wires them, with one real client over loopback and the real
// account store on a folder of its own. The account service is the test's: the shop may ask it, and a fixture gives
// its answers by standing in for the requests it is asked.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Json.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Server.h"
#include "Tests/Server/Core/MembersWithClient.h"

namespace brns {

class WiredShop : public MembersWithClient {
protected:
    void SetUp() override {
        MembersWithClient::SetUp();
        members.accounts.load(folder / "accounts", folder / "staff.cfg");
        wire_members(members, [this] { return roll; });
        members.shop.can_ask_service = [] { return true; };
    }

    // The client's connection, in the lobby, signed in as the service knows the account.
    Account& sign_in(uint64_t id, const std::string& name) {
        eng::json::Value profile;
        profile["id"] = id;
        profile["code_name"] = name;
        Peer& peer = members.peers.find_or_add(connection, 0);
        peer.state = PeerState::in_lobby;
        peer.account = members.accounts.apply_profile(profile);
        return *peer.account;
    }

    // 0 to 999 fixes the capsule draw; below 0 it is random.
    int32_t roll = -1;
};

}  // namespace brns
