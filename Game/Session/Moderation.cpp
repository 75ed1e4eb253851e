// Each request is one message; the server checks every role.
#include "Game/Session/Moderation.h"

#include "Game/Session/ServerLink.h"

namespace brn {

// Sends the votes, reports and staff requests of the player, and keeps the server's answers for
// display. Sending does not wait for a reply: the vote, the report list and the soldier's account
// are filled by the handlers, each of which replaces the former value whole. All three are emptied
// on a disconnect.
void Moderation::report_player(uint32_t soldier, const std::string& code_name, ReportReason reason,
                               const std::string& note) {
    link_.send_message(proto::encode_report({soldier, code_name, reason, note}));
}

void Moderation::call_vote(uint32_t soldier) {
    link_.send_message(proto::encode_vote_call({soldier}));
}

void Moderation::cast_vote(bool yes) {
    link_.send_message(proto::encode_vote({yes}));
    // Closes the vote locally at once, so that it is not offered again before the next vote state
    // arrives. There may be no vote, hence the check.
    if (vote) vote->may_vote = false;
}

void Moderation::request_reports(bool open_only) {
    link_.send_message(proto::encode_request_reports({open_only}));
}

void Moderation::set_report_state(uint32_t report, proto::ReportState state) {
    link_.send_message(proto::encode_report_state({report, state}));
}

void Moderation::server_staff_find(const std::string& text) {
    link_.send_message(proto::encode_find_soldier({text}));
}

void Moderation::server_staff_action(const std::string& code_name, proto::StaffOp op, uint32_t seconds,
                                     const std::string& reason, ServerRole role) {
    // The message has the role before the reason, the reverse of this method's parameters.
    link_.send_message(proto::encode_staff_action({code_name, op, seconds, role, reason}));
}

void Moderation::server_staff_edit(const std::string& code_name, proto::AccountField field, uint32_t value,
                                   const std::string& text) {
    link_.send_message(proto::encode_staff_edit({code_name, field, value, text}));
}

void Moderation::on_vote_state(proto::VoteState state) {
    vote = std::move(state);
    // The moment of arrival, from which the time that has passed since this state can be counted.
    vote_at = clock_;
}

void Moderation::on_reports(proto::Reports list) {
    reports = std::move(list.rows);
}

void Moderation::on_soldier_info(proto::SoldierInfo info) {
    // The message and the account each have their own value for a ban without end, so it is
    // translated; other times are only cast to the account's signed type.
    const bool for_good = info.banned_until == proto::SoldierInfo::banned_for_good;
    // Designated initializers must follow the order in which StaffAccount declares its members.
    // The strings are moved out of info, which is not used afterwards.
    staff_account = proto::StaffAccount{
        .label = std::move(info.tag),
        .code_name = std::move(info.code_name),
        .clan = std::move(info.clan),
        .xp = info.xp,
        .sp = info.sp,
        .stats = {.kills = info.kills,
                  .deaths = info.deaths,
                  .wins = info.wins,
                  .losses = info.losses,
                  .matches = info.matches},
        .muted_until = info.muted_until,
        .banned_until = for_good ? proto::banned_for_good : static_cast<int64_t>(info.banned_until),
        .ban_reason = std::move(info.ban_reason),
        .online = info.online,
        .weapons = info.weapons,
        .forces = info.forces,
        .items = info.items,
        .role = info.role,
        .global_chat_muted_until = info.global_chat_muted_until,
    };
}

void Moderation::on_disconnected() {
    vote.reset();
    reports.reset();
    staff_account.reset();
}

}  // namespace brn
