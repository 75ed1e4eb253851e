// The chat lines that the player has received, oldest first. Lines are sent with Social::chat.
#pragma once

#include <deque>
#include <string>

#include "Common/Protocol/SocialMessages.h"

namespace brn {

class Lobby;
class MatchFeed;
struct JoinedServer;

struct LoggedLine : proto::ChatLine {
    double time = 0;  // of its arrival, on the Session's clock
};

class ChatLog {
public:
    static constexpr size_t max_lines = 200;  // in each log

    ChatLog(const JoinedServer& joined, const Lobby& lobby, MatchFeed& match)
        : joined_(joined), lobby_(lobby), match_(match) {}

    std::deque<LoggedLine> lobby_chat;
    std::deque<LoggedLine> room_chat;
    std::string last_whisperer;

    // A line that the client makes itself. To the room's log while the player is in one, else to the lobby's; a
    // running match gets a copy.
    void add_chat_line(const proto::ChatLine& line, double now);
    // A line from the game server, under the same rules; a running match gets the message as it came.
    void add_received_line(const proto::ChatLine& line, eng::ByteSpan message, double now);
    void clear();

private:
    void keep(const proto::ChatLine& line, double now);

    const JoinedServer& joined_;
    const Lobby& lobby_;
    MatchFeed& match_;
};

}  // namespace brn
