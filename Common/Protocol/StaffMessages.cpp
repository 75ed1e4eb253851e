// The wire form of reports, kick votes and staff actions.
#include "Common/Protocol/StaffMessages.h"

#include "Common/Protocol/Envelope.h"
#include "Common/Rules/Names.h"

namespace brn::proto {
namespace {

// Gives reports, kick votes and staff work their byte layout, with one field list per record that
// runs for both reading and writing. The text limits below belong to that format, because the same
// call applies them in both directions. Most messages get their encode and decode functions from
// BRN_MESSAGE; the list of reports has an encoder of its own that can shorten the list to fit one
// message. The rows of that list pass through a FieldWriter and a FieldReader member, which share
// one limit.
constexpr size_t max_note_bytes = 200;
constexpr size_t max_reason_bytes = 120;
constexpr size_t max_account_tag_bytes = 32;
constexpr size_t max_search_bytes = 24;
constexpr size_t max_item_code_bytes = 24;
constexpr size_t max_reporter_bytes = 64;
constexpr size_t max_staff_result_bytes = 300;

}  // namespace

template <class Io>
void fields(Io& io, Ref<Io, Report> report) {
    io.u32(report.soldier);
    io.text(report.code_name, max_code_name);
    io.u8(report.reason);
    io.text(report.note, max_note_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, VoteCall> call) {
    io.u32(call.soldier);
}

template <class Io>
void fields(Io& io, Ref<Io, Vote> vote) {
    io.flag(vote.yes);
}

template <class Io>
void fields(Io& io, Ref<Io, RequestReports> request) {
    io.flag(request.open_only);
}

template <class Io>
void fields(Io& io, Ref<Io, SetReportState> change) {
    io.u32(change.report);
    io.u8(change.state);
}

// The name is bounded by the length of an account tag and not by max_code_name, as in StaffEdit.
// seconds and role are sent for every action, so the layout stays the same whichever one is
// chosen.
template <class Io>
void fields(Io& io, Ref<Io, StaffAction> action) {
    io.text(action.code_name, max_account_tag_bytes);
    io.u8(action.action);
    io.u32(action.seconds);
    io.u8(action.role);
    io.text(action.reason, max_reason_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, FindSoldier> find) {
    io.text(find.text, max_search_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, StaffEdit> edit) {
    io.text(edit.code_name, max_account_tag_bytes);
    io.u8(edit.field);
    io.u32(edit.value);
    io.text(edit.text, max_item_code_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, StaffResult> result) {
    io.flag(result.ok);
    io.text(result.text, max_staff_result_bytes);
}

template <class Io>
void fields(Io& io, Ref<Io, ReportRow> row) {
    io.u32(row.id);
    // Longer than the other names because it can hold a name and an account tag together, as in
    // "name (#account)", while target holds the tag alone.
    io.text(row.reporter, max_reporter_bytes);
    io.text(row.target, max_account_tag_bytes);
    io.text(row.target_name, max_code_name);
    io.u8(row.reason);
    io.u8(row.state);
    io.u64(row.time);
    io.text(row.note, max_note_bytes);
    io.u32(row.match);
}

template <class Io>
void fields(Io& io, Ref<Io, Reports> reports) {
    // No limit is passed here: put_report_rows and read_report_rows both apply max_report_rows
    // themselves.
    named_list(io, reports.rows, &FieldReader::read_report_rows, &FieldWriter::put_report_rows);
}

template <class Io>
void soldier_info_fields(Io& io, Ref<Io, SoldierInfo> info) {
    io.text(info.tag, max_account_tag_bytes);
    io.text(info.code_name, max_code_name);
    io.text(info.clan, max_clan_label);
    io.u8(info.role);
    io.u32(info.xp);
    io.u32(info.sp);
    io.u32(info.kills);
    io.u32(info.deaths);
    io.u32(info.wins);
    io.u32(info.losses);
    io.u32(info.matches);
    io.u64(info.reserved);
    io.u64(info.muted_until);
    // Needs the full 64 bits, since banned_for_good is UINT64_MAX; a narrower field would turn a
    // permanent ban into a date.
    io.u64(info.banned_until);
    io.text(info.ban_reason, max_reason_bytes);
    io.flag(info.online);
    io.u16(info.weapons);
    io.u16(info.forces);
    io.u16(info.items);
    io.u64(info.global_chat_muted_until);
}

void write_soldier_info(FieldWriter& out, const SoldierInfo& info) {
    soldier_info_fields(out, info);
}

// Must use soldier_info_fields, as the SoldierInfo overload of fields passes reading on to this
// function.
void read_soldier_info(FieldReader& in, SoldierInfo& info) {
    soldier_info_fields(in, info);
}

template <class Io>
void fields(Io& io, Ref<Io, SoldierInfo> info) {
    named_record(io, info, read_soldier_info, write_soldier_info);
}

template <class Io>
void vote_state_fields(Io& io, Ref<Io, VoteState> vote) {
    io.flag(vote.active);
    io.u32(vote.target);
    io.text(vote.target_name, max_code_name);
    io.text(vote.caller_name, max_code_name);
    io.u8(vote.yes);
    io.u8(vote.no);
    io.u8(vote.needed);
    io.u8(vote.voters);
    f32(io, vote.seconds_left);
    // This is about the receiver, so one encoded message can be shared only among receivers for
    // whom the answer is the same.
    io.flag(vote.may_vote);
    // Shares the limit of a staff reason, so raising max_reason_bytes changes this message as well
    // as StaffAction and SoldierInfo.
    io.text(vote.outcome, max_reason_bytes);
}

void write_vote_state(FieldWriter& out, const VoteState& vote) {
    vote_state_fields(out, vote);
}

void read_vote_state(FieldReader& in, VoteState& vote) {
    vote_state_fields(in, vote);
}

template <class Io>
void fields(Io& io, Ref<Io, VoteState> vote) {
    named_record(io, vote, read_vote_state, write_vote_state);
}

// Rows are capped by count and also by message size, because the count alone says little about the
// size: 200 rows with full notes of 200 bytes hold 40,000 bytes of notes alone. Rows go from the
// end, so the caller should put those that matter most first. Reports has no field that tells the
// receiver that rows were dropped.
Bytes encode_reports(const Reports& reports) {
    return encode_within_limit(Msg::reports, reports, Expendable{&Reports::rows, max_report_rows});
}

// Only the decoder is generated, because encode_reports is written by hand above; BRN_MESSAGE
// would define the encoder a second time.
BRN_DECODER(reports, Reports)
BRN_MESSAGE(report, Report)
BRN_MESSAGE(vote_call, VoteCall)
BRN_MESSAGE(vote, Vote)
BRN_MESSAGE(request_reports, RequestReports)
BRN_MESSAGE(report_state, SetReportState)
BRN_MESSAGE(staff_action, StaffAction)
BRN_MESSAGE(find_soldier, FindSoldier)
BRN_MESSAGE(staff_edit, StaffEdit)
BRN_MESSAGE(staff_result, StaffResult)
BRN_MESSAGE(soldier_info, SoldierInfo)
BRN_MESSAGE(vote_state, VoteState)

void FieldWriter::put_report_rows(const std::vector<ReportRow>& rows) {
    record_list(*this, rows, max_report_rows);
}

void FieldReader::read_report_rows(std::vector<ReportRow>& rows) {
    record_list(*this, rows, max_report_rows);
}

}  // namespace brn::proto
