// The friends list, the inbox and ID cards, which the account service keeps. Outcomes arrive as notices.
#pragma once

#include <optional>
#include <string>

#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Account/IdCard.h"
#include "Common/Rules/Account/Mail.h"
#include "Common/Rules/Account/Operations.h"

namespace brn {

class Account;
class PlasClient;
struct PlReply;
struct SessionEvents;

class Contacts {
public:
    Contacts(PlasClient& plas, Account& account, SessionEvents& events)
        : plas_(plas), account_(account), events_(events) {}

    // Each is absent until it has first arrived.
    std::optional<proto::FriendList> friends;
    std::optional<proto::MailBox> mail;
    std::optional<proto::IdCard> id_card;  // the one last asked for

    uint32_t friend_requests_waiting() const;
    uint32_t unread_mail_count() const;
    uint32_t social_badge_count() const { return friend_requests_waiting() + unread_mail_count(); }

    void request_friends();
    void friend_action(proto::FriendOp op, const std::string& code_name);

    void request_mail();
    void mail_action(proto::MailOp op, uint32_t id);

    void request_id_card(const std::string& name);
    void set_card_message(const std::string& text);

private:
    void apply_friends(const PlReply& reply);
    void apply_mail(const PlReply& reply);

    PlasClient& plas_;
    Account& account_;
    SessionEvents& events_;
};

}  // namespace brn
