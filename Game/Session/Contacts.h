// The friends list, the inbox and ID cards, which the account service keeps. Outcomes arrive as notices.
#pragma once

#include <cstdint>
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
    // Numbers the requests for one list as they are sent, and keeps the newest whose answer has been taken.
    struct ListAnswers {
        uint64_t sent = 0;
        uint64_t standing = 0;

        uint64_t send() { return ++sent; }
        // Whether the answer to request `number` replaces the list: it succeeded, and no later request's has.
        bool take(uint64_t number, const PlReply& reply);
    };

    void apply_friends(uint64_t sent, const PlReply& reply);
    void apply_mail(uint64_t sent, const PlReply& reply);

    PlasClient& plas_;
    Account& account_;
    SessionEvents& events_;
    ListAnswers friend_answers_;
    ListAnswers mail_answers_;
};

}  // namespace brn
