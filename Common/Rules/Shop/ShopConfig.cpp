// How a shop's entries lie over the built-in catalog.
#include "Common/Rules/Shop/ShopConfig.h"

#include "Common/Rules/Parts.h"
#include "Common/Rules/Tables.h"
#include "Common/Rules/Weapons.h"

namespace brn {
namespace {

// Lays a shop's entries over the built-in offers. An entry exists only where the shop differs:
// sale_of starts from default_offers and lets a matching entry override it, and the prices for
// good, for gifts and for selling back follow from that. set_sale and fix_up both use
// changes_the_sale to keep out entries that say nothing new. fix_up is the step that enforces the
// limits, so it has to run after entries, machines or bags are filled in from outside.
auto is_entry_for(ShopKind kind, uint16_t id) {
    return [kind, id](const SaleEntry& entry) { return entry.kind == kind && entry.item == id; };
}

// The days identify an offer, as clean_offers leaves at most one for each length. The pointer
// leads into the caller's list and lasts only as long as that.
const Offer* find_offer(std::span<const Offer> offers, uint16_t days) {
    return find_row(offers, [days](const Offer& offer) { return offer.days == days; });
}

const PrizeBox* find_box(const std::vector<PrizeBox>& boxes, uint16_t id) {
    return find_row(boxes, [id](const PrizeBox& box) { return box.id == id; });
}

// Also for a thing that the shop does not sell.
uint32_t catalog_price(ShopKind kind, uint16_t id) {
    if (kind == ShopKind::weapon && weapon_def(id)) return weapon_def(id)->price;
    if (kind == ShopKind::force && force_def(id)) return force_def(id)->price;
    const PartDef* part = kind == ShopKind::item ? part_def(id) : nullptr;
    // An item without an offer for good has no such price and gives 0, as does every spray.
    const Offer* offer = part ? find_offer(part->built_in_offers(), for_good) : nullptr;
    return offer ? offer->price : 0;
}

// False for a thing that cannot be sold and for one sold exactly as built in. The lists are
// compared in order, so the same offers in another order count as a change.
bool changes_the_sale(const SaleEntry& entry) {
    const std::vector<Offer> built_in = default_offers(entry.kind, entry.item);
    return !built_in.empty() && (!entry.listed || !entry.giftable || entry.offers != built_in);
}

void clean_offers(SaleEntry& entry) {
    const PartDef* part = entry.kind == ShopKind::item ? part_def(entry.item) : nullptr;
    // A one-use part is not rented by time, so all its offers are brought to 0 days.
    const uint16_t most_days = part && part->is_one_use() ? 0 : max_offer_days;

    // Takes the old list out and refills the entry's own from empty, so the loop never reads the
    // list it adds to.
    for (const Offer& given : std::exchange(entry.offers, {})) {
        const Offer offer{std::min(given.days, most_days), std::min(given.price, max_price)};
        // Duplicates are judged after the clamping, and the first one wins: a one-use part offered
        // for 1 day at 100 and 7 days at 500 keeps only the 100.
        if (entry.offers.size() < max_offers && !find_offer(entry.offers, offer.days)) entry.offers.push_back(offer);
    }
    sort_offers(entry.offers);
    if (entry.offers.empty()) entry.listed = false;
}

}  // namespace

const char* default_marquee() {
    return "Enjoy Brannoch!!     Report cheaters to the staff.     Invite your friends!";
}

// The pointer leads into this SaleInfo's own offers, so it must not outlive it; take care with the
// temporary that sale_of returns.
const Offer* SaleInfo::cheapest_offer() const {
    return offers.empty() ? nullptr : &*std::ranges::min_element(offers, {}, &Offer::price);
}

ShopConfig::ShopConfig() : marquee(default_marquee()), capsules(default_capsules()) {}

SaleInfo ShopConfig::sale_of(ShopKind kind, uint16_t id) const {
    SaleInfo sale;
    sale.offers = default_offers(kind, id);
    // A thing without built-in offers cannot be put on sale by an entry; the entry is not even
    // looked for.
    if (sale.offers.empty()) return sale;
    sale.on_sale = true;
    sale.listed = true;

    if (const SaleEntry* entry = find_row(entries, is_entry_for(kind, id))) {
        // An entry without offers hides the thing, but the built-in offers stay in the result, so
        // prices can still be worked out from them.
        sale.listed = entry->listed && !entry->offers.empty();
        if (!entry->offers.empty()) sale.offers = entry->offers;
        sale.giftable = entry->giftable;
    }
    return sale;
}

void ShopConfig::set_sale(ShopKind kind, uint16_t id, bool listed, std::vector<Offer> offers, bool giftable) {
    // The old entry goes first, so setting a thing back to its built-in sale leaves none. Days and
    // prices are not clamped here.
    std::erase_if(entries, is_entry_for(kind, id));
    keep_first(offers, max_offers);
    SaleEntry entry{kind, id, listed, std::move(offers), giftable};
    if (changes_the_sale(entry)) entries.push_back(std::move(entry));
}

// Does not ask whether the thing is listed, so one that the shop hides keeps its price. A shop
// that only rents a thing out falls through to the catalog.
uint32_t ShopConfig::price_for_good(ShopKind kind, uint16_t id) const {
    const SaleInfo sale = sale_of(kind, id);
    const Offer* offer = find_offer(sale.offers, for_good);
    return offer ? offer->price : catalog_price(kind, id);
}

uint32_t ShopConfig::gift_price(uint32_t price) const {
    if (price == 0) return 0;
    // The sum is done in 64 bits, as a large price times 100 would not fit in 32. With 10 percent
    // off, 999 gives 899; a price of 1 at 90 percent off would give 0 and is lifted to 1, so only
    // a free thing stays free.
    const uint64_t percent = 100u - std::min(gift_discount, max_gift_discount);
    return std::max<uint32_t>(static_cast<uint32_t>(price * percent / 100), 1);
}

uint32_t ShopConfig::weapon_sell_price(const WeaponDef& weapon, uint8_t condition) const {
    return sell_back_price(price_for_good(ShopKind::weapon, weapon.id), condition);
}

const PrizeBox* ShopConfig::find_capsule(uint16_t id) const {
    return find_box(capsules, id);
}

const PrizeBox* ShopConfig::find_bag(uint16_t id) const {
    return find_box(bags, id);
}

void ShopConfig::fix_up() {
    marquee = eng::sanitize_text(marquee, max_marquee);
    if (marquee.empty()) marquee = default_marquee();

    // Builds the list anew, and the first entry kept for a thing shuts out later ones. An entry
    // dropped for changing nothing does not count, so a later one for the same thing can still be
    // kept.
    for (SaleEntry& entry : std::exchange(entries, {})) {
        if (find_row(entries, is_entry_for(entry.kind, entry.item))) continue;
        // Must come before the comparison: only clamped and sorted offers can be recognised as
        // equal to the built-in ones.
        clean_offers(entry);
        if (changes_the_sale(entry)) entries.push_back(std::move(entry));
    }

    coin_price = std::clamp<uint32_t>(coin_price, 1, max_price);
    gift_discount = std::min(gift_discount, max_gift_discount);
    clean_prize_boxes(capsules, false);
    clean_prize_boxes(bags, true);
}

// Built on the first call and shared from then on. Whoever wants to alter it needs a copy.
const ShopConfig& default_shop_config() {
    static const ShopConfig config = [] {
        ShopConfig built_in;
        built_in.fix_up();
        return built_in;
    }();
    return config;
}

}  // namespace brn
