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
struct LoggedLine;

struct ChatElements {
    int log = 0;
    int input = 0;
    int scope = 0;
};

// The labels of the scope box: four in the channels, and Team too in a room.
std::span<const std::string> chat_scope_labels(bool in_room);

// A typed line as it is sent: with the scope's command in front, unless it is a command itself.
std::string scoped_chat_line(std::string_view typed, int scope);

// What stays in the input once a line has gone: a whisper keeps its addressee and the blank after it.
std::string input_after_sending(const std::string& typed, int scope);

// Reads the chat commands, or sends the line to the channel or the room. False, after a toast that says why, when
// nothing went out.
bool submit_chat(ScreenContext& context, std::string_view line, bool in_room);
// The same, with the scope that a line without a command takes (a match's lines go to the match or the team).
bool submit_chat(ScreenContext& context, std::string_view line, proto::ChatScope plain);

// A received line as the log shows it.
ui::LogLine format_chat_line(const LoggedLine& line);

void chat_box(ScreenContext& context, const ui::Page& page, ChatElements elements, bool in_room);

// The same, by plain element ids, for the screens of the shop.
inline void chat_box_entry(ScreenContext& context, const ui::Page& page, int log, int input, int scope, bool in_room) {
    chat_box(context, page, {.log = log, .input = input, .scope = scope}, in_room);
}

}  // namespace brn
