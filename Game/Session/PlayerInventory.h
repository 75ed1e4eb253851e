// What the player owns, as the joined server last told it, and the questions that the screens ask about it.
#pragma once

#include <vector>

#include "Common/Protocol/AccountMessages.h"

namespace brn {

enum class ItemType : uint8_t;

struct PlayerInventory {
    proto::Inventory held;    // outlives a disconnect
    double inventory_at = 0;  // when it arrived; its seconds count from then

    bool owns_weapon(uint16_t weapon) const;
    bool owns_force(uint8_t force) const;
    // An item or a part; null when he has none.
    const proto::TimedItem* find_item(uint16_t id) const;

    // Percent; 100 for a weapon that does not wear.
    uint8_t weapon_condition(uint16_t weapon) const;

    // Whole seconds at `now` on the Session's clock: 0 when not owned or run out, or proto::kept_for_good.
    uint32_t weapon_time_left(uint16_t weapon, double now) const;
    uint32_t force_time_left(uint8_t force, double now) const;
    uint32_t item_time_left(uint16_t id, double now) const;
    uint32_t spray_time_left(uint16_t spray, double now) const;

    // Whether a boost that has not run out gives the effect.
    bool has_part_for_class(ItemType effect, double now) const;

    bool is_worn(uint16_t part) const;
    // The worn parts of that force which he still owns.
    std::vector<uint16_t> worn_parts_of(uint8_t force) const;

private:
    uint32_t time_left(uint32_t seconds_at_arrival, double now) const;
};

}  // namespace brn
