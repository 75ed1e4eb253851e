// The built-in offers, and the prices of selling and mending.
#include "Common/Rules/Shop/Prices.h"

#include <algorithm>
#include <cmath>

#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Works out what a thing costs when the shop has no say: default_offers sends each kind to its own
// rule, and an empty list means that the thing cannot be sold. Weapons get rentals worked out from
// their price for good, forces are sold for good only, items bring their own offers and sprays
// share one table. Selling and mending take a share of the price for good, scaled by condition.
// Nothing here keeps state, so equal arguments and catalogs give equal prices.
struct Rental {
    uint16_t days;
    double share;  // a float would make some prices come out a hundred short
};

constexpr Rental rentals[] = {{7, 0.12}, {30, 0.35}, {90, 0.7}};
constexpr uint32_t rental_price_step = 100;

constexpr Offer spray_offers[] = {{1, 300}, {7, 1500}, {30, 5000}};

constexpr float sell_back_share = 0.3f;
constexpr float repair_share = 0.15f;

// A special weapon or one with price 0 gets no offers, which also bars it as a prize. A throwing
// weapon is sold for good only.
std::vector<Offer> weapon_offers(uint16_t id) {
    const WeaponDef* weapon = weapon_def(id);
    if (!weapon || weapon->special || weapon->price == 0) return {};
    std::vector<Offer> offers;
    if (weapon->weapon_class != WeaponClass::throwing) offers = rental_offers(weapon->price);
    // Goes last, to match the order of sort_offers. ShopConfig compares offer lists element by
    // element, so another order here would make unchanged entries look changed.
    offers.push_back({for_good, weapon->price});
    return offers;
}

std::vector<Offer> force_offers(uint16_t id) {
    const ForceDef* force = force_def(id);
    if (!force || force->price == 0) return {};
    return {{for_good, force->price}};
}

std::vector<Offer> item_offers(uint16_t id) {
    const PartDef* part = part_def(id);
    if (!part || part->is_withdrawn()) return {};
    const std::span<const Offer> offers = part->built_in_offers();
    return {offers.begin(), offers.end()};
}

}  // namespace

std::vector<Offer> default_offers(ShopKind kind, uint16_t id) {
    if (kind == ShopKind::weapon) return weapon_offers(id);
    if (kind == ShopKind::force) return force_offers(id);
    if (kind == ShopKind::item) return item_offers(id);
    if (kind == ShopKind::spray && spray(id)) return {std::begin(spray_offers), std::end(spray_offers)};
    return {};
}

std::vector<Offer> rental_offers(uint32_t price) {
    std::vector<Offer> offers;
    for (const Rental& rental : rentals) {
        // Rounds to the nearest hundred: a price of 12,345 gives 14.8, 43.2 and 86.4 steps, so
        // 1,500, 4,300 and 8,600. A price of 300 gives 0 steps for 7 days, which the next line
        // lifts to one step, 100.
        const auto steps = static_cast<uint32_t>(price * rental.share / rental_price_step + 0.5);
        offers.push_back({rental.days, std::max<uint32_t>(steps, 1) * rental_price_step});
    }
    return offers;
}

void sort_offers(std::vector<Offer>& offers) {
    // The first half of the key is false for rentals and true for good, and false sorts first; by
    // days alone, for good would lead with its 0.
    std::ranges::stable_sort(offers, {},
                             [](const Offer& offer) { return std::pair(offer.days == for_good, offer.days); });
}

uint32_t sell_back_price(uint32_t price, uint8_t condition) {
    const float as_new = static_cast<float>(price) * sell_back_share;
    // Rounds down: 10,000 at condition 50 gives 1,500. A condition above 100 counts as 100.
    return static_cast<uint32_t>(as_new * static_cast<float>(std::min(condition, full_condition)) / full_condition);
}

uint32_t repair_price(uint32_t price, uint8_t condition) {
    // Must come before the sum, whose minimum of 1 would charge for a thing that needs no repair.
    if (condition >= full_condition) return 0;
    const float wear = static_cast<float>(full_condition - condition) / full_condition;
    const float whole_repair = static_cast<float>(price) * repair_share;
    // Rounds up: 10,000 at condition 75 costs a quarter of 1,500, so 375. Any wear costs at least
    // 1, even at price 0.
    return std::max<uint32_t>(static_cast<uint32_t>(std::ceil(wear * whole_repair)), 1);
}

}  // namespace brn
