// A player's account as this server keeps it: the account service's data merged with what only this server knows
// (its role, mutes, ban and grants of pack content, the pack things carried in place of the service's).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Account/SoldierStats.h"
#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Shop/Prizes.h"

namespace brns {

constexpr uint64_t banned_for_good = UINT64_MAX;
constexpr uint8_t no_fake_rank = 255;

struct OwnedItem {
    uint16_t id = 0;
    uint64_t expires = 0;  // 0 for never
    uint16_t uses = 0;
};

struct WeaponTerm {
    uint64_t expires = 0;  // 0 for never
    uint8_t durability = 100;
};

struct Gift {
    uint32_t id = 0;
    uint8_t kind = 0;  // brn::ShopKind
    uint16_t item = 0;
    uint16_t days = 0;
    std::string from;
};

// This server's own grant of pack content. A purchase or a prize adds to the first grant of its code; a gift is a
// grant of its own, so a player may hold several of one code.
struct CustomGrant {
    std::string code;    // "x:<pack>:<name>"
    uint64_t until = 0;  // 0 for good
    uint8_t kind = 0;    // brn::ShopKind
    // The numbers of the sales that paid for it, the first the one that made it: the account service keeps what each
    // of them paid, and a sell-back of the grant is paid from those. Empty when no numbered sale paid for it (a grant
    // from before sales had numbers, a staff grant, a prize).
    std::vector<std::string> paid_by;
    bool prize = false;  // made by a prize of this server's own machines, which the service never sold

    // Known to the service as its first paying sale; empty for one it knows only as held from before.
    std::string_view key() const { return paid_by.empty() ? std::string_view() : std::string_view(paid_by.front()); }
    // Nothing ever paid for it: the service will not buy it back.
    bool unpaid_prize() const { return prize && paid_by.empty(); }
};

// A sale of pack content that the account service was asked to settle and whose answer has not come: kept in the
// buyer's file (a gift in its giver's), so that it is asked for again, with the same approval, until it is settled. A
// sell-back is kept in the seller's file; while it is, the thing it sells is no longer his to use.
enum class PendingKind : uint8_t { purchase, gift, capsule, sell_back };

struct PendingSale {
    PendingKind what = PendingKind::purchase;
    uint64_t buyer = 0;
    std::string request;   // the body sent to the service, as JSON
    std::string code;      // the thing it grants
    uint8_t kind = 0;      // brn::ShopKind
    uint16_t item = 0;     // the shop's item; of a capsule, the machine
    uint16_t days = 0;     // 0 for good; a sell-back sells what is held
    uint64_t kept_at = 0;  // Unix seconds when it was first kept
    std::string number;    // the request's "sale", the sale's own number; empty in a sale kept before there were any
    std::string grant;     // of a sell-back, the key() of the grant it sells (its request's first of "grants")
    // Of a capsule turn, as they were at the turn: the machine's name and its prizes, each with its weapon's code
    // (pack weapons are numbered as the packs were mounted, so a turn kept over a restart finds its weapons by code).
    // The prize is drawn from them when the service says the turn is paid, and `code`, `days` and `prize` are then
    // the drawn prize's. A turn waiting for its answer has no `code`. Older files kept the prize drawn at the turn,
    // with no prizes: that prize is given; one kept before prizes were written has its prize made from `code`, and no
    // name.
    struct TurnPrize {
        brn::Prize prize;
        std::string code;
        bool operator==(const TurnPrize&) const = default;
    };
    std::vector<TurnPrize> prizes;
    brn::Prize prize;
    std::string machine;

    // One sale by its number; one without a number by its request.
    bool same_sale(const PendingSale& other) const {
        return number.empty() ? other.number.empty() && request == other.request : number == other.number;
    }
};

// How long a kept sale is asked for before it is given up and left to staff: well inside the month for which the
// account service answers a sale it settled again as it did. A grant made from a sale kept in another file is
// remembered as long, so that a second answer to that sale grants nothing more.
constexpr uint64_t kept_sale_seconds = 7ull * 86400;

// A sale whose grant this file holds, though the sale was kept in another's file (a gift to a soldier who had no file
// here yet).
struct GrantedSale {
    std::string number;
    uint64_t at = 0;  // Unix seconds of the grant
};

struct Account {
    uint64_t id = 0;
    std::string code_name;
    uint32_t rev = 0;
    uint8_t global_role = 0;  // brn::GlobalRole
    uint8_t server_role = 0;  // brn::ServerRole
    uint32_t xp = 0;
    uint32_t sp = 0;
    uint32_t coins = 0;
    brn::proto::SoldierStats stats;
    std::string card;

    uint8_t force = 0;
    uint8_t service_force = 0;  // as the account service holds it; `force` starts from it
    brn::Loadout loadout = brn::default_loadout();
    brn::Loadout service_loadout = brn::default_loadout();
    std::vector<uint16_t> weapons;
    std::vector<uint8_t> forces;
    uint8_t sp_charge = 0;

    std::string clan_name;
    uint64_t clan_id = 0;
    brn::ClanMark clan_mark;
    uint8_t clan_rank = 0;

    uint64_t service_muted_until = 0;
    uint64_t muted_until = 0;
    uint64_t banned_until = 0;  // banned_for_good for ever
    std::string ban_reason;
    uint64_t global_muted_until = 0;

    std::vector<uint64_t> blocked;  // sorted account ids; `blocks` asks it
    std::vector<Gift> gifts;
    std::array<uint16_t, brn::horror_item_count> horror{};  // a count of each type
    std::map<uint16_t, uint16_t> bags;                      // duffle bag id to count
    std::array<uint16_t, 10> boxes{};
    std::vector<OwnedItem> items;
    std::vector<uint16_t> equipped;
    uint8_t name_colour = 0;
    uint8_t clan_colour = 0;
    uint8_t fake_rank = no_fake_rank;
    std::map<uint16_t, WeaponTerm> weapon_terms;
    std::map<uint8_t, uint64_t> force_terms;
    std::vector<OwnedItem> sprays;
    uint16_t spray = 0;

    // This server's own, kept in the account's file.
    std::vector<CustomGrant> custom;
    std::array<std::string, brn::loadout_size> overrides;
    std::string force_override;
    std::vector<std::string> parts;
    std::vector<PendingSale> pending;  // sales of pack things whose grant waits on the service's answer
    std::vector<GrantedSale> granted;  // sales kept elsewhere whose grants this account holds, for kept_sale_seconds

    bool blocks(uint64_t account) const;
    // `custom` holds a grant of the code, for good or not yet run out at `now`, that is not being sold back.
    bool holds_custom(std::string_view code, uint64_t now) const;
    // A sell-back of that code is kept, waiting on the service's answer.
    bool selling(std::string_view code) const;
    // The grant that the kept sell-back of that code sells; null when none is kept or its grant is gone.
    const CustomGrant* grant_on_sale(std::string_view code) const;
    // The grant of that code that selling it back sells: the last one for good that a sale paid for, else the last
    // one for good held from before; never a prize that nothing paid for. Null when there is none.
    const CustomGrant* grant_to_sell(std::string_view code) const;
    // The loadout and force in force here: the service's, with each pack override that is still this player's.
    void apply_overrides(uint64_t now);
    // Role 0 to 4, with the service's staff roles counted in.
    uint8_t staff_rank() const;
    bool is_server_admin() const;
    bool is_game_master() const;
    // Kills a death, or the kills when there are no deaths: what channel and server limits compare.
    float kills_per_death() const;
    const OwnedItem* find_item(uint16_t id) const;
    bool has_force(uint8_t force) const;
    bool has_spray(uint16_t id, uint64_t now) const;
    bool may_use_weapon(uint16_t id) const;
    uint8_t weapon_durability(uint16_t id) const;
    // A boost item held and not run out whose effect covers `effect` (a brn::ItemType).
    bool part_covers_class(uint8_t effect, uint64_t now) const;
    // The XP that others see: that of the fake rank while a fake-rank item lasts.
    uint32_t shown_xp(uint64_t now) const;
    // The parts worn for that force, in the order they were put on, of those held and not run out.
    std::vector<uint16_t> worn_parts(uint8_t force, uint64_t now) const;
    // The profile 'B' that its player is sent.
    brn::proto::Profile profile() const;
    // Takes every grant, override and part of that code off the account.
    void remove_thing(const std::string& code);
    // Takes off the one grant that a paid sell-back sold, and the overrides and parts of its code when no other grant
    // of it is left.
    void remove_sold(const PendingSale& sale);
    // A purchase or prize of pack content: `days` more on the first grant of that code that is not being sold back (0
    // days makes it for good, and one kept for good stays so), else a new grant. `sale` is the number of the sale that
    // paid for it (empty when none did or it has none); `prize` marks a new grant that a prize made.
    void extend_custom(const std::string& code, uint8_t kind, uint16_t days, uint64_t now, const std::string& sale = {},
                       bool prize = false);
    // The grant of that sale is here already: remembered among `granted`, or named by a grant it paid for.
    bool holds_grant_of(const std::string& number) const;
    bool has_global_role() const { return global_role != 0; }
    bool has_server_role() const { return server_role != 0; }
};

}  // namespace brns
