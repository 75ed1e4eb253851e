/*
 * Editing happens on tab.working, a copy that reaches the shop only through save_working_shop. A
 * call to follow_shop_config settles a finished save and then refreshes the copy unless tab.dirty
 * is set, so whoever changes the copy must set that flag or lose the change on the next call. The
 * catalog functions turn the built-in tables into searchable rows, cached in the same tab state.
 * The prize functions work on the values handed to them, and prize_candidates supplies the items
 * that a new or stepped prize starts from.
 */
#include "Game/Screens/Staff/ShopEdits.h"

#include <algorithm>
#include <array>

#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

using SaveOutcome = Shop::SaveOutcome;

// The order matters: next_offer takes the first free length from the front, and step_offer_length
// walks the list both ways, so a step back from 1 day lands on for_good.
constexpr std::array<uint16_t, 10> length_cycle = {1, 3, 7, 15, 30, 60, 90, 180, 365, for_good};
constexpr uint32_t added_offer_price = 1000;

constexpr uint32_t new_bag_price = 10'000;
constexpr const char* new_bag_picture = "dufflebag_a_lb.bmp";
constexpr uint32_t fresh_sp_least = 500;
constexpr uint32_t fresh_sp_most = 1500;
constexpr uint32_t fresh_coins_least = 1;
constexpr uint32_t fresh_coins_most = 2;

bool has_length(const std::vector<Offer>& offers, uint16_t days) {
    return std::ranges::any_of(offers, [days](const Offer& offer) { return offer.days == days; });
}

bool matches(ShopKind kind, uint16_t id, const std::string& name, std::string_view search) {
    if (search.empty()) return true;
    const std::string wanted = eng::lower_ascii(search);
    return eng::lower_ascii(name).find(wanted) != std::string::npos || eng::lower_ascii(item_code(kind, id)) == wanted;
}

void add_row(std::vector<CatalogRow>& rows, ShopKind kind, uint16_t id, std::string_view search) {
    // A thing without default offers gets no row, whatever the search says.
    if (default_offers(kind, id).empty()) return;
    std::string name = item_display_name(kind, id);
    if (matches(kind, id, name, search)) rows.push_back({id, std::move(name)});
}

}  // namespace

// ---- The working copy

void follow_shop_config(StaffShopState& tab, Shop& shop) {
    // Any outcome other than waiting ends the save, and anything but accepted counts as refused.
    // Setting config_save back to none uses the outcome up.
    if (tab.saving && shop.config_save != SaveOutcome::waiting) {
        const bool accepted = shop.config_save == SaveOutcome::accepted;
        tab.saving = false;
        tab.refused = !accepted;
        // Clearing dirty here lets the block below replace the copy in the same call. After a
        // refusal dirty stays set, so the edits survive.
        if (accepted) tab.dirty = false;
        shop.config_save = SaveOutcome::none;
    }
    // An unchanged copy is taken again on each call and so follows the shop. A save in flight
    // leaves dirty set, which keeps the sent values in place until the outcome is known.
    if (!tab.has_copy || !tab.dirty) {
        tab.working = shop.shop_config();
        tab.has_copy = true;
    }
}

void save_working_shop(StaffShopState& tab, Shop& shop) {
    shop.save_shop_config(tab.working);
    tab.saving = true;
    tab.refused = false;
}

void undo_working_shop(StaffShopState& tab, Shop& shop) {
    // With dirty and has_copy both cleared, the next follow_shop_config overwrites the copy with
    // what shop_config() then returns, and goes on doing so until the next edit, so the requested
    // answer is picked up too.
    tab.dirty = false;
    tab.refused = false;
    tab.has_copy = false;
    shop.request_shop_config();
}

// ---- The catalog

std::vector<CatalogRow> catalog_list(ShopKind kind, std::string_view search) {
    std::vector<CatalogRow> rows;
    switch (kind) {
        case ShopKind::weapon:
            for (const WeaponDef& weapon : base_weapons())
                add_row(rows, kind, weapon.id, search);
            break;
        case ShopKind::force:
            for (const ForceDef& force : base_forces())
                add_row(rows, kind, force.id, search);
            break;
        case ShopKind::item:
            for (const PartDef& part : base_parts())
                add_row(rows, kind, part.id, search);
            break;
        case ShopKind::spray:
            for (const Spray& spray : sprays())
                add_row(rows, kind, spray.id, search);
            break;
    }
    return rows;
}

// The returned reference points into tab, so a later call with another kind or search replaces the
// rows behind it.
const std::vector<CatalogRow>& cached_catalog_list(StaffShopState& tab, ShopKind kind) {
    if (tab.rows_kind != static_cast<int>(kind) || tab.rows_search != tab.search) {
        tab.catalog_rows = catalog_list(kind, tab.search);
        tab.rows_kind = static_cast<int>(kind);
        tab.rows_search = tab.search;
    }
    return tab.catalog_rows;
}

bool is_one_use_item(ShopKind kind, uint16_t id) {
    const PartDef* part = kind == ShopKind::item ? part_def(id) : nullptr;
    return part && part->is_one_use();
}

std::string compact_offers_text(ShopKind kind, uint16_t id, const SaleInfo& sale) {
    const bool one_use = is_one_use_item(kind, id);
    std::string text;
    for (const Offer& offer : sale.offers) {
        if (!text.empty()) text += "  ";
        if (offer.days != for_good) {
            text += std::to_string(offer.days) + "d";
        } else {
            text += one_use ? "one" : "good";
        }
        text += " " + eng::group_digits(offer.price);
    }
    return text;
}

uint16_t step_offer_length(uint16_t days, int step) {
    const auto found = std::ranges::find(length_cycle, days);
    // A length outside the cycle is treated as index 0, so 45 days stepped by 1 becomes 3 days.
    const int at = found == length_cycle.end() ? 0 : static_cast<int>(found - length_cycle.begin());
    const int count = static_cast<int>(length_cycle.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. From 1 day with step -1: -1 % 10 is -1, plus 10 is 9, the last entry.
    return length_cycle[static_cast<size_t>(((at + step) % count + count) % count)];
}

// Offers of 1 and 7 days give a 3-day offer at the price of the one listed last. When every length
// is taken, the result repeats the first length.
Offer next_offer(const std::vector<Offer>& offers) {
    const uint32_t price = offers.empty() ? added_offer_price : offers.back().price;
    for (const uint16_t days : length_cycle) {
        if (!has_length(offers, days)) return {days, price};
    }
    return {length_cycle.front(), price};
}

uint32_t for_good_price(ShopKind kind, uint16_t id, const std::vector<Offer>& offers) {
    // Searching from the back makes the last for-good offer win when there are several.
    const auto last =
        std::ranges::find_if(offers.rbegin(), offers.rend(), [](const Offer& offer) { return offer.days == for_good; });
    if (last != offers.rend()) return last->price;
    // The lookup is tested before its price is read, so an id without a definition falls through
    // to 0, as items and sprays do.
    if (kind == ShopKind::weapon && weapon_def(id)) return weapon_def(id)->price;
    if (kind == ShopKind::force && force_def(id)) return force_def(id)->price;
    return 0;
}

std::vector<Offer> rentable_offers(uint32_t price) {
    std::vector<Offer> offers = rental_offers(price);
    offers.push_back({for_good, price});
    return offers;
}

// ---- Capsule machines and duffle bags

std::vector<uint16_t> prize_candidates(PrizeKind kind, bool pack_guns_only) {
    std::vector<uint16_t> ids;
    if (pack_guns_only) {
        if (kind != PrizeKind::weapon) return ids;
        for (const WeaponDef& weapon : pack::mounted()->weapons) {
            if (!weapon.special) ids.push_back(weapon.id);
        }
        return ids;
    }
    switch (kind) {
        case PrizeKind::weapon:
            for (const WeaponDef& weapon : base_weapons()) {
                if (weapon.price != 0 && !weapon.special) ids.push_back(weapon.id);
            }
            break;
        case PrizeKind::boost:
            for (const PartDef& part : base_parts()) {
                if (part.is_boost() && !part.is_withdrawn()) ids.push_back(part.id);
            }
            break;
        case PrizeKind::spray:
            // any_spray goes first because step_prize_kind takes the front candidate when a prize
            // becomes a spray.
            ids.push_back(any_spray);
            for (const Spray& spray : sprays())
                ids.push_back(spray.id);
            break;
        case PrizeKind::sp:
        case PrizeKind::coins: break;
    }
    return ids;
}

Prize fresh_prize(bool pack_guns_only, uint16_t weight) {
    if (pack_guns_only) {
        const std::vector<uint16_t> guns = prize_candidates(PrizeKind::weapon, true);
        // Without a pack gun to name, the prize is still a weapon, with item 0.
        return {.kind = PrizeKind::weapon, .item = guns.empty() ? uint16_t{0} : guns.front(), .weight = weight};
    }
    return {.kind = PrizeKind::sp, .lo = fresh_sp_least, .hi = fresh_sp_most, .weight = weight};
}

PrizeBox new_prize_box(const std::vector<PrizeBox>& boxes, bool bags, const Prize& first_prize) {
    uint16_t highest = 0;
    for (const PrizeBox& box : boxes)
        highest = std::max(highest, box.id);
    PrizeBox box;
    // Ids 1 and 4 give 5, so gaps are not filled; an empty list gives 1.
    box.id = static_cast<uint16_t>(highest + 1);
    box.name = bags ? "New Duffle Bag" : "New Capsule";
    box.coins = 1;
    box.listed = true;
    if (bags) {
        box.price = new_bag_price;
        box.picture = new_bag_picture;
    }
    box.prizes.push_back(first_prize);
    return box;
}

void step_prize_kind(Prize& prize, int step) {
    const int next = ((static_cast<int>(prize.kind) + step) % prize_kind_count + prize_kind_count) % prize_kind_count;
    prize.kind = static_cast<PrizeKind>(next);
    // This asks for the built-in candidates, as pack_guns_only keeps its default of false. The old
    // item belonged to another kind, so it is replaced even where the new kind names none and gets
    // 0.
    const std::vector<uint16_t> candidates = prize_candidates(prize.kind);
    prize.item = candidates.empty() ? 0 : candidates.front();
    switch (prize.kind) {
        case PrizeKind::sp:
            prize.lo = fresh_sp_least;
            prize.hi = fresh_sp_most;
            prize.days = 0;
            break;
        case PrizeKind::coins:
            prize.lo = fresh_coins_least;
            prize.hi = fresh_coins_most;
            prize.days = 0;
            break;
        case PrizeKind::boost:
        // The prize may come from SP or coins with 0 days, so it is raised to at least 1; a longer
        // time is kept.
        case PrizeKind::spray: prize.days = std::max<uint16_t>(prize.days, 1); break;
        case PrizeKind::weapon: break;
    }
}

bool step_prize_item(Prize& prize, int step, const std::vector<uint16_t>& candidates) {
    if (step == 0 || candidates.empty()) return false;
    const auto found = std::ranges::find(candidates, prize.item);
    const int at = found == candidates.end() ? 0 : static_cast<int>(found - candidates.begin());
    const int count = static_cast<int>(candidates.size());
    // An item that is not listed counts as index 0: with three candidates, step 1 gives the second
    // and step -1 the third. The answer is true even when a single candidate leads back to itself.
    prize.item = candidates[static_cast<size_t>(((at + step) % count + count) % count)];
    return true;
}

std::string prize_item_name(const Prize& prize) {
    switch (prize.kind) {
        case PrizeKind::weapon: return item_display_name(ShopKind::weapon, prize.item);
        case PrizeKind::boost: return item_display_name(ShopKind::item, prize.item);
        case PrizeKind::spray:
            return prize.item == any_spray ? "Any spray" : item_display_name(ShopKind::spray, prize.item);
        case PrizeKind::sp:
        case PrizeKind::coins: break;
    }
    return {};
}

std::string prize_box_summary(const PrizeBox& box, bool bags) {
    if (bags) return eng::stringf("SP %s, %zu things", eng::group_digits(box.price).c_str(), box.prizes.size());
    return eng::stringf("%u coin%s, %zu prizes", static_cast<unsigned>(box.coins), box.coins == 1 ? "" : "s",
                        box.prizes.size());
}

}  // namespace brn
