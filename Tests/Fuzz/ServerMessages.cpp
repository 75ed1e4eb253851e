// Every message that a peer can send a running server, from peers in each state: one that has only connected, a
// lobby player with a room of his own, and a staff member who sits in that room. The members are the server's own,
// wired as the server wires them, without a socket: what they answer goes nowhere.
#include <deque>

#include "Server/Accounts/Account.h"
#include "Server/Core/Members.h"
#include "Tests/Fuzz/FuzzInput.h"
#include "Tests/Server/Core/LobbyPeer.h"

namespace {

using namespace brns;

ServerOptions quiet_options() {
    ServerOptions options;
    options.needs_identity = false;
    options.plas_url.clear();
    options.local_only = true;
    options.port = 0;
    // With empty paths nothing is kept on disk.
    options.accounts_dir.clear();
    options.staff_file.clear();
    options.channels_file.clear();
    options.recordings_dir.clear();
    return options;
}

// The callbacks that the members need of each other, as the server sets them.
void wire(Members& m) {
    const auto send_account = [&m](Peer& peer) {
        m.outbox.send(peer.id, brn::proto::encode_profile(peer.account->profile()));
    };
    m.chat.global_line = [&m](Peer& peer, brn::proto::ChatLine line) { m.social.global_chat(peer, std::move(line)); };
    m.join_gate.lobby.entered = [&m, send_account](Peer& peer) {
        m.shop.send_shop(peer);
        send_account(peer);
        m.lobby.send_channels(peer);
        m.lobby.follow_friend(peer);
    };
    m.join_gate.lobby.refreshed = [&m, send_account](Peer& peer) {
        send_account(peer);
        m.lobby.send_player_info(peer);
    };
    m.join_gate.lobby.leaving = [&m](Peer& peer) {
        if (peer.room != 0) m.lobby.leave_room(peer, "");
        m.lobby.leave_channel(peer);
    };
    m.join_gate.lobby.ban_text = [](Account&) { return std::string(); };
    m.staff.accounts.find_or_load = [&m](std::string_view text) { return m.accounts.find_or_load(text); };
    m.staff.accounts.loaded = [&m] { return m.accounts.loaded(); };
    m.staff.accounts.mark_changed = [&m](Account& account) { m.accounts.mark_changed(account.id); };
    m.staff.accounts.set_staff_role = [&m](Account& account, uint8_t role) {
        return m.accounts.set_staff_role(account.id, role, account.code_name);
    };
    m.staff.accounts.log = [](const Account&, const Account*, const std::string&, const std::string&,
                              const std::string&) {};
    m.staff.accounts.send_profile = [&m](Peer& peer) {
        m.outbox.send(peer.id, brn::proto::encode_profile(peer.account->profile()));
    };
    m.staff.accounts.refresh_profile = [](Peer&) {};
    m.reports.forward = [](uint32_t, const eng::json::Value&) {};
    m.reports.match_kept = [&m](uint32_t match) { return m.recordings.find(match) != nullptr; };
    m.reports.played_in = [&m](uint32_t match, uint64_t account) { return m.recordings.played_in(match, account); };
    m.match_outcome.report_taken = [&m](uint32_t match) { m.recordings.report_taken(match); };
    m.heartbeat.lobby.apply_pl_shop = [&m] { m.shop.apply_shop_rules(m.heartbeat.pl_shop, m.heartbeat.pl_shop_rev); };
    m.shop.pl_shop = [&m] { return std::pair{&m.heartbeat.pl_shop, m.heartbeat.pl_shop_rev}; };
    m.shop.post_pl_shop = [](const eng::json::Value&) {};
    m.shop.post_sell_back = [](const eng::json::Value&, PlasCallback) {};
    m.shop.post_sale = [](const eng::json::Value&, PlasCallback) {};
    m.shop.loaded_account = [&m](uint64_t id) { return m.accounts.find(id); };
    m.shop.change_account = [&m](uint64_t id, const std::function<void(Account&)>& change) {
        return m.accounts.change(id, change);
    };
    m.shop.apply_account = [](const eng::json::Value&) {};
    m.shop.resend_room = [&m](const Peer& peer) {
        if (const Room* room = m.lobby.find_room(peer.room)) m.lobby.send_room_state(*room);
    };
    m.shop.refresh_profile = [](Peer&) {};
    m.shop.forced_roll = [] { return int32_t{-1}; };
    m.lobby.member_left = [&m](uint16_t room) { m.votes.tally_vote(room, false); };
    m.room_desk.start_match = [&m](Room& room) { return m.matches.start_on_chosen_map(room); };
    m.queries.busiest_map = [&m] { return m.lobby.busiest_map(); };
    m.lobby.joined_running = [&m](Room& room, Peer& peer) { m.matches.join_in_progress(room, peer); };
    m.lobby.left_running = [&m](Room& room, Peer& peer, bool forfeit) {
        if (Match* match = m.matches.find(room.number)) match->leave(peer.id, forfeit);
    };
    m.heartbeat.lobby.end_match = [&m](uint16_t room) { return m.matches.end(room); };
    m.presence.lobby.where = [&m](const Peer& peer) { return m.lobby.where_text(peer); };
    m.heartbeat.lobby.channel_count = [&m] { return m.lobby.channels.list().size(); };
    m.dispatch.port = [] { return uint16_t{27015}; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    Members m(quiet_options(), [] { return uint64_t{1700000000}; });
    wire(m);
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
            m.votes.tick();
        }
    }
    return 0;
}
