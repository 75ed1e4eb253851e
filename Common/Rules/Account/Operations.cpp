// The words of the account service's operations.
#include "Common/Rules/Account/Operations.h"

#include "Common/Rules/Parts.h"
#include "Common/Rules/Tables.h"
#include "Common/Rules/Weapons.h"

namespace brn {

using namespace proto;

namespace {

// Turns operations into the words that the account service uses, and back. Each table is indexed
// by its enum's value, so its rows must keep the enum's order: the name functions pick a row by
// value, and the parse functions search the same table for the word. Apart from that,
// account_edit_value turns what staff typed into the value to send.
constexpr const char* account_fields[] = {"code_name",     "sp",          "xp",           "rank",       "grant_weapon",
                                          "revoke_weapon", "grant_force", "revoke_force", "grant_item", "revoke_item",
                                          "clear_loadout", "grant_box",   "coins",        "durability"};
constexpr const char* claim_kinds[] = {"sign_in", "play", "quest", "all"};
constexpr const char* clan_ops[] = {"promote", "demote",  "transfer",     "notice",  "apply",
                                    "accept",  "decline", "cancel_apply", "disband", "set_open"};
constexpr const char* friend_ops[] = {"add", "accept", "decline", "cancel", "remove", "block", "unblock"};
// `delete` is a C++ keyword, so the enum says erase and erase_read where the words are "delete"
// and "delete_read".
constexpr const char* mail_ops[] = {"read", "delete", "read_all", "delete_read", "save", "unsave", "report"};
// Rows 6 and 7 repeat rows 1 and 2, so the word alone cannot tell a global chat mute from a plain
// one.
constexpr const char* staff_ops[] = {"kick", "mute", "unmute", "ban", "unban", "set_role", "mute", "unmute"};

// The id of the first row whose `first` field holds the text, or else of the first whose `then` field does; else the
// text.
template <class Row>
std::string id_or_text(std::span<const Row> rows, std::string Row::*first, std::string Row::*then,
                       std::string_view text) {
    // Every row is tried on `first` before any is tried on `then`, so a late row that matches on
    // `first` beats an early one that matches on `then`. Case is ignored.
    for (std::string Row::*field : {first, then}) {
        const Row* found = find_row(rows, [&](const Row& row) { return eng::equal_nocase(row.*field, text); });
        if (found) return std::to_string(found->id);
    }
    // A text that matches neither field, such as an id typed directly, passes through unchanged.
    return std::string(text);
}

}  // namespace

const char* account_field_name(AccountField field) {
    // The cast gives the fallback the type of the rows; a bare nullptr has a type of its own.
    return row_or(account_fields, field, static_cast<const char*>(nullptr));
}

const char* claim_kind_name(ClaimKind kind) {
    // An unknown kind comes out as "all". Appending a row to such a table also changes the word
    // for unknown values.
    return row_or_last(claim_kinds, kind);
}

const char* clan_op_name(ClanOp op) {
    return row_or_last(clan_ops, op);
}

const char* friend_op_name(FriendOp op) {
    return row_or_last(friend_ops, op);
}

const char* mail_op_name(MailOp op) {
    return row_or_last(mail_ops, op);
}

const char* staff_op_name(StaffOp op) {
    return row_or_last(staff_ops, op);
}

std::optional<AccountField> parse_account_field(std::string_view word) {
    // The index of the matching row becomes the enum value: "sp" is row 1, hence AccountField::sp.
    return find_word<AccountField>(account_fields, word);
}

std::optional<ClaimKind> parse_claim_kind(std::string_view word) {
    return find_word<ClaimKind>(claim_kinds, word);
}

std::optional<ClanOp> parse_clan_op(std::string_view word) {
    return find_word<ClanOp>(clan_ops, word);
}

std::optional<FriendOp> parse_friend_op(std::string_view word) {
    return find_word<FriendOp>(friend_ops, word);
}

std::optional<MailOp> parse_mail_op(std::string_view word) {
    return find_word<MailOp>(mail_ops, word);
}

std::optional<StaffOp> parse_staff_op(std::string_view word) {
    return find_word<StaffOp>(staff_ops, word);
}

std::string account_edit_value(AccountField field, std::string_view text) {
    switch (field) {
        case AccountField::grant_force:
        case AccountField::revoke_force:
            // Forces are matched by display name first and then by key, parts by code first and
            // then by name.
            return id_or_text(base_forces(), &ForceDef::display_name, &ForceDef::key, text);
        case AccountField::grant_item:
        case AccountField::revoke_item: return id_or_text(base_parts(), &PartDef::code, &PartDef::name, text);
        case AccountField::grant_weapon:
        case AccountField::revoke_weapon:
        // Durability is set on a weapon, so its text is resolved like that of a grant.
        case AccountField::durability: {
            const WeaponDef* weapon = weapon_def(parse_weapon_id(text));
            // A text that leads to no weapon is sent as typed.
            return weapon ? weapon->code : std::string(text);
        }
        default: return std::string(text);
    }
}

}  // namespace brn
