// Chooses between the game server and the account service for each line and invitation.
#include "Game/Session/Social.h"

#include <algorithm>

#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Names.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Game/Session/Account.h"
#include "Game/Session/ChatLog.h"
#include "Game/Session/Contacts.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/Lobby.h"
#include "Game/Session/Poller.h"
#include "Game/Session/ReplyNotice.h"
#include "Game/Session/ServerLink.h"

namespace brn {
namespace {

namespace json = eng::json;

// A clan line is not echoed: it comes back with a poll, which is brought forward to this many seconds after it.
constexpr double clan_echo_seconds = 0.5;

}  // namespace

// Stores the choice before sending, because send_social_settings reads both fields instead of
// taking arguments. Outside the lobby nothing is sent and the field keeps the choice for a later
// send.
void Social::set_global_chat(bool take_part) {
    global_chat = take_part;
    send_social_settings();
}

void Social::set_accept_invites(bool accept) {
    accept_invites = accept;
    send_social_settings();
    // The game server has been told by now in either case; the account is posted to only when
    // signed in and when its stored choice differs.
    if (!with_.account.signed_in || with_.account.invites == accept) return;
    // Changed before the reply arrives, so a second call with the same value posts nothing more.
    with_.account.invites = accept;
    with_.plas.pl_post(PlasCall::social_settings, json::object({{"invites", accept}}));
}

void Social::send_social_settings() {
    if (with_.link.in_lobby()) with_.link.send_message(proto::encode_social_settings({global_chat, accept_invites}));
}

void Social::chat(proto::ChatScope scope, const std::string& text, const std::string& to) {
    switch (scope) {
        case proto::ChatScope::whisper: whisper(text, to); break;
        case proto::ChatScope::clan: clan_chat(text); break;
        default: with_.link.send_message(proto::encode_chat({scope, to, text}));
    }
}

void Social::whisper(const std::string& text, const std::string& to) {
    // The handler copies `text` and `to`, since it runs on the reply, when the caller's strings
    // behind these references may be gone.
    with_.plas.pl_post(PlasCall::whisper, json::object({{"to", to}, {"text", text}}), [=, this](const PlReply& reply) {
        if (reply.accepted()) {
            const proto::ChatLine echo{.scope = proto::ChatScope::whisper,
                                       .from = with_.account.code_name,
                                       .text = eng::sanitize_text(text, proto::max_chat_bytes),
                                       .to = reply.json.get("to").as_string(to)};
            // The sender's own line is added only once the whisper is accepted. It shows the
            // recipient's name as the reply spells it, or as it was typed if the reply gives none.
            with_.chat_log.add_chat_line(echo, with_.clock);
        }
        // Runs for accepted and refused whispers alike, whereas clan_chat passes on only a
        // refusal.
        notify_of(reply, with_.events, proto::NoticeKind::info);
    });
}

void Social::clan_chat(const std::string& text) {
    with_.plas.pl_post(PlasCall::clan_action, json::object({{"op", "chat"}, {"text", text}}),
                       [this](const PlReply& reply) {
                           if (!reply.accepted()) notify_of(reply, with_.events);
                       });
    // Set at once, without waiting for the reply: a line sent at clock 100 asks for a poll at
    // 100.5.
    with_.poller.poll_at(with_.clock + clan_echo_seconds);
}

// True only for an accepted friend who is online on a known server other than the joined one.
// Without a friends list or server info it is false, which makes room_invite fall back to the game
// server.
bool Social::is_friend_elsewhere(const std::string& code_name) const {
    if (!with_.contacts.friends || !with_.joined.server_info) return false;
    return std::ranges::any_of(with_.contacts.friends->entries, [&](const proto::Friend& entry) {
        return entry.state == proto::FriendState::friends && eng::equal_nocase(entry.name, code_name) && entry.online &&
               entry.server != 0 && !with_.joined.is_server(entry.server);
    });
}

void Social::room_invite(const std::string& code_name) {
    if (!with_.lobby.room || !is_friend_elsewhere(code_name)) {
        with_.link.send_message(proto::encode_invite({code_name}));
        return;
    }
    // Both pointers used below are set here: the room was tested first, and is_friend_elsewhere
    // returns true only when server_info is present.
    const proto::RoomState& room = *with_.lobby.room;
    const json::Value body = json::object({
        {"code_name", code_name},
        {"server", with_.joined.server_info->server_id},
        {"room", room.number},
        {"channel", with_.lobby.channel},
        {"title", room.settings.title},
        {"mode", static_cast<int>(room.settings.mode)},
        {"map", room.settings.map},
        {"players", room.members.size()},
        {"max_players", room.settings.players},
    });
    with_.plas.pl_post(PlasCall::invite, body, [this](const PlReply& reply) { notify_of(reply, with_.events); });
}

void Social::join_friend(const std::string& code_name) {
    with_.plas.pl_post(PlasCall::join_friend, json::object({{"code_name", code_name}}),
                       [this](const PlReply& reply) { on_join_friend(reply); });
}

void Social::on_join_friend(const PlReply& reply) {
    if (!reply.accepted()) {
        with_.events.notify(proto::NoticeKind::warning, reply.words("That friend cannot be joined now."));
        return;
    }
    ServerSwitch place = ServerSwitch::from_json(reply.json, json_text(reply.json.get("friend"), max_code_name));
    // Outside the lobby, or for another server, the place is only handed over in server_switch and
    // nothing is joined here.
    if (!with_.link.in_lobby() || !with_.joined.is_server(place.server.id)) {
        with_.events.server_switch = std::move(place);
        return;
    }
    // Zero means that there is nothing to enter. Channel 0 with room 7 joins room 7 from the
    // current channel; channel 3 with room 0 only changes the channel.
    if (place.channel != 0 && place.channel != with_.lobby.channel) with_.lobby.enter_channel(place.channel);
    if (place.room != 0) with_.lobby.join_room(place.room, "", /*watch=*/false);
}

}  // namespace brn
