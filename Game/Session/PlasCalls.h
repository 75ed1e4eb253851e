// Every request that the game makes of the account service, with its method and path. PlasClient sends these and no
// others, so this list is the whole of what a service must answer for the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace brn {

// Ties each request to its HTTP method and path through one table, indexed by the number of the
// enumerator. plas_route does the lookup without searching or checking, so the table must have one
// row for each enumerator, in the same order. routes_in_order proves that while compiling, and the
// static_assert stops the build when it fails. To add a call, put the enumerator and its row at
// the same place in both lists, before dev_settings.
enum class PlasCall : uint8_t {
    // Signing in, and the account.
    status,
    create_account,
    sign_in,
    sign_out,
    me,
    change_password,
    set_code_name,
    social_settings,
    poll,
    // Servers.
    servers,
    ticket,
    this_pc,
    // Friends, mail and chat.
    friends,
    friend_action,
    mail,
    mail_action,
    whisper,
    invite,
    join_friend,
    id_card,
    card_line,
    // Clans.
    clan,
    clans,
    clan_action,
    // Goods.
    loadout,
    pl_shop,
    approval,
    sell,
    repair,
    buy_coins,
    buy_horror,
    buy_bags,
    open_bag,
    turn_capsule,
    buy_crate,
    carry_spray,
    open_gift,
    recharge,
    equip_item,
    use_item,
    // Rewards.
    rewards,
    claim_reward,
    open_box,
    // Staff.
    staff_find,
    staff_action,
    staff_edit,
    staff_password,
    staff_servers,
    staff_server,
    staff_rewards,
    staff_save_rewards,
    // A service on this machine in its test mode, for the built-in test run. The last.
    dev_role,
    dev_settings,
};

// The path starts with a slash and has no host; PlasClient joins it to its base address. Method
// and path together tell calls apart, because some paths serve two of them: /v1/friends is
// `friends` with GET and `friend_action` with POST.
struct PlasRoute {
    // Not needed for the lookup, which goes by position. It is here so that routes_in_order can
    // compare a row's place with the call it was written for.
    PlasCall call;
    const char* method;
    const char* path;
};

// In the order of PlasCall.
inline constexpr PlasRoute plas_routes[] = {
    {PlasCall::status, "GET", "/v1/status"},
    {PlasCall::create_account, "POST", "/v1/account/create"},
    {PlasCall::sign_in, "POST", "/v1/session"},
    {PlasCall::sign_out, "POST", "/v1/session/end"},
    {PlasCall::me, "GET", "/v1/me"},
    {PlasCall::change_password, "POST", "/v1/account/password"},
    {PlasCall::set_code_name, "POST", "/v1/account/codename"},
    {PlasCall::social_settings, "POST", "/v1/social/settings"},
    {PlasCall::poll, "POST", "/v1/poll"},
    {PlasCall::servers, "GET", "/v1/servers"},
    {PlasCall::ticket, "POST", "/v1/ticket"},
    {PlasCall::this_pc, "POST", "/v1/thispc"},
    {PlasCall::friends, "GET", "/v1/friends"},
    {PlasCall::friend_action, "POST", "/v1/friends"},
    {PlasCall::mail, "GET", "/v1/mail"},
    {PlasCall::mail_action, "POST", "/v1/mail"},
    {PlasCall::whisper, "POST", "/v1/whisper"},
    {PlasCall::invite, "POST", "/v1/invite"},
    {PlasCall::join_friend, "POST", "/v1/join-friend"},
    {PlasCall::id_card, "POST", "/v1/idcard"},
    {PlasCall::card_line, "POST", "/v1/card"},
    {PlasCall::clan, "GET", "/v1/clan"},
    {PlasCall::clans, "GET", "/v1/clans"},
    {PlasCall::clan_action, "POST", "/v1/clan"},
    {PlasCall::loadout, "POST", "/v1/loadout"},
    {PlasCall::pl_shop, "GET", "/v1/plshop"},
    {PlasCall::approval, "POST", "/v1/approval"},
    {PlasCall::sell, "POST", "/v1/shop/sell"},
    {PlasCall::repair, "POST", "/v1/shop/repair"},
    {PlasCall::buy_coins, "POST", "/v1/shop/coins"},
    {PlasCall::buy_horror, "POST", "/v1/shop/horror"},
    {PlasCall::buy_bags, "POST", "/v1/shop/bag/buy"},
    {PlasCall::open_bag, "POST", "/v1/shop/bag/open"},
    {PlasCall::turn_capsule, "POST", "/v1/shop/capsule"},
    {PlasCall::buy_crate, "POST", "/v1/shop/crate"},
    {PlasCall::carry_spray, "POST", "/v1/spray"},
    {PlasCall::open_gift, "POST", "/v1/gift/open"},
    {PlasCall::recharge, "POST", "/v1/recharge"},
    {PlasCall::equip_item, "POST", "/v1/item/equip"},
    {PlasCall::use_item, "POST", "/v1/item/use"},
    {PlasCall::rewards, "GET", "/v1/rewards"},
    {PlasCall::claim_reward, "POST", "/v1/rewards/claim"},
    {PlasCall::open_box, "POST", "/v1/rewards/box"},
    {PlasCall::staff_find, "POST", "/v1/staff/find"},
    {PlasCall::staff_action, "POST", "/v1/staff/action"},
    {PlasCall::staff_edit, "POST", "/v1/staff/edit"},
    {PlasCall::staff_password, "POST", "/v1/staff/password"},
    {PlasCall::staff_servers, "GET", "/v1/staff/servers"},
    {PlasCall::staff_server, "POST", "/v1/staff/server"},
    {PlasCall::staff_rewards, "GET", "/v1/staff/rewards"},
    {PlasCall::staff_save_rewards, "POST", "/v1/staff/rewards"},
    {PlasCall::dev_role, "POST", "/v1/dev/role"},
    {PlasCall::dev_settings, "POST", "/v1/dev/settings"},
};

// Counted from the table and not from the enum, so it tells how many rows there are, not how many
// calls. routes_in_order brings the two counts together.
inline constexpr size_t plas_call_count = std::size(plas_routes);

// A row that is left out, doubled or swapped shows up as a call whose number differs from its
// index. Without the row of create_account, for example, sign_in (2) would stand at index 1 and
// the result would be false.
constexpr bool routes_in_order() {
    for (size_t i = 0; i < plas_call_count; ++i) {
        if (static_cast<size_t>(plas_routes[i].call) != i) return false;
    }
    // The loop sees just the rows that exist, so rows missing at the end would pass it. This
    // compares the count with the last enumerator: dev_settings is 52, and 52 + 1 makes the 53
    // rows. It holds as long as dev_settings stays last; a call added after it would not be
    // noticed here.
    return static_cast<size_t>(PlasCall::dev_settings) + 1 == plas_call_count;
}
static_assert(routes_in_order(), "every PlasCall has its route, in the order of the enum");

// Takes constant time, and the reference stays valid for the whole run because the table is
// static. The value must be a named enumerator: a number cast from elsewhere could index past the
// end.
constexpr const PlasRoute& plas_route(PlasCall call) {
    return plas_routes[static_cast<size_t>(call)];
}

}  // namespace brn
