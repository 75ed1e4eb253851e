// The chat of the lobby screens inside their layout page: the log, to whom a line goes, the input line and the switch
// for the server-wide chat.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Common/Protocol/SocialMessages.h"
#include "Game/Ui/Page.h"

namespace brn {

struct ScreenContext;

struct ChatElements {
    int log = 0;
    int input = 0;
    int scope = 0;
};

// The labels of the scope box: four in the channels, and Team too in a room.
std::span<const std::string> chat_scope_labels(bool in_room);

// A typed line as it is sent: with the scope's command in front, unless it is a command itself.
std::string scoped_chat_line(std::string_view typed, int scope);

// What stays in the input once a line has gone: in the Whisper mode the input up to and including its first space
// (the addressee and the space), in every other mode nothing.
std::string input_after_sending(std::string_view typed, int scope);

// Where the player types from, as far as the chat commands care.
struct ChatPlace {
    bool in_room = false;
    bool in_match = false;  // on the match screen
    bool global_chat = true;
    std::string last_whisperer;
};

// What a typed line comes to: a line to send, or nothing with a toast that says why (or neither, for blanks).
struct ChatOrder {
    bool send = false;
    proto::ChatScope scope = proto::ChatScope::channel;
    std::string text;
    std::string to;  // of a whisper
    std::string toast;
};

// Reads the slash commands: /w /r /c /g /t /a and their long forms. Anything else goes to `default_scope`.
ChatOrder read_chat(std::string_view typed, proto::ChatScope default_scope, const ChatPlace& place);

// Sends what was typed; false when nothing went out, so that the caller leaves the input as it is. The lobby passes
// the channel, the room the room, the match its own chat's scope.
bool submit_chat(ScreenContext& context, std::string_view typed, proto::ChatScope default_scope);

// A logged line as a chat view shows it: its kind, the sender's staff tag and its colour.
ui::LogLine format_chat_line(const proto::ChatLine& line);

void chat_box(ScreenContext& context, const ui::Page& page, ChatElements elements, bool in_room);

// The same, by plain element ids, for the screens of the shop.
inline void chat_box_entry(ScreenContext& context, const ui::Page& page, int log, int input, int scope, bool in_room) {
    chat_box(context, page, {.log = log, .input = input, .scope = scope}, in_room);
}

}  // namespace brn
