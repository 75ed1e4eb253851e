// What the friends, clan and rewards windows remember.
#pragma once

namespace brn {

struct SocialState {
    bool friends_open = false;
    bool clan_open = false;
    bool emblem_open = false;
    bool rewards_open = false;
    bool invite_open = false;
};

}  // namespace brn
