// The shop in force, the sales that need an approval, and the services that are one post each.
#include "Game/Session/Shop.h"

#include <algorithm>

#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Names.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Shop/ShopJson.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/JsonObject.h"
#include "Engine/Core/Text.h"
#include "Game/Session/Account.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/PlayerInventory.h"
#include "Game/Session/ServerLink.h"
#include "Game/Session/SessionEvents.h"

namespace brn {
namespace {

namespace json = eng::json;
using proto::RequestOp;

// Capsule machines with lower ids are the makers'.
constexpr uint16_t first_server_machine = 1000;
constexpr double pl_shop_refresh_seconds = 60;

// The approval's word for a sale of a base thing, and of a pack's.
struct SaleWords {
    const char* base;
    const char* pack;
};
constexpr SaleWords purchase_words{"ware", "custom"};
constexpr SaleWords gift_words{"gift", "custom_gift"};

// Works on its own copy of `details`. An item with no custom name is a base thing and is described
// by kind, ware number and key. A pack's item is described by its name alone: bought under the
// name "x", it gets kind "custom" and item "x", with no "ware".
json::Value with_thing(json::Value details, SaleWords words, ShopKind kind, uint16_t item) {
    const std::string pack_name = custom_item_name(kind, item);
    if (pack_name.empty()) {
        details["kind"] = words.base;
        details["ware"] = static_cast<int>(kind);
        details["item"] = item_key(kind, item);
    } else {
        details["kind"] = words.pack;
        details["item"] = pack_name;
    }
    return details;
}

}  // namespace

// ---- What is on sale

const ShopConfig& Shop::shop_config() const {
    // The reference may point into server_shop, which the next shop message replaces and a
    // disconnect clears, so it must not be kept.
    return server_shop ? *server_shop : default_shop_config();
}

SaleInfo Shop::sale_of(ShopKind kind, uint16_t id) const {
    return shop_config().sale_of(kind, id);
}

const ShopConfig& Shop::makers_config() const {
    // The service's own shop comes first, then that of an official server, then the built-in
    // default. A server that is not official never sets the prices of base things here.
    if (pl_shop) return *pl_shop;
    return joined_.on_official_server() ? shop_config() : default_shop_config();
}

uint32_t Shop::repair_cost(uint16_t weapon) const {
    // A pack's weapon is priced by the server in use, the others by the makers. The weapon's
    // present condition then decides how much of that price a repair costs.
    const ShopConfig& prices = is_pack_weapon(weapon) ? shop_config() : makers_config();
    return repair_price(prices.price_for_good(ShopKind::weapon, weapon), inventory_.weapon_condition(weapon));
}

uint32_t Shop::sell_price(ShopKind kind, uint16_t id) const {
    const ShopConfig& prices = custom_item_name(kind, id).empty() ? makers_config() : shop_config();
    // Only weapons wear; other things are bought back as if in full condition.
    if (kind != ShopKind::weapon) return sell_back_price(prices.price_for_good(kind, id), full_condition);
    const WeaponDef* weapon = weapon_def(id);
    // A weapon without a definition fetches nothing.
    return weapon ? prices.weapon_sell_price(*weapon, inventory_.weapon_condition(id)) : 0;
}

void Shop::refresh_pl_shop() {
    // The minute runs from the asking, not from the reply, so a failed request is not repeated at
    // once either. Asked at 100, the shop is not asked for again before 160.
    if (!account_.signed_in || clock_ - pl_shop_asked_at < pl_shop_refresh_seconds) return;
    pl_shop_asked_at = clock_;
    plas_.get(PlasCall::pl_shop, [this](const PlReply& reply) {
        ShopConfig config;
        // Parsed into a separate config, so a reply that cannot be read leaves the earlier shop in
        // force.
        if (shop_config_from_json(reply.result().get("config"), config)) pl_shop = std::move(config);
    });
}

const std::vector<PrizeBox>& Shop::bags() const {
    static const std::vector<PrizeBox> none;
    // Bags are the makers' alone. Unlike makers_config, this does not fall back on the default
    // shop: on a server that is not official the list stays empty until the service has answered.
    // `none` is static because a reference to it is returned.
    if (pl_shop) return pl_shop->bags;
    return joined_.on_official_server() ? shop_config().bags : none;
}

const PrizeBox* Shop::find_bag(uint16_t id) const {
    const auto bag = std::ranges::find(bags(), id, &PrizeBox::id);
    // Both calls of bags() return the same vector by reference, which is what makes the two
    // iterators comparable.
    return bag == bags().end() ? nullptr : &*bag;
}

std::vector<const PrizeBox*> Shop::capsule_machines() const {
    std::vector<const PrizeBox*> machines;
    if (pl_shop) {
        for (const PrizeBox& machine : pl_shop->capsules) {
            // The two sources are divided by id. With the service's shop at hand, machine 999 is
            // taken from it and machine 1000 from the server's; a 999 in the server's shop is
            // passed over below, so a server cannot replace a maker's machine.
            if (machine.id < first_server_machine) machines.push_back(&machine);
        }
    }
    // An official server's shop is the makers' own, and so stands in until theirs has arrived.
    const bool stands_in = !pl_shop && joined_.on_official_server();
    for (const PrizeBox& machine : shop_config().capsules) {
        if (stands_in || machine.id >= first_server_machine) machines.push_back(&machine);
    }
    return machines;
}

const PrizeBox* Shop::find_capsule(uint16_t id) const {
    // The vector is temporary, but its pointers lead into the configs, so the result outlives the
    // loop. It lasts until that config is replaced or cleared.
    for (const PrizeBox* machine : capsule_machines()) {
        if (machine->id == id) return machine;
    }
    return nullptr;
}

void Shop::request_shop_config() {
    link_.send_request({.op = RequestOp::shop_config});
}

void Shop::save_shop_config(const ShopConfig& config) {
    link_.send_message(proto::encode_shop_config(config));
    config_save = SaveOutcome::waiting;
    // A shop that came before this save must not count as the answer to it.
    shop_since_save_ = false;
}

void Shop::on_server_shop(ShopConfig config) {
    server_shop = std::move(config);
    if (config_save == SaveOutcome::waiting) shop_since_save_ = true;
}

void Shop::on_staff_result(bool ok) {
    if (config_save != SaveOutcome::waiting) return;
    // An ok may belong to another staff request, so it counts only if a shop has arrived since the
    // save. Save, new shop, ok gives `accepted`; save, then ok alone, stays `waiting`.
    if (!ok) {
        config_save = SaveOutcome::refused;
    } else if (shop_since_save_) {
        config_save = SaveOutcome::accepted;
    }
}

void Shop::on_disconnected() {
    server_shop.reset();
    // A save still waiting is given up, and on_staff_result then ignores what comes later.
    config_save = SaveOutcome::none;
}

// ---- Sales that the game server settles

void Shop::approve_then(json::Value details, uint32_t amount, Currency currency, TextHandler on_approved,
                        TextHandler on_refused) {
    // A sale takes two steps: the account service approves the amount, and on_approved then
    // carries that approval to the game server in a later update. Off a server, on_refused runs at
    // once, before this method returns, and nothing is posted.
    if (!joined_.server_info || !link_.in_lobby()) {
        on_refused("You are not on a server.");
        return;
    }
    // The approval is asked for this server, this amount and this currency; callers send the same
    // price along with it.
    details["server"] = joined_.server_info->server_id;
    details["amount"] = amount;
    details["currency"] = static_cast<int>(currency);
    plas_.pl_post(PlasCall::approval, details,
                  [on_approved = std::move(on_approved), on_refused = std::move(on_refused)](const PlReply& reply) {
                      if (reply.succeeded()) {
                          on_approved(reply.json.get("approval").as_string());
                      } else {
                          on_refused(reply.message());
                      }
                  });
}

Shop::TextHandler Shop::purchase_refusal() {
    // Refusals share the queue with the server's own results, so the screens read both in one
    // place.
    return [this](const std::string& text) { events_.shop_results.push_back({false, text}); };
}

std::optional<Offer> Shop::offer_or_refuse(ShopKind kind, uint16_t item, uint8_t offer) {
    const SaleInfo sale = sale_of(kind, item);
    // `offer` is an index: with two offers 0 and 1 pass, and 2 is refused. The offer is returned
    // as a copy, so a new shop arriving later does not change it. The refusal is queued here, and
    // callers have only to return.
    if (sale.on_sale && offer < sale.offers.size()) return sale.offers[offer];
    events_.shop_results.push_back({false, "That is not for sale."});
    return std::nullopt;
}

void Shop::buy(ShopKind kind, uint16_t item, uint8_t offer) {
    const std::optional<Offer> chosen = offer_or_refuse(kind, item, offer);
    if (!chosen) return;
    const uint32_t price = chosen->price;
    // Everything is captured by value, for this runs when the approval arrives. The message then
    // carries the price that was approved, even if the shop has changed in between.
    const auto send = [=, this](const std::string& approval) {
        link_.send_message(proto::encode_buy({kind, item, offer, approval, price}));
    };
    const json::Value details = with_thing(json::object({{"days", chosen->days}}), purchase_words, kind, item);
    approve_then(details, price, Currency::sp, send, purchase_refusal());
}

void Shop::send_gift(ShopKind kind, uint16_t item, uint8_t offer, const std::string& to) {
    const std::optional<Offer> chosen = offer_or_refuse(kind, item, offer);
    if (!chosen) return;
    // Cleaned once, before both uses, so that the approval and the gift message name the same
    // receiver.
    const std::string receiver = eng::sanitize_text(to, max_code_name);
    // The amount approved and the price sent are both the gift price, not the offer's own.
    const uint32_t price = shop_config().gift_price(chosen->price);
    const auto send = [=, this](const std::string& approval) {
        link_.send_message(proto::encode_send_gift({kind, item, offer, receiver, approval, price}));
    };
    const json::Value details =
        with_thing(json::object({{"days", chosen->days}, {"to", receiver}}), gift_words, kind, item);
    approve_then(details, price, Currency::sp, send, purchase_refusal());
}

void Shop::turn_capsule(uint16_t machine) {
    // Machine 999 is drawn by the account service in a single post; machine 1000 needs an approval
    // first and is then drawn by the game server.
    if (machine >= first_server_machine) {
        turn_server_capsule(machine);
    } else {
        post_draw(PlasCall::turn_capsule, machine, proto::CapsuleResult::from_json);
    }
}

void Shop::turn_server_capsule(uint16_t machine) {
    // Serves both a machine that is not there and an approval that is refused; the result names
    // the machine, so the screen can match it to the draw.
    const auto refuse = [this, machine](const std::string& text) {
        events_.capsule_results.push_back({.item = machine, .text = text});
    };
    const PrizeBox* box = shop_config().find_capsule(machine);
    if (!box) {
        refuse("That capsule is not in the machine.");
        return;
    }
    // Captures the id and not `box`, which points into a shop that may be replaced before the
    // approval comes.
    const auto send = [this, machine](const std::string& approval) {
        link_.send_request({.op = RequestOp::capsule, .item = machine, .approval = approval});
    };
    // Machine 1005 is named "capsule:1005" in the approval.
    const json::Value details =
        json::object({{"kind", "custom_capsule"}, {"item", eng::stringf("capsule:%u", machine)}, {"days", 0}});
    approve_then(details, box->coins, Currency::coins, send, refuse);
}

// ---- The account service's own

void Shop::post_draw(PlasCall call, uint16_t id, DrawReader read) {
    plas_.pl_post(call, json::object({{"id", id}}), [this, id, read](const PlReply& reply) {
        // The reader runs for a failed reply too, so a result is queued either way and whoever
        // waits for the draw gets an answer. On failure the reply's message replaces the text.
        proto::CapsuleResult result = read(reply.result(), id);
        if (!reply.succeeded()) result.text = reply.message();
        events_.capsule_results.push_back(std::move(result));
        account_.apply_reply_me(reply);
    });
}

void Shop::post_service(RequestOp op, PlasCall call, const json::Value& body) {
    plas_.pl_post(call, body, [this, op](const PlReply& reply) {
        // `op` travels with the result, because all the simple services share one queue and the
        // screens must tell them apart.
        auto result = proto::ServiceResult::from_json(reply.result(), op);
        if (!reply.succeeded()) result.text = reply.message();
        events_.sell_results.push_back(std::move(result));
        account_.apply_reply_me(reply);
    });
}

void Shop::post_for_shop_result(PlasCall call, const json::Value& body) {
    plas_.pl_post(call, body, [this](const PlReply& reply) {
        std::string text = reply.words();
        // On success the text is cleaned and held to the length allowed for results. The flag
        // beside it comes from accepted(), which is a separate question from succeeded().
        if (reply.succeeded()) text = eng::sanitize_text(text, proto::max_result_text);
        events_.shop_results.push_back({reply.accepted(), std::move(text)});
        account_.apply_reply_me(reply);
    });
}

void Shop::recharge_sp() {
    post_for_shop_result(PlasCall::recharge, {});
}

void Shop::use_item(uint16_t item, uint8_t value, const std::string& text) {
    post_for_shop_result(PlasCall::use_item, json::object({{"item", item}, {"value", value}, {"text", text}}));
}

void Shop::open_bag(uint16_t bag) {
    // Bags take the same path as the makers' capsules, so their results arrive in capsule_results.
    post_draw(PlasCall::open_bag, bag, proto::CapsuleResult::from_json);
}

void Shop::buy_bag(uint16_t bag, uint32_t count) {
    post_service(RequestOp::duffle_bags, PlasCall::buy_bags, json::object({{"id", bag}, {"n", count}}));
}

void Shop::buy_coins(uint32_t count) {
    post_service(RequestOp::coins, PlasCall::buy_coins, json::object({{"n", count}}));
}

void Shop::buy_horror(HorrorItemType item, uint32_t count) {
    post_service(RequestOp::horror_item, PlasCall::buy_horror,
                 json::object({{"item", static_cast<int>(item)}, {"n", count}}));
}

void Shop::buy_crate(uint16_t days) {
    post_service(RequestOp::supply_crate, PlasCall::buy_crate, json::object({{"days", days}}));
}

void Shop::carry_spray(uint16_t spray) {
    post_service(RequestOp::carry_spray, PlasCall::carry_spray, json::object({{"id", spray}}));
}

void Shop::open_gift(uint32_t gift) {
    post_service(RequestOp::open_gift, PlasCall::open_gift, json::object({{"id", gift}}));
}

void Shop::repair_weapon(uint16_t weapon) {
    const WeaponDef* def = weapon_def(weapon);
    // The service mends base weapons, named by their code. A pack's weapon and an unknown id are
    // refused here without a post, and that refusal goes to the queue where a real answer would
    // arrive.
    if (def && !is_pack_weapon(weapon)) {
        post_service(RequestOp::repair, PlasCall::repair, json::object({{"weapon", def->code}}));
        return;
    }
    const char* refusal =
        def ? "Ploverkin mends only its own guns: this server's are its own." : "You do not own that weapon.";
    events_.sell_results.push_back({.op = RequestOp::repair, .weapon = weapon, .text = refusal});
}

void Shop::sell(ShopKind kind, uint16_t item) {
    // Base things are sold to the account service, a pack's to the game server that brought them.
    // Both answers end in sell_results, the server's by way of its sell_result message.
    if (custom_item_name(kind, item).empty()) {
        post_service(RequestOp::sell, PlasCall::sell,
                     json::object({{"ware", static_cast<int>(kind)}, {"item", item_key(kind, item)}}));
    } else {
        link_.send_request({.op = RequestOp::sell, .item = item, .arg = static_cast<uint16_t>(kind)});
    }
}

}  // namespace brn
