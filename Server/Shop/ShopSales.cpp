// Purchases and gifts. The client has the account service's approval for the amount already; the server checks the
// request against the shop in use, has the service settle it and then grants the pack things that it keeps itself.
//
// A base thing is the service's to keep: its own record is the truth, and the player's profile is read from it. So an
// answer that never came is no lost sale, and no word that nothing was bought: the buyer is told that the answer is
// still to come, and his profile is read again from the service, which shows whether it was.
#include <algorithm>
#include <utility>

#include "Common/Rules/Names.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

using brn::ShopKind;

constexpr uint8_t highest_kind = 3;  // brn::ShopKind::spray

constexpr const char* not_saved = "The change is in force, but it could not be saved.";
constexpr const char* cannot_keep_sale = "This server cannot save what it sells just now: nothing was bought.";
constexpr const char* cannot_keep_gift = "This server cannot save what it sells just now: nothing was sent.";
constexpr const char* bought_unanswered =
    "Ploverkin has not answered yet: your inventory will show whether it was bought once it does.";
constexpr const char* sent_unanswered =
    "Ploverkin has not answered yet: your SP will show whether the gift was sent once it does.";
constexpr double doubtful_read_seconds = 20;  // between two reads of a profile that a lost answer left in doubt
constexpr int doubtful_reads = 2;             // the second after the service has had time to finish the sale

bool service_down(const PlasReply& reply) {
    return reply.status == 0 || reply.status >= 500;
}

// Whatever the service gave, it is a token: printable, without blanks. Anything else it never gave, and it would
// refuse it.
bool token_shaped(std::string_view approval) {
    return !approval.empty() && std::ranges::all_of(approval, [](char c) { return c > ' ' && c < 0x7F; });
}

// Body of a sale request, keys in the order the service reads them.
eng::json::Value sale_body(uint64_t account, const std::string& approval, const brn::Offer& offer, uint32_t amount,
                           const std::string* receiver, ShopKind kind, uint16_t item, const std::string& code) {
    eng::json::Value body;
    body["account"] = account;
    body["approval"] = approval;
    body["amount"] = amount;
    body["currency"] = 0;
    body["days"] = offer.days;
    if (receiver) body["to"] = *receiver;
    if (code.empty()) {
        body["kind"] = receiver ? "gift" : "ware";
        body["ware"] = static_cast<uint8_t>(kind);
        body["item"] = brn::item_key(kind, item);
    } else {
        body["kind"] = receiver ? "custom_gift" : "custom";
        body["item"] = code;
    }
    return body;
}

// The record a sale of a pack thing is kept by until the service has settled it.
PendingSale kept_sale(PendingKind what, uint64_t buyer, ShopKind kind, uint16_t item, const std::string& code,
                      uint16_t days, const eng::json::Value& body) {
    return {.what = what,
            .buyer = buyer,
            .request = body.dump(),
            .code = code,
            .kind = static_cast<uint8_t>(kind),
            .item = item,
            .days = days,
            .kept_at = 0,
            .number = {}};
}

}  // namespace

std::string sale_period_text(ShopKind kind, uint16_t item, uint16_t days) {
    if (kind == ShopKind::item) {
        const brn::PartDef* part = brn::part_def(item);
        if (part && part->is_one_use()) return {};
    }
    if (days == 0) return " for good";
    return eng::stringf(" for %u day%s", static_cast<unsigned>(days), days == 1 ? "" : "s");
}

void ShopDesk::send_shop_result(uint32_t peer, bool ok, const std::string& text) {
    outbox_.send(peer, brn::proto::encode_shop_result({.ok = ok, .text = text}));
}

void ShopDesk::buy(Peer& peer, const brn::proto::Buy& buy) {
    if (static_cast<uint8_t>(buy.kind) > highest_kind) return;
    const brn::SaleInfo info = shop.sale_of(buy.kind, buy.item);
    if (!info.on_sale || !info.listed || buy.offer >= info.offers.size()) {
        return send_shop_result(
            peer.id, false, buy.kind == ShopKind::force ? "That force is not for sale." : "That item is not for sale.");
    }
    const brn::Offer offer = info.offers[buy.offer];
    if (offer.price != buy.price)
        return send_shop_result(peer.id, false, "The price changed: look again before you buy.");
    if (buy.approval.empty()) {
        return send_shop_result(peer.id, false, "Every sale needs your own approval from Ploverkin.");
    }
    Sale sale{.peer = peer.id,
              .account = peer.account->id,
              .kind = buy.kind,
              .item = buy.item,
              .code = brn::custom_item_name(buy.kind, buy.item),
              .offer = offer,
              .name = brn::item_display_name(buy.kind, buy.item),
              .receiver = {}};
    const eng::json::Value body =
        sale_body(sale.account, buy.approval, offer, offer.price, nullptr, sale.kind, sale.item, sale.code);
    if (sale.code.empty()) {
        // Never asked: a request that cannot leave is surely not charged.
        if (!can_ask_service()) {
            return send_shop_result(peer.id, false, "Ploverkin's services are down: nothing was bought.");
        }
        return post_sale(body, [this, sale = std::move(sale)](const PlasReply& reply) { on_bought(sale, reply); });
    }
    // A pack thing lives only in this server's file: the sale is kept there before it is charged for.
    keep_and_ask(sale.account,
                 kept_sale(PendingKind::purchase, sale.account, sale.kind, sale.item, sale.code, offer.days, body),
                 cannot_keep_sale);
}

void ShopDesk::on_bought(const Sale& sale, const PlasReply& reply) {
    Peer* peer = peers_.find_peer(sale.peer);
    // Perhaps charged and granted all the same.
    if (reply.status == 0) read_back(sale.account);
    if (!reply.ok()) {
        if (!peer) return;
        if (reply.status == 0) return send_shop_result(sale.peer, false, bought_unanswered);
        return send_shop_result(
            sale.peer, false, service_down(reply) ? "Ploverkin's services are down: nothing was bought." : reply.error);
    }
    const char* verb = sale.kind == ShopKind::force ? "Joined " : "Bought ";
    const std::string text = verb + sale.name + sale_period_text(sale.kind, sale.item, sale.offer.days) + ".";
    answer_when_saved(0, reply.body.get("me"), [this, peer_id = sale.peer, text](bool saved) {
        const Peer* buyer = peers_.find_peer(peer_id);
        if (!buyer) return;
        send_shop_result(peer_id, true, saved ? text : text + " " + not_saved);
        if (buyer->room != 0) resend_room(*buyer);
    });
}

void ShopDesk::read_back(uint64_t account) {
    DoubtfulProfile& doubt = doubtful_[account];
    doubt.reads_wanted = doubtful_reads;
    doubt.next = clock_.now;
    read_doubtful_profiles();
}

void ShopDesk::read_doubtful_profiles() {
    for (auto it = doubtful_.begin(); it != doubtful_.end();) {
        const uint64_t account = it->first;
        DoubtfulProfile& doubt = it->second;
        // One who left has his profile read anew when he comes back.
        if (!peer_of(account)) {
            it = doubtful_.erase(it);
            continue;
        }
        ++it;
        if (doubt.reading || clock_.now < doubt.next) continue;
        doubt.reading = true;
        doubt.next = clock_.now + doubtful_read_seconds;
        read_profile(account, [this, account](const PlasReply& reply) {
            const auto found = doubtful_.find(account);
            if (found == doubtful_.end()) return;
            found->second.reading = false;
            // One that failed is asked again after the pause, until the service answers.
            if (!reply.ok() || reply.body.get("id").as_uint64() != account) return;
            apply_account(reply.body);
            if (--found->second.reads_wanted <= 0) doubtful_.erase(found);
        });
    }
}

void ShopDesk::answer_when_saved(uint64_t account, std::function<void(bool saved)> answer) {
    answer_when_written(account, [answer = std::move(answer)](eng::WriteOutcome outcome) {
        answer(outcome == eng::WriteOutcome::written);
    });
}

void ShopDesk::answer_when_written(uint64_t account, std::function<void(eng::WriteOutcome outcome)> answer) {
    if (account == 0) return answer(eng::WriteOutcome::written);
    when_written(account, std::move(answer));
}

void ShopDesk::answer_when_saved(uint64_t account, eng::json::Value me, std::function<void(bool saved)> answer) {
    answer_when_saved(account, [this, me = std::move(me), answer = std::move(answer)](bool saved) {
        apply_account(me);
        answer(saved);
    });
}

void ShopDesk::send_gift(Peer& peer, const brn::proto::SendGift& gift) {
    if (static_cast<uint8_t>(gift.kind) > highest_kind) return;
    const brn::SaleInfo info = shop.sale_of(gift.kind, gift.item);
    if (!info.on_sale || !info.listed || gift.offer >= info.offers.size()) {
        return send_shop_result(peer.id, false, "That item is not for sale.");
    }
    const std::string name = brn::item_display_name(gift.kind, gift.item);
    if (!info.giftable) return send_shop_result(peer.id, false, name + " cannot be sent as a gift.");
    const brn::Offer offer = info.offers[gift.offer];
    const uint32_t price = shop.gift_price(offer.price);
    if (price != gift.price) {
        return send_shop_result(peer.id, false, "The price changed: look again before you send it.");
    }
    // An empty approval is the service's to refuse.
    Sale sale{.peer = peer.id,
              .account = peer.account->id,
              .kind = gift.kind,
              .item = gift.item,
              .code = brn::custom_item_name(gift.kind, gift.item),
              .offer = offer,
              .name = name,
              .receiver = eng::sanitize_text(gift.to, brn::max_code_name)};
    const eng::json::Value body =
        sale_body(sale.account, gift.approval, offer, price, &sale.receiver, sale.kind, sale.item, sale.code);
    if (sale.code.empty()) {
        if (!can_ask_service()) {
            return send_shop_result(peer.id, false, "Ploverkin's services are down: nothing was sent.");
        }
        return post_sale(body, [this, sale = std::move(sale)](const PlasReply& reply) { on_gift_sent(sale, reply); });
    }
    // A pack gift is kept in a file before the service is asked: what this server can tell of it is told first, so
    // that no request the service is sure to refuse writes anything.
    const std::string refusal = pack_gift_refusal(*peer.account, sale.receiver, gift.approval);
    if (!refusal.empty()) return send_shop_result(peer.id, false, refusal);
    // A receiver who is not here is read from his file on the writer's thread; the tick goes on meanwhile.
    const std::string receiver = sale.receiver;
    load(receiver, [this, sale = std::move(sale), body, days = offer.days](const Account* taker) {
        // A giver who left meanwhile has nothing kept nor charged.
        const Peer* giver = peers_.find_peer(sale.peer);
        if (!giver || !giver->account || giver->account->id != sale.account) return;
        const std::string refusal = receiver_refusal(*giver->account, taker, sale.code);
        if (!refusal.empty()) return send_shop_result(sale.peer, false, refusal);
        // In the giver's own file: the receiver's is written only with the grant, once the service has charged.
        keep_and_ask(sale.account,
                     kept_sale(PendingKind::gift, sale.account, sale.kind, sale.item, sale.code, days, body),
                     cannot_keep_gift);
    });
}

std::string ShopDesk::pack_gift_refusal(const Account& giver, const std::string& receiver,
                                        const std::string& approval) {
    if (!token_shaped(approval)) return "Every sale needs your own approval from Ploverkin.";
    if (brn::rank_for_xp(giver.xp) < brn::gift_rank) {
        return eng::stringf("Sending gifts takes rank %d.", brn::gift_rank);
    }
    if (receiver.empty() || eng::equal_nocase(receiver, giver.code_name))
        return "There is no such soldier to send it to.";
    return {};
}

std::string ShopDesk::receiver_refusal(const Account& giver, const Account* taker, const std::string& code) {
    // One without a file here is known to the service alone.
    if (taker && taker->blocks(giver.id)) return "That soldier takes no gifts from you.";
    if (taker && taker->selling(code)) {
        return "That soldier is selling that item back just now: send it once his sale is answered.";
    }
    return {};
}

void ShopDesk::on_gift_sent(const Sale& sale, const PlasReply& reply) {
    // Perhaps charged and sent all the same: his SP tell.
    if (reply.status == 0) read_back(sale.account);
    if (!reply.ok()) {
        if (!peers_.find_peer(sale.peer)) return;
        if (reply.status == 0) return send_shop_result(sale.peer, false, sent_unanswered);
        return send_shop_result(sale.peer, false,
                                service_down(reply) ? "Ploverkin's services are down: nothing was sent." : reply.error);
    }
    apply_account(reply.body.get("me"));
    const eng::json::Value& told = reply.body.get("text");
    const std::string text = told.is_string()
                                 ? told.as_string()
                                 : "You've successfully sent the gift: " + sale.name + " to " + sale.receiver + ".";
    if (peers_.find_peer(sale.peer)) send_shop_result(sale.peer, true, text);
}

}  // namespace brns
