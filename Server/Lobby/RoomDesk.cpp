// The room messages of lobby players, routed here by the server's dispatch once it has checked their state and right.
#include "Server/Lobby/RoomDesk.h"

#include <algorithm>
#include <array>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Modes.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Games.h"
#include "Server/Lobby/Lobby.h"

namespace brns {

using brn::proto::Msg;

RoomDesk::RoomDesk(const ServerOptions& options, const ServerClock& clock, Outbox& outbox, Peers& peers, Lobby& lobby)
    : options_(options), clock_(clock), outbox_(outbox), peers_(peers), lobby_(lobby) {}

// The table is static, so the span stays valid after the call.
std::span<const RoomDesk::Route> RoomDesk::routes() {
    static constexpr std::array table{
        Route{Msg::create_room, &RoomDesk::on_create_room}, Route{Msg::join_room, &RoomDesk::on_join_room},
        Route{Msg::quick_join, &RoomDesk::on_quick_join},   Route{Msg::leave_room, &RoomDesk::on_leave_room},
        Route{Msg::change_team, &RoomDesk::on_change_team}, Route{Msg::ready, &RoomDesk::on_ready},
        Route{Msg::room_update, &RoomDesk::on_room_update}, Route{Msg::room_kick, &RoomDesk::on_room_kick},
        Route{Msg::start_match, &RoomDesk::on_start_match},
    };
    return table;
}

// True means that the id has a handler, even when that handler ignored the message; false leaves
// the id to the caller.
bool RoomDesk::handle(Msg id, Peer& peer, eng::ByteSpan message) {
    const auto table = routes();
    const auto route = std::ranges::find(table, id, &Route::id);
    if (route == table.end()) return false;
    (this->*route->handle)(peer, message);
    return true;
}

namespace {

// A map that the channel does not list gives way to the channel's first one. False when the map stands as it was.
bool fit_channel_maps(const brn::ChannelConfig* channel, brn::proto::RoomSettings& settings) {
    // An empty list means that any map goes. With missile and harbor listed, depot becomes missile
    // and harbor stays.
    if (!channel || channel->maps.empty() || std::ranges::find(channel->maps, settings.map) != channel->maps.end()) {
        return false;
    }
    settings.map = channel->maps.front();
    return true;
}

}  // namespace

// Turns the settings a player asked for into those the room gets, in place. False means a refusal
// he has been told of, and the settings may then be half changed. An unlisted or switched-off map,
// or a password without the right to set one, is replaced rather than refused.
bool RoomDesk::settle_new_room(Peer& peer, brn::proto::RoomSettings& settings) {
    using brn::proto::NoticeKind;
    const Account& account = *peer.account;
    // The channel decides this, whatever the message said. Both clan names are overwritten too: in
    // a clan battle the maker's clan is red, and blue starts empty.
    settings.clan_battle = lobby_.channels.is_clan_battle_channel(peer.channel);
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
    const brn::ChannelConfig* channel = lobby_.channels.find_channel(peer.channel);
    // A modes value of 0 means that the channel plays every game type.
    if (channel && channel->modes != 0 && (channel->modes & brn::mode_bit(settings.mode)) == 0) {
        outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is not played in this channel.");
        return false;
    }
    // The channel's choice comes first, since its first map may itself be switched off; the next
    // line then puts the random map in its place.
    fit_channel_maps(channel, settings);
    if (!lobby_.games.map_on(settings.map)) settings.map = brn::all_random_map;
    constexpr uint8_t locking_role = 2;  // game masters, here or of the account service
    // Either role is enough: server_role 1 with global_role 2 keeps the password. Without the
    // right the room is still made, unlocked.
    if (!settings.password.empty() && account.server_role < locking_role && account.global_role < locking_role) {
        settings.password.clear();
        outbox_.send_notice(peer.id, NoticeKind::warning,
                            "Only staff can lock a room with a password; your room is open.");
    }
    return true;
}

void RoomDesk::on_create_room(Peer& peer, eng::ByteSpan message) {
    brn::proto::RoomSettings settings;
    // A request from the wrong place, or one that does not decode, is dropped without an answer.
    // The state tests come first, so decoding is skipped when they fail.
    if (peer.channel == 0 || peer.room != 0 || !brn::proto::decode_create_room(message, settings)) return;
    if (settle_new_room(peer, settings)) lobby_.make_room(peer, std::move(settings));
}

void RoomDesk::on_join_room(Peer& peer, eng::ByteSpan message) {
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

void RoomDesk::on_quick_join(Peer& peer, eng::ByteSpan message) {
    if (peer.channel == 0 || peer.room != 0 || !brn::proto::decode_quick_join(message)) return;
    Room* room = lobby_.quick_join_room(peer);
    if (!room) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::info, "No open room to join right now: make one!");
    }
    std::string reason;
    // The chosen room needs no password, but join_room may still refuse. The false asks for a
    // place as a player, not a watcher.
    if (!lobby_.join_room(peer, *room, false, reason)) {
        outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, reason);
    }
}

void RoomDesk::on_leave_room(Peer& peer, eng::ByteSpan message) {
    if (peer.room != 0 && brn::proto::decode_leave_room(message)) lobby_.leave_room(peer, "");
}

// Checks the wish against the game type, the clans and the free places before free_seat writes to
// the member, so a refusal changes nothing. The member's ready mark is left as it was.
void RoomDesk::on_change_team(Peer& peer, eng::ByteSpan message) {
    brn::proto::ChangeTeam change;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->state != brn::proto::RoomPhase::waiting || !brn::proto::decode_change_team(message, change)) {
        return;
    }
    Room::Member* member = room->find_member(peer.id);
    if (!member) return;
    // Numbers past 3 become 3, so the cast gives one of the four sides: a 7 counts as 3.
    const auto side = static_cast<brn::Side>(std::min<uint8_t>(static_cast<uint8_t>(change.side), 3));
    if (side == brn::Side::spectator && !room->settings.observer_seats) return;
    const bool playing_side = side == brn::Side::red || side == brn::Side::blue;
    // With teams a member must name red, blue or the watchers; without teams red and blue are
    // refused and none is the playing side.
    if (room->has_teams() ? side == brn::Side::none : playing_side) return;
    if (room->settings.clan_battle && side != brn::Side::spectator) {
        const std::string clan = eng::lower_ascii(peer.account->clan_name);
        const std::string& wanted = side == brn::Side::red ? room->settings.red_clan : room->settings.blue_clan;
        // The empty test matters while blue has no clan: a player without one would otherwise
        // match the empty blue_clan. Case is ignored.
        if (clan.empty() || !playing_side || clan != eng::lower_ascii(wanted)) {
            return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning,
                                       "In a Clan Battle you stand with your own clan.");
        }
    }
    // A watcher may come in beyond the player limit; taking a side would make him a player the room has no place for.
    if (member->side == brn::Side::spectator && side != brn::Side::spectator && !peer.account->has_global_role() &&
        room->members.size() - room->count_on_side(brn::Side::spectator) >= room->settings.players) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning, "That room is full.");
    }
    // The same half of the seats that a joiner of a Clan Battle gets.
    if (room->settings.clan_battle && side != brn::Side::spectator && member->side != side &&
        room->count_on_side(side) >= room->settings.players / 2u) {
        // With players 8 a side holds 4, so a fifth is refused; one who already stands there is
        // not tested.
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning, "Your clan's side of that room is full.");
    }
    // free_seat overwrites side and seat, so both are kept to tell whether anything moved. Asking
    // for one's own side can still move a member, from red seat 2 to a free seat 0; with 0 and 1
    // held he stays and nothing is sent.
    const brn::Side was = member->side;
    const uint8_t seat = member->seat;
    if (room->free_seat(*member, side) && (member->side != was || member->seat != seat)) lobby_.send_room_state(*room);
}

void RoomDesk::on_ready(Peer& peer, eng::ByteSpan message) {
    brn::proto::Ready ready;
    Room* room = lobby_.find_room(peer.room);
    // The host has no ready mark to set: start_refusal passes over him.
    if (!room || room->state != brn::proto::RoomPhase::waiting || room->host == peer.id ||
        !brn::proto::decode_ready(message, ready)) {
        return;
    }
    Room::Member* member = room->find_member(peer.id);
    if (!member) return;
    member->state = ready.ready ? brn::proto::MemberState::ready : brn::proto::MemberState::not_ready;
    lobby_.send_room_state(*room);
}

// Applies the host's new settings to a waiting room. The tests work on the decoded copy and the
// room is not touched until the copy is moved in, so a refusal leaves the old settings whole.
void RoomDesk::on_room_update(Peer& peer, eng::ByteSpan message) {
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
    // A game type or map switched off after the room was made may stay while the host changes
    // something else; start_refusal then stops the match over the game type.
    if (!lobby_.games.mode_on(settings.mode) && settings.mode != room->settings.mode) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is switched off on this server.");
    }
    const brn::ChannelConfig* channel = lobby_.channels.find_channel(room->channel);
    if (channel && channel->modes != 0 && (channel->modes & brn::mode_bit(settings.mode)) == 0) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, mode + " is not played in this channel.");
    }
    if (!lobby_.games.map_on(settings.map) && settings.map != room->settings.map) {
        return outbox_.send_notice(peer.id, NoticeKind::warning, "That map is switched off on this server.");
    }
    // As for a new room, the map is one that the channel plays.
    if (fit_channel_maps(channel, settings) && !lobby_.games.map_on(settings.map)) {
        settings.map = brn::all_random_map;
    }
    settings.password = room->settings.password;
    // The limit cannot drop below the number inside, watchers included: with 10 members a wish for
    // 8 becomes 10.
    settings.players = std::max<uint8_t>(settings.players, static_cast<uint8_t>(room->members.size()));
    // Compared before the move below, because has_teams reads the room's current settings.
    const bool teams_changed = brn::mode_info(settings.mode).team != room->has_teams();
    room->settings = std::move(settings);
    if (teams_changed) {
        for (Room::Member& member : room->members) {
            // Without sides everyone plays, watchers included: the player count above has room for them all.
            brn::Side side = member.side;
            if (!room->has_teams()) side = brn::Side::none;
            if (room->has_teams() && side == brn::Side::none) side = brn::Side::red;
            // Sixteen soldiers without sides fill both teams: the ninth goes blue instead of staying on no side.
            if (!room->free_seat(member, side) && side == brn::Side::red) room->free_seat(member, brn::Side::blue);
        }
    }
    // The marks were given for the old settings, so they are taken back, and start_refusal holds
    // the match until the players give them again. The host's is not looked at there.
    for (Room::Member& member : room->members) {
        if (member.peer != room->host) member.state = brn::proto::MemberState::not_ready;
    }
    lobby_.send_room_state(*room);
    lobby_.send_room_info(*room);
}

void RoomDesk::on_room_kick(Peer& peer, eng::ByteSpan message) {
    constexpr double kick_cooldown_seconds = 600;
    brn::proto::RoomKick kick;
    Room* room = lobby_.find_room(peer.room);
    if (!room || room->host != peer.id || !brn::proto::decode_room_kick(message, kick)) return;
    Peer* target = peers_.find_peer(kick.soldier);
    // The number in the message is a connection id and could name anyone on the server, so the
    // target must share the host's room.
    if (!target || target->id == peer.id || target->room != room->number || !target->account) return;
    if (target->account->has_global_role() && !peer.account->has_global_role()) return;
    // Set before leave_room, which can take the room away. It is kept by account, so a new
    // connection does not shorten it: set at server time 1000, it runs until 1600.
    room->kick_cooldowns[target->account->id] = clock_.now + kick_cooldown_seconds;
    lobby_.leave_room(*target, "The host removed you from the room.");
}

// Returns why the match may not start, or an empty text when it may; the first reason found wins.
// Host and watchers need not be ready.
std::string RoomDesk::start_refusal(const Room& room) const {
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
        // The sides are equal by now, so testing red covers blue. With a minimum of 4, 4 against 3
        // is unbalanced, 3 against 3 is too few, and 4 against 4 goes on.
        if (red < options_.clan_battle_min) {
            return eng::stringf("%d members per each teams are required for the team battle or the clan battle.",
                                static_cast<int>(options_.clan_battle_min));
        }
    }
    const brn::GameMode mode = room.settings.mode;
    const bool one_sided =
        mode == brn::GameMode::horror || mode == brn::GameMode::training || mode == brn::GameMode::horror2;
    // An empty side is allowed in the one-sided game types, with bots, or for a lone member.
    if (room.has_teams() && !one_sided && room.settings.bots == 0 && room.members.size() >= 2 &&
        (red == 0 || blue == 0)) {
        return "Both teams need at least one soldier.";
    }
    // Needed although new rooms are checked: the game type can be switched off while the room
    // waits.
    if (!lobby_.games.mode_on(mode)) {
        return std::string(brn::mode_info(mode).name) + " is switched off on this server: pick another game type.";
    }
    return {};
}

// Serves two wishes by the room's phase: the host's start in a waiting room, or a member's return
// to a running match, which is why the phase is tested before the host.
void RoomDesk::on_start_match(Peer& peer, eng::ByteSpan message) {
    Room* room = lobby_.find_room(peer.room);
    if (!room || !brn::proto::decode_start_match(message)) return;
    // In a running room the button reads "Join the game in progress": for a member who left the match.
    if (room->state != brn::proto::RoomPhase::waiting) return rejoin_match(peer, *room);
    if (room->closing) return;
    if (room->host != peer.id) return;
    const std::string refusal = start_refusal(*room);
    if (!refusal.empty()) return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning, refusal);
    if (!start_match) return;
    // start_match returns an empty text when there is nothing to tell, otherwise the reason shown
    // to the host.
    const std::string no_map = start_match(*room);
    if (!no_map.empty()) return outbox_.send_notice(peer.id, brn::proto::NoticeKind::warning, no_map);
}

void RoomDesk::rejoin_match(Peer& peer, Room& room) {
    // The room's match takes back a member who left it; one who still plays it is left as he is.
    if (!room.find_member(peer.id)) return;
    // A closing room takes nobody, its own members back included: it goes away once its match ends.
    if (room.closing) return outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, "That room is closing.");
    // The member keeps his place in the room either way; a refusal here just keeps him out of the
    // running match.
    if (const std::string refusal = Lobby::mid_game_refusal(peer, room); !refusal.empty()) {
        return outbox_.send_notice(peer.id, brn::proto::NoticeKind::error, refusal);
    }
    if (lobby_.joined_running) lobby_.joined_running(room, peer);
}

}  // namespace brns
