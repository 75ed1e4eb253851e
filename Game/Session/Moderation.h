// Keeping order on the joined server: players' reports and kick votes, and what its staff do. The staff's outcomes
// arrive in the events' staff_results.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Common/Protocol/StaffMessages.h"
#include "Common/Rules/Account/StaffAccount.h"

namespace brn {

class ServerLink;

class Moderation {
public:
    Moderation(ServerLink& link, const double& clock) : link_(link), clock_(clock) {}

    std::optional<proto::VoteState> vote;
    double vote_at = 0;  // when it arrived
    std::optional<std::vector<proto::ReportRow>> reports;
    std::optional<proto::StaffAccount> staff_account;  // the one last found, here or by GlobalStaff

    void report_player(uint32_t soldier, const std::string& code_name, ReportReason reason, const std::string& note);
    void call_vote(uint32_t soldier);
    void cast_vote(bool yes);

    void request_reports(bool open_only);
    void set_report_state(uint32_t report, proto::ReportState state);
    // A code name, or "#" and an account number.
    void server_staff_find(const std::string& text);
    void server_staff_action(const std::string& code_name, proto::StaffOp op, uint32_t seconds,
                             const std::string& reason, ServerRole role = ServerRole::player);
    void server_staff_edit(const std::string& code_name, proto::AccountField field, uint32_t value,
                           const std::string& text);

    // ---- For the Session

    void on_vote_state(proto::VoteState state);
    void on_reports(proto::Reports list);
    void on_soldier_info(proto::SoldierInfo info);
    void on_disconnected();

private:
    ServerLink& link_;
    const double& clock_;
};

}  // namespace brn
