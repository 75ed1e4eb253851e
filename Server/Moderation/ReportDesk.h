// Reports of players to the staff: any player files one, the staff connected hear of it, the account service gets
// it from a Verified or Official server, and staff list the reports and mark them actioned or dismissed.
#pragma once

#include <functional>

#include "Common/Protocol/StaffMessages.h"
#include "Engine/Core/Json.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/Outbox.h"
#include "Server/Base/Peers.h"
#include "Server/Base/ServerClock.h"
#include "Server/Base/ServiceState.h"
#include "Server/Moderation/ReportBook.h"
#include "Server/Moderation/StaffCommands.h"

namespace brns {

class ReportDesk {
public:
    ReportDesk(const ServerClock& clock, Outbox& outbox, Peers& peers, AccountStore& accounts,
               const ServiceState& service, StaffCommands& staff, FileWriter& writer);

    void on_report(Peer& reporter, const brn::proto::Report& report);
    void on_request(Peer& sender, const brn::proto::RequestReports& request);
    void on_state(Peer& sender, const brn::proto::SetReportState& change);
    // An information notice to every member of the staff in the lobby.
    void notify_staff(const std::string& text);

    ReportBook book;
    // Hands a report, by its number in the book, to the account service, which may be away for a while.
    std::function<void(uint32_t report, const eng::json::Value& body)> forward;
    // Whether the recordings still hold that match, and whether the account played in it.
    std::function<bool(uint32_t match)> match_kept;
    std::function<bool(uint32_t match, uint64_t account)> played_in;

private:
    // Once this tick's save is over: the report is thanked and goes on, or, not kept, is refused and taken back.
    void on_kept(uint32_t reporter, uint32_t number, const PlayerReport& filed, eng::WriteOutcome kept);
    // A report whose write may have left it in reports.cfg: its reporter hears that it was not kept once a write
    // without it has succeeded.
    void tell_not_kept(uint32_t reporter);
    uint32_t report_match(const Peer& reporter, const Account& target) const;

    const ServerClock& clock_;
    Outbox& outbox_;
    Peers& peers_;
    AccountStore& accounts_;
    const ServiceState& service_;
    StaffCommands& staff_;
};

}  // namespace brns
