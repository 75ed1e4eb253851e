// Which of the Session's members each message of the game server goes to. What none of them knows is the match world's.
#include "Game/Session/Session.h"

namespace brn {
namespace {

// Calls the handler with the message's record, when it decodes.
template <class Record, class Handler>
void take(eng::ByteSpan message, bool (*decode)(eng::ByteSpan, Record&), Handler handler) {
    // A record that fails to decode is dropped here, so no handler sees one that is half filled.
    // The handler receives it by move and may keep it.
    Record record;
    if (decode(message, record)) handler(std::move(record));
}

// Member is deduced from the object and from the method pointer, and both must agree. The method
// has to take its record by value, return nothing and not be const, or this overload does not
// match.
template <class Record, class Member>
void take(eng::ByteSpan message, bool (*decode)(eng::ByteSpan, Record&), Member& member,
          void (Member::*handler)(Record)) {
    take(message, decode, [&](Record record) { (member.*handler)(std::move(record)); });
}

// For messages that need nothing but to wait in `events`. The queue's element must be the very
// type the decoder fills.
template <class Record>
void enqueue(eng::ByteSpan message, bool (*decode)(eng::ByteSpan, Record&), std::deque<Record>& queue) {
    take(message, decode, [&](Record record) { queue.push_back(std::move(record)); });
}

}  // namespace

// Without a time of its own, the message counts as having arrived at the latest update or connect.
void Session::on_message(eng::ByteSpan message) {
    on_message(message, clock);
}

// The message type picks the decoder and the receiver, and the work is done before this returns.
// `arrived` goes to the match feed alone; chat, inventory and the rest are stamped with `clock`,
// the time of the frame.
void Session::on_message(eng::ByteSpan message, double arrived) {
    using namespace proto;
    switch (msg_of(message)) {
        case Msg::server_info: return take(message, decode_server_info, join, &Join::on_server_info);
        case Msg::manifest: return take(message, decode_manifest, join, &Join::on_manifest_piece);
        case Msg::pack_chunk: return take(message, decode_pack_chunk, join, &Join::on_pack_chunk);
        case Msg::welcome: return take(message, decode_welcome, *this, &Session::on_welcome);
        case Msg::error: return take(message, decode_error, *this, &Session::on_error);

        case Msg::notice: return enqueue(message, decode_notice, events.notices);
        case Msg::channels: return take(message, decode_channels, lobby, &Lobby::on_channels);
        case Msg::games: return take(message, decode_games, lobby, &Lobby::on_games);
        case Msg::channel_entered: return take(message, decode_channel_entered, *this, &Session::on_channel_entered);
        case Msg::channel_state: return take(message, decode_channel_state, lobby, &Lobby::on_channel_state);
        case Msg::room_info: return take(message, decode_room_info, lobby, &Lobby::on_room_info);
        case Msg::room_gone: return take(message, decode_room_gone, lobby, &Lobby::on_room_gone);
        case Msg::player_info: return take(message, decode_player_info, lobby, &Lobby::on_player_info);
        case Msg::player_gone: return take(message, decode_player_gone, lobby, &Lobby::on_player_gone);
        case Msg::room_state: return take(message, decode_room_state, *this, &Session::on_room_state);
        case Msg::left_room: return take(message, decode_left_room, *this, &Session::on_left_room);
        case Msg::invitation: return take(message, decode_invitation, lobby, &Lobby::on_invitation);
        case Msg::voice_relay: return take(message, decode_voice_relay, lobby, &Lobby::on_voice_relay);
        case Msg::chat_line:
            return take(message, decode_chat_line,
                        [&](const ChatLine& line) { chat_log.add_received_line(line, message, clock); });

        case Msg::profile: return take(message, decode_profile, joined, &JoinedServer::on_profile);
        case Msg::inventory:
            // The new inventory replaces the old one whole, together with the time at which it
            // came; nothing is merged.
            return take(message, decode_inventory, [&](Inventory held) { inventory = {std::move(held), clock}; });
        case Msg::shop: return take(message, decode_shop, shop, &Shop::on_server_shop);
        case Msg::shop_result: return take(message, decode_shop_result, *this, &Session::on_shop_result);
        case Msg::sell_result: return enqueue(message, decode_sell_result, events.sell_results);
        case Msg::capsule_result: return enqueue(message, decode_capsule_result, events.capsule_results);

        case Msg::staff_result:
            return take(message, decode_staff_result, [&](StaffResult result) {
                // The shop hears of each staff result, and ignores it unless a save of the shop is
                // waiting. `ok` is read before the result is moved into the queue.
                shop.on_staff_result(result.ok);
                events.staff_results.push_back(std::move(result));
            });
        case Msg::reports: return take(message, decode_reports, moderation, &Moderation::on_reports);
        case Msg::soldier_info: return take(message, decode_soldier_info, moderation, &Moderation::on_soldier_info);
        case Msg::vote_state: return take(message, decode_vote_state, moderation, &Moderation::on_vote_state);

        // `brn::` names the Session's own class, as the names of proto are in scope here too.
        case Msg::recordings: return take(message, decode_recordings, recordings, &brn::Recordings::on_recordings);
        case Msg::staff_recordings:
            return take(message, decode_staff_recordings, recordings, &brn::Recordings::on_staff_recordings);
        case Msg::recording_chunk:
            return take(message, decode_recording_chunk, recordings, &brn::Recordings::on_recording_chunk);

        case Msg::match_start: return take(message, decode_match_start, match, &MatchFeed::on_match_start);
        case Msg::match_rewards: return take(message, decode_match_rewards, *this, &Session::on_match_rewards);
        case Msg::match_over:
            return take(message, decode_match_over, [&](MatchResult result) {
                // The result is kept for the screens, and the raw message still takes its place in
                // the match's queue behind those that came before it. A match_over that does not
                // decode does neither.
                match.match_result = std::move(result);
                match.enqueue(message, arrived);
            });
        // Passed on undecoded, so a malformed message of these types is not dropped here.
        default: return match.enqueue(message, arrived);
    }
}

// ---- The messages that concern more than one member

void Session::on_welcome(proto::Welcome welcome) {
    joined.my_id = welcome.connection_id;
    joined.server_name = std::move(welcome.name);
    joined.motd = std::move(welcome.motd);
    // From here on, on_closed treats a close as a lost connection and no longer as a failed join,
    // and Shop::approve_then lets sales through once server_info is there.
    link.conn_state = ConnState::in_lobby;
    join.reset();
    social.send_social_settings();
    if (joined.motd.empty()) return;
    // Built from `joined`, since the strings of `welcome` have been moved away. The name "Alpha"
    // and the motd "Hi" give the line "Alpha: Hi".
    chat_log.add_chat_line({.scope = proto::ChatScope::system, .text = joined.server_name + ": " + joined.motd}, clock);
}

// The link stays open: an error in the lobby is just shown. When the server closes before the
// welcome, on_closed finds the event raised and keeps this text as the reason.
void Session::on_error(proto::ServerError error) {
    events.error_text = std::move(error.text);
    events.error_event = true;
}

void Session::on_channel_entered(proto::ChannelEntered entered) {
    lobby.on_channel_entered(std::move(entered));
    // The lines kept so far belong to the channel that was left.
    chat_log.lobby_chat.clear();
}

void Session::on_room_state(proto::RoomState state) {
    // States of a room can arrive repeatedly, so the chat is cleared only when the lobby's answer
    // calls for it.
    if (lobby.on_room_state(std::move(state))) chat_log.room_chat.clear();
}

void Session::on_left_room(proto::LeftRoom left) {
    lobby.on_left_room(std::move(left));
    match.on_left_room();
}

void Session::on_shop_result(proto::ShopResult result) {
    // The account has changed at the service.
    if (result.ok) poller.poll_soon();
    // Refusals are queued as well, but only a success brings the next poll forward.
    events.shop_results.push_back(std::move(result));
}

void Session::on_match_rewards(proto::MatchRewards paid) {
    for (const proto::ResultRow& row : paid.rows) {
        // The rows cover the match's soldiers, and the experience figures are taken from the
        // player's own. With no such row the account keeps its earlier values.
        if (row.soldier != joined.my_id) continue;
        account.xp_levels_left = row.levels_left;
        account.xp_limit_reached = row.xp_capped;
    }
    // Moved only now, because the loop above reads the rows in place.
    match.on_match_rewards(std::move(paid));
}

}  // namespace brn
