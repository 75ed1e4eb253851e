// Reaching other players: chat, invitations and joining a friend. What stays on the joined server goes to it; what may
// cross servers goes through the account service.
#pragma once

#include <string>

#include "Common/Protocol/SocialMessages.h"

namespace brn {

class Account;
class ChatLog;
class Contacts;
class Lobby;
class PlasClient;
class Poller;
class ServerLink;
struct JoinedServer;
struct PlReply;
struct SessionEvents;

class Social {
public:
    struct Services {
        ServerLink& link;
        PlasClient& plas;
        Account& account;
        Poller& poller;
        const Contacts& contacts;
        const JoinedServer& joined;
        Lobby& lobby;
        ChatLog& chat_log;
        SessionEvents& events;
        const double& clock;
    };

    explicit Social(const Services& services) : with_(services) {}

    // Change them with the two setters.
    bool global_chat = true;
    bool accept_invites = true;

    void set_global_chat(bool take_part);
    void set_accept_invites(bool accept);

    // `to` is for a whisper.
    void chat(proto::ChatScope scope, const std::string& text, const std::string& to = {});
    void room_invite(const std::string& code_name);
    // Goes to him on this server; for another server it fills the events' server_switch.
    void join_friend(const std::string& code_name);

    // ---- For the Session

    void send_social_settings();

private:
    void whisper(const std::string& text, const std::string& to);
    void clan_chat(const std::string& text);
    bool is_friend_elsewhere(const std::string& code_name) const;
    void on_join_friend(const PlReply& reply);

    Services with_;
};

}  // namespace brn
