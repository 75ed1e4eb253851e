// What the HUD asks of the screen that shows it. The HUD only reads the world; the few things its windows do (send a
// chat line, close the menu, leave the match) go back through this, and the screen carries them out.
#pragma once

#include <string>
#include <string_view>

#include "Common/Protocol/SocialMessages.h"
#include "Game/Ui/Page.h"

namespace brn {

struct LoggedLine;

class HudActions {
public:
    virtual ~HudActions() = default;

    // The match chat's line being typed, kept by the world while the chat is open.
    virtual std::string& chat_draft() = 0;
    // Hands a typed line to the chat commands; a plain line goes out in `plain` scope.
    virtual void send_chat(std::string_view line, proto::ChatScope plain) = 0;
    // Closes the chat box and clears what was typed.
    virtual void close_chat() = 0;
    // A received line of another scope than the match's own, as the lobby's chat shows it.
    virtual ui::LogLine format_chat_line(const LoggedLine& line) = 0;

    virtual void close_match_menu() = 0;
    virtual void open_options() = 0;
    virtual void open_report() = 0;
    virtual void open_kick_vote() = 0;
    virtual void open_staff_panel() = 0;
    virtual void leave_match() = 0;
};

}  // namespace brn
