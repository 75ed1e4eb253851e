// The chat of a match: the newest lines of the room's log at the left edge, fading after a while, and a one-line
// input under them while the player types.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Protocol/SocialMessages.h"
#include "Game/Hud/HudView.h"

namespace brn {

struct LoggedLine;

constexpr size_t match_chat_lines = 6;

// The input line's hint for the chat box's mode (0 everyone, 1 team, 2 clan, 3 global; others are clamped).
const char* match_chat_hint(int mode);

// A line with its opacity; lines that have faded out are left out.
struct ShownChatLine {
    const LoggedLine* line = nullptr;
    float alpha = 0;
};
// The newest lines first; only the newest six are ever looked at.
std::vector<ShownChatLine> shown_chat_lines(const std::deque<LoggedLine>& log, double now, bool open);

// What a finished input sends: the line, with the mode's command in front unless it is a command, and the scope
// that a plain line takes. An empty line sends nothing.
struct OutgoingChat {
    std::string line;
    proto::ChatScope plain = proto::ChatScope::match;
};
OutgoingChat outgoing_chat(std::string_view typed, int mode);

// The name part in front of a line of the match's own scopes: "(Team) Ann: ".
std::string chat_name_part(const LoggedLine& line);

void draw_match_chat(const HudView& view);

}  // namespace brn
