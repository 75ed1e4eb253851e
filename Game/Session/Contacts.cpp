// The answer to every change carries the whole list again. Requests run side by side, so their answers can come back
// in another order than they were sent: an answer to a request sent before one whose answer already stands holds a
// list older than the one shown, and is left aside.
#include "Game/Session/Contacts.h"

#include <algorithm>

#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/ReplyNotice.h"

namespace brn {

namespace json = eng::json;

// Keeps the friends list, the inbox and one ID card, and counts what waits in the first two.
// Fetches and changes of a list draw their numbers from the same counter, so that take() can weigh
// any answer against any other. The ID card has no such numbers: the answer that arrives last
// stands.
uint32_t Contacts::friend_requests_waiting() const {
    if (!friends) return 0;
    return static_cast<uint32_t>(
        std::ranges::count(friends->entries, proto::FriendState::incoming, &proto::Friend::state));
}

uint32_t Contacts::unread_mail_count() const {
    // Counts the items whose `read` is false.
    return mail ? static_cast<uint32_t>(std::ranges::count(mail->items, false, &proto::Mail::read)) : 0;
}

bool Contacts::ListAnswers::take(uint64_t number, const PlReply& reply) {
    // With requests 1 and 2 sent and 2 answered first, standing is 2, and the answer to 1 is
    // dropped. Had 2 failed, standing would not have moved, and 1 would still be taken.
    if (!reply.succeeded() || number < standing) return false;
    standing = number;
    return true;
}

void Contacts::request_friends() {
    if (!account_.signed_in) return;
    // The number is drawn as the callback is built, before the request goes out. Drawn inside the
    // callback, it would follow the order of arrival instead.
    plas_.get(PlasCall::friends,
              [this, sent = friend_answers_.send()](const PlReply& reply) { apply_friends(sent, reply); });
}

void Contacts::friend_action(proto::FriendOp op, const std::string& code_name) {
    const json::Value body = json::object({{"op", friend_op_name(op)}, {"code_name", code_name}});
    plas_.pl_post(PlasCall::friend_action, body, [this, sent = friend_answers_.send()](const PlReply& reply) {
        apply_friends(sent, reply);
        // The outcome is told even when the list in the answer was left aside as too old.
        notify_of(reply, events_);
    });
}

void Contacts::apply_friends(uint64_t sent, const PlReply& reply) {
    if (friend_answers_.take(sent, reply)) friends = proto::FriendList::from_json(reply.json);
}

void Contacts::request_mail() {
    if (!account_.signed_in) return;
    plas_.get(PlasCall::mail, [this, sent = mail_answers_.send()](const PlReply& reply) { apply_mail(sent, reply); });
}

void Contacts::mail_action(proto::MailOp op, uint32_t id) {
    if (mail) {
        for (proto::Mail& item : mail->items) {
            // Marked before the post, so that the unread count falls at once; a list taken from an
            // answer later replaces these marks. For read_all the id plays no part.
            if (op == proto::MailOp::read_all || (op == proto::MailOp::read && item.id == id)) item.read = true;
        }
    }
    plas_.pl_post(PlasCall::mail_action, json::object({{"op", mail_op_name(op)}, {"id", id}}),
                  [this, sent = mail_answers_.send()](const PlReply& reply) {
                      apply_mail(sent, reply);
                      notify_of(reply, events_);
                  });
}

void Contacts::apply_mail(uint64_t sent, const PlReply& reply) {
    if (mail_answers_.take(sent, reply)) mail = proto::MailBox::from_json(reply.json);
}

void Contacts::request_id_card(const std::string& name) {
    // The name is captured by value, since the caller's string may be gone when the reply comes.
    plas_.pl_post(PlasCall::id_card, json::object({{"name", name}}),
                  [this, name](const PlReply& reply) { id_card = proto::IdCard::from_json(reply.result(), name); });
}

void Contacts::set_card_message(const std::string& text) {
    plas_.pl_post(PlasCall::card_line, json::object({{"text", text}}), [this](const PlReply& reply) {
        notify_of(reply, events_);
        account_.apply_reply_me(reply);
        // This puts the player's own card into id_card, whatever card was held there.
        if (reply.succeeded()) request_id_card(account_.code_name);
    });
}

}  // namespace brn
