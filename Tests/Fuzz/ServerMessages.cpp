// Every message that a peer can send a running server, from peers in each state: one that has only connected, a
// lobby player with a room of his own, and a staff member who sits in that room. The members are the server's own,
// wired as the server wires them, without a socket: what they answer goes nowhere.
#include <deque>

#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Server/Core/Server.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tests/Fuzz/QuietServer.h"
#include "Tests/Server/Core/LobbyPeer.h"

using namespace brns;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    Members m(fuzz::quiet_options(), [] { return uint64_t{1700000000}; });
    wire_members(m, [] { return int32_t{-1}; });
    m.clock.now = 5;
    std::deque<Account> accounts;
    m.peers.find_or_add(1, m.clock.now);
    Peer& player = add_lobby_peer(m, accounts, 2, "Ann");
    Peer& staff = add_lobby_peer(m, accounts, 3, "Bob", 3);
    brn::proto::RoomSettings settings;
    settings.players = 16;
    Room& room = m.lobby.make_room(player, settings);
    std::string reason;
    m.lobby.join_room(staff, room, false, reason);

    while (!input.empty()) {
        const uint8_t how = input.byte();
        m.clock.now += how >> 2;
        m.outbox.set_now(m.clock.now);
        const auto message = input.piece();
        m.dispatch.dispatch(1 + how % 3, message);
        if (how & 0x80) {
            m.lobby.check_ready_rooms();
            m.votes.tick_votes();
        }
    }
    return 0;
}
