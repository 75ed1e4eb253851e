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
#include "Server/Lobby/Social.h"
#include "Server/Maps/MapCache.h"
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
        case Right::game_master: return account.server_role >= game_master || account.global_role >= game_master;
        case Right::staff: return is_staff(account);
    }
    return false;
}

std::span<const Dispatch::Route> Dispatch::routes() {
    // The hello is taken in every state and so stands outside the table.
    static constexpr std::array table{
        Route{Msg::ticket, PeerState::greeted, Right::anyone, nullptr, &Dispatch::on_ticket},
        Route{Msg::pack_request, PeerState::admitted, Right::anyone, nullptr, &Dispatch::on_pack_request},
        Route{Msg::packs_ready, PeerState::admitted, Right::anyone, nullptr, &Dispatch::on_packs_ready},
        Route{Msg::request_channels, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_request_channels},
        Route{Msg::enter_channel, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_enter_channel},
        Route{Msg::leave_channel, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_leave_channel},
        Route{Msg::chat, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_chat},
        Route{Msg::voice, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_voice},
        Route{Msg::create_room, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_create_room},
        Route{Msg::join_room, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_join_room},
        Route{Msg::quick_join, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_quick_join},
        Route{Msg::leave_room, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_leave_room},
        Route{Msg::change_team, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_change_team},
        Route{Msg::ready, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_ready},
        Route{Msg::room_update, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_room_update},
        Route{Msg::room_kick, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_room_kick},
        Route{Msg::start_match, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_start_match},
        Route{Msg::vote_call, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_vote_call},
        Route{Msg::vote, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_vote},
        Route{Msg::request, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_request},
        Route{Msg::shop_config, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_shop_config},
        Route{Msg::buy, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_buy},
        Route{Msg::send_gift, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_send_gift},
        Route{Msg::report, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_report},
        // Staff messages of a player are dropped unanswered; each command checks the rank it needs itself.
        Route{Msg::request_reports, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_request_reports},
        Route{Msg::report_state, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_report_state},
        Route{Msg::request_staff_recordings, PeerState::in_lobby, Right::staff, nullptr,
              &Dispatch::on_request_staff_recordings},
        Route{Msg::request_recording, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_request_recording},
        Route{Msg::staff_action, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_staff_action},
        Route{Msg::find_soldier, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_find_soldier},
        Route{Msg::staff_edit, PeerState::in_lobby, Right::staff, nullptr, &Dispatch::on_staff_edit},
        Route{Msg::account_rev, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_account_rev},
        Route{Msg::loadout, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_loadout},
        Route{Msg::equip_item, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_equip_item},
        Route{Msg::social_settings, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_social_settings},
        Route{Msg::invite, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_invite},
        Route{Msg::invite_answer, PeerState::in_lobby, Right::anyone, nullptr, &Dispatch::on_invite_answer},
        Route{Msg::games_config, PeerState::in_lobby, Right::game_master,
              "Only the server's Game Masters choose what it plays.", &Dispatch::on_games_config},
        Route{Msg::channel_edit, PeerState::in_lobby, Right::motd_editor,
              "Only the Owner and Server Admins edit channels.", &Dispatch::on_channel_edit},
        Route{Msg::set_motd, PeerState::in_lobby, Right::motd_editor,
              "Only the Owner and Server Admins change the message of the day.", &Dispatch::on_set_motd},
    };
    return table;
}

Dispatch::Dispatch(ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, JoinGate& join_gate,
                   PackSender& pack_sender, Heartbeat& heartbeat, Lobby& lobby, Chat& chat, Votes& votes,
                   StaffCommands& staff, ReportDesk& reports, RecordingSender& recordings, ShopDesk& shop,
                   RoomMatches& matches, MapCache& maps, AccountStore& accounts, Social& social)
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
      maps_(maps),
      accounts_(accounts),
      social_(social) {}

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
    if (Match* match = matches_.find(peer.room)) match->on_message(peer.id, message, clock_.now);
}

void Dispatch::on_hello(Peer& peer, eng::ByteSpan message) {
    // A client says hello once a connection. Taking another from a signed-in peer would let a second ticket into
    // the first one's place without the checks of a channel or room.
    if (peer.state >= PeerState::signed_in) return;
    brn::proto::Hello hello;
    if (!brn::proto::decode_hello(message, hello)) return;
    if (hello.protocol != brn::proto::protocol_version) {
        outbox_.send(peer.id, brn::proto::encode_error(
                                  {.text = hello.protocol < brn::proto::protocol_version ? older_game : older_server}));
        outbox_.flush();
        outbox_.host().kick(peer.id, "version");
        return;
    }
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

void Dispatch::on_request_channels(Peer& peer, eng::ByteSpan message) {
    if (brn::proto::decode_request_channels(message)) lobby_.send_channels(peer);
}

void Dispatch::on_enter_channel(Peer& peer, eng::ByteSpan message) {
    brn::proto::EnterChannel enter;
    if (brn::proto::decode_enter_channel(message, enter)) lobby_.enter_channel(peer, enter.channel);
}

void Dispatch::on_leave_channel(Peer& peer, eng::ByteSpan message) {
    if (!brn::proto::decode_leave_channel(message)) return;
    lobby_.leave_channel(peer);
    lobby_.send_channels(peer);
}

bool Dispatch::settle_new_room(Peer& peer, brn::proto::RoomSettings& settings) {
    using brn::proto::NoticeKind;
    const Account& account = *peer.account;
    settings.clan_battle = lobby_.channels.is_clan_battle(peer.channel);
    if (settings.clan_battle) {
        if (account.clan_name.empty()) {
            outbox_.send_notice(peer.id, NoticeKind::warning, "You are not a member of a clan.");
            return false;
        }
        settings.red_clan = account.clan_name;
    } else {
        settings.red_clan.clear();
    }
    settings.blue_clan.clear();
    if (!settings.normalize()) {
        outbox_.send_notice(peer.id, NoticeKind::error, "Those room settings are not valid.");
        return false;
    }
    const std::string mode = brn::mode_info(settings.mode).name;
    if (!lobby_.games.mode_on(settings.mode)) {
        outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is switched off on this server.");
        return false;
    }
    const brn::ChannelConfig* channel = lobby_.channels.find(peer.channel);
    if (channel && channel->modes != 0 && (channel->modes & brn::mode_bit(settings.mode)) == 0) {
        outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is not played in this channel.");
        return false;
    }
    if (channel && !channel->maps.empty() &&
        std::find(channel->maps.begin(), channel->maps.end(), eng::lower_ascii(settings.map)) == channel->maps.end()) {
        settings.map = channel->maps.front();
    }
    if (!lobby_.games.map_on(settings.map)) settings.map = "allrandom";
    constexpr uint8_t locking_role = 2;  // game masters, here or of the account service
    if (!settings.password.empty() && account.server_role < locking_role && account.global_role < locking_role) {
        settings.password.clear();
        outbox_.send_notice(peer.id, NoticeKind::warning,
                            "Only staff can lock a room with a password; your room is open.");
    }
    return true;
}

void Dispatch::on_create_room(Peer& peer, eng::ByteSpan message) {
    brn::proto::RoomSettings settings;
    if (peer.channel == 0 || peer.room != 0 || !brn::proto::decode_create_room(message, settings)) return;
    if (settle_new_room(peer, settings)) lobby_.make_room(peer, std::move(settings));
}

void Dispatch::on_join_room(Peer& peer, eng::ByteSpan message) {
    brn::proto::JoinRoom join;
    if (peer.channel == 0 || peer.room != 0 || !brn::proto::decode_join_room(message, join)) return;
    Room* room = lobby_.find_room(join.room);
    if (!room || room->channel != peer.channel) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, "That room is gone.");
    }
    if (!room->settings.password.empty() && join.password != room->settings.password &&
        !peer.account->has_global_role()) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, "Wrong room password.");
    }
    std::string reason;
    if (!lobby_.join_room(peer, *room, join.watch, reason)) {
        outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, reason);
    }
}

void Dispatch::on_quick_join(Peer& peer, eng::ByteSpan message) {
    if (peer.channel == 0 || peer.room != 0 || !brn::proto::decode_quick_join(message)) return;
    Room* room = lobby_.quick_join_room(peer);
    if (!room) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::info, "No open room to join right now: make one!");
    }
    std::string reason;
    if (!lobby_.join_room(peer, *room, false, reason)) {
        outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, reason);
    }
}

void Dispatch::on_leave_room(Peer& peer, eng::ByteSpan message) {
    if (peer.room != 0 && brn::proto::decode_leave_room(message)) lobby_.leave_room(peer, "");
}

void Dispatch::on_change_team(Peer& peer, eng::ByteSpan message) {
    brn::proto::ChangeTeam change;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->state != brn::proto::RoomPhase::waiting || !brn::proto::decode_change_team(message, change)) {
        return;
    }
    Room::Member* member = room->find_member(peer.id);
    if (!member) return;
    const auto side = static_cast<brn::Side>(std::min<uint8_t>(static_cast<uint8_t>(change.side), 3));
    if (side == brn::Side::spectator && !room->settings.observer_seats) return;
    const bool playing_side = side == brn::Side::red || side == brn::Side::blue;
    if (room->has_teams() ? side == brn::Side::none : playing_side) return;
    if (room->settings.clan_battle && side != brn::Side::spectator) {
        const std::string clan = eng::lower_ascii(peer.account->clan_name);
        const std::string& wanted = side == brn::Side::red ? room->settings.red_clan : room->settings.blue_clan;
        if (clan.empty() || !playing_side || clan != eng::lower_ascii(wanted)) {
            return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning,
                                       "In a Clan Battle you stand with your own clan.");
        }
    }
    const brn::Side was = member->side;
    const uint8_t seat = member->seat;
    if (room->free_seat(*member, side) && (member->side != was || member->seat != seat)) lobby_.send_room_state(*room);
}

void Dispatch::on_ready(Peer& peer, eng::ByteSpan message) {
    brn::proto::Ready ready;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->state != brn::proto::RoomPhase::waiting || room->host == peer.id ||
        !brn::proto::decode_ready(message, ready)) {
        return;
    }
    Room::Member* member = room->find_member(peer.id);
    if (!member) return;
    member->state = ready.ready ? brn::proto::MemberState::ready : brn::proto::MemberState::not_ready;
    lobby_.send_room_state(*room);
}

void Dispatch::on_room_update(Peer& peer, eng::ByteSpan message) {
    using brn::proto::NoticeKind;
    brn::proto::RoomSettings settings;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->host != peer.id || room->state != brn::proto::RoomPhase::waiting ||
        !brn::proto::decode_room_update(message, settings)) {
        return;
    }
    // The host cannot change who fights whom, nor lock or open the room.
    settings.clan_battle = room->settings.clan_battle;
    settings.red_clan = room->settings.red_clan;
    settings.blue_clan = room->settings.blue_clan;
    if (!settings.normalize()) return;
    const std::string mode = brn::mode_info(settings.mode).name;
    if (!lobby_.games.mode_on(settings.mode) && settings.mode != room->settings.mode) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is switched off on this server.");
    }
    const brn::ChannelConfig* channel = lobby_.channels.find(room->channel);
    if (channel && channel->modes != 0 && (channel->modes & brn::mode_bit(settings.mode)) == 0) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is not played in this channel.");
    }
    if (!lobby_.games.map_on(settings.map) && settings.map != room->settings.map) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "That map is switched off on this server.");
    }
    settings.password = room->settings.password;
    settings.players = std::max<uint8_t>(settings.players, static_cast<uint8_t>(room->members.size()));
    const bool teams_changed = brn::mode_info(settings.mode).team != room->has_teams();
    room->settings = std::move(settings);
    if (teams_changed) {
        for (Room::Member& member : room->members) {
            brn::Side side = member.side;
            if (!room->has_teams() && side != brn::Side::spectator) side = brn::Side::none;
            if (room->has_teams() && side == brn::Side::none) side = brn::Side::red;
            room->free_seat(member, side);
        }
    }
    for (Room::Member& member : room->members) {
        if (member.peer != room->host) member.state = brn::proto::MemberState::not_ready;
    }
    lobby_.send_room_state(*room);
    lobby_.send_room_info(*room);
}

void Dispatch::on_room_kick(Peer& peer, eng::ByteSpan message) {
    constexpr double kick_cooldown_seconds = 600;
    brn::proto::RoomKick kick;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->host != peer.id || !brn::proto::decode_room_kick(message, kick)) return;
    Peer* target = peers_.find(kick.soldier);
    if (!target || target->id == peer.id || target->room != room->number || !target->account) return;
    if (target->account->has_global_role() && !peer.account->has_global_role()) return;
    room->kick_cooldowns[target->account->id] = clock_.now + kick_cooldown_seconds;
    lobby_.leave_room(*target, "The host removed you from the room.");
}

std::string Dispatch::start_refusal(const Room& room) const {
    using brn::Side;
    for (const Room::Member& member : room.members) {
        if (member.peer != room.host && member.side != Side::spectator &&
            member.state != brn::proto::MemberState::ready) {
            return "Everyone must be READY before the game can start.";
        }
    }
    const size_t red = room.count_on_side(Side::red);
    const size_t blue = room.count_on_side(Side::blue);
    if (room.settings.clan_battle) {
        if (room.settings.blue_clan.empty() || blue == 0) return "A Clan Battle needs another clan on the blue side.";
        if (red != blue) return "Unbalanced clan.";
        if (red < options_.clan_battle_min) {
            return eng::stringf("%d members per each teams are required for the team battle or the clan battle.",
                                static_cast<int>(options_.clan_battle_min));
        }
    }
    const brn::GameMode mode = room.settings.mode;
    const bool one_sided =
        mode == brn::GameMode::horror || mode == brn::GameMode::training || mode == brn::GameMode::horror2;
    if (room.has_teams() && !one_sided && room.settings.bots == 0 && room.members.size() >= 2 &&
        (red == 0 || blue == 0)) {
        return "Both teams need at least one soldier.";
    }
    if (!lobby_.games.mode_on(mode)) {
        return std::string(brn::mode_info(mode).name) + " is switched off on this server: pick another game type.";
    }
    return {};
}

void Dispatch::on_start_match(Peer& peer, eng::ByteSpan message) {
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->host != peer.id || room->state != brn::proto::RoomPhase::waiting || room->closing ||
        !brn::proto::decode_start_match(message)) {
        return;
    }
    const std::string refusal = start_refusal(*room);
    if (!refusal.empty()) return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning, refusal);
    constexpr uint64_t spare_seed = 0x9E3779B97F4A7C15;
    uint64_t random = static_cast<uint64_t>(clock_.now * 1000) ^ (static_cast<uint64_t>(room->number) << 32);
    if (random == 0) random = spare_seed;
    const brn::ChannelConfig* channel = lobby_.channels.find(room->channel);
    const std::vector<std::string> no_maps;
    const std::string map = maps_.choose_map(room->settings.mode, room->settings.map, random, lobby_.games,
                                             channel ? channel->maps : no_maps);
    if (map.empty()) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning,
                                   std::string("No map here plays ") + brn::mode_info(room->settings.mode).name + ".");
    }
    matches_.start(*room, map);
}

void Dispatch::on_games_config(Peer& peer, eng::ByteSpan message) {
    brn::GamesConfig games;
    if (!brn::proto::decode_games_config(message, games)) return;
    games.normalize();
    const auto answer = [&](bool ok, const char* text) {
        outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = ok, .text = text}));
    };
    if (games.modes_off == brn::all_modes) return answer(false, "Leave at least one game type on.");
    if (games == lobby_.games) return answer(true, "Nothing changed.");
    lobby_.games = games;
    const std::filesystem::path path = games_path(options_.channels_file);
    const bool saved = save_games(path, games);
    if (!saved) eng::log_print(eng::LogLevel::error, "Games: %s cannot be written", eng::path_to_utf8(path).c_str());
    heartbeat_.staff_log(*peer.account, nullptr, "games.save", "", games_summary(games));
    for (const auto& [id, other] : peers_) {
        if (other.in_lobby()) lobby_.send_games(other);
    }
    // The change holds either way; the Game Master must know whether it outlives a restart.
    if (!saved) return answer(false, "The change is in force, but it could not be saved.");
    answer(true, "What this server plays is saved.");
}

void Dispatch::on_chat(Peer& peer, eng::ByteSpan message) {
    brn::proto::Chat chat;
    if (brn::proto::decode_chat(message, chat)) chat_.on_chat(peer, chat);
}

void Dispatch::on_voice(Peer& peer, eng::ByteSpan message) {
    brn::proto::VoiceFrame frame;
    if (brn::proto::decode_voice(message, frame)) chat_.relay_voice(peer, frame);
}

void Dispatch::on_vote_call(Peer& peer, eng::ByteSpan message) {
    brn::proto::VoteCall call;
    if (brn::proto::decode_vote_call(message, call)) votes_.call_vote(peer, call.soldier);
}

void Dispatch::on_vote(Peer& peer, eng::ByteSpan message) {
    brn::proto::Vote vote;
    if (brn::proto::decode_vote(message, vote)) votes_.cast(peer, vote.yes);
}

void Dispatch::on_request(Peer& peer, eng::ByteSpan message) {
    brn::proto::Request request;
    if (!brn::proto::decode_request(message, request)) return;
    if (shop_.refuse_service_request(peer, request)) return;
    switch (request.op) {
        case brn::proto::RequestOp::recordings: return recordings_.send_list(peer);
        case brn::proto::RequestOp::recording: return recordings_.request(peer, request.value);
        case brn::proto::RequestOp::sell: return shop_.custom_sell(peer, request);
        case brn::proto::RequestOp::capsule: return shop_.custom_capsule(peer, request);
        default: return;
    }
}

void Dispatch::on_shop_config(Peer& peer, eng::ByteSpan message) {
    brn::ShopConfig config;
    if (brn::proto::decode_shop_config(message, config)) shop_.on_edit(peer, std::move(config));
}

void Dispatch::on_buy(Peer& peer, eng::ByteSpan message) {
    brn::proto::Buy buy;
    if (brn::proto::decode_buy(message, buy)) shop_.buy(peer, buy);
}

void Dispatch::on_send_gift(Peer& peer, eng::ByteSpan message) {
    brn::proto::SendGift gift;
    if (brn::proto::decode_send_gift(message, gift)) shop_.send_gift(peer, gift);
}

void Dispatch::on_request_staff_recordings(Peer& peer, eng::ByteSpan message) {
    if (!brn::proto::decode_request_staff_recordings(message)) return;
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
    if (recordings_.staff_request(peer, request.match) && staff_.accounts.log) {
        staff_.accounts.log(*peer.account, nullptr, "watch", "", eng::stringf("match %u", request.match));
    }
}

void Dispatch::on_report(Peer& peer, eng::ByteSpan message) {
    brn::proto::Report report;
    if (brn::proto::decode_report(message, report)) reports_.on_report(peer, report);
}

void Dispatch::on_request_reports(Peer& peer, eng::ByteSpan message) {
    brn::proto::RequestReports request;
    if (brn::proto::decode_request_reports(message, request)) reports_.on_request(peer, request);
}

void Dispatch::on_report_state(Peer& peer, eng::ByteSpan message) {
    brn::proto::SetReportState change;
    if (brn::proto::decode_report_state(message, change)) reports_.on_state(peer, change);
}

void Dispatch::on_staff_action(Peer& peer, eng::ByteSpan message) {
    brn::proto::StaffAction action;
    if (brn::proto::decode_staff_action(message, action)) staff_.on_action(peer, action);
}

void Dispatch::on_find_soldier(Peer& peer, eng::ByteSpan message) {
    brn::proto::FindSoldier find;
    if (brn::proto::decode_find_soldier(message, find)) staff_.on_find(peer, find);
}

void Dispatch::on_staff_edit(Peer& peer, eng::ByteSpan message) {
    brn::proto::StaffEdit edit;
    if (brn::proto::decode_staff_edit(message, edit)) staff_.on_edit(peer, edit);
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

void Dispatch::on_channel_edit(Peer& peer, eng::ByteSpan message) {
    brn::proto::ChannelEdit edit;
    if (!brn::proto::decode_channel_edit(message, edit)) return;
    if (edit.op > brn::proto::ChannelOp::move) return;
    const Lobby::EditResult result = lobby_.edit_channel(peer, edit);
    if (!result.action.empty()) heartbeat_.staff_log(*peer.account, nullptr, result.action, "", result.detail);
    outbox_.send(peer.id, brn::proto::encode_staff_result({.ok = result.ok, .text = result.text}));
}

void Dispatch::on_loadout(Peer& peer, eng::ByteSpan message) {
    brn::proto::LoadoutChoice choice;
    if (!brn::proto::decode_loadout(message, choice)) return;
    choose_loadout(*peer.account, choice, clock_.unix_now());
    accounts_.mark_changed(peer.account->id);
    outbox_.send(peer.id, brn::proto::encode_profile(peer.account->profile()));
    if (const Room* room = lobby_.find_room(peer.room)) lobby_.send_room_state(*room);
}

void Dispatch::on_equip_item(Peer& peer, eng::ByteSpan message) {
    brn::proto::EquipItem equip;
    if (!brn::proto::decode_equip_item(message, equip)) return;
    if (!toggle_pack_part(*peer.account, equip, clock_.unix_now())) return;
    accounts_.mark_changed(peer.account->id);
    outbox_.send(peer.id, brn::proto::encode_inventory(inventory_record(*peer.account, clock_.unix_now())));
    if (const Room* room = lobby_.find_room(peer.room)) lobby_.send_room_state(*room);
}

void Dispatch::on_social_settings(Peer& peer, eng::ByteSpan message) {
    brn::proto::SocialSettings settings;
    if (brn::proto::decode_social_settings(message, settings)) social_.set_switches(peer, settings);
}

void Dispatch::on_invite(Peer& peer, eng::ByteSpan message) {
    brn::proto::Invite invite;
    if (brn::proto::decode_invite(message, invite)) social_.invite(peer, invite.code_name);
}

void Dispatch::on_invite_answer(Peer& peer, eng::ByteSpan message) {
    brn::proto::InviteAnswer answer;
    if (brn::proto::decode_invite_answer(message, answer)) social_.answer_invitation(peer, answer.room, answer.accept);
}

}  // namespace brns
