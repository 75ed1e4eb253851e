// The colours and the words that the friends, inbox, clan and invitation windows share, and the rules behind their
// buttons, which need no window.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Rules/Account/Friends.h"
#include "Common/Rules/Account/Mail.h"
#include "Game/Ui/Colours.h"

namespace brn {

struct JoinedServer;

namespace social_colours {
constexpr ImU32 gold = ui::rgb(0xE0C46E);
constexpr ImU32 text_white = ui::rgb(0xE6E6E2);
constexpr ImU32 label_grey = ui::rgb(0xCECEC8);
constexpr ImU32 hint_grey = ui::rgb(0x80807A);
constexpr ImU32 green = ui::rgb(0x60D048);
constexpr ImU32 orange = ui::rgb(0xEC9226);
constexpr ImU32 mint = ui::rgb(0x78E2A8);
constexpr ImU32 lime = ui::rgb(0xCAE450);
constexpr ImU32 yellow = ui::rgb(0xE0DD5E);
constexpr ImU32 dot_grey = ui::rgb(0x5A5A56);
constexpr ImU32 rule_grey = ui::rgb(0x50504E);
}  // namespace social_colours

// A past time as the time since: "just now", "5 min ago", "2 h ago", "3 days ago"; "a while ago" for 0.
std::string ago_text(uint64_t now, uint64_t then);

// When the service deletes a message, as its row says; empty when it keeps it.
struct Keeping {
    std::string text;
    ImU32 colour = 0;
};
Keeping mail_keeping(const proto::Mail& mail, uint64_t now);

// On a game server other than the one the player is on.
bool on_other_server(const proto::Friend& friend_entry, const JoinedServer& joined);

// A button that may be shown disabled, with the reason as its hint.
struct ButtonRule {
    const char* label = "";
    bool enabled = false;
    const char* hint = nullptr;
};

// "Invite to room", for the player in a room.
ButtonRule invite_friend_rule(const proto::Friend* picked);

// Joining a friend from the friends window, for the player in no room.
ButtonRule join_friend_rule(const proto::Friend* picked, bool elsewhere);

// Straight into the room on this server and channel, or through the account service.
bool joins_directly(const proto::Friend& friend_entry, bool elsewhere, uint8_t my_channel);

}  // namespace brn
