// Sales of pack things kept until the account service has settled them. Such a thing lives only in this server's
// files, so the sale is written into the file that will hold its grant before the service is asked to charge for it;
// the grant then clears it in the same write. An answer that never came (a time-out, the service down after the
// request may have left) leaves the sale kept, and it is asked for again with the same approval, after a back-off and
// at every start, until the service grants or refuses it: it answers a repeat of a sale it settled as it did then.
#include <algorithm>
#include <array>
#include <utility>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

using brn::ShopKind;

constexpr double retry_seconds = 20;
constexpr uint64_t seconds_a_day = 86400;

constexpr const char* not_saved = "The change is in force, but it could not be saved.";

std::string waiting_text(PendingKind what) {
    switch (what) {
        case PendingKind::gift:
            return "Ploverkin has not answered yet: the gift waits for its answer and will be sent once it comes.";
        case PendingKind::capsule:
            return "Ploverkin has not answered yet: the turn waits for its answer and its prize will be yours once "
                   "it comes.";
        case PendingKind::sell_back:
            return "Ploverkin has not answered yet: the sale waits for its answer and will be completed once it comes.";
        case PendingKind::purchase: break;
    }
    return "Ploverkin has not answered yet: the purchase waits for its answer and will be completed once it comes.";
}

std::string nothing_text(PendingKind what) {
    switch (what) {
        case PendingKind::gift: return "Ploverkin's services are down: nothing was sent.";
        case PendingKind::capsule: return "Ploverkin's services are down: the capsule was not turned.";
        case PendingKind::sell_back: return "Ploverkin's services are down: nothing was sold.";
        case PendingKind::purchase: break;
    }
    return "Ploverkin's services are down: nothing was bought.";
}

brn::Prize prize_of(const PendingSale& sale) {
    const brn::WeaponDef* weapon = brn::pack::find_weapon_by_name(sale.code);
    return {.kind = brn::PrizeKind::weapon,
            .item = weapon ? weapon->id : uint16_t{0},
            .days = sale.days,
            .lo = 0,
            .hi = 0,
            .weight = 1};
}

}  // namespace

Peer* ShopDesk::peer_of(uint64_t account) {
    Account* loaded = loaded_account ? loaded_account(account) : nullptr;
    return loaded ? peers_.find_peer_of_account(loaded) : nullptr;
}

void ShopDesk::tell_buyer(const PendingSale& sale, bool ok, const std::string& text) {
    Peer* buyer = peer_of(sale.buyer);
    if (!buyer) return;
    if (sale.what == PendingKind::sell_back) return tell_seller(sale, ok, text);
    if (sale.what != PendingKind::capsule) return send_shop_result(buyer->id, ok, text);
    brn::Prize prize = prize_of(sale);
    if (!ok) prize = {.kind = brn::PrizeKind::weapon, .item = 0, .days = 0, .lo = 0, .hi = 0, .weight = 1};
    outbox_.send(buyer->id,
                 brn::proto::encode_capsule_result({.item = sale.item, .ok = ok, .prize = prize, .text = text}));
}

void ShopDesk::keep_and_ask(uint32_t peer, uint64_t holder, PendingSale sale, std::string unkept) {
    if (!post_sale || (can_ask_service && !can_ask_service())) {
        return tell_buyer(sale, false, nothing_text(sale.what));
    }
    // Granted while its sell-back waits, it would be taken off with the thing sold.
    const Account* holding = loaded_account ? loaded_account(holder) : nullptr;
    if (holding && sale.what != PendingKind::gift && holding->selling(sale.code)) {
        return tell_buyer(sale, false, "That item is being sold back just now: wait for the sale's answer.");
    }
    // The sale's own number, which the service keeps with it: a retry of this sale is answered as it was, while a
    // spent approval sent again by its buyer is a new sale, and is refused.
    std::array<uint8_t, 16> number{};
    eng::json::Value body;
    if (eng::random_bytes(number) != 0 || !eng::json::parse(sale.request, body)) {
        return tell_buyer(sale, false, nothing_text(sale.what));
    }
    body["sale"] = eng::to_hex(number);
    sale.request = body.dump();
    const std::string request = sale.request;
    // Not asked for by a retry before its file holds it.
    asking_.insert(request);
    if (!change_account || !change_account(holder, [&sale](Account& account) { account.pending.push_back(sale); })) {
        asking_.erase(request);
        drop_pending(holder, request);
        if (peers_.find_peer(peer)) tell_buyer(sale, false, unkept);
        return;
    }
    answer_when_saved(holder, [this, holder, sale = std::move(sale), unkept = std::move(unkept)](bool kept) {
        if (kept) return ask_service(holder, sale, true);
        asking_.erase(sale.request);
        eng::log_print(eng::LogLevel::error, "Shop: a sale of %s for #%llu could not be kept, so it was not asked for",
                       sale.code.c_str(), static_cast<unsigned long long>(sale.buyer));
        drop_pending(holder, sale.request);
        tell_buyer(sale, false, unkept);
    });
}

void ShopDesk::ask_service(uint64_t holder, const PendingSale& sale, bool first) {
    eng::json::Value body;
    if (!eng::json::parse(sale.request, body)) {
        eng::log_print(eng::LogLevel::error, "Shop: a kept sale of %s for #%llu cannot be read; it is dropped",
                       sale.code.c_str(), static_cast<unsigned long long>(sale.buyer));
        return drop_pending(holder, sale.request);
    }
    // A retry says so: the service then answers a sale it settled already as it did, and charges nothing more.
    if (!first) body["again"] = true;
    const auto& post = sale.what == PendingKind::sell_back ? post_sell_back : post_sale;
    if (!post) return;
    asking_.insert(sale.request);
    post(body, [this, holder, sale, first](const PlasReply& reply) { on_settled(holder, sale, reply, first); });
}

void ShopDesk::on_settled(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first) {
    asking_.erase(sale.request);
    // A holder let go meanwhile is loaded again: his file holds the sale.
    const Account* kept = loaded_account ? loaded_account(holder) : nullptr;
    if (!kept && find_or_load) kept = find_or_load("#" + std::to_string(holder));
    const bool still_kept = kept && std::ranges::any_of(kept->pending, [&sale](const PendingSale& other) {
                                return other.request == sale.request;
                            });
    if (!still_kept) return;
    if (reply.ok())
        return sale.what == PendingKind::sell_back ? sell_back_paid(holder, sale, reply)
                                                   : grant_pending(holder, sale, reply);
    if (reply.final()) {
        drop_pending(holder, sale.request);
        return tell_buyer(sale, false, reply.error);
    }
    eng::log_print(eng::LogLevel::warn, "Shop: no answer for the sale of %s to #%llu (%s); it is asked for again",
                   sale.code.c_str(), static_cast<unsigned long long>(sale.buyer), reply.error.c_str());
    retry_at_ = clock_.now + retry_seconds;
    if (first) tell_buyer(sale, false, waiting_text(sale.what));
}

void ShopDesk::drop_pending(uint64_t holder, const std::string& request) {
    if (!change_account) return;
    change_account(holder, [&request](Account& account) {
        std::erase_if(account.pending, [&request](const PendingSale& sale) { return sale.request == request; });
    });
}

void ShopDesk::grant_pending(uint64_t holder, const PendingSale& sale, const PlasReply& reply) {
    const uint64_t now = clock_.unix_now();
    const uint64_t receiver = sale.what == PendingKind::gift ? reply.body.get("to").as_uint64() : sale.buyer;
    const auto clear = [&sale](Account& account) {
        std::erase_if(account.pending, [&sale](const PendingSale& other) { return other.request == sale.request; });
    };
    const auto add = [&](Account& account) {
        if (sale.what == PendingKind::gift) {
            // A gift is a grant of its own, even beside one of the same code.
            account.custom.push_back({.code = sale.code,
                                      .until = sale.days == 0 ? 0 : now + uint64_t{sale.days} * seconds_a_day,
                                      .kind = sale.kind});
            return;
        }
        account.extend_custom(sale.code, sale.kind, sale.days, now);
        // A bought weapon is carried at once by a player who is here.
        const brn::WeaponDef* weapon = sale.kind == static_cast<uint8_t>(ShopKind::weapon) &&
                                               sale.what == PendingKind::purchase && peer_of(account.id)
                                           ? brn::weapon_def(sale.item)
                                           : nullptr;
        if (weapon) account.overrides[brn::loadout_slot_for(account.loadout, *weapon)] = sale.code;
    };
    if (receiver == 0) {
        // Paid for, and nobody to give it to: kept, so that the file says so, and never told as sent.
        eng::log_print(eng::LogLevel::error, "Shop: the gift of %s names no receiver; it stays kept in #%llu.cfg",
                       sale.code.c_str(), static_cast<unsigned long long>(holder));
        return tell_buyer(sale, false, waiting_text(sale.what));
    }
    bool written = true;
    if (receiver == holder) {
        written = change_account(holder, [&](Account& account) {
            add(account);
            clear(account);
        });
    } else {
        // The grant is written before the kept sale is let go.
        written = change_account(receiver, add);
        drop_pending(holder, sale.request);
    }
    if (!written) {
        eng::log_print(eng::LogLevel::error, "Shop: %s paid by #%llu is not yet in the account's file",
                       sale.code.c_str(), static_cast<unsigned long long>(sale.buyer));
    }
    std::string text;
    if (sale.what == PendingKind::capsule) {
        const brn::Prize prize = prize_of(sale);
        text = brn::describe_prize(prize);
        const brn::PrizeBox* machine = shop.find_capsule(sale.item);
        Peer* buyer = peer_of(sale.buyer);
        if (machine && buyer && staff_.accounts.log) {
            staff_.accounts.log(*buyer->account, nullptr, "capsule.draw", "", machine->name + ": " + text);
        }
    } else if (sale.what == PendingKind::gift) {
        eng::json::Value request;
        eng::json::parse(sale.request, request);
        const eng::json::Value& told = reply.body.get("text");
        text = told.is_string() ? told.as_string()
                                : "You've successfully sent the gift: " +
                                      brn::item_display_name(static_cast<ShopKind>(sale.kind), sale.item) + " to " +
                                      request.get("to").as_string() + ".";
    } else {
        const auto kind = static_cast<ShopKind>(sale.kind);
        text = (kind == ShopKind::force ? "Joined " : "Bought ") + brn::item_display_name(kind, sale.item) +
               sale_period_text(kind, sale.item, sale.days) + ".";
    }
    if (sale.what == PendingKind::gift) {
        if (const Peer* taker = peer_of(receiver)) {
            // He hears of it once his file holds it.
            const std::string name = brn::item_display_name(static_cast<ShopKind>(sale.kind), sale.item);
            answer_when_saved(receiver, [this, taker_id = taker->id, name](bool saved) {
                Peer* still = peers_.find_peer(taker_id);
                if (!saved || !still) return;
                outbox_.send_notice(taker_id, brn::proto::NoticeKind::success,
                                    "You received a gift on this server: " + name + ".");
                if (refresh_profile) refresh_profile(*still);
            });
        }
    }
    answer_when_saved(receiver, reply.body.get("me"), [this, sale, text](bool saved) {
        tell_buyer(sale, true, saved ? text : text + " " + not_saved);
        const Peer* buyer = peer_of(sale.buyer);
        if (buyer && buyer->room != 0 && sale.what == PendingKind::purchase && resend_room) resend_room(*buyer);
    });
}

void ShopDesk::retry_pending_sales() {
    if (!post_sale || !loaded_account) return;
    if (!resumed_) {
        resumed_ = true;
        // Kept loaded while they hold kept sales, so that the answer finds them.
        if (accounts_with_pending && find_or_load) {
            for (const uint64_t id : accounts_with_pending())
                find_or_load("#" + std::to_string(id));
        }
    } else if (clock_.now < retry_at_) {
        return;
    }
    retry_at_ = clock_.now + retry_seconds;
    if (!loaded_accounts) return;
    for (Account* account : loaded_accounts()) {
        // Copied: an answer given at once changes the list.
        const std::vector<PendingSale> kept = account->pending;
        for (const PendingSale& sale : kept) {
            if (!asking_.contains(sale.request)) ask_service(account->id, sale, false);
        }
    }
}

}  // namespace brns
