// What the Session has to tell the player. The Session raises the flags and fills the queues; the application clears a
// flag when it has acted on it, and drains each queue from the front.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "Common/Protocol/LobbyMessages.h"
#include "Common/Protocol/ShopMessages.h"
#include "Common/Protocol/StaffMessages.h"
#include "Game/Session/ServerEntry.h"

namespace brn {

// A move to another server, which waits for the player's answer.
struct ServerSwitch {
    ServerEntry server;
    std::string from;  // the friend who is there
    uint8_t channel = 0;
    uint16_t room = 0;
    bool invited = false;  // by him; otherwise the player asked to join him

    // From a record with "server", "channel" and "room".
    static ServerSwitch from_json(const eng::json::Value& record, std::string friend_name);
};

struct SessionEvents {
    // Of the account.
    bool signed_in_event = false;
    bool pl_error_event = false;    // a sign-in or a change of password failed; see pl_text
    bool signed_out_event = false;  // by the player, or because the sign-in ran out; pl_text may say why
    bool password_event = false;    // the password was changed
    bool welcome_event = false;     // the code name was set
    std::string pl_text;

    // Of the game server.
    bool error_event = false;  // the join failed, or the server sent an error; see error_text
    bool channel_event = false;
    bool room_event = false;
    bool left_room_event = false;
    bool lost_event = false;  // the connection ended after the welcome
    std::string error_text;
    std::string left_reason;
    std::string lost_reason;

    std::deque<proto::Notice> notices;
    std::deque<proto::ShopResult> shop_results;        // purchases, gifts, the recharge, items used
    std::deque<proto::ServiceResult> sell_results;     // the simple services: selling, mending and the like
    std::deque<proto::CapsuleResult> capsule_results;  // capsules and duffle bags
    std::deque<proto::StaffResult> staff_results;

    std::optional<ServerSwitch> server_switch;

    void notify(proto::NoticeKind kind, std::string text) { notices.push_back({kind, std::move(text)}); }
};

}  // namespace brn
