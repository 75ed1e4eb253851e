/*
 * Changes and reads what a soldier owns directly in the JSON record it is handed, and turns rolls
 * into prizes and amounts. Granting, reading and taking split the same way by kind: weapons are
 * keyed by their code, forces by their number as text, and the rest are entries in a list searched
 * by id. An end time of 0 means owned for good throughout, so it has to be tested before any
 * comparison with the clock. Nothing is saved here; the caller keeps the changed record.
 */
#include "Tools/LocalPlas/Service/Goods.h"

#include <algorithm>
#include <array>

#include "Common/Rules/JsonValues.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/JsonObject.h"
#include "Tools/LocalPlas/Service/Accounts.h"

namespace brn::localplas {
namespace {

constexpr std::uint64_t most_uses = 0xFFFF;
constexpr int roll_range = 1000;

// The product is worked out in 64 bits, so even 65535 days cannot overflow.
std::uint64_t ends_at(std::uint16_t days, std::uint64_t now) {
    return days == 0 ? 0 : now + days * day_seconds;
}

// The term of one holding, as an "exp" number that is 0 for good.
Grant renew(eng::json::Value& expires, std::uint16_t days, std::uint64_t now) {
    const std::uint64_t old = expires.as_uint64();
    if (old == 0) return Grant::already_owned;
    if (days == 0) {
        expires = 0;
        return Grant::for_good;
    }
    // Days left over are kept, while a lapsed rental counts from now. With now 1000000 and 2 days,
    // an old end of 1086400 becomes 1259200, and one of 900000 becomes 1172800.
    expires = std::max(old, now) + days * day_seconds;
    return Grant::extended;
}

// The pointer leads into the list itself, so adding to or erasing from the list may leave it
// dangling.
eng::json::Value* find_listed(eng::json::Value& list, std::uint16_t id) {
    for (eng::json::Value& entry : list.items) {
        if (entry.get("id").as_uint64() == id) return &entry;
    }
    return nullptr;
}

const eng::json::Value* find_listed(const eng::json::Value& list, std::uint16_t id) {
    for (const eng::json::Value& entry : list.items) {
        if (entry.get("id").as_uint64() == id) return &entry;
    }
    return nullptr;
}

// Weapons and forces must be dealt with before this is called, since any kind but spray gives
// "items".
const char* list_of(ShopKind kind) {
    return kind == ShopKind::spray ? "sprays" : "items";
}

}  // namespace

int random_roll() {
    std::array<std::uint8_t, 4> bytes{};
    eng::random_bytes(bytes);
    // The top byte is widened to unsigned before its shift, so that it never lands in the sign bit
    // of an int, and the remainder below cannot be negative.
    const std::uint32_t value =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<int>(value % roll_range);
}

Grant grant(eng::json::Value& record, ShopKind kind, std::uint16_t id, std::uint16_t days, std::uint64_t now) {
    if (kind == ShopKind::weapon) {
        const WeaponDef* def = weapon_def(id);
        // An unknown weapon has no code to be kept under, so the record stays untouched.
        if (!def) return Grant::already_owned;
        eng::json::Value& weapons = record["weapons"];
        // Renewal writes only the end time, so a worn weapon keeps its condition.
        if (weapons.has(def->code)) return renew(weapons[def->code]["exp"], days, now);
        weapons[def->code] = weapon_term(ends_at(days, now), full_condition_percent);
        return Grant::added;
    }
    if (kind == ShopKind::force) {
        eng::json::Value& forces = record["forces"];
        const std::string key = std::to_string(id);
        if (forces.has(key)) return renew(forces[key], days, now);
        forces[key] = ends_at(days, now);
        return Grant::added;
    }
    eng::json::Value& list = record[list_of(kind)];
    const PartDef* part = kind == ShopKind::item ? part_def(id) : nullptr;
    eng::json::Value* entry = find_listed(list, id);
    // One-use items ignore the days: they are held with no end, and only their count grows, up to
    // 65535.
    if (part && part->is_one_use()) {
        if (!entry) {
            list.push_back(eng::json::object({{"id", id}, {"exp", 0}, {"uses", 1}}));
            return Grant::added;
        }
        (*entry)["uses"] = std::min(entry->get("uses").as_uint64() + 1, most_uses);
        return Grant::extended;
    }
    if (entry) return renew((*entry)["exp"], days, now);
    list.push_back(eng::json::object({{"id", id}, {"exp", ends_at(days, now)}, {"uses", 0}}));
    return Grant::added;
}

Holding holding(const eng::json::Value& record, ShopKind kind, std::uint16_t id, std::uint64_t now) {
    std::uint64_t expires = 0;
    if (kind == ShopKind::weapon) {
        const WeaponDef* def = weapon_def(id);
        if (!def || !record.get("weapons").has(def->code)) return {};
        expires = record.get("weapons").get(def->code).get("exp").as_uint64();
    } else if (kind == ShopKind::force) {
        const std::string key = std::to_string(id);
        if (!record.get("forces").has(key)) return {};
        expires = record.get("forces").get(key).as_uint64();
    } else {
        const eng::json::Value* entry = find_listed(record.get(list_of(kind)), id);
        if (!entry) return {};
        expires = entry->get("exp").as_uint64();
    }
    // A rental is over in the very second it ends. Its entry stays in the record, where a later
    // grant finds and renews it.
    if (expires != 0 && expires <= now) return {};
    return {true, expires == 0, expires};
}

void take(eng::json::Value& record, ShopKind kind, std::uint16_t id) {
    if (kind == ShopKind::weapon) {
        const WeaponDef* def = weapon_def(id);
        if (!def) return;
        std::erase_if(record["weapons"].members, [&](const eng::json::Member& m) { return m.key == def->code; });
        Loadout loadout = loadout_from_json(record.get("loadout"));
        // The loadout holds weapon ids, not codes, and is cleared even when the weapon was not
        // among those owned.
        std::ranges::replace(loadout, id, no_weapon);
        record["loadout"] = loadout_to_json(loadout);
        return;
    }
    if (kind == ShopKind::force) {
        const std::string key = std::to_string(id);
        std::erase_if(record["forces"].members, [&](const eng::json::Member& m) { return m.key == key; });
        return;
    }
    // Removes every entry with this id, duplicates included, whereas a lookup stops at the first.
    std::erase_if(record[list_of(kind)].items,
                  [&](const eng::json::Value& v) { return v.get("id").as_uint64() == id; });
    if (kind == ShopKind::item) {
        std::erase_if(record["equipped"].items, [&](const eng::json::Value& v) { return v.as_uint64() == id; });
    } else if (record.get("spray").as_uint64() == id) {
        record["spray"] = 0;
    }
}

std::uint8_t condition(const eng::json::Value& record, std::uint16_t weapon) {
    const WeaponDef* def = weapon_def(weapon);
    if (!def) return full_condition_percent;
    const std::uint64_t left = record.get("weapons").get(def->code).get("dur").as_uint64(full_condition_percent);
    // Capped before narrowing: a stored 300 gives 100, where the bare cast would give 44.
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(left, full_condition_percent));
}

// A weight of 0 counts as 1. Weights 0, 3 and 6 make a total of 10; roll 250 gives point 2, which
// is past the first prize's 1 but below the running sum of 4, so the second is drawn.
const Prize* draw(const PrizeBox& box, int roll) {
    std::uint64_t total = 0;
    for (const Prize& prize : box.prizes)
        total += std::max<std::uint16_t>(prize.weight, 1);
    if (total == 0) return nullptr;
    const std::uint64_t point = static_cast<std::uint64_t>(roll >= 0 ? roll : random_roll()) * total / roll_range;
    std::uint64_t reached = 0;
    for (const Prize& prize : box.prizes) {
        reached += std::max<std::uint16_t>(prize.weight, 1);
        if (point < reached) return &prize;
    }
    // Reached only with a roll of 1000 or more, as smaller ones keep the point below the total.
    return &box.prizes.back();
}

std::uint32_t draw_amount(const Prize& prize, int roll) {
    if (prize.hi <= prize.lo) return prize.lo;
    // The added 1 lets the highest amount be drawn. From 10 to 14 the span is 5: roll 199 gives
    // 10, 200 gives 11 and 999 gives 14.
    const std::uint64_t span = prize.hi - prize.lo + 1ull;
    return prize.lo +
           static_cast<std::uint32_t>(static_cast<std::uint64_t>(roll >= 0 ? roll : random_roll()) * span / roll_range);
}

}  // namespace brn::localplas
