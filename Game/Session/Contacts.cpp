// The answer to every change carries the whole list again.
#include "Game/Session/Contacts.h"

#include <algorithm>

#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/ReplyNotice.h"

namespace brn {

namespace json = eng::json;

uint32_t Contacts::friend_requests_waiting() const {
    if (!friends) return 0;
    return static_cast<uint32_t>(
        std::ranges::count(friends->entries, proto::FriendState::incoming, &proto::Friend::state));
}

uint32_t Contacts::unread_mail_count() const {
    return mail ? static_cast<uint32_t>(std::ranges::count(mail->items, false, &proto::Mail::read)) : 0;
}

void Contacts::request_friends() {
    if (account_.signed_in) plas_.get(PlasCall::friends, [this](const PlReply& reply) { apply_friends(reply); });
}

void Contacts::friend_action(proto::FriendOp op, const std::string& code_name) {
    const json::Value body = json::object({{"op", friend_op_name(op)}, {"code_name", code_name}});
    plas_.pl_post(PlasCall::friend_action, body, [this](const PlReply& reply) {
        apply_friends(reply);
        notify_of(reply, events_);
    });
}

void Contacts::apply_friends(const PlReply& reply) {
    if (reply.succeeded()) friends = proto::FriendList::from_json(reply.json);
}

void Contacts::request_mail() {
    if (account_.signed_in) plas_.get(PlasCall::mail, [this](const PlReply& reply) { apply_mail(reply); });
}

void Contacts::mail_action(proto::MailOp op, uint32_t id) {
    if (mail) {
        for (proto::Mail& item : mail->items) {
            if (op == proto::MailOp::read_all || (op == proto::MailOp::read && item.id == id)) item.read = true;
        }
    }
    plas_.pl_post(PlasCall::mail_action, json::object({{"op", mail_op_name(op)}, {"id", id}}),
                  [this](const PlReply& reply) {
                      apply_mail(reply);
                      notify_of(reply, events_);
                  });
}

void Contacts::apply_mail(const PlReply& reply) {
    if (reply.succeeded()) mail = proto::MailBox::from_json(reply.json);
}

void Contacts::request_id_card(const std::string& name) {
    plas_.pl_post(PlasCall::id_card, json::object({{"name", name}}),
                  [this, name](const PlReply& reply) { id_card = proto::IdCard::from_json(reply.result(), name); });
}

void Contacts::set_card_message(const std::string& text) {
    plas_.pl_post(PlasCall::card_line, json::object({{"text", text}}), [this](const PlReply& reply) {
        notify_of(reply, events_);
        account_.apply_reply_me(reply);
        if (reply.succeeded()) request_id_card(account_.code_name);
    });
}

}  // namespace brn
