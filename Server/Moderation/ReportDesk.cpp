/*
 * Takes a player's report from the message to the disk, and lets staff list and settle what is
 * kept. on_report checks the report, puts it in the book and leaves a callback on the write that
 * carries it; on_kept then either takes the report back or passes it on to the account service and
 * the staff. Staff requests read the same book, and a change of state is answered after its save.
 * Callbacks run in a later tick, so they carry connection numbers and copies, not references to a
 * Peer or Account.
 */
#include "Server/Moderation/ReportDesk.h"

#include "Common/Rules/Roles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Moderation/StaffRank.h"

namespace brns {
namespace {

using brn::proto::NoticeKind;

constexpr size_t max_note = 200;
constexpr const char* not_saved = "The change is in force, but it could not be saved.";
constexpr const char* not_kept = "Your report could not be kept just now: try again later.";

}  // namespace

ReportDesk::ReportDesk(const ServerClock& clock, Outbox& outbox, Peers& peers, AccountStore& accounts,
                       const ServiceState& service, StaffCommands& staff, FileWriter& writer)
    : book(writer),
      clock_(clock),
      outbox_(outbox),
      peers_(peers),
      accounts_(accounts),
      service_(service),
      staff_(staff) {}

// Takes the reporter's last match, and drops it unless the target played in it too: with
// last_match 57 the report gets 57 or 0. played_in must be set by then, since calling an empty
// std::function throws.
uint32_t ReportDesk::report_match(const Peer& reporter, const Account& target) const {
    const uint32_t match = reporter.last_match;
    if (match == 0 || !played_in(match, target.id)) return 0;
    return match;
}

void ReportDesk::on_report(Peer& reporter, const brn::proto::Report& report) {
    const Account& from = *reporter.account;
    const auto refuse = [&](const std::string& text) { staff_.send_staff_result(reporter.id, false, text); };
    const Account* target = nullptr;
    // A soldier number of 0 means none was given. A number that leads to no peer with an account
    // falls through to the code name.
    if (const Peer* peer = report.soldier != 0 ? peers_.find_peer(report.soldier) : nullptr; peer && peer->account) {
        target = peer->account;
    }
    // By name, any soldier whose account is in memory; one known only from its file on this server is not.
    if (!target && !eng::trim_view(report.code_name).empty()) target = accounts_.find_by_name(report.code_name);
    if (!target) return refuse("That soldier could not be found on this server.");
    if (target->id == from.id) return refuse("You cannot report yourself.");
    const auto reason = static_cast<uint8_t>(report.reason);
    // Checked before the reason is stored, because on_kept and on_request cast the stored byte
    // back to the enum unchecked.
    if (reason >= brn::report_reason_count) return refuse("Pick a reason.");
    // One open report for each reporter and target: another is taken after staff settle the first.
    if (book.has_open_report(from.id, target->id)) {
        return refuse("You already have a report open against " + target->code_name + ".");
    }
    // Must come before add, which keeps a report even over the limit.
    if (!book.has_room()) {
        eng::log_print(eng::LogLevel::error,
                       "report: %s (#%llu) against %s (#%llu) is not kept: the book holds %zu open reports, and staff "
                       "must settle some first",
                       from.code_name.c_str(), static_cast<unsigned long long>(from.id), target->code_name.c_str(),
                       static_cast<unsigned long long>(target->id), book.all().size());
        return refuse(not_kept);
    }
    PlayerReport filed;
    filed.reporter = from.id;
    filed.target = target->id;
    filed.reporter_name = from.code_name;
    filed.target_name = target->code_name;
    filed.reason = reason;
    filed.time = clock_.unix_now();
    filed.note = eng::sanitize_text(report.note, max_note);
    filed.match = report_match(reporter, *target);
    // add works on its own copy, so `filed` keeps id 0 and the number travels beside it. The id is
    // read at once because the returned reference points into a vector that later reports may
    // move.
    const uint32_t number = book.add(filed).id;
    // Nobody hears of it before reports.cfg holds it: the end of this tick's save answers.
    book.when_written([this, reporter = reporter.id, number, filed](eng::WriteOutcome kept) {
        on_kept(reporter, number, filed, kept);
    });
}

// A write that failed after its file took the place of the old one may have left the report in reports.cfg all the
// same, and a write after it that fails may leave that file as it is.
void ReportDesk::tell_not_kept(uint32_t reporter) {
    // By now the report is out of the book, and marking it changed makes the next save write a
    // file without it. If that write fails too, the callback starts over, so the reporter hears
    // nothing until one succeeds.
    book.mark_changed();
    book.when_saved([this, reporter](bool saved) {
        if (!saved) return tell_not_kept(reporter);
        staff_.send_staff_result(reporter, false, not_kept);
    });
}

void ReportDesk::on_kept(uint32_t reporter, uint32_t number, const PlayerReport& filed, eng::WriteOutcome kept) {
    const auto reason = static_cast<brn::ReportReason>(filed.reason);
    if (kept != eng::WriteOutcome::written) {
        // Comes before any answer, so that a reporter told to try again is not stopped by his own
        // open report.
        book.take_back(number);
        eng::log_print(eng::LogLevel::error, "report: %s (#%llu) against %s (#%llu) could not be kept on disk",
                       filed.reporter_name.c_str(), static_cast<unsigned long long>(filed.reporter),
                       filed.target_name.c_str(), static_cast<unsigned long long>(filed.target));
        // The write that failed was the first to carry the report: one that failed before its rename left a file
        // that never held it.
        if (kept == eng::WriteOutcome::not_written) return staff_.send_staff_result(reporter, false, not_kept);
        return tell_not_kept(reporter);
    }
    const char* reason_name = brn::report_reason_name(reason);
    eng::log_print(eng::LogLevel::info, "report: %s (#%llu) reported %s (#%llu) for %s", filed.reporter_name.c_str(),
                   static_cast<unsigned long long>(filed.reporter), filed.target_name.c_str(),
                   static_cast<unsigned long long>(filed.target), reason_name);
    // An unverified server keeps its reports to itself. On the others `forward` must be set before
    // the first report is delivered.
    if (service_.tier != brn::proto::ServerTier::unverified) {
        eng::json::Value body;
        body["reporter"] = filed.reporter;
        body["target"] = filed.target;
        body["reason"] = filed.reason;
        body["note"] = filed.note;
        forward(number, body);
    }
    const std::string notice = "New report: " + filed.target_name + " (" + reason_name + "). F9 to review.";
    for (const auto& [id, peer] : peers_) {
        // The reporter is left out even when he is staff, since he gets his own answer below. A
        // peer still without an account is skipped before the rank is looked at.
        if (id != reporter && peer.account && is_staff(*peer.account)) {
            outbox_.send_notice(id, NoticeKind::info, notice);
        }
    }
    staff_.send_staff_result(reporter, true, "Reported " + filed.target_name + ". Thank you: staff will review it.");
}

void ReportDesk::on_request(Peer& sender, const brn::proto::RequestReports& request) {
    brn::proto::Reports list;
    const auto& all = book.all();
    // Walks from the newest back. The limit counts rows added, so settled reports skipped by
    // open_only take no place in the list.
    for (auto report = all.rbegin(); report != all.rend() && list.rows.size() < brn::proto::max_report_rows; ++report) {
        if (request.open_only && report->state != 0) continue;
        brn::proto::ReportRow row;
        row.id = report->id;
        // Account 42 called Rook shows as "Rook (#42)".
        row.reporter = report->reporter == 0 ? std::string("System")
                                             : report->reporter_name + " (#" + std::to_string(report->reporter) + ")";
        row.target = "#" + std::to_string(report->target);
        row.target_name = report->target_name;
        row.reason = static_cast<brn::ReportReason>(report->reason);
        row.state = static_cast<brn::proto::ReportState>(report->state);
        row.time = report->time;
        row.note = report->note;
        // The row shows 0 once the recordings no longer hold the match; the report in the book
        // keeps its number.
        row.match = report->match != 0 && match_kept(report->match) ? report->match : 0;
        list.rows.push_back(std::move(row));
    }
    outbox_.send(sender.id, brn::proto::encode_reports(list));
}

void ReportDesk::on_state(Peer& sender, const brn::proto::SetReportState& change) {
    PlayerReport* report = book.find_report(change.report);
    if (!report) return staff_.send_staff_result(sender.id, false, "That report is gone.");
    const auto state = change.state;
    // A report cannot be set back to open, but a settled one may be changed from actioned to
    // dismissed or the other way.
    if (state != brn::proto::ReportState::actioned && state != brn::proto::ReportState::dismissed) {
        return staff_.send_staff_result(sender.id, false, "A report can only be actioned or dismissed.");
    }
    report->state = static_cast<uint8_t>(state);
    book.mark_changed();
    const bool actioned = state == brn::proto::ReportState::actioned;
    // No target account is given, since the entry names the report by its number, as in "#12".
    staff_.accounts.log(*sender.account, nullptr, actioned ? "report.actioned" : "report.dismissed", "",
                        eng::stringf("#%u", change.report));
    book.when_saved([this, staff = sender.id, actioned](bool saved) {
        if (!saved) return staff_.send_staff_result(staff, false, not_saved);
        staff_.send_staff_result(staff, true, actioned ? "Report marked actioned." : "Report dismissed.");
    });
}

void ReportDesk::notify_staff(const std::string& text) {
    for (const auto& [id, peer] : peers_) {
        // in_lobby must come first: the account is then dereferenced without a null check, which
        // relies on a peer in the lobby having one.
        if (peer.in_lobby() && is_staff(*peer.account)) outbox_.send_notice(id, NoticeKind::info, text);
    }
}

}  // namespace brns
