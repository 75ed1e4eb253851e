// The sales and sell-backs that game servers settle: a sale's approval checked against its terms and charged once,
// a sell-back paid once for each of the server's numbers, and a retry whose answer was lost answered again.
#include <algorithm>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Engine/Core/JsonObject.h"
#include "Tools/LocalPlas/Service/Accounts.h"
#include "Tools/LocalPlas/Service/Fields.h"
#include "Tools/LocalPlas/Service/Goods.h"
#include "Tools/LocalPlas/Service/SaleTerms.h"
#include "Tools/LocalPlas/Service/Secrets.h"
#include "Tools/LocalPlas/Service/Service.h"
#include "Tools/LocalPlas/Service/Tunables.h"

namespace brn::localplas {
namespace {

constexpr std::size_t max_item_text = 64;
constexpr std::size_t max_code_name = 64;
constexpr std::size_t max_sale_kind = 32;
// The code of a refusal of a server's retry that proves the sale was never charged.
constexpr const char* never_settled = "never_settled";

// A settled sale and a sell-back as a game server sends them.
constexpr std::size_t sale_number_bytes = 16;  // the number a game server gives each sale it keeps
constexpr FieldRule server_sale_rules[] = {
    {"account", FieldKind::whole, most_id},   {"approval", FieldKind::text, approval_bytes * 2},
    {"amount", FieldKind::whole, max_price},  {"currency", FieldKind::whole, most_u8},
    {"kind", FieldKind::text, max_sale_kind}, {"ware", FieldKind::whole, most_u8},
    {"item", FieldKind::key, max_item_text},  {"days", FieldKind::whole, most_u32},
    {"to", FieldKind::text, max_code_name},   {"sale", FieldKind::text, sale_number_bytes * 2},
};
// The most sales that one grant can have been paid by that a sell-back names: a rental made longer again and again.
constexpr std::uint64_t most_paying_sales = 256;
constexpr FieldRule server_sellback_rules[] = {
    {"account", FieldKind::whole, most_id},
    {"item", FieldKind::text, max_item_text},
    {"amount", FieldKind::whole, max_price},
    {"sale", FieldKind::text, sale_number_bytes * 2},
    {"grants", FieldKind::texts, most_paying_sales, sale_number_bytes * 2},
};

// A paid sell-back is kept among the settled sales under its server's number for it; approvals never look so.
// By the number alone, as a sale's retry is: a server that registered anew still asks for the sell-backs that it kept.
std::string sellback_key(const std::string& sale) {
    return "sellback:" + sale;
}

eng::json::Value sellback_terms(const eng::json::Value& body) {
    eng::json::Value terms;
    terms["item"] = body.get("item").as_string();
    terms["amount"] = body.get("amount").as_uint64();
    if (body.has("grants")) terms["grants"] = body.get("grants");
    return terms;
}

// The terms as a settled sale is known again: the server that asks may have registered anew since it was settled, and
// its own number for the sale says that it is the same.
eng::json::Value terms_but_server(eng::json::Value terms) {
    std::erase_if(terms.members, [](const eng::json::Member& member) { return member.key == "server"; });
    return terms;
}

// Keeps a settled sale's answer for a while, so that a server that lost it gets it again instead of a refusal; the
// answers whose time is over go first.
void keep_settled(Database& db, const std::string& key, std::uint64_t server, std::uint64_t account,
                  const std::string& sale, const eng::json::Value& details, const eng::json::Value& answer,
                  std::uint64_t now) {
    db.prepare("DELETE FROM settled_sales WHERE expires <= ?").bind_uint(now).run();
    db.prepare(
          "INSERT INTO settled_sales (digest, server, account, sale, details, answer, expires) "
          "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(key)
        .bind_uint(server)
        .bind_uint(account)
        .bind(sale)
        .bind(details.dump())
        .bind(answer.dump())
        .bind_uint(now + settled_sale_life_seconds)
        .run();
}

}  // namespace

// The game server has checked its own shop; the service checks the approval, charges and delivers base things.
Answer Service::server_sale(Call& call) {
    if (std::string why = misfit(call.body, server_sale_rules); !why.empty()) return refuse(400, why, "bad_request");
    const std::uint64_t buyer_id = call.body.get("account").as_uint64();
    const std::string token = call.body.get("approval").as_string();
    const std::string digest = token_digest(token);
    // Only the server's own retry of a sale whose answer it lost is answered again: a buyer who sends his spent
    // approval once more is refused as before.
    if (call.body.get("again").as_bool()) {
        if (std::optional<Answer> settled = settled_sale(call, digest, buyer_id)) return *settled;
    }
    Statement query = db_.prepare("SELECT details FROM approvals WHERE digest = ? AND account = ? AND expires > ?");
    query.bind(digest).bind_uint(buyer_id).bind_uint(call.now);
    eng::json::Value terms;
    if (token.empty() || !query.step() || !eng::json::parse(query.text(0), terms)) {
        // A retry whose approval was neither settled nor is still to be had was never charged: within the time that
        // settled sales are kept, the server may let it go.
        return refuse(403, "That sale has no approval from Ploverkin.",
                      call.body.get("again").as_bool() ? never_settled : "no_approval");
    }
    if (terms != sale_terms(call.body, buyer_id, call.server->id)) {
        return refuse(403, "That sale is not the one that was approved.", "no_approval");
    }
    db_.prepare("DELETE FROM approvals WHERE digest = ?").bind(digest).run();

    std::optional<Account> buyer = load(buyer_id);
    if (!buyer) return refuse(404, "Ploverkin has no such account.", "not_found");
    const std::string kind = terms.get("kind").as_string();
    const auto days = static_cast<std::uint16_t>(std::min<std::uint64_t>(terms.get("days").as_uint64(), 0xFFFF));
    const std::uint64_t amount = terms.get("amount").as_uint64();
    if (std::optional<Answer> refusal = charge(*buyer, amount, terms.get("currency").as_uint64())) return *refusal;

    eng::json::Value body = eng::json::object({{"ok", true}});
    // A pack thing is the server's to keep; what the service keeps is that it was paid for, which a sell-back needs.
    // What was paid is kept with it, by the server's number for the sale, since a sell-back pays back a share of what
    // the sales of the grant it sells paid and no more: a thing bought again (a rental made longer) is worth both
    // payments, and a second grant of one thing (a gift beside one bought) stays held when the first is sold.
    // Its term is kept too: a rental that has run out is no longer held, and pays nothing back.
    const auto hold_pack_item = [&](std::uint64_t account, const std::string& item) {
        db_.prepare(
               "INSERT INTO pack_holdings (server, account, item, paid, currency, sale, days, sold_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .bind_uint(call.server->id)
            .bind_uint(account)
            .bind(item)
            .bind_uint(amount)
            .bind_uint(terms.get("currency").as_uint64())
            .bind(call.body.get("sale").as_string())
            .bind_uint(days)
            .bind_uint(call.now)
            .run();
    };
    if (kind == "custom") hold_pack_item(buyer_id, terms.get("item").as_string());
    if (kind == "ware") {
        const std::optional<Ware> ware = read_ware(call.body);
        if (!ware) return refuse(404, "That is not for sale.", "not_for_sale");
        eng::json::Value& record = buyer->doc["record"];
        if (grant(record, ware->kind, ware->id, days, call.now) == Grant::already_owned) {
            return refuse(409, "You own that for good already.", "owned");
        }
        if (ware->kind == ShopKind::spray) record["spray"] = ware->id;
    } else if (is_gift(kind)) {
        std::optional<Account> receiver = find_by_name("code_name", call.body.get("to").as_string());
        if (!receiver) return refuse(404, "There is no such soldier to send it to.");
        if (kind == "gift") {
            const std::optional<Ware> ware = read_ware(call.body);
            if (!ware) return refuse(404, "That is not for sale.", "not_for_sale");
            give_gift(*receiver, *ware, days, amount, buyer->doc.get("code_name").as_string());
        }
        if (kind == "custom_gift") hold_pack_item(receiver->id, terms.get("item").as_string());
        body["to"] = receiver->id;
        save(*receiver);
    }
    save(*buyer);
    // Kept with the charge, so that a server that lost this answer gets it again instead of a refusal.
    keep_settled(db_, digest, call.server->id, buyer_id, call.body.get("sale").as_string(), terms, body, call.now);
    body["me"] = me_json(*buyer);
    return with_body(std::move(body));
}

// A sale already settled with this approval: the server's own number for it, asking again for the same account and
// terms, gets the answer it was given, with the account as it stands now, and pays nothing more, even when that server
// has registered anew since. An approval spent on another of its numbers was never charged for this one; anything
// else is refused.
std::optional<Answer> Service::settled_sale(Call& call, const std::string& digest, std::uint64_t buyer_id) {
    Statement query = db_.prepare("SELECT account, sale, details, answer FROM settled_sales WHERE digest = ?");
    query.bind(digest);
    if (!query.step()) return std::nullopt;
    eng::json::Value terms;
    eng::json::Value answer;
    const std::string sale = call.body.get("sale").as_string();
    const std::string settled = query.text(1);
    if (!sale.empty() && !settled.empty() && settled != sale) {
        return refuse(403, "That approval was spent on another sale.", never_settled);
    }
    if (query.uinteger(0) != buyer_id || sale.empty() || settled != sale || !eng::json::parse(query.text(2), terms) ||
        terms_but_server(terms) != terms_but_server(sale_terms(call.body, buyer_id, call.server->id)) ||
        !eng::json::parse(query.text(3), answer)) {
        return refuse(403, "That sale is not the one that was approved.", "no_approval");
    }
    return answered_again(buyer_id, std::move(answer));
}

void Service::give_gift(Account& receiver, const Ware& ware, std::uint16_t days, std::uint64_t paid,
                        const std::string& from) {
    const std::uint64_t id = receiver.doc.get("gift_seq").as_uint64() + 1;
    receiver.doc["gift_seq"] = id;
    eng::json::Value& record = receiver.doc["record"];
    record["gifts"].push_back(eng::json::object({{"id", id},
                                                 {"kind", static_cast<int>(ware.kind)},
                                                 {"item", item_key(ware.kind, ware.id)},
                                                 {"days", days},
                                                 {"from", from},
                                                 {"paid", paid}}));
    receiver.changed = true;
    push_event(receiver.id, "gift",
               eng::json::object({{"from", from}, {"name", rental_text(ware.kind, ware.id, days)}}));
}

Answer Service::server_sellback(Call& call) {
    if (std::string why = misfit(call.body, server_sellback_rules); !why.empty())
        return refuse(400, why, "bad_request");
    const eng::json::Value& item = call.body.get("item");
    if (!call.body.has("amount") || !item.is_string() || item.text.empty()) {
        return refuse(400, "That sale cannot be.", "bad_request");
    }
    std::optional<Account> account = load(call.body.get("account").as_uint64());
    if (!account) return refuse(404, "Ploverkin has no such account.", "not_found");
    if (!acts_for(*call.server, account->id)) {
        return refuse(403, "That soldier has never joined this server.", "not_your_player");
    }
    // A server that numbers its sell-backs is paid once for each number. A number that was never paid is a first
    // try whatever it says: the one before it did not arrive, or was refused and changed nothing.
    const std::string sale = call.body.get("sale").as_string();
    const std::string key = sale.empty() ? std::string() : sellback_key(sale);
    if (!key.empty()) {
        Statement paid = db_.prepare("SELECT 1 FROM settled_sales WHERE digest = ?");
        paid.bind(key);
        if (paid.step()) return settled_sellback(call, key, account->id);
    }
    // Only what was bought on this server or given there is paid for, once, in SP, and at most the share of what was
    // paid for it that selling anything back gives.
    const std::vector<HeldGrant> held =
        held_grant(call.server->id, account->id, item.text, call.body.get("grants"), call.now);
    if (held.empty()) {
        // A retry of a number that was never paid, of a thing no longer held (a rental that ran out meanwhile among
        // them): it was never paid for.
        return refuse(403, "You do not own that here.",
                      !key.empty() && call.body.get("again").as_bool() ? never_settled : "not_owned");
    }
    std::uint64_t paid = 0;
    for (const HeldGrant& holding : held) {
        paid = std::min<std::uint64_t>(paid + holding.paid, most_u32);
        if (!db_.prepare("DELETE FROM pack_holdings WHERE rowid = ?").bind_uint(holding.row).run()) {
            return refuse(503, "The service could not sell that; try again shortly.");
        }
    }
    const std::uint64_t due = std::min<std::uint64_t>(
        call.body.get("amount").as_uint64(), sell_back_price(static_cast<std::uint32_t>(paid), full_condition));
    pay(*account, due);
    save(*account);
    eng::json::Value body = eng::json::object({{"ok", true}, {"paid", due}});
    if (!key.empty()) {
        // In the payment's own transaction: either both are kept or neither.
        keep_settled(db_, key, call.server->id, account->id, sale, sellback_terms(call.body), body, call.now);
    }
    body["me"] = me_json(*account);
    return with_body(std::move(body));
}

// Whether a grant paid by these sales is still held, as a server keeps a rental: the first sale's days run from
// when it was sold, and each later one adds its days to the end of the term, or to its own time when the term had
// run out by then. A sale for good keeps it for good.
bool Service::still_held(std::vector<HeldGrant> sales, std::uint64_t now) {
    std::ranges::sort(sales, {}, [](const HeldGrant& sale) { return std::pair(sale.sold_at, sale.row); });
    std::uint64_t until = 0;
    for (const HeldGrant& sale : sales) {
        if (sale.days == 0) return true;
        until = std::max(until, sale.sold_at) + sale.days * day_seconds;
    }
    return until > now;
}

// The holdings of the one grant a sell-back sells: those of the sales it names that are held here still, or, when
// it names none of them (a grant from before the server numbered its sales, or whose sales were settled before the
// service kept their numbers), the holding from before. A server from before names no grants at all: it is given
// the holding from before, else the last one. A rental whose term is over is held no longer.
std::vector<Service::HeldGrant> Service::held_grant(std::uint64_t server, std::uint64_t account,
                                                    const std::string& item, const eng::json::Value& sales,
                                                    std::uint64_t now) {
    std::vector<HeldGrant> held;
    // A sale named twice is held once.
    const auto take = [&](Statement& query) {
        while (query.step()) {
            const std::uint64_t row = query.uinteger(0);
            if (std::ranges::find(held, row, &HeldGrant::row) != held.end()) continue;
            held.push_back(
                {.row = row, .paid = query.uinteger(1), .days = query.uinteger(2), .sold_at = query.uinteger(3)});
        }
    };
    for (const eng::json::Value& sale : sales.items) {
        if (sale.text.empty()) continue;
        Statement query = db_.prepare(
            "SELECT rowid, paid, days, sold_at FROM pack_holdings "
            "WHERE server = ? AND account = ? AND item = ? AND sale = ?");
        query.bind_uint(server).bind_uint(account).bind(item).bind(sale.text);
        take(query);
    }
    if (!held.empty()) {
        if (!still_held(held, now)) held.clear();
        return held;
    }
    // One holding alone, whose own term decides.
    Statement before = db_.prepare(
        "SELECT rowid, paid, days, sold_at FROM pack_holdings WHERE server = ? AND account = ? AND item = ? "
        "AND sale = '' AND (days = 0 OR sold_at + days * ? > ?) LIMIT 1");
    before.bind_uint(server).bind_uint(account).bind(item).bind_uint(day_seconds).bind_uint(now);
    take(before);
    if (!held.empty() || sales.is_array()) return held;
    Statement last = db_.prepare(
        "SELECT rowid, paid, days, sold_at FROM pack_holdings WHERE server = ? AND account = ? AND item = ? "
        "AND (days = 0 OR sold_at + days * ? > ?) ORDER BY rowid DESC LIMIT 1");
    last.bind_uint(server).bind_uint(account).bind(item).bind_uint(day_seconds).bind_uint(now);
    take(last);
    return held;
}

Answer Service::settled_sellback(Call& call, const std::string& key, std::uint64_t account_id) {
    Statement query = db_.prepare("SELECT account, details, answer FROM settled_sales WHERE digest = ?");
    query.bind(key);
    eng::json::Value terms;
    eng::json::Value answer;
    // Sent again without being marked a repeat, it is a second sale of something sold, as a spent approval is.
    if (!call.body.get("again").as_bool() || !query.step() || query.uinteger(0) != account_id ||
        !eng::json::parse(query.text(1), terms) || terms != sellback_terms(call.body) ||
        !eng::json::parse(query.text(2), answer)) {
        return refuse(403, "You do not own that here.", "not_owned");
    }
    return answered_again(account_id, std::move(answer));
}

Answer Service::answered_again(std::uint64_t account_id, eng::json::Value answer) {
    const std::optional<Account> account = load(account_id);
    if (!account) return refuse(404, "Ploverkin has no such account.", "not_found");
    answer["me"] = me_json(*account);
    return with_body(std::move(answer));
}

}  // namespace brn::localplas
