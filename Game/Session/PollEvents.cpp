// The texts of events come from other players, so each is cut to printable characters.
#include "Game/Session/PollEvents.h"

#include <algorithm>

#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Names.h"
#include "Game/Session/ChatLog.h"
#include "Game/Session/ClanDesk.h"
#include "Game/Session/Contacts.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/ServiceStatus.h"
#include "Game/Session/SessionEvents.h"
#include "Game/Session/Social.h"

namespace brn {
namespace {

using eng::json::Value;

// Dispatches each polled event by its kind to one handler, which changes the Session's members
// through the references held here. Chat and notices are shown from the event's own data. For
// mail, friends and the clan the event is just a signal, and the handler requests the current
// state. Invitations are stored for the player to answer.
constexpr size_t max_notice_text = 300;
constexpr size_t max_gift_name = 48;

std::string sender_of(const Value& data) {
    return json_text(data.get("from"), max_code_name);
}

proto::ChatLine chat_line_of(const Value& data, proto::ChatScope scope) {
    proto::ChatLine line;
    line.scope = scope;
    line.from = sender_of(data);
    line.text = json_text(data.get("text"), proto::max_chat_bytes);
    // Any number other than 0 is shown as a moderator, whatever rank it stands for at the service.
    line.role = data.get("role").as_uint64() != 0 ? ServerRole::moderator : ServerRole::player;
    return line;
}

}  // namespace

void PollEvents::operator()(const std::string& kind, const Value& data) const {
    using Handler = void (PollEvents::*)(const Value&) const;
    static constexpr std::pair<std::string_view, Handler> handlers[] = {
        {"whisper", &PollEvents::on_whisper},
        {"clan_chat", &PollEvents::on_clan_chat},
        {"mail", &PollEvents::on_mail},
        {"friends", &PollEvents::on_friends},
        {"notice", &PollEvents::on_notice},
        {"clan", &PollEvents::on_clan},
        {"clan_invite", &PollEvents::on_clan_invite},
        {"room_invite", &PollEvents::on_room_invite},
        {"gift", &PollEvents::on_gift},
    };
    // The loop runs on after a match, but the names differ, so at most one handler runs. A new
    // kind needs a row in the table as well as its handler.
    for (const auto& [name, handler] : handlers) {
        if (name == kind) (this->*handler)(data);
    }
}

void PollEvents::on_whisper(const Value& data) const {
    chat_log.add_chat_line(chat_line_of(data, proto::ChatScope::whisper), clock);
}

void PollEvents::on_clan_chat(const Value& data) const {
    proto::ChatLine line = chat_line_of(data, proto::ChatScope::clan);
    // The name comes from the clan loaded here and not from the event. Until the clan has been
    // loaded, the line goes without one.
    if (clans.clan) line.clan = clans.clan->name;
    chat_log.add_chat_line(line, clock);
}

void PollEvents::on_mail(const Value& data) const {
    // The event does not carry the message itself, so the list is fetched again for the inbox that
    // the notice points to.
    contacts.request_mail();
    const bool from_makers = data.get("system").as_bool();
    events.notify(proto::NoticeKind::info, from_makers ? "Ploverkin left you a message: see your inbox."
                                                       : sender_of(data) + " left you a message: see your inbox.");
}

void PollEvents::on_friends(const Value&) const {
    contacts.request_friends();
}

void PollEvents::on_notice(const Value& data) const {
    const proto::NoticeKind kind{json_number<uint8_t>(data.get("kind"))};
    // The number comes from outside and may lie beyond the last kind; the minimum turns such a
    // value into an error notice.
    events.notify(std::min(kind, proto::NoticeKind::error), json_text(data.get("text"), max_notice_text));
}

void PollEvents::on_clan(const Value&) const {
    // The event's data is not used. Whatever changed, the whole clan is asked for again.
    clans.request_clan();
}

void PollEvents::on_clan_invite(const Value& data) const {
    clans.add_invite(proto::ClanInvite::from_json(data));
}

void PollEvents::on_room_invite(const Value& data) const {
    // An invitation is dropped without a notice if the player takes none or if its time has
    // passed. The comparison uses the service's time, the clock that "until" was set by, since
    // this machine's may differ. One that ends exactly now still counts.
    if (!social.accept_invites || data.get("until").as_uint64() < status.service_time()) return;
    ServerSwitch invitation = ServerSwitch::from_json(data, sender_of(data));
    // Set here because the switch is built from the event's data, and this marks it as coming from
    // another player. Storing it below replaces a switch that was still waiting in the events.
    invitation.invited = true;
    // The joined server delivers its own invitations.
    if (!joined.is_server(invitation.server.id)) events.server_switch = std::move(invitation);
}

// This tells the player and does no more; the inventory is not requested here.
void PollEvents::on_gift(const Value& data) const {
    const std::string name = json_text(data.get("name"), max_gift_name);
    events.notify(proto::NoticeKind::success,
                  sender_of(data) + " sent you a gift: " + name + ". It waits in your inventory's Gift tab.");
}

}  // namespace brn
