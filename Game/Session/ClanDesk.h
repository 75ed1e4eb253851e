// Clans, which the account service keeps across all servers. It checks every right; outcomes arrive as notices.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Common/Rules/Account/ClanRecords.h"
#include "Common/Rules/Account/Operations.h"

namespace brn {

class Account;
class PlasClient;
struct SessionEvents;

class ClanDesk {
public:
    ClanDesk(PlasClient& plas, Account& account, SessionEvents& events)
        : plas_(plas), account_(account), events_(events) {}

    std::optional<proto::ClanState> clan;  // also when he is in none; absent until it has first arrived
    std::optional<std::vector<proto::ClanListing>> clans;
    std::deque<proto::ClanInvite> clan_invites;  // oldest first, one a clan

    void request_clan();
    void browse_clans();

    void found_clan(const std::string& name, const std::string& text, const ClanMark& mark);
    void clan_action(proto::ClanOp op, const std::string& code_name, const std::string& text);
    void clan_invite(const std::string& code_name);
    void answer_clan_invite(const std::string& clan_name, bool accept);
    void clan_kick(const std::string& code_name);
    void set_clan_mark(const ClanMark& mark);
    void leave_clan();

    // ---- For the Session's other members

    void add_invite(proto::ClanInvite invite);

private:
    void clan_post(const eng::json::Value& body);
    void apply_clan_state(const eng::json::Value& state);
    void remove_invites_of(const std::string& clan_name);

    PlasClient& plas_;
    Account& account_;
    SessionEvents& events_;
};

}  // namespace brn
