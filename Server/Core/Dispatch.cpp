#include "Server/Core/Dispatch.h"

#include <algorithm>
#include <array>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Host.h"
#include "Server/Accounts/Account.h"
#include "Server/Core/Heartbeat.h"
#include "Server/Core/JoinGate.h"
#include "Server/Packs/PackSender.h"

namespace brns {
namespace {

using brn::proto::Msg;

constexpr double rev_check_seconds = 1;
constexpr size_t max_motd = 512;
constexpr uint8_t admin_here = 3;   // brn::ServerRole::admin
constexpr uint8_t game_master = 2;  // brn::GlobalRole::game_master

constexpr const char* older_game = "Your game is older than this server's: update the game.";
constexpr const char* older_server = "This server is out of date: it cannot be joined until its owner updates it.";

}  // namespace

bool has_right(const Account& account, Right right) {
    switch (right) {
        case Right::anyone: return true;
        case Right::motd_editor: return account.server_role >= admin_here || account.global_role >= game_master;
    }
    return false;
}

bool claims_official(std::string_view text) {
    const std::string lower = eng::lower_ascii(text);
    for (const char* word : {"official", "brannoch", "ploverkin"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

std::span<const Dispatch::Route> Dispatch::routes() {
    // The hello is taken in every state and so stands outside the table.
    static constexpr std::array table{
        Route{Msg::ticket, PeerState::greeted, Right::anyone, nullptr, &Dispatch::on_ticket},
        Route{Msg::pack_request, PeerState::admitted, Right::anyone, nullptr, &Dispatch::on_pack_request},
        Route{Msg::packs_ready, PeerState::admitted, Right::anyone, nullptr, &Dispatch::on_packs_ready},
        Route{Msg::account_rev, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_account_rev},
        Route{Msg::set_motd, PeerState::in_lobby, Right::motd_editor,
              "Only the Owner and Server Admins change the message of the day.", &Dispatch::on_set_motd},
    };
    return table;
}

Dispatch::Dispatch(ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, JoinGate& join_gate,
                   PackSender& pack_sender, Heartbeat& heartbeat)
    : options_(options),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      join_gate_(join_gate),
      pack_sender_(pack_sender),
      heartbeat_(heartbeat) {}

void Dispatch::dispatch(uint32_t peer_id, eng::ByteSpan message) {
    // A message may race ahead of the connection event.
    Peer& peer = peers_.find_or_add(peer_id, clock_.now);
    const auto id = static_cast<Msg>(message.empty() ? 0 : message[0]);
    if (id == Msg::hello) return on_hello(peer, message);
    if (peer.state == PeerState::connected) return;

    const auto routes_table = routes();
    const auto route = std::find_if(routes_table.begin(), routes_table.end(),
                                    [id](const Route& candidate) { return candidate.id == id; });
    if (route != routes_table.end()) {
        if (peer.state != route->state) return;
        if (peer.state == PeerState::in_lobby && !peer.account) return;
        if (peer.account && !has_right(*peer.account, route->right)) {
            if (route->refusal)
                outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = false, .text = route->refusal}));
            return;
        }
        return (this->*route->handle)(peer, message);
    }
    if (!peer.in_lobby()) return;
    if (lobby && lobby(peer, message)) return;
    if (to_match) to_match(peer, message);
}

void Dispatch::on_hello(Peer& peer, eng::ByteSpan message) {
    brn::proto::Hello hello;
    if (!brn::proto::decode_hello(message, hello)) return;
    if (hello.protocol != brn::proto::protocol_version) {
        outbox_.send(peer.id, brn::proto::encode_error(
                                  {.text = hello.protocol < brn::proto::protocol_version ? older_game : older_server}));
        outbox_.flush();
        outbox_.host().kick(peer.id, "version");
        return;
    }
    if (peer.state >= PeerState::signed_in) return;
    peer.platform = hello.platform;
    peer.build = hello.build;
    peer.reserved = hello.reserved;
    join_gate_.on_hello(peer);
}

void Dispatch::on_ticket(Peer& peer, eng::ByteSpan message) {
    brn::proto::JoinTicket ticket;
    if (brn::proto::decode_ticket(message, ticket)) join_gate_.on_ticket(peer, ticket);
}

void Dispatch::on_pack_request(Peer& peer, eng::ByteSpan message) {
    brn::proto::PackRequest request;
    if (brn::proto::decode_pack_request(message, request)) pack_sender_.on_pack_request(peer.id, request, clock_.now);
}

void Dispatch::on_packs_ready(Peer& peer, eng::ByteSpan message) {
    brn::proto::PacksReady ready;
    if (brn::proto::decode_packs_ready(message, ready)) join_gate_.on_packs_ready(peer, ready);
}

void Dispatch::on_account_rev(Peer& peer, eng::ByteSpan message) {
    brn::proto::AccountRev rev;
    if (!brn::proto::decode_account_rev(message, rev)) return;
    if (!options_.local_only && clock_.now - peer.last_rev_check < rev_check_seconds) return;
    peer.last_rev_check = clock_.now;
    if (rev.revision == 0 || rev.revision > peer.account->rev) {
        join_gate_.fetch_profile(peer.id, peer.account->id, false);
    }
}

void Dispatch::on_set_motd(Peer& peer, eng::ByteSpan message) {
    brn::proto::SetMotd motd;
    if (!brn::proto::decode_set_motd(message, motd)) return;
    const std::string text = eng::sanitize_text(motd.text, max_motd);
    if (claims_official(text) && !peer.account->has_global_role()) {
        outbox_.send(peer.id, brn::proto::encode_staff_result(
                                  {.ok = false, .text = "The message of the day may not claim to be official."}));
        return;
    }
    options_.motd = text;
    if (options_.on_motd_changed) options_.on_motd_changed(text);
    heartbeat_.staff_log(*peer.account, nullptr, "motd", "", text);
    heartbeat_.send(true, port ? port() : 0);
    outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = true, .text = "The message of the day is changed."}));
}

}  // namespace brns
