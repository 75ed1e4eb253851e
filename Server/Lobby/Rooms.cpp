// The lobby's rooms: making, joining, seats and sides, leaving with the host handed on, and the messages about them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Common/Rules/Modes.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Host.h"
#include "Server/Accounts/Account.h"
#include "Server/Lobby/Lobby.h"

namespace brns {
namespace {

using brn::Side;
using brn::proto::NoticeKind;

constexpr double seconds_a_minute = 60;

// Two players without a clan are not clanmates, so an empty name matches nothing. Letter case is
// ignored for ASCII: "Wolves" and "wolves" are one clan.
bool same_clan(const std::string& a, const std::string& b) {
    return !a.empty() && eng::lower_ascii(a) == eng::lower_ascii(b);
}

// Either kind of role counts here. join_refusal uses this only to leave such accounts out of the
// check on blocked players; the wider exemptions need has_global_role.
bool has_role(const Account* account) {
    return account && (account->server_role != 0 || account->global_role != 0);
}
// The stricter test: a global role passes a removal's waiting time, a full room, a match in
// progress and, when following a friend, a password. An account with only a server role gets none
// of these.
bool has_global_role(const Account* account) {
    return account && account->global_role != 0;
}

}  // namespace

// Returns null for an unknown number, and for 0 too, since make_room numbers from 1 and 0 stands
// for being in no room. The pointer is good only until the room is erased, so look it up again
// after calls that may do that.
Room* Lobby::find_room(uint16_t number) {
    const auto found = rooms.find(number);
    return found == rooms.end() ? nullptr : &found->second;
}

Room& Lobby::make_room(Peer& maker, brn::proto::RoomSettings settings) {
    // Takes the lowest free number, so numbers are reused: with rooms 1, 2 and 4 open, the next
    // one is 3.
    uint16_t number = 1;
    while (rooms.contains(number))
        ++number;
    Room& room = rooms[number];
    room.number = number;
    room.channel = maker.channel;
    room.settings = std::move(settings);
    // The number and the host must be set before join_room: it copies the number into the peer and
    // sends out the room's state, which marks the member whose id equals the host.
    room.host = maker.id;
    std::string unused;
    join_room(maker, room, false, unused);
    eng::log_print(eng::LogLevel::info, "Server: %s made room %u \"%s\" (%s on %s)",
                   maker.account ? maker.account->code_name.c_str() : "", static_cast<unsigned>(number),
                   room.settings.title.c_str(), brn::mode_info(room.settings.mode).name, room.settings.map.c_str());
    return room;
}

// An empty string means no objection. Every phase other than waiting counts as in progress, so a
// match that is still loading is covered too.
std::string Lobby::mid_game_refusal(const Peer& peer, const Room& room) {
    if (room.state == brn::proto::RoomPhase::waiting || room.settings.join_in_progress) return {};
    if (has_global_role(peer.account)) return {};
    return "That game is in progress and the host does not allow joining mid-game.";
}

// True means refused, with the reason filled in. On false, side holds the side to seat the player
// on, and claims_blue says that his clan would take the open blue side. Nothing in the room is
// changed here; join_room applies the result once a seat is found.
bool Lobby::join_refusal(const Peer& peer, const Room& room, bool watch, std::string& reason, Side& side,
                         bool& claims_blue) const {
    const Account* account = peer.account;
    const bool staff = has_global_role(account);
    if (!staff && account) {
        const auto barred = room.kick_cooldowns.find(account->id);
        if (barred != room.kick_cooldowns.end() && barred->second > clock_.now) {
            // Rounded up, so the wait is never understated or shown as zero: 61 seconds left reads
            // as 2 minutes.
            reason = eng::stringf("You were removed from that room: you can join it again in %.0f minute(s).",
                                  std::ceil((barred->second - clock_.now) / seconds_a_minute));
            return true;
        }
    }
    // Stands outside the staff exemptions, so a closing room takes nobody.
    if (room.closing) return reason = "That room is closing.", true;
    if (account && !has_role(account)) {
        // A block in either direction keeps the two apart, and the answer is the same as for a
        // full room, so it doesn't reveal the block. Members with a role are passed over, and in a
        // clan battle clanmates may play together despite a block.
        for (const Room::Member& member : room.members) {
            const Peer* other = peers_.find_peer(member.peer);
            if (!other || !other->account || other->account == account || has_role(other->account)) continue;
            const bool blocked = account->blocks(other->account->id) || other->account->blocks(account->id);
            const bool clanmates =
                room.settings.clan_battle && same_clan(account->clan_name, other->account->clan_name);
            if (blocked && !clanmates) return reason = "That room is full.", true;
        }
    }
    // Only a room with observer seats has room for a watcher beyond its players.
    const bool watcher = watch && room.settings.observer_seats;
    // Staff may exceed the player limit here, but join_room must still find them a seat. Asking to
    // watch a room without observer seats counts as joining to play.
    if (room.members.size() >= room.settings.players && !staff && !watcher) return reason = "That room is full.", true;
    if (std::string refusal = mid_game_refusal(peer, room); !refusal.empty()) return reason = std::move(refusal), true;
    if (watch && room.settings.observer_seats) {
        side = Side::spectator;
    } else if (room.has_teams()) {
        // The smaller side is filled first and a tie goes to red: 3 red and 2 blue gives blue, 2
        // and 2 gives red. In a clan battle this is only provisional, since the clan decides
        // below.
        side = room.count_on_side(Side::red) > room.count_on_side(Side::blue) ? Side::blue : Side::red;
    } else {
        side = Side::none;
    }
    // Watchers need no clan, so they leave before the clan checks.
    if (!room.settings.clan_battle || side == Side::spectator) return false;
    const std::string clan = account ? account->clan_name : "";
    if (clan.empty()) return reason = "You are not a member of a clan.", true;
    if (same_clan(clan, room.settings.red_clan)) {
        // Red is tested first, so a clan that already holds red can't claim the open blue side as
        // well.
        side = Side::red;
    } else if (room.settings.blue_clan.empty()) {
        side = Side::blue;
        // Only noted here. The room's blue clan is written in join_room after the seat is secured,
        // so a failed join leaves the side open.
        claims_blue = true;
    } else if (same_clan(clan, room.settings.blue_clan)) {
        side = Side::blue;
    } else {
        return reason = "That room is " + room.settings.red_clan + " against " + room.settings.blue_clan + ".", true;
    }
    // Each clan gets half of the player limit, so a room for 8 takes 4 a side. This also holds for
    // staff, who passed the overall limit above.
    if (room.count_on_side(side) >= room.settings.players / 2u) {
        return reason = "Your clan's side of that room is full.", true;
    }
    return false;
}

// Adds the peer to the room, or returns false with the reason and leaves the room as it was. The
// password is not checked here: a caller that must honour it does so first, as follow_friend does.
bool Lobby::join_room(Peer& peer, Room& room, bool watch, std::string& reason) {
    Side side = Side::red;
    bool claims_blue = false;
    if (join_refusal(peer, room, watch, reason, side, claims_blue)) return false;
    room.members.push_back({.peer = peer.id});
    // The member is already in the list when a seat is sought, so a failure has to take him out
    // again.
    if (!room.free_seat(room.members.back(), side)) {
        room.members.pop_back();
        reason = "No free seat in that room.";
        return false;
    }
    // The account can't be null here: claims_blue is set only for a player with a clan name, which
    // comes from his account.
    if (claims_blue) room.settings.blue_clan = peer.account->clan_name;
    peer.room = room.number;
    send_room_state(room);
    send_room_info(room);
    send_player_info(peer);
    // A match that is still loading takes him too, or he would hold a seat marked as playing and never play.
    if (room.state != brn::proto::RoomPhase::waiting && joined_running) joined_running(room, peer);
    return true;
}

// Takes the peer out of his room and tells him why; the reason may be empty. The room may be gone
// when this returns, so callers must not keep a reference to it.
void Lobby::leave_room(Peer& peer, const std::string& reason) {
    const uint16_t number = peer.room;
    // Cleared before the messages go out, and even when the room itself no longer exists, so the
    // peer is never left pointing at it.
    peer.room = 0;
    outbox_.send_left_room(peer.id, reason);
    send_player_info(peer);
    Room* room = find_room(number);
    if (!room) return;
    // Called while he is still in the member list. The last argument is true when no reason was
    // given for his leaving.
    if (room->state != brn::proto::RoomPhase::waiting && left_running) left_running(*room, peer, reason.empty());
    std::erase_if(room->members, [&peer](const Room::Member& member) { return member.peer == peer.id; });
    // While waiting, an emptied blue side gives up its clan so another can claim it. If red
    // empties while blue has players, blue becomes red, because join_refusal offers only blue to a
    // new clan. With Wolves gone from red and Bears on blue, Bears move to red and blue opens.
    // During a match the sides stay as they are.
    if (room->settings.clan_battle && room->state == brn::proto::RoomPhase::waiting) {
        if (room->count_on_side(Side::blue) == 0) room->settings.blue_clan.clear();
        if (room->count_on_side(Side::red) == 0 && room->count_on_side(Side::blue) != 0) {
            room->settings.red_clan = room->settings.blue_clan;
            room->settings.blue_clan.clear();
            for (Room::Member& member : room->members) {
                if (member.side == Side::blue) member.side = Side::red;
            }
        }
    }
    // The vote is counted before the room can go or change hands: the soldier it is about may be the one who left.
    // Counting can remove another member, and with him the room, so it is looked up again.
    if (member_left) member_left(number);
    room = find_room(number);
    if (!room) return;
    if (room->members.empty()) {
        // A room with a match stays until the match is over.
        if (room->state == brn::proto::RoomPhase::waiting) send_room_gone(number);
        return;
    }
    if (room->host == peer.id) {
        // join_room appends and the erase above keeps the order, so the front is the member who
        // has been in the list longest.
        Room::Member& next = room->members.front();
        room->host = next.peer;
        next.state = brn::proto::MemberState::not_ready;
        outbox_.send_notice(next.peer, NoticeKind::info, "You are the room's host now.");
    }
    send_room_state(*room);
    send_room_info(*room);
}

void Lobby::send_room_state(const Room& room) {
    brn::proto::RoomState state;
    state.number = room.number;
    state.settings = room.settings;
    // Only the copy is cleared: members receive the settings without the password, while the room
    // keeps it.
    state.settings.password.clear();
    state.phase = room.state;
    for (const Room::Member& member : room.members) {
        const Peer* peer = peers_.find_peer(member.peer);
        if (!peer || !peer->account) continue;
        const Account& account = *peer->account;
        brn::proto::RoomMember entry;
        entry.id = member.peer;
        entry.code_name = account.code_name;
        entry.xp = account.shown_xp(clock_.unix_now());
        entry.side = member.side;
        entry.seat = member.seat;
        entry.ready = member.state;
        entry.host = member.peer == room.host;
        entry.force = account.force;
        entry.loadout = account.loadout;
        const std::optional<float> rtt = outbox_.host().peer_rtt(member.peer);
        // The round trip is scaled by 1000, so 0.25 becomes 250, and an unknown one is sent as 0.
        // The cap keeps the value within 16 bits before the cast.
        entry.ping = static_cast<uint16_t>(std::min(rtt.value_or(0) * 1000, 65535.0f));
        entry.clan = account.clan_name;
        entry.clan_mark = account.clan_mark;
        entry.name_colour = account.name_colour;
        entry.clan_colour = account.clan_colour;
        entry.parts = account.worn_parts(account.force, clock_.unix_now());
        state.members.push_back(std::move(entry));
    }
    // Bots are placed after all the members, since their sides and seats are worked out from the
    // entries already listed. They exist only in this message, not in the room's member list.
    add_bot_places(room, state.members);
    const eng::Bytes message = brn::proto::encode_room_state(state);
    for (const Room::Member& member : room.members)
        outbox_.send(member.peer, message);
}

void Lobby::add_bot_places(const Room& room, std::vector<brn::proto::RoomMember>& places) {
    constexpr uint32_t bot_bit = 0x80000000u;
    // Signed on purpose: staff and watchers can take the member count past the limit, and an
    // unsigned difference would wrap to a huge number. With a limit of 8, 3 members and 6 bots
    // set, 5 bots are shown; with 9 members, none.
    const int free = static_cast<int>(room.settings.players) - static_cast<int>(room.members.size());
    const int bots = std::min<int>(room.settings.bots, std::max(free, 0));
    const auto on_side = [&places](Side side) {
        return std::ranges::count(places, side, &brn::proto::RoomMember::side);
    };
    for (int i = 1; i <= bots; ++i) {
        brn::proto::RoomMember bot;
        // The high bit marks the id as a bot's, so the first is 0x80000001.
        bot.id = static_cast<uint32_t>(i) | bot_bit;
        bot.code_name = eng::stringf("[BOT] %s %d", brn::difficulty_name(room.settings.bot_skill), i);
        bot.ready = brn::proto::MemberState::ready;
        if (room.has_teams()) {
            // Each bot added is counted for the next, so the sides even out: from 2 red and 0
            // blue, the first two go to blue and the third to red.
            bot.side = on_side(Side::blue) < on_side(Side::red) ? Side::blue : Side::red;
        } else {
            bot.side = Side::none;
        }
        const uint8_t seats = bot.side == Side::none ? seats_without_sides : seats_a_side;
        // Takes the lowest seat on that side that no listed member or earlier bot holds.
        for (uint8_t seat = 0; seat < seats; ++seat) {
            const bool taken = std::ranges::any_of(places, [&](const brn::proto::RoomMember& place) {
                return place.side == bot.side && place.seat == seat;
            });
            if (!taken) {
                bot.seat = seat;
                break;
            }
        }
        places.push_back(std::move(bot));
    }
}

// The short form for the channel's list: a password shows only as a locked flag, and the host's
// name stays unset when his peer or account can't be found. The player count includes watchers but
// not bots.
brn::proto::RoomSummary Lobby::room_summary(const Room& room) const {
    brn::proto::RoomSummary summary;
    summary.number = room.number;
    summary.title = room.settings.title;
    summary.mode = room.settings.mode;
    summary.map = room.settings.map;
    const Peer* host = peers_.find_peer(room.host);
    if (host && host->account) summary.host = host->account->code_name;
    summary.players = static_cast<uint8_t>(room.members.size());
    summary.max_players = room.settings.players;
    summary.phase = room.state;
    summary.locked = !room.settings.password.empty();
    summary.join_in_progress = room.settings.join_in_progress;
    summary.observer_seats = room.settings.observer_seats;
    summary.time_of_day = room.settings.time_of_day;
    summary.no_sniper = room.settings.no_sniper;
    summary.clan_battle = room.settings.clan_battle;
    summary.red_clan = room.settings.red_clan;
    summary.blue_clan = room.settings.blue_clan;
    return summary;
}

void Lobby::send_to_channel(uint8_t channel, const eng::Bytes& message) {
    // Channel 0 means being in no channel, so there is nobody to tell.
    if (channel == 0) return;
    for_each_in_channel(channel, [&](const Peer& peer) { outbox_.send(peer.id, message); });
}

void Lobby::send_room_info(const Room& room) {
    send_to_channel(room.channel, brn::proto::encode_room_info(room_summary(room)));
}

void Lobby::send_room_gone(uint16_t number) {
    const auto found = rooms.find(number);
    if (found == rooms.end()) return;
    // Copied before the erase, which destroys the room it is read from.
    const uint8_t channel = found->second.channel;
    rooms.erase(found);
    send_to_channel(channel, brn::proto::encode_room_gone({.room = number}));
}

// Picks the fullest open room in the peer's channel, or null if none fits. On equal counts the
// first one met stays. This only proposes a room: join_room still applies its own checks, such as
// clans and recent removals.
Room* Lobby::quick_join_room(const Peer& peer) {
    Room* best = nullptr;
    for (auto& [number, room] : rooms) {
        if (room.channel != peer.channel || room.closing || !room.settings.password.empty()) continue;
        if (room.members.size() >= room.settings.players) continue;
        if (room.state != brn::proto::RoomPhase::waiting && !room.settings.join_in_progress) continue;
        const bool blocked =
            peer.account && std::any_of(room.members.begin(), room.members.end(), [&](const auto& m) {
                const Peer* other = peers_.find_peer(m.peer);
                return other && other->account &&
                       (other->account->blocks(peer.account->id) || peer.account->blocks(other->account->id));
            });
        if (blocked) continue;
        if (!best || room.members.size() > best->members.size()) best = &room;
    }
    return best;
}

// Meant to be called repeatedly: each pass moves a room's ready window along. With a window of 30
// seconds, the host is told at the start, warned after 20 and removed after 30. A window of 12
// seconds or less gets no warning.
void Lobby::check_ready_rooms() {
    constexpr double warning_seconds = 10;
    constexpr double shortest_warned_window = 12;
    const double window = options_.ready_start_seconds;
    std::vector<uint32_t> too_slow;
    for (auto& [number, room] : rooms) {
        size_t players = 0;
        size_t ready = 0;
        for (const Room::Member& member : room.members) {
            // The host's own readiness is not counted, as he is the one who must start, and
            // watchers have nothing to get ready for.
            if (member.peer == room.host || member.side == Side::spectator) continue;
            ++players;
            ready += member.state == brn::proto::MemberState::ready ? 1 : 0;
        }
        // Without the test for zero players, a host alone would count as everyone ready. Any
        // change that breaks readiness resets the window, so it later begins again in full.
        if (room.state != brn::proto::RoomPhase::waiting || players == 0 || ready != players) {
            room.ready_since = 0;
            continue;
        }
        // Zero means that no window is running. A new host also restarts it, so he doesn't inherit
        // the time his predecessor used up.
        if (room.ready_since == 0 || room.ready_host != room.host) {
            room.ready_since = clock_.now;
            room.ready_host = room.host;
            room.ready_warned = false;
            outbox_.send_notice(room.host, NoticeKind::info,
                                eng::stringf("Everyone is ready: start the game within %.0f seconds.", window));
            continue;
        }
        const double left = window - (clock_.now - room.ready_since);
        if (left <= warning_seconds && !room.ready_warned && window > shortest_warned_window) {
            room.ready_warned = true;
            outbox_.send_notice(room.host, NoticeKind::warning,
                                "Ten seconds to start the game, or the room is handed on.");
        }
        if (left <= 0) too_slow.push_back(room.host);
    }
    // Collected first: leaving hands the room on, or takes it away.
    for (const uint32_t host : too_slow) {
        Peer* peer = peers_.find_peer(host);
        if (!peer) continue;
        leave_room(*peer, eng::stringf("You have been kicked for failing to start the game within %.0f seconds "
                                       "after all Users were ready.",
                                       window));
    }
}

void Lobby::follow_friend(Peer& peer) {
    // Cleared as it is read, so a request is tried once whatever the outcome.
    const uint64_t friend_id = std::exchange(peer.follow, 0);
    if (friend_id == 0) return;
    const Peer* found = nullptr;
    for (const auto& [id, other] : peers_) {
        if (other.account && other.account->id == friend_id) found = &other;
    }
    if (!found || !found->in_lobby() || found->account->code_name.empty()) {
        return outbox_.send_notice(peer.id, NoticeKind::info, "Your friend is no longer on this server.");
    }
    const Peer& pal = *found;
    const std::string name = pal.account->code_name;
    Room* room = find_room(pal.room);
    if (!room) {
        // With no room to join, the player is still brought to his friend's channel.
        if (pal.channel != 0) enter_channel(peer, pal.channel);
        return outbox_.send_notice(peer.id, NoticeKind::info, name + " is not in a room now.");
    }
    const uint16_t number = room->number;
    if (room->channel != peer.channel) enter_channel(peer, room->channel);
    // Changing channel may alter the rooms or not succeed, so the room is looked up by number
    // again and the channel compared before joining.
    room = find_room(number);
    if (!room || peer.channel != room->channel) return;
    std::string reason;
    // Following is no way round a room's password; an invitation is.
    if (!room->settings.password.empty() && !has_global_role(peer.account)) {
        reason = "Wrong room password.";
    } else if (join_room(peer, *room, false, reason)) {
        return;
    }
    outbox_.send_notice(peer.id, NoticeKind::warning, "Could not join " + name + "'s room: " + reason);
}

// Looks at the rooms of every channel, in any phase, and counts members but not bots. Returns an
// empty string when there are no rooms.
std::string Lobby::busiest_map() const {
    const Room* best = nullptr;
    for (const auto& [number, room] : rooms) {
        if (!best || room.members.size() > best->members.size()) best = &room;
    }
    return best ? best->settings.map : std::string();
}

}  // namespace brns
