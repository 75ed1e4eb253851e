// Reading and writing shop.cfg:
//
//   marquee = Welcome!               [entry]                    [capsule] or [bag]
//   coin_price = 3000                ware = weapon A013         id = 1
//   gift_discount = 10               listed = true              name = AK-74 Capsule
//                                    offer = <days> <price>     prize = <kind> <item> <days> <lo> <hi> <weight>
#include "Common/Rules/Shop/ShopFile.h"

#include <cstdlib>
#include <limits>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Tables.h"
#include "Engine/Core/Ini.h"

namespace brn {
namespace {

using eng::ini::Section;

// Turns shop.cfg text into a ShopConfig and back. Reading parses the whole text into sections
// first, then fills a fresh configuration from them, skips the entries and prizes whose kind or
// code is unknown, and leaves the real limits to a closing fix_up. Writing goes the other way, one
// section for each entry, machine and bag, and uses the same words and the same order within a
// line as the reader. The two halves must therefore be changed together.
constexpr const char* heading =
    "# Brannoch shop. Written by the server; a Game Master edits it in the game (F9, Shop).\n"
    "# [entry]: a thing whose sale differs from the game's own catalog (offer = days price; 0 days: for good).\n"
    "# Docs/Shop.md has what each line means.\n";

// Used for both reading and writing, with the kind picking the row, so the order must be that of
// PrizeKind. These words are apart from the ones shown to players.
constexpr const char* prize_kind_keys[] = {"weapon", "boost", "spray", "sp", "coin"};
// Holds the item's place in a prize line. Without it the days would slide into that place when the
// line is split.
constexpr std::string_view no_item = "-";

// The shop in whose catalog a prize's item stands; none for SP and coins.
std::optional<ShopKind> shop_of(PrizeKind kind) {
    if (kind == PrizeKind::weapon) return ShopKind::weapon;
    // A boost has no shop of its own; it is one of the items.
    if (kind == PrizeKind::boost) return ShopKind::item;
    if (kind == PrizeKind::spray) return ShopKind::spray;
    return std::nullopt;
}

// Only as far as the field can hold it; `fix_up` knows the real limits.
template <class Number>
Number parse_number(std::string_view text) {
    // Clamped before the cast, which would otherwise wrap: "70000" as a uint16_t becomes 65535 and
    // not 4464.
    return static_cast<Number>(std::min<uint32_t>(parse_u32_text(text), std::numeric_limits<Number>::max()));
}

std::optional<SaleEntry> read_entry(const Section& section) {
    // split_words always returns as many words as asked for, so both can be indexed even when the
    // line is short or empty.
    const std::vector<std::string> ware = split_words(section.get("ware"), 2);
    const std::optional<ShopKind> kind = parse_shop_kind(ware[0]);
    const std::optional<uint16_t> item = kind ? parse_item_code(*kind, ware[1]) : std::nullopt;
    if (!item) return std::nullopt;

    // Both flags count as true when their line is absent. write_entry relies on that when it
    // leaves out giftable.
    SaleEntry entry{*kind, *item, section.get_bool("listed", true), {}, section.get_bool("giftable", true)};
    for (const std::string_view line : section.get_all("offer")) {
        const std::vector<std::string> words = split_words(line, 2);
        // A missing number reads as 0, so "30" alone is 30 days at price 0, and "0 5000" is 5,000
        // for good.
        entry.offers.push_back({parse_number<uint16_t>(words[0]), parse_u32_text(words[1])});
    }
    return entry;
}

std::optional<uint16_t> read_prize_item(PrizeKind kind, std::string_view word) {
    const std::optional<ShopKind> shop = shop_of(kind);
    // This is an optional that holds 0, not an empty one. Empty would make read_prize throw the SP
    // or coin prize away.
    if (!shop) return 0;
    if (kind == PrizeKind::spray && (word.empty() || word == no_item)) return any_spray;
    return parse_item_code(*shop, word);
}

std::optional<Prize> read_prize(std::string_view line) {
    const std::vector<std::string> words = split_words(line, 6);
    const std::optional<PrizeKind> kind = find_word<PrizeKind>(prize_kind_keys, words[0]);
    const std::optional<uint16_t> item = kind ? read_prize_item(*kind, words[1]) : std::nullopt;
    if (!item) return std::nullopt;
    // "sp - 0 500 1500 13" gives 0 days, 500 to 1,500 SP and weight 13. Words missing at the end
    // read as 0, and fix_up later lifts a weight of 0 to 1.
    return Prize{.kind = *kind,
                 .item = *item,
                 .days = parse_number<uint16_t>(words[2]),
                 .lo = parse_u32_text(words[3]),
                 .hi = parse_u32_text(words[4]),
                 .weight = parse_number<uint16_t>(words[5])};
}

// A machine is turned with coins and a bag is bought for SP. Only a machine's coins and a bag's price are written, but
// coins are read in either section; a machine's price is not read.
PrizeBox read_box(const Section& section, bool is_bag) {
    PrizeBox box;
    box.id = static_cast<uint16_t>(std::max(section.get_int("id", 0), 0));
    box.name = section.get("name");
    box.picture = section.get("picture");
    // Clamped as an int before it is narrowed; 300 cast straight to 8 bits would come out as 44.
    box.coins = static_cast<uint8_t>(std::clamp<int>(section.get_int("coins", 1), 1, max_turn_coins));
    if (is_bag) box.price = parse_u32_text(section.get("price"));
    box.listed = section.get_bool("listed", true);
    for (const std::string_view line : section.get_all("prize")) {
        // A prize that cannot be read is left out, and the rest of the box stays.
        if (const std::optional<Prize> prize = read_prize(line)) box.prizes.push_back(*prize);
    }
    return box;
}

const char* bool_text(bool value) {
    return value ? "true" : "false";
}

void write_entry(const SaleEntry& entry, eng::ini::Document& document) {
    const std::string code = item_code(entry.kind, entry.item);
    // Without a code there is no ware line that could be read back, so the entry is left out of
    // the text.
    if (code.empty()) return;
    Section& section = document.add_section("entry");
    section.add("ware", eng::stringf("%s %s", shop_kind_key(entry.kind), code.c_str()));
    // For people who read the file; read_entry takes the thing from ware alone, so editing this
    // line changes nothing.
    section.add("name", item_display_name(entry.kind, entry.item));
    section.add("listed", bool_text(entry.listed));
    if (!entry.giftable) section.add("giftable", bool_text(false));
    for (const Offer& offer : entry.offers) {
        section.add("offer", eng::stringf("%u %u", unsigned{offer.days}, offer.price));
    }
}

std::string prize_line(const Prize& prize) {
    const std::optional<ShopKind> shop = shop_of(prize.kind);
    std::string item = shop ? item_code(*shop, prize.item) : "";
    // SP and coins have no item, and an id may have no code; both are written as "-". For a spray
    // that reads back as any_spray.
    if (item.empty()) item = no_item;
    return eng::stringf("%s %s %u %u %u %u", row_or(prize_kind_keys, prize.kind, "?"), item.c_str(),
                        unsigned{prize.days}, prize.lo, prize.hi, unsigned{prize.weight});
}

void write_box(const PrizeBox& box, bool is_bag, eng::ini::Document& document) {
    Section& section = document.add_section(is_bag ? "bag" : "capsule");
    section.add("id", std::to_string(box.id));
    section.add("name", box.name);
    section.add("picture", box.picture);
    if (is_bag) {
        section.add("price", std::to_string(box.price));
    } else {
        section.add("coins", std::to_string(box.coins));
    }
    section.add("listed", bool_text(box.listed));
    for (const Prize& prize : box.prizes)
        section.add("prize", prize_line(prize));
}

}  // namespace

bool read_shop_cfg(std::string_view text, ShopConfig& config, std::string* error) {
    eng::ini::Document document;
    // On a parse error the caller's config is still untouched, as it is reset only below.
    if (!eng::ini::parse(text, document, error)) return false;

    config = ShopConfig();
    const Section& top = document.default_section();
    // A missing or empty marquee is filled in by fix_up with the default one.
    config.marquee = top.get("marquee");
    // Read only if present, to keep the default of 3000; a missing line would otherwise read as 0
    // and end up as 1. The discount needs no such test, as its default is 0.
    if (top.has("coin_price")) config.coin_price = parse_u32_text(top.get("coin_price"));
    config.gift_discount = parse_number<uint8_t>(top.get("gift_discount"));

    for (const Section* section : document.sections_named("entry")) {
        if (std::optional<SaleEntry> entry = read_entry(*section)) config.entries.push_back(std::move(*entry));
    }
    // The fresh config already holds the built-in machines. One capsule section is enough to
    // replace them all, while a file with none keeps them, so a shop written with no machines
    // reads back with the built-in ones.
    if (document.find("capsule")) config.capsules.clear();
    for (const Section* section : document.sections_named("capsule"))
        config.capsules.push_back(read_box(*section, false));
    for (const Section* section : document.sections_named("bag"))
        config.bags.push_back(read_box(*section, true));
    // Comes last because the readers only make numbers fit their fields; ids, duplicates and
    // limits are settled here.
    config.fix_up();
    return true;
}

std::string write_shop_cfg(const ShopConfig& config) {
    eng::ini::Document document;
    Section& top = document.section("");
    top.add("marquee", config.marquee);
    top.add("coin_price", std::to_string(config.coin_price));
    if (config.gift_discount != 0) top.add("gift_discount", std::to_string(config.gift_discount));

    for (const SaleEntry& entry : config.entries)
        write_entry(entry, document);
    for (const PrizeBox& capsule : config.capsules)
        write_box(capsule, false, document);
    for (const PrizeBox& bag : config.bags)
        write_box(bag, true, document);
    // The text is made from config alone, so comments that someone added to an earlier file are
    // not carried over.
    return heading + document.dump();
}

// Returns exactly count words: missing ones are empty and extra ones are ignored. With a count of
// 2, " 7  1500 x" gives "7" and "1500".
std::vector<std::string> split_words(std::string_view text, size_t count) {
    std::vector<std::string> words(count);
    for (std::string& word : words) {
        text = eng::trim_view(text);
        // With no blank left, find_first_of returns npos and substr takes the whole rest. The word
        // is a copy, so moving text on does not affect it.
        word = text.substr(0, text.find_first_of(" \t"));
        text.remove_prefix(word.size());
    }
    return words;
}

uint32_t parse_u32_text(std::string_view text) {
    // The copy into a string gives strtoull the closing zero that a string_view may lack. Reading
    // stops at the first character that is no digit, so "12abc" is 12 and "abc" is 0. A number too
    // large for 32 bits is brought down to the maximum below.
    const unsigned long long number = std::strtoull(std::string(eng::trim_view(text)).c_str(), nullptr, 10);
    return static_cast<uint32_t>(std::min<unsigned long long>(number, std::numeric_limits<uint32_t>::max()));
}

}  // namespace brn
