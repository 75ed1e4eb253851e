// The friends list, as the account service answers "/v1/friends".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace brn::proto {

enum class FriendState : uint8_t {
    friends,
    incoming,  // he asks to be the player's friend
    outgoing,  // the player has asked, and waits
    blocked,
};

struct Friend {
    std::string name;
    FriendState state = FriendState::friends;
    bool online = false;
    uint32_t xp = 0;
    std::string clan;
    std::string where;  // what he is doing, in the service's words
    uint8_t channel = 0;
    uint16_t room = 0;
    bool joinable = false;
    uint64_t last_seen = 0;  // seconds since 1970
    uint64_t server = 0;     // the id of the game server that he is on
    std::string server_name;

    bool operator==(const Friend&) const = default;
};

struct FriendList {
    std::vector<Friend> entries;

    static FriendList from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const FriendList&) const = default;
};

}  // namespace brn::proto
