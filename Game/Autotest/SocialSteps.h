// The social features against fixture soldiers of the account service (Bob a friend, Carol a scripted player on the
// same server, Dave in the clan): a room invitation answered no, the friends window and its tabs, a friend request
// and the inbox, the clan window (or, without a clan, an application to Night Owls), the soldier menu, the four chat
// scopes, Carol invited into a room and heard in its match, and a clan battle room in the Clan War channel.
#pragma once

#include <string>

#include "Common/Protocol/SocialMessages.h"
#include "Game/Autotest/TestRun.h"

namespace brn {

struct LoggedLine;

class SocialSteps {
public:
    explicit SocialSteps(TestRun& run) : run_(run) {}

    bool run_step();

private:
    void arrived();
    void friend_tab(Step step);
    void answer();
    void system_mail();
    void after();
    void clan();
    void clan_tab(Step step);
    void clan_act();
    void clan_after();
    void clans(Step step);
    void soldier_menu();
    void chat();
    void make_room();
    void room_invite(Step step);
    void room_wait();
    void match_chat();
    void to_clan_war();
    void clan_war();
    void clan_room();

    bool in_clan() const;
    std::string clan_name() const;
    void say_in(proto::ChatScope scope, const char* typed);

    TestRun& run_;
    double step_session_clock_ = 0;
};

}  // namespace brn
