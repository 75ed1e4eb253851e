// The members of the players' requests, path by path, with the kind and size each must have before a handler reads it.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "Common/Rules/Modes.h"
#include "Common/Rules/Names.h"
#include "Common/Rules/RoomSettings.h"
#include "Common/Rules/Shop/Prices.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Fields.h"

namespace brn::localplas {
namespace {

// Names the player types: user names, code names, clan names and weapon codes are all far shorter; a longer one is
// still answered as unknown or badly formed rather than refused here, up to this length.
constexpr std::size_t max_name = 64;
// The words that pick an operation: "accept", "mute_global_chat" and the like.
constexpr std::size_t max_word = 32;
// A public key in hexadecimal: 64 digits.
constexpr std::size_t max_key_text = 128;
// The most of one thing bought or carried at once: 99 coins, horror items or duffle bags.
constexpr std::uint64_t most_at_once = 99;
// A clan mark's members: "background", "frame", "symbol" and "emblem".
constexpr std::uint64_t max_mark_members = 8;
// The staff rewards configuration's top-level members.
constexpr std::uint64_t max_config_members = 64;

constexpr FieldRule sign_in_rules[] = {
    {"username", FieldKind::text, max_name},
    {"password", FieldKind::text, max_request_text},
    {"platform", FieldKind::text, max_word},
};
constexpr FieldRule password_rules[] = {
    {"old", FieldKind::text, max_request_text},
    {"new", FieldKind::text, max_request_text},
};
constexpr FieldRule code_name_rules[] = {{"name", FieldKind::text, max_name}, {"force", FieldKind::whole, most_u16}};
constexpr FieldRule social_settings_rules[] = {
    {"presence", FieldKind::whole, most_u8},
    {"messages_from", FieldKind::whole, most_u8},
    {"invites", FieldKind::flag, 0},
};
constexpr FieldRule poll_rules[] = {{"away", FieldKind::flag, 0}, {"cursor", FieldKind::whole, most_id}};
constexpr FieldRule key_rules[] = {{"pubkey", FieldKind::text, max_key_text}};
constexpr FieldRule ticket_rules[] = {{"server", FieldKind::whole, most_id}};
constexpr FieldRule loadout_rules[] = {{"weapons", FieldKind::list, 6}, {"force", FieldKind::whole, most_u16}};
constexpr FieldRule friend_rules[] = {{"op", FieldKind::text, max_word}, {"code_name", FieldKind::text, max_name}};
constexpr FieldRule mail_rules[] = {{"op", FieldKind::text, max_word}, {"id", FieldKind::whole, most_id}};
constexpr FieldRule whisper_rules[] = {{"to", FieldKind::text, max_name}, {"text", FieldKind::text, max_request_text}};
// An invitation into a room on another server: what the friend's game shows of the room, and no more.
constexpr FieldRule invite_rules[] = {
    {"code_name", FieldKind::text, max_name},
    {"server", FieldKind::whole, most_id},
    {"room", FieldKind::whole, most_u16},
    {"channel", FieldKind::whole, most_u8},
    {"title", FieldKind::text, max_room_title},
    {"mode", FieldKind::whole, game_mode_count - 1},
    {"map", FieldKind::text, max_map_name},
    {"players", FieldKind::whole, max_room_players},
    {"max_players", FieldKind::whole, max_room_players},
};
constexpr FieldRule join_friend_rules[] = {{"code_name", FieldKind::text, max_name}};
constexpr FieldRule id_card_rules[] = {{"name", FieldKind::text, max_name}};
constexpr FieldRule card_rules[] = {{"text", FieldKind::text, max_request_text}};
constexpr FieldRule clan_rules[] = {
    {"op", FieldKind::text, max_word},
    {"name", FieldKind::text, max_name},
    {"text", FieldKind::text, max_request_text},
    {"clan", FieldKind::text, max_name},
    {"code_name", FieldKind::text, max_name},
    {"accept", FieldKind::flag, 0},
    {"mark", FieldKind::record, max_mark_members},
};
constexpr FieldRule approval_rules[] = {
    {"item", FieldKind::key, max_name},      {"kind", FieldKind::text, max_word},
    {"server", FieldKind::whole, most_id},   {"ware", FieldKind::whole, most_u8},
    {"days", FieldKind::whole, most_u32},    {"amount", FieldKind::whole, max_price},
    {"currency", FieldKind::whole, most_u8}, {"to", FieldKind::text, max_name},
};
constexpr FieldRule sell_rules[] = {{"ware", FieldKind::whole, most_u8}, {"item", FieldKind::key, max_name}};
constexpr FieldRule repair_rules[] = {{"weapon", FieldKind::text, max_name}};
constexpr FieldRule coins_rules[] = {{"n", FieldKind::whole, most_at_once}};
constexpr FieldRule horror_rules[] = {{"item", FieldKind::whole, most_u16}, {"n", FieldKind::whole, most_at_once}};
constexpr FieldRule bags_rules[] = {{"id", FieldKind::whole, most_u16}, {"n", FieldKind::whole, most_at_once}};
constexpr FieldRule box_id_rules[] = {{"id", FieldKind::whole, most_u16}};
constexpr FieldRule crate_rules[] = {{"days", FieldKind::whole, most_u16}};
constexpr FieldRule gift_rules[] = {{"id", FieldKind::whole, most_id}};
constexpr FieldRule equip_rules[] = {{"item", FieldKind::whole, most_u16}};
constexpr FieldRule use_rules[] = {
    {"item", FieldKind::whole, most_u16},
    {"value", FieldKind::whole, most_u32},
    {"text", FieldKind::text, max_name},
};
constexpr FieldRule staff_find_rules[] = {{"q", FieldKind::text, max_name}};
// The game sends the seconds of a mute or a ban as a 32-bit count, which also keeps its end far from the largest time.
constexpr FieldRule staff_action_rules[] = {
    {"account", FieldKind::key, max_name},   {"op", FieldKind::text, max_word},
    {"seconds", FieldKind::whole, most_u32}, {"reason", FieldKind::text, max_request_text},
    {"role", FieldKind::whole, most_u8},
};
constexpr FieldRule staff_edit_rules[] = {
    {"account", FieldKind::key, max_name},
    {"field", FieldKind::text, max_word},
    {"value", FieldKind::whole, most_u32},
    {"text", FieldKind::text, max_name},
};
constexpr FieldRule staff_password_rules[] = {
    {"account", FieldKind::key, max_name},
    {"checked", FieldKind::text, max_request_text},
};
constexpr FieldRule staff_server_rules[] = {
    {"server", FieldKind::whole, most_id},
    {"op", FieldKind::text, max_word},
    {"cmd", FieldKind::text, max_word},
    {"account", FieldKind::whole, most_id},
    {"room", FieldKind::whole, most_u16},
    {"text", FieldKind::text, max_request_text},
    {"tier", FieldKind::whole, most_u32},
    {"reason", FieldKind::text, max_request_text},
    {"on", FieldKind::flag, 0},
};
constexpr FieldRule staff_rewards_rules[] = {{"config", FieldKind::record, max_config_members}};
constexpr FieldRule claim_rules[] = {{"kind", FieldKind::text, max_word}, {"index", FieldKind::whole, most_u16}};
constexpr FieldRule open_box_rules[] = {{"box", FieldKind::whole, most_u8}};
constexpr FieldRule dev_role_rules[] = {{"username", FieldKind::text, max_name}, {"role", FieldKind::whole, most_u8}};
// A fixed draw of the shop's capsules and boxes, in thousandths, or -1 for the random draw again.
constexpr FieldRule dev_settings_rules[] = {{"dev_shop_roll", FieldKind::whole_or_off, 999}};

// The account record as the game reads it. Numbers that the game caps itself may be as large as every JSON reader
// takes whole; the rest have the game's own sizes.
constexpr FieldRule xp_limit_rules[] = {
    {"levels_left", FieldKind::whole, most_u8},
    {"reached", FieldKind::flag, 0},
    {"resets", FieldKind::whole, most_exact},
};
constexpr FieldRule me_rules[] = {
    {"id", FieldKind::whole, most_id},
    {"code_name", FieldKind::text, max_code_name},
    {"free_rename", FieldKind::flag, 0},
    {"global_role", FieldKind::whole, most_u8},
    {"xp", FieldKind::whole, most_exact},
    {"sp", FieldKind::whole, most_exact},
    {"coins", FieldKind::whole, most_exact},
    {"must_change", FieldKind::flag, 0},
    {"presence", FieldKind::whole, most_u8},
    {"messages_from", FieldKind::whole, most_u8},
    {"invites", FieldKind::flag, 0},
    {"xp_limit", FieldKind::record, std::size(xp_limit_rules), 0, xp_limit_rules},
    {"now", FieldKind::whole, most_exact},
    {"rev", FieldKind::whole, most_exact},
};

struct PathRules {
    std::string_view path;
    std::span<const FieldRule> rules;
};

constexpr PathRules player_paths[] = {
    {"/v1/account/create", sign_in_rules},
    {"/v1/session", sign_in_rules},
    {"/v1/account/password", password_rules},
    {"/v1/account/codename", code_name_rules},
    {"/v1/social/settings", social_settings_rules},
    {"/v1/poll", poll_rules},
    {"/v1/thispc", key_rules},
    {"/v1/ticket", ticket_rules},
    {"/v1/loadout", loadout_rules},
    {"/v1/friends", friend_rules},
    {"/v1/mail", mail_rules},
    {"/v1/whisper", whisper_rules},
    {"/v1/invite", invite_rules},
    {"/v1/join-friend", join_friend_rules},
    {"/v1/idcard", id_card_rules},
    {"/v1/card", card_rules},
    {"/v1/clan", clan_rules},
    {"/v1/approval", approval_rules},
    {"/v1/shop/sell", sell_rules},
    {"/v1/shop/repair", repair_rules},
    {"/v1/shop/coins", coins_rules},
    {"/v1/shop/horror", horror_rules},
    {"/v1/shop/bag/buy", bags_rules},
    {"/v1/shop/bag/open", box_id_rules},
    {"/v1/shop/capsule", box_id_rules},
    {"/v1/shop/crate", crate_rules},
    {"/v1/spray", box_id_rules},
    {"/v1/gift/open", gift_rules},
    {"/v1/item/equip", equip_rules},
    {"/v1/item/use", use_rules},
    {"/v1/staff/find", staff_find_rules},
    {"/v1/staff/action", staff_action_rules},
    {"/v1/staff/edit", staff_edit_rules},
    {"/v1/staff/password", staff_password_rules},
    {"/v1/staff/server", staff_server_rules},
    {"/v1/staff/rewards", staff_rewards_rules},
    {"/v1/rewards/claim", claim_rules},
    {"/v1/rewards/box", open_box_rules},
    {"/v1/dev/role", dev_role_rules},
    {"/v1/dev/settings", dev_settings_rules},
    {"/v1/dev/server", key_rules},
};

}  // namespace

std::span<const FieldRule> player_field_rules(std::string_view path) {
    const auto found = std::ranges::find(player_paths, path, &PathRules::path);
    return found == std::end(player_paths) ? std::span<const FieldRule>() : found->rules;
}

std::span<const FieldRule> me_answer_rules() {
    return me_rules;
}

}  // namespace brn::localplas
