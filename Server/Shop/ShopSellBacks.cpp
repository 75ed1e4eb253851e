// Selling a pack thing back. The account service pays the SP; the thing lives only in this server's files. So the
// sell-back is written into the seller's file, with a number of its own, before the service is asked to pay: from
// then on the grant sold is gone from his lists and cannot be carried, worn or sold again. The service's payment takes
// the grant off and clears the record in one write, and only then is the seller told he was paid; a refusal clears
// the record and gives the grant back; no answer keeps it, and it is asked for again with the kept sales, marked as
// a repeat, which the service answers as it did the first time without paying twice.
//
// One grant is sold at a time, though a player may hold several of one code (one bought, one given to him): the last
// one for good that a sale paid for. The request names it by the numbers of the sales that paid for it, so that the
// service pays back a share of what those paid and keeps what it holds of the others.
#include <algorithm>
#include <array>
#include <utility>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

constexpr const char* not_saved = "The change is in force, but it could not be saved.";
constexpr const char* not_owned = "You do not own that here.";
constexpr const char* not_sold_back = "A prize from a capsule cannot be sold back.";
constexpr const char* service_down = "Ploverkin's services are down: nothing was sold.";
constexpr const char* unkept = "This server cannot save the sale just now: nothing was sold.";

brn::proto::ServiceResult sell_result(brn::ShopKind kind, uint16_t item) {
    return {.op = brn::proto::RequestOp::sell,
            .ok = false,
            .weapon = kind == brn::ShopKind::weapon ? item : brn::no_weapon,
            .text = {}};
}

}  // namespace

void ShopDesk::custom_sell(Peer& peer, const brn::proto::Request& request) {
    const auto kind = static_cast<brn::ShopKind>(request.arg & 0xFF);
    const std::string code = brn::custom_item_name(kind, request.item);
    brn::proto::ServiceResult answer = sell_result(kind, request.item);
    const auto reply = [this, &answer](uint32_t to, std::string text) {
        answer.text = std::move(text);
        outbox_.send(to, brn::proto::encode_sell_result(answer));
    };
    Account& account = *peer.account;
    const auto of_code = [&code](const CustomGrant& grant) { return grant.code == code; };
    // A grant whose sell-back waits for its answer is his no longer.
    const CustomGrant* on_sale = account.grant_on_sale(code);
    const bool owned = std::ranges::any_of(
        account.custom, [&](const CustomGrant& grant) { return of_code(grant) && &grant != on_sale; });
    if (code.empty() || !owned) return reply(peer.id, not_owned);
    // A grant of it that still waits for its answer would be taken off with the thing sold, or come back after it;
    // one sell-back of a thing at a time keeps each naming the grant it sells.
    // His own gift of it to another is granted in the receiver's file, and holds nothing of his back. A capsule turn
    // still to be drawn may grant any of its machine's prizes.
    const auto grants_here = [&](const PendingSale& kept) {
        if (std::ranges::find(kept.prizes, code, &PendingSale::TurnPrize::code) != kept.prizes.end()) return true;
        return kept.code == code && !(kept.what == PendingKind::gift && kept.buyer == account.id);
    };
    if (std::ranges::any_of(account.pending, grants_here)) {
        return reply(peer.id, "That item waits for a sale's answer just now: sell it once that has come.");
    }
    if (account.pending.size() >= most_kept_sales) {
        return reply(peer.id, "Too many of your sales wait for Ploverkin's answer: nothing was sold.");
    }
    const CustomGrant* sold = account.grant_to_sell(code);
    if (!sold) {
        // The service never sold a prize, so it pays nothing back for one; a rental bought for a fraction of the
        // price would otherwise sell for more than it cost.
        const bool won = std::ranges::any_of(account.custom, [&](const CustomGrant& grant) {
            return of_code(grant) && grant.until == 0 && grant.unpaid_prize();
        });
        return reply(peer.id, won ? not_sold_back : "A rented item cannot be sold.");
    }
    if (!can_ask_service()) return reply(peer.id, service_down);
    // The sell-back's own number, which the service keeps with its payment: a repeat of it is answered as it was.
    std::array<uint8_t, 16> number{};
    if (eng::random_bytes(number) != 0) return reply(peer.id, service_down);
    eng::json::Value body;
    body["account"] = account.id;
    body["item"] = code;
    body["amount"] = brn::sell_back_price(shop.price_for_good(kind, request.item), brn::full_condition);
    body["sale"] = eng::to_hex(number);
    // The grant sold, as the service knows it: what those sales paid bounds what it pays back, and only it goes. None
    // for a grant from before its sales had numbers.
    eng::json::Value& grants = body["grants"].make_array();
    for (const std::string& paid : sold->paid_by)
        grants.push_back(paid);
    PendingSale sale{.what = PendingKind::sell_back,
                     .buyer = account.id,
                     .request = body.dump(),
                     .code = code,
                     .kind = static_cast<uint8_t>(kind),
                     .item = request.item,
                     .days = 0,
                     .kept_at = clock_.unix_now(),
                     .number = body.get("sale").as_string(),
                     .grant = std::string(sold->key())};
    // Not asked for by a retry before the file holds it.
    asking_.insert(sale.number);
    change_account(account.id, [&sale](Account& seller) { seller.pending.push_back(sale); });
    // The grant sold is gone from his lists from here on.
    send_account(peer);
    answer_when_written(account.id, [this, sale = std::move(sale)](eng::WriteOutcome kept) {
        if (kept == eng::WriteOutcome::written) return ask_service(sale.buyer, sale, true);
        eng::log_print(eng::LogLevel::error,
                       "Shop: a sell-back of %s by #%llu could not be kept, so it was not asked for", sale.code.c_str(),
                       static_cast<unsigned long long>(sale.buyer));
        drop_unkept(sale.buyer, sale, unkept, kept);
    });
}

void ShopDesk::sell_back_paid(uint64_t holder, const PendingSale& sale, const PlasReply& reply) {
    // The thing goes and the record with it, in one write: a file either still asks for the payment or is done.
    change_account(holder, [&sale](Account& account) {
        account.remove_sold(sale);
        std::erase_if(account.pending, [&sale](const PendingSale& other) { return other.same_sale(sale); });
    });
    asking_.erase(sale.number);
    held_back_.erase(sale.number);
    const std::string text = "Sold for " + eng::group_digits(reply.body.get("paid").as_uint64()) + " SP.";
    answer_when_saved(holder, reply.body.get("me"), [this, sale, text](bool saved) {
        tell_seller(sale, true, saved ? text : text + " " + not_saved);
    });
}

void ShopDesk::tell_seller(const PendingSale& sale, bool ok, const std::string& text) {
    Peer* seller = peer_of(sale.buyer);
    if (!seller) return;
    brn::proto::ServiceResult answer = sell_result(static_cast<brn::ShopKind>(sale.kind), item_now(sale));
    answer.ok = ok;
    answer.text = text;
    outbox_.send(seller->id, brn::proto::encode_sell_result(answer));
    // A refused or unsaved sell-back gives the thing back to his lists; a paid one is sent with the service's view.
    if (!ok) send_account(*seller);
}

}  // namespace brns
