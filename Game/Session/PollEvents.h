// What each kind of event that a poll brings does to the Session's members.
#pragma once

#include <string>

namespace eng::json {
class Value;
}

namespace brn {

class ChatLog;
class ClanDesk;
class Contacts;
class ServiceStatus;
class Social;
struct JoinedServer;
struct SessionEvents;

struct PollEvents {
    ChatLog& chat_log;
    ClanDesk& clans;
    Contacts& contacts;
    const JoinedServer& joined;
    const ServiceStatus& status;
    const Social& social;
    SessionEvents& events;
    const double& clock;

    // An unknown kind is ignored.
    void operator()(const std::string& kind, const eng::json::Value& data) const;

private:
    void on_whisper(const eng::json::Value& data) const;
    void on_clan_chat(const eng::json::Value& data) const;
    void on_mail(const eng::json::Value& data) const;
    void on_friends(const eng::json::Value& data) const;
    void on_notice(const eng::json::Value& data) const;
    void on_clan(const eng::json::Value& data) const;
    void on_clan_invite(const eng::json::Value& data) const;
    void on_room_invite(const eng::json::Value& data) const;
    void on_gift(const eng::json::Value& data) const;
};

}  // namespace brn
