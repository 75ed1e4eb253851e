// In every list the first entry of an id decides.
#include "Game/Session/PlayerInventory.h"

#include <algorithm>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Answers questions about the inventory by searching its lists by id, without changing or caching
// anything. Ownership lies in plain id lists, while the rental and item lists carry the seconds
// left when the inventory arrived. The time queries fetch those seconds through listed_seconds and
// let time_left take off what has passed since inventory_at. `now` must therefore come from the
// same clock as inventory_at.
bool holds(const std::vector<uint16_t>& ids, uint16_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

template <class Entry>
const Entry* find_entry(const std::vector<Entry>& entries, uint16_t id) {
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    return entry == entries.end() ? nullptr : &*entry;
}

// The caller decides what a missing entry means. For weapons and forces it is kept_for_good, as an
// owned one without a rental has no end; for items and sprays it is 0, as the entry itself is the
// ownership.
template <class Entry>
uint32_t listed_seconds(const std::vector<Entry>& entries, uint16_t id, uint32_t when_unlisted) {
    const Entry* entry = find_entry(entries, id);
    return entry ? entry->seconds_left : when_unlisted;
}

}  // namespace

bool PlayerInventory::owns_weapon(uint16_t weapon) const {
    return holds(held.weapons, weapon);
}

bool PlayerInventory::owns_force(uint8_t force) const {
    return holds(held.forces, force);
}

const proto::TimedItem* PlayerInventory::find_item(uint16_t id) const {
    return find_entry(held.items, id);
}

uint8_t PlayerInventory::weapon_condition(uint16_t weapon) const {
    const WeaponDef* def = weapon_def(weapon);
    const proto::WeaponRental* rental = find_entry(held.weapon_rentals, weapon);
    // An unknown weapon, one that does not wear and one without a rental all count as full. The
    // minimum keeps a larger number from the server within the percentage.
    return def && def->wears() && rental ? std::min(rental->condition, full_condition) : full_condition;
}

uint32_t PlayerInventory::weapon_time_left(uint16_t weapon, double now) const {
    // Must come before the lookup, which would report a weapon that is neither owned nor rented as
    // kept for good.
    if (!owns_weapon(weapon)) return 0;
    return time_left(listed_seconds(held.weapon_rentals, weapon, proto::kept_for_good), now);
}

uint32_t PlayerInventory::force_time_left(uint8_t force, double now) const {
    // A force with a price of 0 belongs to everyone, even when the held list does not name it.
    if (const ForceDef* def = force_def(force); def && def->price == 0) return proto::kept_for_good;
    if (!owns_force(force)) return 0;
    return time_left(listed_seconds(held.force_rentals, force, proto::kept_for_good), now);
}

uint32_t PlayerInventory::item_time_left(uint16_t id, double now) const {
    return time_left(listed_seconds(held.items, id, 0), now);
}

uint32_t PlayerInventory::spray_time_left(uint16_t spray, double now) const {
    return time_left(listed_seconds(held.sprays, spray, 0), now);
}

bool PlayerInventory::has_part_for_class(ItemType effect, double now) const {
    return std::ranges::any_of(held.items, [&](const proto::TimedItem& item) {
        const PartDef* def = part_def(item.id);
        // The time is looked up again by id, so if an id is listed twice, the first entry's
        // seconds count for both.
        return def && def->is_boost() && item_effect_covers(def->effect, effect) && item_time_left(item.id, now) > 0;
    });
}

bool PlayerInventory::is_worn(uint16_t part) const {
    return holds(held.worn, part);
}

std::vector<uint16_t> PlayerInventory::worn_parts_of(uint8_t force) const {
    std::vector<uint16_t> parts;
    for (const uint16_t id : held.worn) {
        const PartDef* def = part_def(id);
        // Being listed is enough; the time left is not looked at. The parts keep the order of the
        // worn list.
        if (def && def->force == force && find_item(id)) parts.push_back(id);
    }
    return parts;
}

uint32_t PlayerInventory::time_left(uint32_t seconds_at_arrival, double now) const {
    // kept_for_good is a marker and not a duration, so it must not be counted down.
    if (seconds_at_arrival == proto::kept_for_good) return proto::kept_for_good;
    const double seconds = seconds_at_arrival;
    // Works in double, where a negative rest can be clamped instead of wrapping round. With 100
    // seconds at arrival and 30.5 gone, 69.5 becomes 69; after 150 it is 0. The upper bound holds
    // if `now` lies before the arrival.
    return static_cast<uint32_t>(std::clamp(seconds - (now - inventory_at), 0.0, seconds));
}

}  // namespace brn
