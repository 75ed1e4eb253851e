// What the staff Shop tab decides without drawing: the working copy of the server's shop and when it follows the
// server's, the catalog's rows and offers, and the prize boxes' new entries and prize kinds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Shop/ShopConfig.h"
#include "Game/Screens/Context/StaffShopState.h"
#include "Game/Session/Shop.h"

namespace brn {

// ---- The working copy

// Once a frame: takes the outcome of a save that was waiting, then copies the shop in force while the copy is empty
// or unchanged. A refused save, or one that a lost connection left unanswered, keeps the changes.
void follow_shop_config(StaffShopState& tab, Shop& shop);

// Sends the copy. It stays changed, and frozen, until the server has taken it.
void save_working_shop(StaffShopState& tab, Shop& shop);

// Drops the changes and asks the server for its shop again.
void undo_working_shop(StaffShopState& tab, Shop& shop);

// ---- The catalog

// The built-in things of one kind that have offers of their own, in table order. A search finds a part of a name,
// or a whole code, ignoring the case of ASCII letters.
std::vector<CatalogRow> catalog_list(ShopKind kind, std::string_view search);

// The same rows, made again only when the kind or the search changed.
const std::vector<CatalogRow>& cached_catalog_list(StaffShopState& tab, ShopKind kind);

// "7d 1,200  30d 3,500  good 10,000"; a one-use item's offer reads "one".
std::string compact_offers_text(ShopKind kind, uint16_t id, const SaleInfo& sale);

bool is_one_use_item(ShopKind kind, uint16_t id);

// The lengths an offer steps through, for good last; a length outside them counts as 1 day.
uint16_t step_offer_length(uint16_t days, int step);

// The first length of the cycle that no offer has, priced like the last one (1,000 without any).
Offer next_offer(const std::vector<Offer>& offers);

// The price of the last offer for good; else a weapon's or a force's own price; else 0.
uint32_t for_good_price(ShopKind kind, uint16_t id, const std::vector<Offer>& offers);

// 7, 30 and 90 days at 12, 35 and 70 % of the price, to the nearest hundred and at least 100, then for good.
std::vector<Offer> rentable_offers(uint32_t price);

// ---- Capsule machines and duffle bags

// What a prize of that kind may name. A server other than the official one keeps only its pack guns in its own
// machines, so there only mounted pack weapons are offered, and nothing for the other kinds.
std::vector<uint16_t> prize_candidates(PrizeKind kind, bool pack_guns_only = false);

// A box one id above the highest, named, priced and pictured as a new one is, with one prize: the given one.
PrizeBox new_prize_box(const std::vector<PrizeBox>& boxes, bool bags, const Prize& first_prize);

// What a new box or an added prize holds: 500 to 1,500 SP, or the first pack gun for good where only those may be.
Prize fresh_prize(bool pack_guns_only, uint16_t weight);

// Moves the prize along Weapon, Boost, Spray, SP, Coins, wrapping, and gives it the new kind's first values.
void step_prize_kind(Prize& prize, int step);

// Moves the item to the previous or next candidate, wrapping; from the first one when it is not among them.
bool step_prize_item(Prize& prize, int step, const std::vector<uint16_t>& candidates);

// "Any spray" for spray 0, else the thing's name.
std::string prize_item_name(const Prize& prize);

// A prize's share of the box in percent, from the weights; the total counts as at least 1.

// "SP 10,000, 3 things" for a bag; "2 coins, 5 prizes" for a machine.
std::string prize_box_summary(const PrizeBox& box, bool bags);

}  // namespace brn
