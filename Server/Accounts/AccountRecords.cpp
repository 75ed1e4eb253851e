#include "Server/Accounts/AccountRecords.h"

#include <algorithm>

#include "Common/Rules/Weapons.h"

namespace brns {
namespace {

uint32_t seconds_left(uint64_t expires, uint64_t now) {
    if (expires == 0) return brn::proto::kept_for_good;
    if (expires <= now) return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(expires - now, brn::proto::max_seconds_left));
}

brn::proto::TimedItem timed(const OwnedItem& item, uint64_t now) {
    return {.id = item.id, .seconds_left = seconds_left(item.expires, now), .uses = item.uses};
}

}  // namespace

brn::proto::Profile profile_record(const Account& account) {
    brn::proto::Profile profile;
    profile.account_id = account.id;
    profile.code_name = account.code_name;
    profile.xp = account.xp;
    profile.sp = account.sp;
    profile.stats = account.stats;
    profile.force = account.force;
    profile.loadout = account.loadout;
    profile.sp_charge = account.sp_charge;
    profile.clan = account.clan_name;
    profile.clan_mark = account.clan_mark;
    profile.role = static_cast<brn::ServerRole>(std::max(account.server_role, account.global_role));
    profile.name_colour = account.name_colour;
    profile.clan_colour = account.clan_colour;
    profile.fake_rank = account.fake_rank;
    profile.server_role = static_cast<brn::ServerRole>(account.server_role);
    profile.global_role = static_cast<brn::GlobalRole>(account.global_role);
    profile.revision = account.rev;
    return profile;
}

brn::proto::Inventory inventory_record(const Account& account, uint64_t now) {
    brn::proto::Inventory inventory;
    for (const uint16_t weapon : account.weapons) {
        if (brn::weapon_def(weapon)) inventory.weapons.push_back(weapon);
    }
    inventory.forces.assign(account.forces.begin(), account.forces.end());
    for (const OwnedItem& item : account.items)
        inventory.items.push_back(timed(item, now));
    inventory.worn = account.equipped;
    for (const auto& [id, term] : account.weapon_terms) {
        if (!brn::weapon_def(id)) continue;
        inventory.weapon_rentals.push_back(
            {.id = id, .seconds_left = seconds_left(term.expires, now), .condition = term.durability});
    }
    for (const auto& [force, expires] : account.force_terms) {
        inventory.force_rentals.push_back({.id = force, .seconds_left = seconds_left(expires, now), .uses = 0});
    }
    for (const OwnedItem& spray : account.sprays)
        inventory.sprays.push_back(timed(spray, now));
    inventory.spray = account.spray;
    inventory.coins = account.coins;
    for (const Gift& gift : account.gifts) {
        inventory.gifts.push_back({.id = gift.id,
                                   .kind = static_cast<brn::ShopKind>(gift.kind),
                                   .item = gift.item,
                                   .days = gift.days,
                                   .from = gift.from});
    }
    inventory.horror_items = account.horror;
    for (const auto& [bag, count] : account.bags) {
        if (count == 0) continue;
        inventory.boxes.push_back({.id = bag, .seconds_left = brn::proto::kept_for_good, .uses = count});
    }
    return inventory;
}

}  // namespace brns
