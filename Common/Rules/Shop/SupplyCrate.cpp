// The contents of supply crates.
#include "Common/Rules/Shop/SupplyCrate.h"

#include "Common/Rules/Parts.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// These are name keys, not display names or codes, and supply_crate_guns looks them up in this
// order.
constexpr const char* crate_guns[] = {"dragunov", "g3a3",      "awp", "type89", "m110",  "m945c",
                                      "mp7a1",    "desperado", "k7",  "wa2000", "spas12"};

}  // namespace

std::vector<uint16_t> supply_crate_parts(uint8_t force) {
    std::vector<uint16_t> ids;
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::worn && part.force == force && part.offer_count() > 0) ids.push_back(part.id);
    }
    return ids;
}

std::vector<uint16_t> supply_crate_guns() {
    std::vector<uint16_t> ids;
    for (const char* name : crate_guns) {
        const WeaponDef* weapon = weapon_by_name(name);
        // A name that finds no weapon, or finds a special one, is left out, so the result can be
        // shorter than the list of names and callers should not rely on its length.
        if (weapon && !weapon->special) ids.push_back(weapon->id);
    }
    return ids;
}

}  // namespace brn
