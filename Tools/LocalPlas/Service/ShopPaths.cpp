// Money and goods: the approvals that game servers settle sales with (ServerSales.cpp), and the services the account
// service performs itself. A request either moves everything it names or, refused, nothing.
#include <algorithm>

#include "Common/Rules/Horror.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Common/Rules/Shop/Sprays.h"
#include "Common/Rules/Shop/SupplyCrate.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/SaleTerms.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

// The lowest rank that may send gifts. The refusal text in approval spells out 15 itself, so the
// two have to change together.
constexpr int gift_rank = 15;
// The cap on coins in one purchase, which also bounds the count before buy_coins multiplies it by
// the price. The refusal text there repeats the 99.
constexpr std::uint64_t most_at_once = 99;
constexpr int crate_gun_chance = 2;  // in 100

// The kinds of sale that approval accepts. A kind missing from this list is refused before the
// server, the price or the balance is looked at.
const char* const sale_kinds[] = {"ware", "gift", "custom", "custom_gift", "custom_capsule"};

// Builds the answer for a request that went through. Callers add fields of their own to the body
// afterwards, such as "weapon" or "prize", so me should be made only once the account has its
// final state.
Answer done(std::string text, eng::json::Value me) {
    Answer answer;
    answer.body = eng::json::object({{"ok", true}, {"text", std::move(text)}, {"me", std::move(me)}});
    return answer;
}

std::string sp_text(std::uint64_t amount) {
    return eng::group_digits(amount) + " SP";
}

}  // namespace

// The stored shop counts only if it both parses and passes shop_config_from_json; otherwise the
// default shop stands in whole, never a mixture of the two. The result is a copy, so a caller that
// keeps a pointer from find_bag or find_capsule must keep the copy alive in a local variable.
ShopConfig Service::makers_shop() {
    if (const std::optional<std::string> kept = db_.setting("pl_shop")) {
        eng::json::Value value;
        ShopConfig stored;
        if (eng::json::parse(*kept, value) && shop_config_from_json(value, stored)) return stored;
    }
    return default_shop_config();
}

// Returns a fixed roll for test runs, or -1 for none. A setting of 5000 becomes 999 and -7 becomes
// -1, so callers need only test for a roll of 0 or more.
int Service::shop_roll() {
    int roll = -1;
    // The dev option is tested first, so outside dev mode the setting is not even read.
    if (!options_.dev || !eng::parse_int(db_.setting("dev_shop_roll").value_or("-1"), roll)) return -1;
    return std::clamp(roll, -1, 999);
}

Answer Service::plshop(Call&) {
    return with_body(eng::json::object({{"config", shop_config_to_json(makers_shop())}}));
}

// Checks that the soldier could make the sale, then stores its terms under a new token. The
// balance is only compared here, not charged or set aside, so it may have changed by the time the
// sale is settled.
Answer Service::approval(Call& call) {
    Account& account = me(call);
    const std::string kind = call.body.get("kind").as_string();
    if (std::ranges::find(sale_kinds, kind) == std::end(sale_kinds)) {
        return refuse(400, "Ploverkin does not know that kind of sale.", "bad_request");
    }
    const std::uint64_t server_id = call.body.get("server").as_uint64();
    // A server id of 0, which is also what a missing one reads as, counts as no server and skips
    // the lookup.
    const std::optional<ServerRow> server = server_id ? load_server(server_id) : std::nullopt;
    if (!server || server->revoked) return refuse(404, "Ploverkin does not know that server.", "unknown_server");
    // The fallback is the largest 64-bit number, so a missing amount or currency fails the range
    // check below instead of passing as 0.
    const std::uint64_t amount = call.body.get("amount").as_uint64(~0ull);
    const std::uint64_t currency = call.body.get("currency").as_uint64(~0ull);
    if (amount > max_price || currency > currency_coins) return refuse(400, "That price cannot be.", "bad_request");
    // Only these two kinds name a ware from the shop; the custom kinds go on without this lookup.
    if ((kind == "ware" || kind == "gift") && !read_ware(call.body)) {
        return refuse(404, "That is not for sale.", "not_for_sale");
    }
    // Each kind has exactly one currency: custom_capsule takes capsule coins and the other four
    // take SP, so a ware offered for coins is refused even if the soldier holds enough of them.
    if (kind == "custom_capsule" ? currency != currency_coins : currency != currency_sp) {
        return refuse(400, "That is not paid for that way.", "bad_request");
    }
    const char* key = currency == currency_coins ? "coins" : "sp";
    if (account.doc.get(key).as_uint64() < amount) {
        return refuse(
            403, currency == currency_coins ? "You do not have enough capsule coins." : "You do not have enough SP.",
            "too_poor");
    }
    // Gifts need more than money: the sender's rank, a receiver who exists and is not the sender,
    // and a receiver who has not blocked him. The rank comes first, so a sender below it learns
    // nothing about whether the name exists.
    if (is_gift(kind)) {
        if (rank_for_xp(static_cast<std::uint32_t>(account.doc.get("xp").as_uint64())) < gift_rank) {
            return refuse(403, "Sending gifts takes rank 15.", "rank");
        }
        const std::optional<Account> receiver = find_by_name("code_name", call.body.get("to").as_string());
        if (!receiver || receiver->id == account.id) return refuse(404, "There is no such soldier to send it to.");
        if (blocks(receiver->doc, account.id)) return refuse(403, "That soldier takes no gifts from you.", "blocked");
    }
    const std::string token = random_token(approval_bytes);
    // An empty token means none could be made. Stopping here keeps a row that nobody could
    // properly claim out of the table.
    if (token.empty()) return refuse(503, "The service could not approve that; try again shortly.");
    // Old approvals are cleared whenever a new one is made. The comparison includes equality, so
    // an approval is already dead in the second it expires.
    db_.prepare("DELETE FROM approvals WHERE expires <= ?").bind_uint(call.now).run();
    // The row holds the token's digest, not the token, which leaves only in the answer. Whoever
    // settles the sale has to digest the token shown to him to find the row.
    db_.prepare("INSERT INTO approvals (digest, account, details, expires) VALUES (?, ?, ?, ?)")
        .bind(token_digest(token))
        .bind_uint(account.id)
        .bind(sale_terms(call.body, account.id, server_id).dump())
        .bind_uint(call.now + approval_life_seconds)
        .run();
    return with_body(eng::json::object({{"approval", token}}));
}

// All refusals come before take and pay, so a refused sale leaves the record and the balance as
// they were. The price is worked out from the shop and the record, not taken from the request.
Answer Service::sell(Call& call) {
    Account& account = me(call);
    const std::optional<Ware> ware = read_ware(call.body);
    if (!ware) return refuse(404, "There is no such thing.", "not_found");
    eng::json::Value& record = account.doc["record"];
    const Holding held = holding(record, ware->kind, ware->id, call.now);
    if (!held.owned) return refuse(403, "You do not own that.", "not_owned");
    // A rented thing counts as owned, so it passes the test above and needs this one of its own.
    if (!held.for_good) return refuse(403, "A rented thing cannot be sold.", "rented");
    const ShopConfig shop = makers_shop();
    std::uint32_t price = 0;
    if (ware->kind == ShopKind::weapon) {
        const WeaponDef* def = weapon_def(ware->id);
        if (is_default_weapon(ware->id) || def->special) return refuse(403, "Issued weapons cannot be sold.", "issued");
        if (def->slot == WeaponSlot::primary || def->slot == WeaponSlot::secondary) {
            // Counts the other weapons in the same slot; a code that weapon_by_code does not know
            // adds nothing. With two primaries the count is 1 and either may go, after which it is
            // 0 for the one left and the sale is refused.
            const auto others = std::ranges::count_if(record.get("weapons").members, [&](const eng::json::Member& m) {
                const WeaponDef* other = weapon_by_code(m.key);
                return other && other != def && other->slot == def->slot;
            });
            if (others == 0) return refuse(403, "That is your last weapon for its slot: it cannot be sold.", "last");
        }
        // Wear lowers what a weapon fetches. The other kinds have no wear to read, so they are
        // priced as if at full condition.
        price = shop.weapon_sell_price(*def, condition(record, ware->id));
    } else {
        price = sell_back_price(shop.price_for_good(ware->kind, ware->id), full_condition);
    }
    // Selling the force named in the record would leave the soldier serving in one he does not
    // own.
    if (ware->kind == ShopKind::force && record.get("force").as_uint64() == ware->id) {
        return refuse(403, "You cannot sell the force you serve in.", "in_use");
    }
    // The goods go and the money comes in memory, and the one save after both writes them
    // together.
    take(record, ware->kind, ware->id);
    pay(account, price);
    save(account);
    Answer answer = done("Sold for " + sp_text(price) + ".", me_json(account));
    if (ware->kind == ShopKind::weapon) answer.body["weapon"] = weapon_def(ware->id)->code;
    return answer;
}

// Mends a weapon fully for SP; there is no partial repair. Being owned is enough, so a rented
// weapon can be mended although it cannot be sold.
Answer Service::repair(Call& call) {
    Account& account = me(call);
    const WeaponDef* def = weapon_by_code(call.body.get("weapon").as_string());
    eng::json::Value& record = account.doc["record"];
    if (!def || !holding(record, ShopKind::weapon, def->id, call.now).owned) {
        return refuse(403, "You do not own that weapon.", "not_owned");
    }
    const std::uint8_t left = condition(record, def->id);
    // A whole weapon is turned away before charge, so nobody pays for a repair that changes
    // nothing.
    if (left >= full_condition) return refuse(409, "The " + def->display_name + " needs no mending.", "whole");
    const std::uint32_t cost = repair_price(makers_shop().price_for_good(ShopKind::weapon, def->id), left);
    // charge hands back an answer only when it refuses. It has to run before the condition is
    // reset, or a soldier without the SP would get the repair for nothing.
    if (std::optional<Answer> refusal = charge(account, cost, currency_sp)) return *refusal;
    record["weapons"][def->code]["dur"] = full_condition_percent;
    save(account);
    Answer answer = done("The " + def->display_name + " is mended for " + sp_text(cost) + ".", me_json(account));
    answer.body["weapon"] = def->code;
    return answer;
}

Answer Service::buy_coins(Call& call) {
    Account& account = me(call);
    const std::uint64_t count = call.body.get("n").as_uint64();
    if (count == 0 || count > most_at_once) return refuse(400, "Buy 1 to 99 coins at a time.", "bad_request");
    // The count is a 64-bit number, so the product is worked out in 64 bits; at most 99 coins are
    // priced here.
    if (std::optional<Answer> refusal = charge(account, count * makers_shop().coin_price, currency_sp)) return *refusal;
    account.doc["coins"] = account.doc.get("coins").as_uint64() + count;
    save(account);
    return done(
        eng::stringf("You bought %llu capsule coin%s.", static_cast<unsigned long long>(count), count == 1 ? "" : "s"),
        me_json(account));
}

Answer Service::buy_horror(Call& call) {
    Account& account = me(call);
    // A missing item reads as the largest number and fails the row check, where a fallback of 0
    // would have bought the first item on the list.
    const std::uint64_t row = call.body.get("item").as_uint64(~0ull);
    const std::uint64_t count = call.body.get("n").as_uint64();
    if (row >= horror_item_count || count == 0) return refuse(400, "There is no such item.", "bad_request");
    eng::json::Value& horror = account.doc["record"]["horror"];
    const std::uint64_t held = horror.at(row).as_uint64();
    if (held + count > max_held) return refuse(409, "A soldier carries at most 99 of each.", "too_many");
    // The row was checked against horror_item_count above, which is what makes this cast land on a
    // real item.
    const HorrorItem& item = horror_item(static_cast<HorrorItemType>(row));
    if (std::optional<Answer> refusal = charge(account, count * item.price, currency_sp)) return *refusal;
    horror.items[row] = held + count;
    save(account);
    return done(eng::stringf("You bought %llu %s.", static_cast<unsigned long long>(count), item.name),
                me_json(account));
}

Answer Service::buy_bags(Call& call) {
    Account& account = me(call);
    const ShopConfig shop = makers_shop();
    // The bag points into shop, so shop has to outlive every use of it below.
    const PrizeBox* bag = shop.find_bag(static_cast<std::uint16_t>(call.body.get("id").as_uint64()));
    const std::uint64_t count = call.body.get("n").as_uint64();
    // Taking a bag off the list stops new purchases only: open_bag does not look at listed, so
    // bags already held can still be opened.
    if (!bag || !bag->listed || count == 0) return refuse(404, "That bag is not for sale.", "not_for_sale");
    eng::json::Value& bags = account.doc["record"]["bags"];
    // Held bags are kept as an object whose keys are bag ids in decimal, so bag 12 is counted
    // under "12". open_bag builds the same key.
    const std::string key = std::to_string(bag->id);
    const std::uint64_t held = bags.get(key).as_uint64();
    if (held + count > max_held) return refuse(409, "A soldier holds at most 99 of each bag.", "too_many");
    if (std::optional<Answer> refusal = charge(account, count * bag->price, currency_sp)) return *refusal;
    bags[key] = held + count;
    save(account);
    return done(eng::stringf("You bought %llu %s.", static_cast<unsigned long long>(count), bag->name.c_str()),
                me_json(account));
}

// A drawn prize goes to the soldier; what he has for good already comes as its SP.
std::string Service::give_prize(Account& account, const Prize& prize, int roll, std::uint64_t now) {
    eng::json::Value& record = account.doc["record"];
    // Each case changes the account in memory and returns the sentence for the soldier. Nothing is
    // saved here; draw_from does that afterwards, so the prize and its cost are written together.
    switch (prize.kind) {
        case PrizeKind::sp: {
            const std::uint32_t amount = draw_amount(prize, roll);
            pay(account, amount);
            return "You won " + sp_text(amount) + ".";
        }
        case PrizeKind::coins: {
            const std::uint32_t amount = draw_amount(prize, roll);
            account.doc["coins"] = account.doc.get("coins").as_uint64() + amount;
            return eng::stringf("You won %u capsule coin%s.", amount, amount == 1 ? "" : "s");
        }
        case PrizeKind::weapon:
        case PrizeKind::boost:
        case PrizeKind::spray: {
            // Boosts are kept among the items, so they are granted and priced as ShopKind::item.
            const ShopKind kind = prize.kind == PrizeKind::weapon  ? ShopKind::weapon
                                  : prize.kind == PrizeKind::boost ? ShopKind::item
                                                                   : ShopKind::spray;
            const std::uint16_t item = prize.item;
            if (grant(record, kind, item, prize.days, now) == Grant::already_owned) {
                // The refund is what the shop would pay back for an unworn one, reckoned from the
                // price for good even when the prize was for some days only.
                const std::uint32_t refund = sell_back_price(makers_shop().price_for_good(kind, item), full_condition);
                pay(account, refund);
                return "You won " + rental_text(kind, item, prize.days) +
                       ", which you own already: " + sp_text(refund) + " instead.";
            }
            return "You won " + rental_text(kind, item, prize.days) + ".";
        }
    }
    return {};
}

// Draws and hands over one prize. The caller takes the coins or the bag from the account first and
// leaves the saving to this method, whose single save covers both sides.
Answer Service::draw_from(Account& account, const PrizeBox& box, std::uint64_t now) {
    const int roll = shop_roll();
    const Prize* prize = draw(box, roll);
    if (!prize) return refuse(409, "That box holds nothing.", "empty");
    // "Any spray" becomes one spray here, so that the answer names the one given.
    Prize given = *prize;
    if (given.kind == PrizeKind::spray && given.item == any_spray && !sprays().empty()) {
        // A fixed roll also picks the spray: roll 7 with 5 sprays gives index 2. Without one a
        // fresh random roll is used, separate from the roll that drew the prize.
        given.item = sprays()[static_cast<std::size_t>(roll >= 0 ? roll : random_roll()) % sprays().size()].id;
    }
    const std::string text = give_prize(account, given, roll, now);
    account.changed = true;
    save(account);
    Answer answer = done(text, me_json(account));
    answer.body["prize"] = prize_to_json(given);
    return answer;
}

Answer Service::turn_capsule(Call& call) {
    Account& account = me(call);
    const ShopConfig shop = makers_shop();
    const PrizeBox* machine = shop.find_capsule(static_cast<std::uint16_t>(call.body.get("id").as_uint64()));
    // A machine without prizes is refused before charge, since draw would find nothing after the
    // coins were gone.
    if (!machine || !machine->listed || machine->prizes.empty()) {
        return refuse(404, "That capsule is not in the machine.", "not_for_sale");
    }
    if (std::optional<Answer> refusal = charge(account, machine->coins, currency_coins)) return *refusal;
    // The account is charged but not saved yet; draw_from saves it along with the prize.
    return draw_from(account, *machine, call.now);
}

Answer Service::open_bag(Call& call) {
    Account& account = me(call);
    const ShopConfig shop = makers_shop();
    const PrizeBox* bag = shop.find_bag(static_cast<std::uint16_t>(call.body.get("id").as_uint64()));
    eng::json::Value& bags = account.doc["record"]["bags"];
    // The key stays empty when the bag is unknown; the next test looks at the bag pointer first,
    // so that empty key is never looked up.
    const std::string key = bag ? std::to_string(bag->id) : std::string();
    if (!bag || bags.get(key).as_uint64() == 0) return refuse(403, "You hold no such bag.", "not_owned");
    // The count is at least 1 after the test above, so this cannot wrap below zero.
    const std::uint64_t left = bags.get(key).as_uint64() - 1;
    // The last bag removes its key, so the record keeps no entries of 0. From 2 bags the entry
    // stays with 1.
    if (left == 0) {
        std::erase_if(bags.members, [&](const eng::json::Member& m) { return m.key == key; });
    } else {
        bags[key] = left;
    }
    return draw_from(account, *bag, call.now);
}

// A piece of equipment for the soldier's force, worn at once; now and then a gun for good instead.
Answer Service::buy_crate(Call& call) {
    Account& account = me(call);
    const std::uint64_t days = call.body.get("days").as_uint64();
    // The days alone set the price, and 0 marks a length that is not offered: 14 days gives 0 and
    // is refused.
    const std::uint32_t price = days == 7 ? 12000 : days == 30 ? 30000 : 0;
    if (price == 0) return refuse(400, "A supply crate is for 7 or 30 days.", "bad_request");
    eng::json::Value& record = account.doc["record"];
    const auto force = static_cast<std::uint8_t>(record.get("force").as_uint64());
    const std::vector<std::uint16_t> parts = supply_crate_parts(force);
    const std::vector<std::uint16_t> guns = supply_crate_guns();
    // Checked before charge, so a soldier never pays for a crate that has nothing to give. It also
    // means that one list is filled whenever the other is empty, which the remainders below depend
    // on.
    if (parts.empty() && guns.empty()) return refuse(409, "The crates are empty for now.", "empty");
    if (std::optional<Answer> refusal = charge(account, price, currency_sp)) return *refusal;
    // The test mode's fixed roll is for capsules and bags; a crate stays a matter of chance.
    const int roll = random_roll();
    std::string text;
    // A gun comes if there are guns and either the force has no parts or the roll's last two
    // digits fall below the chance. Roll 101 leaves 1 and gives a gun; roll 250 leaves 50 and
    // gives a part.
    if (!guns.empty() && (parts.empty() || roll % 100 < crate_gun_chance)) {
        const std::uint16_t gun = guns[static_cast<std::size_t>(roll) % guns.size()];
        // A length of 0 days grants the gun for good, whatever length the crate was bought for.
        if (grant(record, ShopKind::weapon, gun, 0, call.now) == Grant::already_owned) {
            const std::uint32_t refund = sell_back_price(makers_shop().price_for_good(ShopKind::weapon, gun), 100);
            pay(account, refund);
            text = "The crate held " + item_display_name(ShopKind::weapon, gun) +
                   ", which you own: " + sp_text(refund) + " instead.";
        } else {
            text = "The crate held " + item_display_name(ShopKind::weapon, gun) + ", yours for good!";
        }
    } else {
        // The roll that decided on a part also picks which one: roll 250 with 12 parts gives index
        // 10.
        const std::uint16_t part = parts[static_cast<std::size_t>(roll) % parts.size()];
        grant(record, ShopKind::item, part, static_cast<std::uint16_t>(days), call.now);
        wear(record, part);
        text = "The crate held " + rental_text(ShopKind::item, part, static_cast<std::uint16_t>(days)) +
               ", which you now wear.";
    }
    account.changed = true;
    save(account);
    return done(text, me_json(account));
}

// Puts a part on, taking off whatever it replaces.
void Service::wear(eng::json::Value& record, std::uint16_t part) {
    const PartDef* def = part_def(part);
    eng::json::Value& worn = record["equipped"];
    // Drops the part itself, so that it is never listed twice, and any worn part in the same slot.
    // Parts that are not of the worn kind do not push one another out. For an unknown part def is
    // null, and only its own id is removed.
    std::erase_if(worn.items, [&](const eng::json::Value& id) {
        const PartDef* other = part_def(static_cast<std::uint16_t>(id.as_uint64()));
        return id.as_uint64() == part || (def && other && def->kind == PartKind::worn &&
                                          other->kind == PartKind::worn && other->slot == def->slot);
    });
    worn.push_back(part);
}

Answer Service::carry_spray(Call& call) {
    Account& account = me(call);
    const auto id = static_cast<std::uint16_t>(call.body.get("id").as_uint64());
    // Owned includes rented, so a spray still within its rental can be carried.
    if (!holding(account.doc.get("record"), ShopKind::spray, id, call.now).owned) {
        return refuse(403, "You do not own that spray.", "not_owned");
    }
    // The record has room for one carried spray, so the new id simply replaces the old one.
    account.doc["record"]["spray"] = id;
    account.changed = true;
    save(account);
    return done("You carry that spray now.", me_json(account));
}

Answer Service::open_gift(Call& call) {
    Account& account = me(call);
    eng::json::Value& gifts = account.doc["record"]["gifts"];
    const std::uint64_t id = call.body.get("id").as_uint64();
    const auto found =
        std::ranges::find_if(gifts.items, [&](const eng::json::Value& g) { return g.get("id").as_uint64() == id; });
    if (found == gifts.items.end()) return refuse(404, "There is no such gift.", "not_found");
    // A copy, not a reference, because the erase below destroys the entry while its fields are
    // still needed.
    const eng::json::Value gift = *found;
    gifts.items.erase(found);
    const auto kind = static_cast<ShopKind>(gift.get("kind").as_uint64());
    const std::optional<std::uint16_t> item = parse_item_key(kind, gift.get("item").as_string());
    const auto days = static_cast<std::uint16_t>(gift.get("days").as_uint64());
    account.changed = true;
    if (!item) return refuse(409, "That gift no longer names anything.", "gone");
    std::string text;
    eng::json::Value& record = account.doc["record"];
    if (grant(record, kind, *item, days, call.now) == Grant::already_owned) {
        // Unlike a prize owned already, which comes as its sell-back price, a gift comes as the
        // whole sum recorded in it as paid.
        pay(account, gift.get("paid").as_uint64());
        text = "You own " + item_display_name(kind, *item) + " for good already: the gift came as " +
               sp_text(gift.get("paid").as_uint64()) + ".";
    } else {
        // A spray from a gift is carried at once, without a call to carry_spray.
        if (kind == ShopKind::spray) record["spray"] = *item;
        text = "You opened " + rental_text(kind, *item, days) + " from " + gift.get("from").as_string() + ".";
    }
    save(account);
    Answer answer = done(text, me_json(account));
    // Set for every weapon gift, including one that was turned into SP.
    if (kind == ShopKind::weapon) answer.body["weapon"] = item_key(kind, *item);
    return answer;
}

// Lifts a low balance up to the floor, once per interval. Both refusals are ordinary answers with
// ok set to false, not errors made by refuse.
Answer Service::recharge(Call& call) {
    Account& account = me(call);
    const std::uint64_t sp = account.doc.get("sp").as_uint64();
    const std::uint64_t last = account.doc.get("recharged_at").as_uint64();
    if (sp >= recharge_floor_sp) {
        return with_body(eng::json::object(
            {{"ok", false}, {"text", "A recharge is for soldiers below " + sp_text(recharge_floor_sp) + "."}}));
    }
    // A last time of 0 means there has been no recharge yet. The wait runs in seconds from the
    // last one, not by calendar day, and is over at exactly last plus the interval.
    if (last != 0 && call.now < last + recharge_every_seconds) {
        return with_body(
            eng::json::object({{"ok", false}, {"text", "You had your recharge today: come back tomorrow."}}));
    }
    // The balance is set to the floor, not raised by it. The test above let through only smaller
    // balances, so this can never take SP away.
    account.doc["sp"] = recharge_floor_sp;
    account.doc["recharged_at"] = call.now;
    account.changed = true;
    save(account);
    return done("Your SP is recharged to " + sp_text(recharge_floor_sp) + ".", me_json(account));
}

// One request serves for both putting on and taking off: a worn thing comes off, anything else
// goes on.
Answer Service::equip_item(Call& call) {
    Account& account = me(call);
    const auto id = static_cast<std::uint16_t>(call.body.get("item").as_uint64());
    eng::json::Value& record = account.doc["record"];
    const PartDef* def = part_def(id);
    if (!def || !holding(record, ShopKind::item, id, call.now).owned) {
        return refuse(403, "You do not own that.", "not_owned");
    }
    eng::json::Value& worn = record["equipped"];
    const auto was = worn.items.size();
    std::erase_if(worn.items, [&](const eng::json::Value& v) { return v.as_uint64() == id; });
    // An unchanged length means the id was not in the list, so it is put on now. Had it been
    // there, the erase has already taken it off and nothing more is due.
    if (worn.items.size() == was) wear(record, id);
    account.changed = true;
    save(account);
    return with_body(eng::json::object({{"ok", true}, {"me", me_json(account)}}));
}

// Items that change the soldier himself. Colours and the shown rank last as long as the rented item; a new code name
// and the resets use the item up. Everything else works by itself in matches.
Answer Service::use_item(Call& call) {
    Account& account = me(call);
    eng::json::Value& record = account.doc["record"];
    const auto id = static_cast<std::uint16_t>(call.body.get("item").as_uint64());
    const std::uint64_t value = call.body.get("value").as_uint64();
    const PartDef* def = part_def(id);
    // Only parts of the item kind are used here. Wearable parts go through equip_item, even though
    // both are held as ShopKind::item.
    if (!def || def->kind != PartKind::item || !holding(record, ShopKind::item, id, call.now).owned) {
        return refuse(403, "You do not own that item.", "not_owned");
    }
    bool used_up = false;
    std::string text;
    eng::json::Value& stats = account.doc["stats"];
    switch (def->effect) {
        case ItemType::coloured_code_name:
        case ItemType::coloured_clan_name:
            record[def->effect == ItemType::coloured_code_name ? "name_colour" : "clan_colour"] =
                std::min<std::uint64_t>(value, 255);
            text = "Your colour is set.";
            break;
        case ItemType::fake_rank:
            // 255 stands for the soldier's own rank and is let through although it is no rank
            // itself; other values must not exceed highest_rank.
            if (value > static_cast<std::uint64_t>(highest_rank) && value != 255) {
                return refuse(400, "There is no such rank.", "bad_request");
            }
            record["fake_rank"] = value;
            text = value == 255 ? "Others see your own rank again." : "Others see the rank you chose.";
            break;
        case ItemType::code_name_change: {
            const std::string name = call.body.get("text").as_string();
            const std::optional<Account> holder = find_by_name("code_name", name);
            if (!valid_code_name(name)) return refuse(400, "A code name is 2 to 16 letters and digits.", "bad_name");
            // The holder found may be the soldier himself, and that is allowed. Both refusals
            // leave the method before used_up is set, so a bad or taken name costs no use.
            if (holder && holder->id != account.id) return refuse(409, "That code name is taken.", "taken");
            account.doc["code_name"] = name;
            used_up = true;
            text = "You are " + name + " now.";
            break;
        }
        case ItemType::reset_kill_death:
            stats["kills"] = 0;
            stats["deaths"] = 0;
            used_up = true;
            text = "Your kills and deaths start again from 0.";
            break;
        case ItemType::reset_victories:
            stats["wins"] = 0;
            stats["losses"] = 0;
            used_up = true;
            text = "Your wins and losses start again from 0.";
            break;
        case ItemType::reset_desertions:
            stats["forfeits"] = 0;
            used_up = true;
            text = "Your desertions start again from 0.";
            break;
        default:
            // Returns before the use is counted and before the save, so trying such an item costs
            // nothing.
            return with_body(eng::json::object({{"ok", false}, {"text", "That item works by itself in matches."}}));
    }
    if (used_up) {
        eng::json::Value& items = record["items"];
        for (eng::json::Value& entry : items.items) {
            if (entry.get("id").as_uint64() != id) continue;
            const std::uint64_t uses = entry.get("uses").as_uint64();
            // The test for 0 keeps an entry with no uses left from wrapping round to a huge
            // number.
            entry["uses"] = uses > 0 ? uses - 1 : 0;
        }
        // An item with 3 uses stays with 2, while one with a single use drops to 0 and is removed
        // here. Entries of other ids are left alone.
        std::erase_if(items.items, [&](const eng::json::Value& entry) {
            return entry.get("id").as_uint64() == id && entry.get("uses").as_uint64() == 0;
        });
    }
    account.changed = true;
    save(account);
    return done(text, me_json(account));
}

}  // namespace brn::localplas
