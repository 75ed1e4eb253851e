/*
 * Takes each message a client sends and brings it to the part of the server that answers it.
 * `dispatch` finds the peer, treats the hello apart and looks the first byte up in one table that
 * names the state, the right and the handler; a message without a route goes to the match in the
 * peer's room. Many handlers just decode and pass on, while some check, change and log here.
 * Answers that wait for a save keep the peer's id and not the reference, since he may have left.
 */
#include "Server/Core/Dispatch.h"

#include <algorithm>
#include <array>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/RecordingMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/SocialMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Modes.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Host.h"
#include "Server/Accounts/Account.h"
#include "Server/Accounts/AccountRecords.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Accounts/Wardrobe.h"
#include "Server/Core/Heartbeat.h"
#include "Server/Core/JoinGate.h"
#include "Server/Core/RoomMatches.h"
#include "Server/Lobby/Chat.h"
#include "Server/Lobby/Games.h"
#include "Server/Lobby/Lobby.h"
#include "Server/Lobby/RoomDesk.h"
#include "Server/Lobby/Social.h"
#include "Server/Moderation/ReportDesk.h"
#include "Server/Moderation/StaffCommands.h"
#include "Server/Moderation/StaffRank.h"
#include "Server/Moderation/Votes.h"
#include "Server/Packs/PackSender.h"
#include "Server/Recordings/RecordingSender.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

using brn::proto::Msg;

// Seconds that must pass between two revision checks of one peer; `on_account_rev` drops what
// comes sooner, unless the server is `local_only`.
constexpr double rev_check_seconds = 1;
constexpr size_t max_motd = 512;

constexpr const char* older_game = "Your game is older than this server's: update the game.";
constexpr const char* older_server = "This server is out of date: it cannot be joined until its owner updates it.";

// Decodes a message into its record and hands that on; a malformed message changes nothing.
template <class Record, class Handle>
void hand_on(eng::ByteSpan message, bool (*decode)(eng::ByteSpan, Record&), Handle handle) {
    // The record's type follows from the decoder's signature. It lives only for this call, so a
    // handler that needs it later has to copy or move it; it is handed on as a non-const object,
    // which lets `handle_shop` move the config out.
    Record record;
    if (decode(message, record)) handle(record);
}

}  // namespace

// `dispatch` asks this for the right named in the table. The handlers of games, channels and the
// message of the day ask it themselves, because their routes say `anyone`. A value outside the
// enumerators ends at the final false.
bool has_right(const Account& account, Right right) {
    switch (right) {
        case Right::anyone: return true;
        case Right::motd_editor: return account.is_server_admin();
        case Right::game_master: return account.is_game_master();
        case Right::staff: return is_staff(account);
    }
    return false;
}

// A message is taken only in the one state its route names, not in later ones: a pack request from
// a peer already in the lobby is dropped. Several ids may share a handler, which then tells them
// apart by the first byte, as `handle_shop` does. `route_of` keeps positions in a byte with 255
// for no route, so the table may have 255 entries at most.
std::span<const Dispatch::Route> Dispatch::routes() {
    // The hello is taken in every state and so stands outside the table.
    static constexpr std::array table{
        Route{Msg::ticket, PeerState::greeted, Right::anyone, &Dispatch::on_ticket},
        Route{Msg::pack_request, PeerState::admitted, Right::anyone, &Dispatch::on_pack_request},
        Route{Msg::packs_ready, PeerState::admitted, Right::anyone, &Dispatch::on_packs_ready},
        Route{Msg::request_channels, PeerState::in_lobby, Right::anyone, &Dispatch::on_request_channels},
        Route{Msg::enter_channel, PeerState::in_lobby, Right::anyone, &Dispatch::on_enter_channel},
        Route{Msg::leave_channel, PeerState::in_lobby, Right::anyone, &Dispatch::on_leave_channel},
        Route{Msg::chat, PeerState::in_lobby, Right::anyone, &Dispatch::on_chat},
        Route{Msg::voice, PeerState::in_lobby, Right::anyone, &Dispatch::on_voice},
        Route{Msg::create_room, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::join_room, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::quick_join, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::leave_room, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::change_team, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::ready, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::room_update, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::room_kick, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::start_match, PeerState::in_lobby, Right::anyone, &Dispatch::to_room_desk},
        Route{Msg::vote_call, PeerState::in_lobby, Right::anyone, &Dispatch::on_vote_call},
        Route{Msg::vote, PeerState::in_lobby, Right::anyone, &Dispatch::on_vote},
        Route{Msg::request, PeerState::in_lobby, Right::anyone, &Dispatch::handle_shop},
        Route{Msg::shop_config, PeerState::in_lobby, Right::anyone, &Dispatch::handle_shop},
        Route{Msg::buy, PeerState::in_lobby, Right::anyone, &Dispatch::handle_shop},
        Route{Msg::send_gift, PeerState::in_lobby, Right::anyone, &Dispatch::handle_shop},
        Route{Msg::report, PeerState::in_lobby, Right::anyone, &Dispatch::on_report},
        // Staff messages of a player are dropped unanswered; each command checks the rank it needs itself.
        Route{Msg::request_reports, PeerState::in_lobby, Right::staff, &Dispatch::on_request_reports},
        Route{Msg::report_state, PeerState::in_lobby, Right::staff, &Dispatch::on_report_state},
        Route{Msg::request_staff_recordings, PeerState::in_lobby, Right::staff, &Dispatch::on_request_staff_recordings},
        Route{Msg::request_recording, PeerState::in_lobby, Right::staff, &Dispatch::on_request_recording},
        Route{Msg::staff_action, PeerState::in_lobby, Right::staff, &Dispatch::on_staff_action},
        Route{Msg::find_soldier, PeerState::in_lobby, Right::staff, &Dispatch::on_find_soldier},
        Route{Msg::staff_edit, PeerState::in_lobby, Right::staff, &Dispatch::on_staff_edit},
        Route{Msg::account_rev, PeerState::in_lobby, Right::anyone, &Dispatch::on_account_rev},
        Route{Msg::loadout, PeerState::in_lobby, Right::anyone, &Dispatch::on_loadout},
        Route{Msg::equip_item, PeerState::in_lobby, Right::anyone, &Dispatch::on_equip_item},
        Route{Msg::social_settings, PeerState::in_lobby, Right::anyone, &Dispatch::on_social_settings},
        Route{Msg::invite, PeerState::in_lobby, Right::anyone, &Dispatch::on_invite},
        Route{Msg::invite_answer, PeerState::in_lobby, Right::anyone, &Dispatch::on_invite_answer},
        // Decoded first, whoever sends them: a player without the right is told so only of a whole message.
        Route{Msg::games_config, PeerState::in_lobby, Right::anyone, &Dispatch::on_games_config},
        Route{Msg::channel_edit, PeerState::in_lobby, Right::anyone, &Dispatch::on_channel_edit},
        Route{Msg::set_motd, PeerState::in_lobby, Right::anyone, &Dispatch::on_set_motd},
    };
    return table;
}

// The callbacks handed to the lobby, the account store and the recording sender capture `this`, so
// the Dispatch must outlive those still waiting. The options come as a non-const reference because
// `on_set_motd` writes the new text into them.
Dispatch::Dispatch(ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, JoinGate& join_gate,
                   PackSender& pack_sender, Heartbeat& heartbeat, Lobby& lobby, Chat& chat, Votes& votes,
                   StaffCommands& staff, ReportDesk& reports, RecordingSender& recordings, ShopDesk& shop,
                   RoomMatches& matches, RoomDesk& room_desk, AccountStore& accounts, Social& social)
    : options_(options),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      join_gate_(join_gate),
      pack_sender_(pack_sender),
      heartbeat_(heartbeat),
      lobby_(lobby),
      chat_(chat),
      votes_(votes),
      staff_(staff),
      reports_(reports),
      recordings_(recordings),
      shop_(shop),
      matches_(matches),
      room_desk_(room_desk),
      accounts_(accounts),
      social_(social) {}

// Every message that a match takes passes over the whole table, so its ids are looked up in an index made once.
const Dispatch::Route* Dispatch::route_of(Msg id) {
    static constexpr uint8_t no_route = UINT8_MAX;
    static const std::array<uint8_t, 256> index = [] {
        std::array<uint8_t, 256> made;
        made.fill(no_route);
        const auto table = routes();
        // Walking from the back lets an earlier entry overwrite a later one: if entries 3 and 9
        // had the same id, 9 would be written first and 3 would remain. Testing before the
        // decrement lets the loop visit 0 and stop there, though the counter is unsigned.
        for (size_t at = table.size(); at-- > 0;) {
            made[static_cast<uint8_t>(table[at].id)] = static_cast<uint8_t>(at);  // the first of an id stands
        }
        return made;
    }();
    const uint8_t at = index[static_cast<uint8_t>(id)];
    return at == no_route ? nullptr : &routes()[at];
}

// The order of the checks matters: the hello comes first, since it is the only message heard from
// a peer in `connected`; then the state, the account and the right. A message that fails one of
// them is dropped without an answer, and one that has a route never reaches the match.
void Dispatch::dispatch(uint32_t peer_id, eng::ByteSpan message) {
    // A message may race ahead of the connection event.
    Peer& peer = peers_.find_or_add(peer_id, clock_.now);
    const auto id = static_cast<Msg>(message.empty() ? 0 : message[0]);
    if (id == Msg::hello) return on_hello(peer, message);
    if (peer.state == PeerState::connected) return;

    if (const Route* route = route_of(id)) {
        if (peer.state != route->state) return;
        // The lobby handlers here dereference `peer.account` without testing it and rely on this
        // line.
        if (peer.state == PeerState::in_lobby && !peer.account) return;
        // Before the profile has come there is no account to judge, so the right goes unchecked.
        // The routes for states before the lobby all ask for `anyone`; a stricter one there would
        // need a check of its own.
        if (peer.account && !has_right(*peer.account, route->right)) return;
        return (this->*route->handle)(peer, message);
    }
    // What has no route is taken as match traffic, which needs a peer in the lobby with an
    // account; when no match is found for his room it is dropped.
    if (!peer.in_lobby()) return;
    if (Match* match = matches_.find(peer.room)) match->on_message(peer.id, message, clock_.now);
}

void Dispatch::on_hello(Peer& peer, eng::ByteSpan message) {
    // A client says hello once a connection. Taking another from a signed-in peer would let a second ticket into
    // the first one's place without the checks of a channel or room.
    if (peer.state >= PeerState::signed_in) return;
    brn::proto::Hello hello;
    if (!brn::proto::decode_hello(message, hello)) return;
    // With protocol 12 here, a hello of 11 is told that the game is older and one of 13 that the
    // server is out of date. The error is sent before the drop, so that the reason goes ahead of
    // the disconnection.
    if (hello.protocol != brn::proto::protocol_version) {
        outbox_.send_error(peer.id, hello.protocol < brn::proto::protocol_version ? older_game : older_server);
        outbox_.drop(peer.id, "version");
        return;
    }
    // Kept only once the version matches. A peer still in `greeted` may say hello again, and these
    // values are then overwritten.
    peer.platform = hello.platform;
    peer.build = hello.build;
    peer.reserved = hello.reserved;
    join_gate_.on_hello(peer);
}

void Dispatch::on_ticket(Peer& peer, eng::ByteSpan message) {
    // The lambda runs inside `hand_on`, before this method returns, so it may capture the peer by
    // reference; the same holds for the other handlers built this way.
    hand_on(message, brn::proto::decode_ticket, [&](const auto& ticket) { join_gate_.on_ticket(peer, ticket); });
}

void Dispatch::on_pack_request(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_pack_request,
            [&](const auto& request) { pack_sender_.on_pack_request(peer.id, request, clock_.now); });
}

void Dispatch::on_packs_ready(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_packs_ready,
            [&](const auto& ready) { join_gate_.on_packs_ready(peer, ready); });
}

void Dispatch::on_request_channels(Peer& peer, eng::ByteSpan message) {
    if (brn::proto::decode_request_channels(message)) lobby_.send_channels(peer);
}

void Dispatch::on_enter_channel(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_enter_channel,
            [&](const auto& enter) { lobby_.enter_channel(peer, enter.channel); });
}

void Dispatch::on_leave_channel(Peer& peer, eng::ByteSpan message) {
    if (!brn::proto::decode_leave_channel(message)) return;
    // The room is left before the channel, and the channel list goes out only after both steps.
    if (peer.room != 0) lobby_.leave_room(peer, "");
    lobby_.leave_channel(peer);
    lobby_.send_channels(peer);
}

void Dispatch::to_room_desk(Peer& peer, eng::ByteSpan message) {
    room_desk_.handle(static_cast<Msg>(message[0]), peer, message);
}

// The new choice is in force from the assignment to `lobby_.games`; the log, the news to the lobby
// peers and the save follow it. Refusals and an unchanged choice end earlier, so they are neither
// logged nor saved.
void Dispatch::on_games_config(Peer& peer, eng::ByteSpan message) {
    brn::GamesConfig games;
    if (!brn::proto::decode_games_config(message, games)) return;
    // Captures by reference and is used only before this method returns. The save callback further
    // down copies the id and builds its own answer, because it may run later.
    const auto answer = [&](bool ok, const char* text) {
        outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = ok, .text = text}));
    };
    if (!has_right(*peer.account, Right::game_master))
        return answer(false, "Only the server's Game Masters choose what it plays.");
    // Normalised before the tests, so that the check for all modes off and the comparison see
    // exactly what would be stored.
    games.normalize();
    if (games.modes_off == brn::all_modes) return answer(false, "Leave at least one game type on.");
    if (games == lobby_.games) return answer(true, "Nothing changed.");
    lobby_.games = games;
    heartbeat_.staff_log(*peer.account, nullptr, "games.save", "", games_summary(games));
    for (const auto& [id, other] : peers_) {
        if (other.in_lobby()) lobby_.send_games(other);
    }
    // The change holds either way; the Game Master must know whether it outlives a restart, once the file holds it.
    lobby_.save_games([this, id = peer.id](bool saved) {
        outbox_.send(id, brn::proto::encode_staff_result(
                             {.ok = saved,
                              .text = saved ? "What this server plays is saved."
                                            : "The change is in force, but it could not be saved."}));
    });
}

void Dispatch::on_chat(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_chat, [&](const auto& chat) { chat_.on_chat(peer, chat); });
}

void Dispatch::on_voice(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_voice, [&](const auto& frame) { chat_.relay_voice(peer, frame); });
}

void Dispatch::on_vote_call(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_vote_call, [&](const auto& call) { votes_.call_vote(peer, call.soldier); });
}

void Dispatch::on_vote(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_vote, [&](const auto& vote) { votes_.cast(peer, vote.yes); });
}

// Four ids share this handler. A purchase and a gift go straight to the shop desk, while a
// `request` takes the way through `on_request`, since its operations belong to different desks.
void Dispatch::handle_shop(Peer& peer, eng::ByteSpan message) {
    switch (brn::proto::msg_of(message)) {
        case Msg::buy: return hand_on(message, brn::proto::decode_buy, [&](const auto& buy) { shop_.buy(peer, buy); });
        case Msg::send_gift:
            return hand_on(message, brn::proto::decode_send_gift,
                           [&](const auto& gift) { shop_.send_gift(peer, gift); });
        case Msg::request:
            return hand_on(message, brn::proto::decode_request,
                           [&](const auto& request) { on_request(peer, request); });
        case Msg::shop_config:
            return hand_on(message, brn::proto::decode_shop_config,
                           [&](brn::ShopConfig& config) { shop_.on_edit(peer, std::move(config)); });
        default: return;
    }
}

void Dispatch::on_request(Peer& peer, const brn::proto::Request& request) {
    // The shop desk has the first word: when it returns true the request ends here, whatever its
    // operation. An operation without a case below is ignored.
    if (shop_.refuse_service_request(peer, request)) return;
    switch (request.op) {
        case brn::proto::RequestOp::recordings: return recordings_.send_recording_list(peer);
        case brn::proto::RequestOp::recording: return recordings_.request(peer, request.value);
        case brn::proto::RequestOp::sell: return shop_.custom_sell(peer, request);
        case brn::proto::RequestOp::capsule: return shop_.custom_capsule(peer, request);
        default: return;
    }
}

void Dispatch::on_request_staff_recordings(Peer& peer, eng::ByteSpan message) {
    if (!brn::proto::decode_request_staff_recordings(message)) return;
    // Counts the reports of each match for the staff list, leaving out those with match 0. A count
    // stops at 65535 instead of wrapping to 0, so 70000 reports show as 65535.
    std::map<uint32_t, uint16_t> counts;
    for (const PlayerReport& report : reports_.book.all()) {
        if (report.match != 0) {
            uint16_t& count = counts[report.match];
            if (count < UINT16_MAX) ++count;
        }
    }
    recordings_.send_staff_list(peer, counts);
}

void Dispatch::on_request_recording(Peer& peer, eng::ByteSpan message) {
    brn::proto::RequestRecording request;
    if (!brn::proto::decode_request_recording(message, request)) return;
    // The callback gets the watcher as an argument instead of holding `peer`, and copies the match
    // number since `request` ends with this method. The log function may be unset and the watcher
    // may have no account by then, so both are tested when it runs.
    recordings_.staff_request(peer, request.match, [this, match = request.match](Peer& watcher) {
        if (staff_.accounts.log && watcher.account) {
            staff_.accounts.log(*watcher.account, nullptr, "watch", "", eng::stringf("match %u", match));
        }
    });
}

void Dispatch::on_report(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_report, [&](const auto& report) { reports_.on_report(peer, report); });
}

void Dispatch::on_request_reports(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_request_reports,
            [&](const auto& request) { reports_.on_request(peer, request); });
}

void Dispatch::on_report_state(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_report_state, [&](const auto& change) { reports_.on_state(peer, change); });
}

void Dispatch::on_staff_action(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_staff_action, [&](const auto& action) { staff_.on_action(peer, action); });
}

void Dispatch::on_find_soldier(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_find_soldier, [&](const auto& find) { staff_.on_find(peer, find); });
}

void Dispatch::on_staff_edit(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_staff_edit, [&](const auto& edit) { staff_.on_edit(peer, edit); });
}

void Dispatch::on_account_rev(Peer& peer, eng::ByteSpan message) {
    brn::proto::AccountRev rev;
    if (!brn::proto::decode_account_rev(message, rev)) return;
    // A peer's first check passes, as `last_rev_check` starts at `long_ago`. After a check at 10.0
    // seconds, one at 10.5 is dropped and one at 11.0 goes on.
    if (!options_.local_only && clock_.now - peer.last_rev_check < rev_check_seconds) return;
    // Set before the revisions are compared, so a message that turns out to need no fetch uses up
    // the interval as well.
    peer.last_rev_check = clock_.now;
    // Revision 0 asks for the profile whatever is held. Otherwise only a newer one does: with 7
    // held, 6 or 7 does nothing and 8 fetches.
    if (rev.revision == 0 || rev.revision > peer.account->rev) {
        join_gate_.fetch_profile(peer.id, peer.account->id, false);
    }
}

void Dispatch::on_set_motd(Peer& peer, eng::ByteSpan message) {
    brn::proto::SetMotd motd;
    if (!brn::proto::decode_set_motd(message, motd)) return;
    if (!has_right(*peer.account, Right::motd_editor)) {
        outbox_.send(peer.id,
                     brn::proto::encode_staff_result(
                         {.ok = false, .text = "Only the Owner and Server Admins change the message of the day."}));
        return;
    }
    const std::string text = eng::sanitize_text(motd.text, max_motd);
    // Judged on the sanitized text, the same that is stored below, so nothing changes between the
    // check and the use. Accounts with a global role are exempt.
    if (claims_official(text) && !peer.account->has_global_role()) {
        outbox_.send(peer.id, brn::proto::encode_staff_result(
                                  {.ok = false, .text = "The message of the day may not claim to be official."}));
        return;
    }
    // Stored first, so the listener, the log and the heartbeat run with the new text already in
    // the options. The listener is optional, and an unset `port` gives the heartbeat 0.
    options_.motd = text;
    if (options_.on_motd_changed) options_.on_motd_changed(text);
    heartbeat_.staff_log(*peer.account, nullptr, "motd", "", text);
    heartbeat_.heartbeat(true, port ? port() : 0);
    outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = true, .text = "The message of the day is changed."}));
}

void Dispatch::on_channel_edit(Peer& peer, eng::ByteSpan message) {
    brn::proto::ChannelEdit edit;
    if (!brn::proto::decode_channel_edit(message, edit)) return;
    // Anything above `move` is dropped without an answer, even before the right is looked at.
    if (edit.op > brn::proto::ChannelOp::move) return;
    if (!has_right(*peer.account, Right::motd_editor)) {
        outbox_.send(peer.id, brn::proto::encode_staff_result(
                                  {.ok = false, .text = "Only the Owner and Server Admins edit channels."}));
        return;
    }
    // Also handed to `edit_channel`, so it copies the id and holds no reference to the peer, who
    // may be gone when it is called.
    const auto answer = [this, id = peer.id](bool ok, const std::string& text) {
        outbox_.send(id, brn::proto::encode_staff_result({.ok = ok, .text = text}));
    };
    const Lobby::EditResult result = lobby_.edit_channel(peer, edit, answer);
    // An empty action leaves nothing to log, and the result is answered at once. Otherwise the
    // edit is logged and no answer is sent from here; that is left to the `answer` given to
    // `edit_channel`.
    if (result.action.empty()) return answer(result.ok, result.text);
    heartbeat_.staff_log(*peer.account, nullptr, result.action, "", result.detail);
}

void Dispatch::on_loadout(Peer& peer, eng::ByteSpan message) {
    brn::proto::LoadoutChoice choice;
    if (!brn::proto::decode_loadout(message, choice)) return;
    choose_loadout(*peer.account, choice, clock_.unix_now());
    accounts_.mark_changed(peer.account->id);
    // He sees his choice once his file holds it.
    accounts_.when_saved(peer.account->id, [this, id = peer.id](bool) {
        // The peer may have left before the save ends, so he is looked up by id and his account
        // tested again. His room is read now too, so the state goes to the room he is in at this
        // moment and not the one he chose in.
        const Peer* still = peers_.find_peer(id);
        if (!still || !still->account) return;
        outbox_.send(id, brn::proto::encode_profile(still->account->profile()));
        if (const Room* room = lobby_.find_room(still->room)) lobby_.send_room_state(*room);
    });
}

void Dispatch::on_equip_item(Peer& peer, eng::ByteSpan message) {
    brn::proto::EquipItem equip;
    if (!brn::proto::decode_equip_item(message, equip)) return;
    // On false the account is not marked, and neither a save nor an answer follows.
    if (!toggle_pack_part(*peer.account, equip)) return;
    accounts_.mark_changed(peer.account->id);
    accounts_.when_saved(peer.account->id, [this, id = peer.id](bool) {
        const Peer* still = peers_.find_peer(id);
        if (!still || !still->account) return;
        // Follows the same path as `on_loadout`, but he gets his inventory as of the present
        // calendar time in place of the profile.
        send_inventory(outbox_, *still, clock_.unix_now());
        if (const Room* room = lobby_.find_room(still->room)) lobby_.send_room_state(*room);
    });
}

// This handler and the two after it keep nothing here: a malformed message ends in `hand_on`, and
// a whole one goes to `social_` with a peer whose state and account `dispatch` has already
// checked.
void Dispatch::on_social_settings(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_social_settings,
            [&](const auto& settings) { social_.set_switches(peer, settings); });
}

void Dispatch::on_invite(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_invite, [&](const auto& invite) { social_.invite(peer, invite.code_name); });
}

void Dispatch::on_invite_answer(Peer& peer, eng::ByteSpan message) {
    hand_on(message, brn::proto::decode_invite_answer,
            [&](const auto& answer) { social_.answer_invitation(peer, answer.room, answer.accept); });
}

}  // namespace brns
