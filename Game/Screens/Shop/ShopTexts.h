// The words and lists that every shop page and dialog shares. Nothing here draws, so all of it is tested without a
// window; the texts are built anew each frame and kept by nobody.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Offer.h"
#include "Common/Rules/Rewards/Calendar.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn {

class Session;
struct PartDef;
struct SaleInfo;
struct WeaponDef;

// The price line of a card: "SP 12,000 / 30 days", or "SP 12,000" for good and for an item counted in uses.
std::string offer_label(ShopKind kind, uint16_t id, const Offer& offer);

// One line a offer, each after a "\n": "30 days:  SP 12,000". Empty without offers.
std::string offers_text(ShopKind kind, uint16_t id, const SaleInfo& sale);

// What is left of a rental: "For good", "3 days left", "5 hours left", "12 min left".
std::string format_time_left(uint32_t seconds);

// The worn parts of that force and of slot 1 ("Head") to 7 ("Accessory"): those he owns, or those the shop lists,
// cheapest first.
std::vector<const PartDef*> parts_for_slot(const Session& session, uint8_t force, int slot, bool owned_only);
const char* part_slot_name(int slot);

// The parts a force shows with `try_on` (0 for none) put on in place of the worn part of its slot.
std::vector<uint16_t> parts_with_try_on(std::vector<uint16_t> worn, uint8_t force, uint16_t try_on);

// The hover text of a weapon's card, with its offers when it is on sale.
std::string weapon_stats_text(const WeaponDef& weapon, const SaleInfo& sale);

// A weapon's condition, 0 to 100: "BROKEN" at 0, else the percentage.
std::string condition_label(int condition);

// "SP 12,000" and friends: the amounts the shop shows.
std::string sp_text(uint64_t sp);

}  // namespace brn
