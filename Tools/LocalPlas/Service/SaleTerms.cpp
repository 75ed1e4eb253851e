/*
 * Turns a sale request into a fixed set of terms, resolves the ware it names and moves the money.
 * sale_terms() and read_ware() both accept the item as a number or as text and bring it to one
 * text form. charge() and pay() change only the loaded account and mark it as changed, so the
 * caller has to save it.
 */
#include "Tools/LocalPlas/Service/SaleTerms.h"

#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Engine/Core/Text.h"

namespace brn::localplas {

eng::json::Value sale_terms(const eng::json::Value& body, std::uint64_t account, std::uint64_t server) {
    const eng::json::Value& item = body.get("item");
    eng::json::Value terms;
    terms["account"] = account;
    terms["server"] = server;
    terms["kind"] = body.get("kind").as_string();
    // A missing ware and one that is not a number both come out as -1, since the largest unsigned
    // value turns into -1 in the cast.
    terms["ware"] = body.has("ware") ? static_cast<std::int64_t>(body.get("ware").as_uint64(~0ull)) : -1;
    terms["item"] = item.is_number() ? std::to_string(item.as_uint64()) : item.as_string();
    terms["days"] = body.get("days").as_uint64();
    terms["amount"] = body.get("amount").as_uint64();
    terms["currency"] = body.get("currency").as_uint64();
    // Lower case, so the same name typed in another case gives the same terms.
    terms["to"] = eng::lower_ascii(body.get("to").as_string());
    return terms;
}

bool is_gift(std::string_view kind) {
    return kind == "gift" || kind == "custom_gift";
}

std::optional<Ware> read_ware(const eng::json::Value& body) {
    // A missing kind becomes the largest value and fails the range test, so it cannot pass for
    // kind 0.
    const std::uint64_t kind = body.get("ware").as_uint64(~0ull);
    if (kind >= static_cast<std::uint64_t>(shop_kind_count)) return std::nullopt;
    const eng::json::Value& item = body.get("item");
    const std::string key = item.is_number() ? std::to_string(item.as_uint64()) : item.as_string();
    const std::optional<std::uint16_t> id = parse_item_key(static_cast<ShopKind>(kind), key);
    if (!id || item_display_name(static_cast<ShopKind>(kind), *id) == "?") return std::nullopt;
    return Ware{static_cast<ShopKind>(kind), *id};
}

// An empty result means that the amount was taken; an Answer is the refusal, and then the account
// is untouched. Any currency but coins is charged as SP.
std::optional<Answer> charge(Account& account, std::uint64_t amount, std::uint64_t currency) {
    const char* key = currency == currency_coins ? "coins" : "sp";
    const std::uint64_t held = account.doc.get(key).as_uint64();
    if (held < amount) {
        return refuse(
            403, currency == currency_coins ? "You do not have enough capsule coins." : "You do not have enough SP.",
            "too_poor");
    }
    account.doc[key] = held - amount;
    account.changed = true;
    return std::nullopt;
}

void pay(Account& account, std::uint64_t amount) {
    account.doc["sp"] = std::min<std::uint64_t>(account.doc.get("sp").as_uint64() + amount, 0xFFFFFFFFull);
    account.changed = true;
}

}  // namespace brn::localplas
