// The built-in prices, which follow from the catalogs. Client, server and account service must come to the same figure,
// so each sum here is done in a fixed precision and order. Prices are SP; a condition is percent, 100 as new.
#pragma once

#include <cstdint>
#include <vector>

#include "Common/Rules/Offer.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn {

constexpr uint32_t max_price = 10'000'000;
constexpr uint16_t max_offer_days = 3650;
constexpr uint8_t full_condition = 100;

// Empty for a thing that can never be sold.
std::vector<Offer> default_offers(ShopKind kind, uint16_t id);

// The rentals for 7, 30 and 90 days that go with a price for good.
std::vector<Offer> rental_offers(uint32_t price);

// Shortest first, and for good last.
void sort_offers(std::vector<Offer>& offers);

// Both take the price for good.
uint32_t sell_back_price(uint32_t price, uint8_t condition);
uint32_t repair_price(uint32_t price, uint8_t condition);

}  // namespace brn
