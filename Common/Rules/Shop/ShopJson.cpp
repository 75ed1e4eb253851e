// The JSON form of a shop. An entry names its thing by a text, and a prize names a weapon by its code.
#include "Common/Rules/Shop/ShopJson.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Shop/ItemNames.h"

namespace brn {
namespace {

using eng::json::Value;

// Lists start from an explicit array, so one without elements is still written as a list.
Value empty_array() {
    return Value().make_array();
}

// Each offer is a pair of days and price in that order, matching offers_to_json. A malformed pair
// is skipped by itself and the others are kept: [[7, 100], [30]] gives one offer, 7 days for 100.
std::vector<Offer> offers_from_json(const Value& value) {
    std::vector<Offer> offers;
    for (const Value& pair : value.items) {
        // Once max_offers have been taken, the remaining pairs are passed over rather than failing
        // the entry.
        if (pair.size() != 2 || offers.size() == max_offers) continue;
        offers.push_back({json_number<uint16_t>(pair.at(0)), json_number<uint32_t>(pair.at(1))});
    }
    return offers;
}

// The kind comes first, and the item's form depends on it.
constexpr auto entry_fields = [](auto& io, auto& entry, auto& key) {
    io.field("kind", entry.kind);
    // The entry holds a numeric id but the JSON holds a text, so the text travels in a separate
    // variable that the callers convert.
    io.field("item", key);
    io.field("listed", entry.listed);
    io.field("giftable", entry.giftable);
    io.convert("offers", entry.offers, offers_from_json, offers_to_json);
};

std::vector<SaleEntry> entries_from_json(const Value& value) {
    std::vector<SaleEntry> entries;
    for (const Value& item : value.items) {
        SaleEntry entry;
        std::string key;
        JsonFieldReader reader(item);
        entry_fields(reader, entry, key);
        // The id can be looked up only after all fields are read, because the same text is
        // resolved within the catalog of entry.kind. An entry whose text names nothing is dropped.
        const std::optional<uint16_t> id = parse_item_key(entry.kind, key);
        if (!id) continue;
        entry.item = *id;
        entries.push_back(std::move(entry));
    }
    return entries;
}

Value entries_to_json(const std::vector<SaleEntry>& entries) {
    Value array = empty_array();
    for (const SaleEntry& entry : entries) {
        const std::string key = item_key(entry.kind, entry.item);
        // This test has to come before the push_back, or an item without a key would leave an
        // empty object in the list.
        if (key.empty()) continue;
        JsonFieldWriter writer(array.push_back({}));
        entry_fields(writer, entry, key);
    }
    return array;
}

constexpr auto prize_fields = [](auto& io, auto& prize) {
    io.field("kind", prize.kind);
    // The same lambda reads and writes. On reading, the line above has just filled in the kind, so
    // the item's form follows the text and not the default prize; moving the kind down would break
    // that.
    if (prize.kind == PrizeKind::weapon) {
        io.convert("item", prize.item, json_weapon_id, weapon_to_json);
    } else {
        io.field("item", prize.item);
    }
    io.field("days", prize.days);
    io.field("lo", prize.lo);
    io.field("hi", prize.hi);
    io.field("weight", prize.weight);
};

constexpr auto box_fields = [](auto& io, auto& box) {
    io.field("id", box.id);
    io.field("name", box.name);
    io.field("picture", box.picture);
    io.field("coins", box.coins);
    io.field("price", box.price);
    io.field("listed", box.listed);
    io.list("prizes", box.prizes, prize_fields);
};

std::vector<PrizeBox> boxes_from_json(const Value& value) {
    std::vector<PrizeBox> boxes;
    for (const Value& item : value.items)
        boxes.push_back(prize_box_from_json(item));
    return boxes;
}

Value boxes_to_json(const std::vector<PrizeBox>& boxes) {
    Value array = empty_array();
    for (const PrizeBox& box : boxes)
        array.push_back(prize_box_to_json(box));
    return array;
}

constexpr auto shop_fields = [](auto& io, auto& shop) {
    io.convert("entries", shop.entries, entries_from_json, entries_to_json);
    io.field("marquee", shop.marquee);
    io.field("coin_price", shop.coin_price);
    io.field("gift_discount", shop.gift_discount);
    io.convert("capsules", shop.capsules, boxes_from_json, boxes_to_json);
    io.convert("bags", shop.bags, boxes_from_json, boxes_to_json);
};

}  // namespace

Value shop_config_to_json(const ShopConfig& config) {
    return write_json_fields(config, shop_fields);
}

bool shop_config_from_json(const Value& value, ShopConfig& config) {
    if (!value.is_object()) return false;
    // The fields are read over a fresh ShopConfig, so nothing of the previous shop in `config`
    // survives.
    config = read_json_fields(value, shop_fields, ShopConfig());
    // Only a missing key brings the default capsules. A list that is present but empty is kept, so
    // a shop can have none. This comes before fix_up so that the defaults go through it as well.
    if (!value.has("capsules")) config.capsules = default_capsules();
    config.fix_up();
    return true;
}

Value prize_box_to_json(const PrizeBox& box) {
    return write_json_fields(box, box_fields);
}

PrizeBox prize_box_from_json(const Value& value) {
    auto box = read_json_fields<PrizeBox>(value, box_fields);
    // A weapon code that is not known has become no_weapon by now. Dropping such prizes here keeps
    // the rest of the box; prize_from_json alone does not drop them, so its callers have to check.
    std::erase_if(box.prizes,
                  [](const Prize& prize) { return prize.kind == PrizeKind::weapon && prize.item == no_weapon; });
    return box;
}

Value prize_to_json(const Prize& prize) {
    return write_json_fields(prize, prize_fields);
}

Prize prize_from_json(const Value& value) {
    return read_json_fields<Prize>(value, prize_fields);
}

Value offers_to_json(const std::vector<Offer>& offers) {
    Value array = empty_array();
    for (const Offer& offer : offers) {
        // The reference points into the array, so the pair must be filled before the next
        // push_back on the array.
        Value& pair = array.push_back({});
        pair.push_back(offer.days);
        pair.push_back(offer.price);
    }
    return array;
}

}  // namespace brn
