// One rule for the server's lines and for those that the client makes itself.
#include "Game/Session/ChatLog.h"

#include "Game/Session/JoinedServer.h"
#include "Game/Session/Lobby.h"
#include "Game/Session/MatchFeed.h"

namespace brn {

// Both ways in store the line with keep() and then hand a running match its copy. A line made by
// the client has no message yet, so it is encoded here.
void ChatLog::add_chat_line(const proto::ChatLine& line, double now) {
    keep(line, now);
    if (match_.under_way()) match_.enqueue(proto::encode_chat_line(line), now);
}

void ChatLog::add_received_line(const proto::ChatLine& line, eng::ByteSpan message, double now) {
    keep(line, now);
    if (match_.under_way()) match_.enqueue(message, now);
}

void ChatLog::keep(const proto::ChatLine& line, double now) {
    // An empty `to` alone is not enough: the sender must also be someone else, or his own whisper
    // would replace last_whisperer.
    const bool whispered_to_me =
        line.scope == proto::ChatScope::whisper && line.to.empty() && line.from != joined_.profile.code_name;
    if (whispered_to_me) last_whisperer = line.from;

    std::deque<LoggedLine>& log = lobby_.room ? room_chat : lobby_chat;
    log.push_back({line, now});
    // The 201st line pushes out the oldest.
    while (log.size() > max_lines) {
        log.pop_front();
    }
}

void ChatLog::clear() {
    lobby_chat.clear();
    room_chat.clear();
    last_whisperer.clear();
}

}  // namespace brn
