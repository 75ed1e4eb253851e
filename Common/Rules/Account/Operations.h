// What a player or a member of staff can ask for, and the words in which the account service is asked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brn {
namespace proto {

enum class RequestOp : uint8_t {
    shop_config,
    carry_spray,
    coins,
    capsule,
    recordings,
    recording,
    repair,
    sell,
    open_gift,
    horror_item,
    supply_crate,
    duffle_bags,
};

// What a staff edit changes.
enum class AccountField : uint8_t {
    code_name,
    sp,
    xp,
    rank,
    grant_weapon,
    revoke_weapon,
    grant_force,
    revoke_force,
    grant_item,
    revoke_item,
    clear_loadout,
    grant_box,
    coins,
    durability,
};

enum class ClaimKind : uint8_t { sign_in, play, quest, all };

enum class ClanOp : uint8_t {
    promote,
    demote,
    transfer,
    notice,
    apply,
    accept,
    decline,
    cancel_apply,
    disband,
    set_open,
};

enum class FriendOp : uint8_t { add, accept, decline, cancel, remove, block, unblock };
enum class MailOp : uint8_t { read, erase, read_all, erase_read, save, unsave, report };

// The last two concern a server's global chat only. They have the words of `mute` and `unmute`.
enum class StaffOp : uint8_t { kick, mute, unmute, ban, unban, set_role, mute_global_chat, unmute_global_chat };

}  // namespace proto

// An unknown field has no word (null); any other unknown value has the last word.
const char* account_field_name(proto::AccountField field);
const char* claim_kind_name(proto::ClaimKind kind);
const char* clan_op_name(proto::ClanOp op);
const char* friend_op_name(proto::FriendOp op);
const char* mail_op_name(proto::MailOp op);
const char* staff_op_name(proto::StaffOp op);

// The way back, for whoever answers the requests.
std::optional<proto::AccountField> parse_account_field(std::string_view word);
std::optional<proto::ClaimKind> parse_claim_kind(std::string_view word);
std::optional<proto::ClanOp> parse_clan_op(std::string_view word);
std::optional<proto::FriendOp> parse_friend_op(std::string_view word);
std::optional<proto::MailOp> parse_mail_op(std::string_view word);
std::optional<proto::StaffOp> parse_staff_op(std::string_view word);

// The value that a staff edit sends for what was typed, so that staff may type names in place of numbers: a force or a
// part becomes its id, a weapon its code, and anything else stays as it is.
std::string account_edit_value(proto::AccountField field, std::string_view text);

}  // namespace brn
