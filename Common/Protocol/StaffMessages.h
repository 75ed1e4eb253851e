// Keeping order: what players do (reports, kick votes) and what staff do about it. Times are seconds since 1970.
#pragma once

#include <string>
#include <vector>

#include "Common/Protocol/Msg.h"
#include "Common/Rules/Account/Operations.h"
#include "Common/Rules/Roles.h"

namespace brn::proto {

enum class ReportState : uint8_t { open, actioned, dismissed };

constexpr size_t max_report_rows = 200;

// ---- From the client

struct Report {
    uint32_t soldier = 0;
    std::string code_name;
    ReportReason reason{};
    std::string note;
};
Bytes encode_report(const Report& report);
bool decode_report(ByteSpan message, Report& report);

struct VoteCall {
    uint32_t soldier = 0;
};
Bytes encode_vote_call(const VoteCall& call);
bool decode_vote_call(ByteSpan message, VoteCall& call);

struct Vote {
    bool yes = false;
};
Bytes encode_vote(const Vote& vote);
bool decode_vote(ByteSpan message, Vote& vote);

struct RequestReports {
    bool open_only = false;
};
Bytes encode_request_reports(const RequestReports& request);
bool decode_request_reports(ByteSpan message, RequestReports& request);

struct SetReportState {
    uint32_t report = 0;
    ReportState state = ReportState::open;
};
Bytes encode_report_state(const SetReportState& change);
bool decode_report_state(ByteSpan message, SetReportState& change);

struct StaffAction {
    std::string code_name;
    StaffOp action{};
    uint32_t seconds = 0;  // of a mute or a ban
    ServerRole role{};     // for set_role
    std::string reason;
};
Bytes encode_staff_action(const StaffAction& action);
bool decode_staff_action(ByteSpan message, StaffAction& action);

struct FindSoldier {
    std::string text;  // a code name, or "#" and an account id
};
Bytes encode_find_soldier(const FindSoldier& find);
bool decode_find_soldier(ByteSpan message, FindSoldier& find);

struct StaffEdit {
    std::string code_name;
    AccountField field{};
    uint32_t value = 0;  // the days of a grant
    std::string text;    // the thing's code
};
Bytes encode_staff_edit(const StaffEdit& edit);
bool decode_staff_edit(ByteSpan message, StaffEdit& edit);

// ---- From the server

struct StaffResult {
    bool ok = false;
    std::string text;
};
Bytes encode_staff_result(const StaffResult& result);
bool decode_staff_result(ByteSpan message, StaffResult& result);

struct ReportRow {
    uint32_t id = 0;
    std::string reporter;  // "name (#account)", or "System"
    std::string target;    // "#account"
    std::string target_name;
    ReportReason reason{};
    ReportState state = ReportState::open;
    uint64_t time = 0;
    std::string note;
    uint32_t match = 0;  // 0 when its recording is gone
};

// Rows that would not fit into one message are left out from the end.
struct Reports {
    std::vector<ReportRow> rows;
};
Bytes encode_reports(const Reports& reports);
bool decode_reports(ByteSpan message, Reports& reports);

struct SoldierInfo {
    static constexpr uint64_t banned_for_good = UINT64_MAX;

    std::string tag;  // "#account"
    std::string code_name;
    std::string clan;
    ServerRole role{};
    uint32_t xp = 0;
    uint32_t sp = 0;
    uint32_t kills = 0;
    uint32_t deaths = 0;
    uint32_t wins = 0;
    uint32_t losses = 0;
    uint32_t matches = 0;
    uint64_t reserved = 0;
    uint64_t muted_until = 0;   // 0 when he is not
    uint64_t banned_until = 0;  // 0 when he is not
    std::string ban_reason;
    bool online = false;
    uint16_t weapons = 0;  // how many he owns
    uint16_t forces = 0;
    uint16_t items = 0;
    uint64_t global_chat_muted_until = 0;
};
Bytes encode_soldier_info(const SoldierInfo& info);
bool decode_soldier_info(ByteSpan message, SoldierInfo& info);

struct VoteState {
    bool active = false;  // false in the last message, which carries the outcome
    uint32_t target = 0;
    std::string target_name;
    std::string caller_name;
    uint8_t yes = 0;
    uint8_t no = 0;
    uint8_t needed = 0;
    uint8_t voters = 0;
    float seconds_left = 0;
    bool may_vote = false;  // the receiver
    std::string outcome;
};
Bytes encode_vote_state(const VoteState& vote);
bool decode_vote_state(ByteSpan message, VoteState& vote);

}  // namespace brn::proto
