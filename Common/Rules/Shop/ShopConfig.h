// One shop's configuration. It records only how the shop differs from the built-in catalog.
// Whatever brings one in (a file, JSON, a message, an editor) ends with `fix_up`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/Prizes.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn {

struct WeaponDef;

constexpr size_t max_marquee = 240;
constexpr uint8_t max_gift_discount = 90;

const char* default_marquee();

// A thing that is not sold as built in.
struct SaleEntry {
    ShopKind kind = ShopKind::weapon;
    uint16_t item = 0;
    bool listed = true;
    std::vector<Offer> offers;  // in place of the built-in ones
    bool giftable = true;

    bool operator==(const SaleEntry&) const = default;
};

// How a thing is sold in one shop.
struct SaleInfo {
    bool on_sale = false;  // it can be sold at all
    bool listed = false;   // this shop shows it
    std::vector<Offer> offers;
    bool giftable = true;

    // The first of the cheapest, or null.
    const Offer* cheapest_offer() const;
};

struct ShopConfig {
    std::vector<SaleEntry> entries;
    std::string marquee;         // the line that scrolls along the bottom of the lobby
    uint32_t coin_price = 3000;  // SP for one capsule coin
    std::vector<PrizeBox> capsules;
    uint8_t gift_discount = 0;  // percent
    std::vector<PrizeBox> bags;

    // The built-in shop, with its marquee and its capsule machines.
    ShopConfig();

    SaleInfo sale_of(ShopKind kind, uint16_t id) const;
    // Replaces the thing's entry; it keeps none for a thing that is sold as built in, or that cannot be sold.
    void set_sale(ShopKind kind, uint16_t id, bool listed, std::vector<Offer> offers, bool giftable);

    // This shop's price for good, else the catalog's, else 0.
    uint32_t price_for_good(ShopKind kind, uint16_t id) const;
    uint32_t gift_price(uint32_t price) const;
    uint32_t weapon_sell_price(const WeaponDef& weapon, uint8_t condition) const;

    // Null when there is none.
    const PrizeBox* find_capsule(uint16_t id) const;
    const PrizeBox* find_bag(uint16_t id) const;

    // Brings everything within its limits, and drops what names nothing, repeats, or changes nothing.
    void fix_up();

    bool operator==(const ShopConfig&) const = default;
};

// The built-in shop, fixed up.
const ShopConfig& default_shop_config();

}  // namespace brn
