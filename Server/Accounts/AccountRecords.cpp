/*
 * Builds the inventory record of one player from his account and sends it. The record is filled
 * from the account's lists, terms and grants without changing the account, and expiry times become
 * seconds left against the one `now` passed in. Sending encodes that record and hands it to the
 * outbox under the peer's id.
 */
#include "Server/Accounts/AccountRecords.h"

#include <algorithm>

#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Weapons.h"

namespace brns {
namespace {

// An expiry of 0 means no end and must be tested first, or the next test would report it as run
// out. With now at 940, an expiry of 1000 gives 60 and one of 900 gives 0. Only later expiries
// reach the subtraction, so it cannot wrap.
uint32_t seconds_left(uint64_t expires, uint64_t now) {
    if (expires == 0) return brn::proto::kept_for_good;
    if (expires <= now) return 0;
    return static_cast<uint32_t>(std::min<uint64_t>(expires - now, brn::proto::max_seconds_left));
}

brn::proto::TimedItem timed(const OwnedItem& item, uint64_t now) {
    return {.id = item.id, .seconds_left = seconds_left(item.expires, now), .uses = item.uses};
}

}  // namespace

brn::proto::Inventory inventory_record(const Account& account, uint64_t now) {
    brn::proto::Inventory inventory;
    for (const uint16_t weapon : account.weapons) {
        // Pack weapons pass through here too, since add_pack_grants puts their ids in the same
        // list; an id without a definition is left out.
        if (brn::weapon_def(weapon)) inventory.weapons.push_back(weapon);
    }
    // The free built-in forces count as owned; pack characters only through the account's list.
    constexpr uint8_t first_pack_force = 128;
    for (const brn::ForceDef& force : brn::base_forces()) {
        if (account.has_force(force.id)) inventory.forces.push_back(force.id);
    }
    // Ids below 128 are skipped because the loop above has already decided on them.
    for (const uint8_t force : account.forces) {
        if (force >= first_pack_force) inventory.forces.push_back(force);
    }
    for (const OwnedItem& item : account.items)
        inventory.items.push_back(timed(item, now));
    inventory.worn = account.equipped;
    for (const auto& [id, term] : account.weapon_terms) {
        if (!brn::weapon_def(id) || !account.may_use_weapon(id)) continue;
        inventory.weapon_rentals.push_back(
            {.id = id, .seconds_left = seconds_left(term.expires, now), .condition = account.weapon_durability(id)});
    }
    // This server's rentals of pack weapons; its grants for good need no term.
    for (const CustomGrant& grant : account.custom) {
        // The sale is matched by address, not by code, so a second grant of the same code is still
        // listed.
        const bool listed = grant.until != 0 && &grant != account.grant_on_sale(grant.code);
        const brn::WeaponDef* weapon = listed ? brn::pack::find_weapon_by_name(grant.code) : nullptr;
        if (weapon) {
            inventory.weapon_rentals.push_back(
                {.id = weapon->id, .seconds_left = seconds_left(grant.until, now), .condition = 100});
        }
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
        // A bag's count travels in the uses field: 3 of bag 7 become id 7 with 3 uses.
        if (count == 0) continue;
        inventory.boxes.push_back({.id = bag, .seconds_left = brn::proto::kept_for_good, .uses = count});
    }
    return inventory;
}

void send_inventory(Outbox& outbox, const Peer& peer, uint64_t now) {
    if (!peer.account) return;
    outbox.send(peer.id, brn::proto::encode_inventory(inventory_record(*peer.account, now)));
}

}  // namespace brns
