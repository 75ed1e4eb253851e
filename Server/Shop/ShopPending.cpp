// Sales of pack things kept until the account service has settled them. Such a thing lives only in this server's
// files, so the sale is written into the file that will hold its grant before the service is asked to charge for it;
// the grant then clears it in the same write. An answer that never came (a time-out, the service down after the
// request may have left) leaves the sale kept, and it is asked for again with the same approval, after a back-off and
// at every start, until the service grants or refuses it: it answers a repeat of a sale it settled as it did then.
//
// Each sale is known by its own number. A refusal lets a kept sale go only when it proves that the sale was never
// charged, and its buyer hears of it once a write of the file without it has succeeded; any other refusal keeps it,
// asked for less often, until a week has passed, when it is given up and left to staff.
//
// A gift is kept in its giver's file, so that nothing is written into the receiver's before the service has charged
// for it. It is granted in the receiver's file first, and let go in the giver's only once the receiver's file holds
// it; the receiver's file remembers the sale's number, so that a second answer grants nothing. A file keeps at most
// `most_kept_sales`, so that a flood of sales the service will refuse cannot grow it without end.
#include <algorithm>
#include <array>
#include <utility>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Names.h"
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
// For a sale whose answer did not settle it either way: a refusal that proves nothing, or a grant without its receiver.
constexpr double slow_retry_seconds = 600;
// The service's word for a sale that it never charged: a retry whose approval it neither holds nor settled.
constexpr std::string_view never_settled = "never_settled";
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

std::string crowded_text(PendingKind what) {
    const std::string waiting = "Too many of your sales wait for Ploverkin's answer: ";
    switch (what) {
        case PendingKind::gift: return waiting + "nothing was sent.";
        case PendingKind::capsule: return waiting + "the capsule was not turned.";
        case PendingKind::sell_back: return waiting + "nothing was sold.";
        case PendingKind::purchase: break;
    }
    return waiting + "nothing was bought.";
}

const char* what_text(PendingKind what) {
    switch (what) {
        case PendingKind::gift: return "a gift";
        case PendingKind::capsule: return "a capsule turn";
        case PendingKind::sell_back: return "a sell-back";
        case PendingKind::purchase: break;
    }
    return "a purchase";
}

// Who the kept sale's `buyer` is, in the words of the log.
const char* by_text(PendingKind what) {
    switch (what) {
        case PendingKind::gift: return "sent by";
        case PendingKind::capsule: return "turned by";
        case PendingKind::sell_back: return "sold back by";
        case PendingKind::purchase: break;
    }
    return "bought by";
}

// What a kept sale is of, for the log: its code, or a turn's machine before its prize is drawn.
std::string thing_of(const PendingSale& sale) {
    if (!sale.code.empty()) return sale.code;
    return eng::stringf("capsule:%u", static_cast<unsigned>(sale.item));
}

// The prize drawn for a paid turn, with its weapon's number in this run.
brn::Prize prize_of(const PendingSale& sale) {
    brn::Prize prize = sale.prize;
    if (!sale.code.empty()) {
        const brn::WeaponDef* weapon = brn::pack::find_weapon_by_name(sale.code);
        prize.item = weapon ? weapon->id : brn::no_weapon;
    }
    return prize;
}

// A gift's receiver as its giver named him, cleaned as when it was sent; empty when the request names nobody.
std::string receiver_of(const PendingSale& sale) {
    eng::json::Value request;
    if (!eng::json::parse(sale.request, request) || !request.get("to").is_string()) return {};
    return eng::sanitize_text(request.get("to").as_string(), brn::max_code_name);
}

// A sale's key among those being asked: its number, or for a sale kept before there were numbers, its request.
const std::string& key_of(const PendingSale& sale) {
    return sale.number.empty() ? sale.request : sale.number;
}

// A refusal of the first request changes nothing and nothing came before it. A retry's refusal proves the sale
// uncharged only when the service says so: it may have charged for the first request and then forgotten it, or the
// refusal may be about the request's signature rather than the sale.
bool proves_uncharged(const PlasReply& reply, bool first) {
    if (!reply.final() || reply.ok()) return false;
    return first || reply.body.get("code").as_string() == never_settled;
}

}  // namespace

uint16_t item_now(const PendingSale& sale) {
    // No weapon, force or part has this number.
    constexpr uint16_t names_nothing = brn::no_weapon;
    return brn::parse_item_code(static_cast<ShopKind>(sale.kind), sale.code).value_or(names_nothing);
}

Peer* ShopDesk::peer_of(uint64_t account) {
    Account* loaded = loaded_account(account);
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

void ShopDesk::keep_and_ask(uint64_t holder, PendingSale sale, std::string unkept) {
    if (!can_ask_service()) return tell_buyer(sale, false, nothing_text(sale.what));
    const Account* holding = loaded_account(holder);
    // Nothing refused here depends on the thing granted. A grant that lands while a sell-back of its
    // code waits is a grant of its own, which the sell-back's payment leaves (Account::extend_custom).
    if (holding && holding->pending.size() >= most_kept_sales) return tell_buyer(sale, false, crowded_text(sale.what));
    // The sale's own number, which the service keeps with it: a retry of this sale is answered as it was, while a
    // spent approval sent again by its buyer is a new sale, and is refused.
    std::array<uint8_t, 16> number{};
    eng::json::Value body;
    if (eng::random_bytes(number) != 0 || !eng::json::parse(sale.request, body)) {
        return tell_buyer(sale, false, nothing_text(sale.what));
    }
    sale.number = eng::to_hex(number);
    body["sale"] = sale.number;
    sale.request = body.dump();
    sale.kept_at = clock_.unix_now();
    // Not asked for by a retry before its file holds it.
    asking_.insert(sale.number);
    change_account(holder, [&sale](Account& account) { account.pending.push_back(sale); });
    // The file's write that says whether it is kept is the only one of that file out (the store writes one at a
    // time), so a sale let go here is in no other write.
    answer_when_written(holder, [this, holder, sale = std::move(sale),
                                 unkept = std::move(unkept)](eng::WriteOutcome kept) {
        if (kept == eng::WriteOutcome::written) return ask_service(holder, sale, true);
        eng::log_print(eng::LogLevel::error, "Shop: a sale of %s for #%llu could not be kept, so it was not asked for",
                       thing_of(sale).c_str(), static_cast<unsigned long long>(sale.buyer));
        drop_unkept(holder, sale, unkept, kept);
    });
}

void ShopDesk::ask_service(uint64_t holder, const PendingSale& sale, bool first) {
    eng::json::Value body;
    if (!eng::json::parse(sale.request, body)) {
        eng::log_print(eng::LogLevel::error, "Shop: a kept sale of %s for #%llu cannot be read; it is dropped",
                       thing_of(sale).c_str(), static_cast<unsigned long long>(sale.buyer));
        return drop_pending(holder, sale);
    }
    // A retry says so: the service then answers a sale it settled already as it did, and charges nothing more.
    if (!first) body["again"] = true;
    const auto& post = sale.what == PendingKind::sell_back ? post_sell_back : post_sale;
    // One request for a sale at a time: it stays among those asked until its answer has been dealt with.
    asking_.insert(key_of(sale));
    post(body, [this, holder, sale, first](const PlasReply& reply) { on_settled(holder, sale, reply, first); });
}

bool ShopDesk::still_kept(uint64_t holder, const PendingSale& sale) const {
    const Account* kept = loaded_account(holder);
    return kept &&
           std::ranges::any_of(kept->pending, [&sale](const PendingSale& other) { return other.same_sale(sale); });
}

void ShopDesk::on_settled(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first) {
    // A holder let go meanwhile is loaded again, from his file on the writer's thread: it holds the sale.
    if (!loaded_account(holder)) {
        return load("#" + std::to_string(holder),
                    [this, holder, sale, reply, first](Account*) { settle(holder, sale, reply, first); });
    }
    settle(holder, sale, reply, first);
}

void ShopDesk::settle(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first) {
    if (!still_kept(holder, sale)) {
        asking_.erase(key_of(sale));
        return;
    }
    if (reply.ok()) {
        if (sale.what == PendingKind::sell_back) return sell_back_paid(holder, sale, reply);
        // A turn's prize is drawn only now that it is paid; the write that grants it lets the turn go.
        return grant_pending(holder, sale.what == PendingKind::capsule ? drawn_turn(sale) : sale, reply, first);
    }
    if (proves_uncharged(reply, first)) return drop_and_tell(holder, sale, reply.error);
    asking_.erase(key_of(sale));
    if (reply.final()) {
        // Perhaps charged for all that: kept, and asked for now and then until it is given up.
        return hold_back(sale, "the service refused it (" + reply.error + ") without saying it was never charged");
    }
    eng::log_print(eng::LogLevel::warn, "Shop: no answer for %s of %s %s #%llu (%s); it is asked for again",
                   what_text(sale.what), thing_of(sale).c_str(), by_text(sale.what),
                   static_cast<unsigned long long>(sale.buyer), reply.error.c_str());
    retry_at_ = clock_.now + retry_seconds;
    if (first) tell_buyer(sale, false, waiting_text(sale.what));
}

void ShopDesk::hold_back(const PendingSale& sale, const std::string& why) {
    const bool told = held_back_.contains(key_of(sale));
    held_back_[key_of(sale)] = clock_.now + slow_retry_seconds;
    if (told) return;
    eng::log_print(eng::LogLevel::warn,
                   "Shop: the sale %s of %s for #%llu stays kept, since %s; it is asked for again at every start and "
                   "every %.0f minutes",
                   sale.number.c_str(), thing_of(sale).c_str(), static_cast<unsigned long long>(sale.buyer),
                   why.c_str(), slow_retry_seconds / 60);
}

void ShopDesk::drop_and_tell(uint64_t holder, const PendingSale& sale, std::string text) {
    drop_pending(holder, sale);
    tell_once_dropped(holder, sale, std::move(text), false);
}

void ShopDesk::drop_unkept(uint64_t holder, const PendingSale& sale, std::string text, eng::WriteOutcome keep) {
    // The keep was the first write of the file to carry the sale, and no other was out beside it: one that failed
    // before its rename left the file of an earlier write. One that got as far as its rename may have left the sale.
    if (keep != eng::WriteOutcome::not_written) return drop_and_tell(holder, sale, std::move(text));
    drop_pending(holder, sale);
    tell_buyer(sale, false, text);
}

void ShopDesk::tell_once_dropped(uint64_t holder, const PendingSale& sale, std::string text, bool logged) {
    // A write that failed after its rename may have left the sale on disk, and a server killed before a good write
    // asks for it again at its next start, which must not follow "nothing was bought". A write without it that fails
    // before its rename leaves that file as it is. The store writes a file whose write failed again with every save,
    // and this waits for the first that succeeds.
    answer_when_saved(holder, [this, holder, sale, text = std::move(text), logged](bool saved) mutable {
        if (saved) return tell_buyer(sale, false, text);
        if (!logged) {
            eng::log_print(eng::LogLevel::error,
                           "Shop: #%llu.cfg could not be written without the sale %s of %s, which it may still hold; "
                           "its buyer is told once it is written",
                           static_cast<unsigned long long>(holder), sale.number.c_str(), thing_of(sale).c_str());
        }
        tell_once_dropped(holder, sale, std::move(text), true);
    });
}

void ShopDesk::drop_pending(uint64_t holder, const PendingSale& sale) {
    asking_.erase(key_of(sale));
    held_back_.erase(key_of(sale));
    change_account(holder, [&sale](Account& account) {
        std::erase_if(account.pending, [&sale](const PendingSale& other) { return other.same_sale(sale); });
    });
}

void ShopDesk::grant_pending(uint64_t holder, const PendingSale& sale, const PlasReply& reply, bool first,
                             bool receiver_read) {
    const uint64_t now = clock_.unix_now();
    const uint64_t receiver = sale.what == PendingKind::gift ? reply.body.get("to").as_uint64() : sale.buyer;
    const auto add = [&](Account& account) {
        if (sale.what == PendingKind::gift) {
            // A gift is a grant of its own, even beside one of the same code.
            CustomGrant gift{.code = sale.code,
                             .until = sale.days == 0 ? 0 : now + uint64_t{sale.days} * seconds_a_day,
                             .kind = sale.kind};
            if (!sale.number.empty()) gift.paid_by.push_back(sale.number);
            account.custom.push_back(std::move(gift));
            return;
        }
        // A prize is drawn by this server, not sold by the service: nothing of it is paid back.
        const bool prize = sale.what == PendingKind::capsule;
        account.extend_custom(sale.code, sale.kind, sale.days, now, prize ? std::string() : sale.number, prize);
        // A bought weapon is carried at once, also by a buyer who left before the answer: he has it in his hands
        // when he comes back. A file that is not loaded has no loadout to go by.
        const bool loaded = loaded_account(account.id) == &account;
        const brn::WeaponDef* weapon =
            sale.kind == static_cast<uint8_t>(ShopKind::weapon) && sale.what == PendingKind::purchase && loaded
                ? brn::weapon_def(item_now(sale))
                : nullptr;
        if (weapon) account.overrides[brn::loadout_slot_for(account.loadout, *weapon)] = sale.code;
    };
    if (receiver == 0) {
        // Settled, and nobody named to give it to: an answer that is not whole rather than a refusal. Kept, so that
        // the file says it was paid for, never told as sent, and asked for again now and then.
        asking_.erase(key_of(sale));
        hold_back(sale, "the service's answer names no receiver");
        if (first) tell_buyer(sale, false, waiting_text(sale.what));
        return;
    }
    // The receiver's code name, for a file that this gift is the first to make: the name the service found him by.
    const std::string receiver_name = sale.what == PendingKind::gift ? receiver_of(sale) : std::string();
    if (sale.what == PendingKind::gift && receiver != holder && receiver_name.empty()) {
        asking_.erase(key_of(sale));
        hold_back(sale, "it names no receiver by his code name");
        if (first) tell_buyer(sale, false, waiting_text(sale.what));
        return;
    }
    if (sale.what == PendingKind::gift && receiver != holder && !receiver_read && !loaded_account(receiver)) {
        // His file is read on the writer's thread first; the answer is dealt with once it is, if the sale is still
        // kept then.
        return load("#" + std::to_string(receiver), [this, holder, sale, reply, first](Account*) {
            if (!still_kept(holder, sale)) {
                asking_.erase(key_of(sale));
                return;
            }
            grant_pending(holder, sale, reply, first, true);
        });
    }
    held_back_.erase(key_of(sale));
    bool granted_now = true;  // not so for a second answer to a gift its receiver's file already holds
    // Whether the files hold it is told with the answer, once their writes are in.
    if (receiver == holder) {
        change_account(holder, [&](Account& account) {
            add(account);
            std::erase_if(account.pending, [&sale](const PendingSale& other) { return other.same_sale(sale); });
        });
        asking_.erase(key_of(sale));
    } else {
        // The receiver's file remembers the sale, so that an answer to it that comes again grants nothing more.
        change_account(receiver, [&](Account& account) {
            if (account.code_name.empty()) account.code_name = receiver_name;
            if (account.holds_grant_of(sale.number)) {
                granted_now = false;
                return;
            }
            add(account);
            std::erase_if(account.granted,
                          [now](const GrantedSale& granted) { return granted.at + kept_sale_seconds < now; });
            if (!sale.number.empty()) account.granted.push_back({.number = sale.number, .at = now});
        });
        let_go_once_granted(holder, receiver, sale);
    }
    std::string text;
    if (sale.what == PendingKind::capsule) {
        const brn::Prize prize = prize_of(sale);
        text = brn::describe_prize(prize);
        // The machine as it was at the turn; a turn kept before its name was has only the shop's machine now.
        const brn::PrizeBox* now_in_shop = sale.machine.empty() ? shop.find_capsule(sale.item) : nullptr;
        const std::string* machine = now_in_shop ? &now_in_shop->name : sale.machine.empty() ? nullptr : &sale.machine;
        Peer* buyer = peer_of(sale.buyer);
        if (machine && buyer) staff_.accounts.log(*buyer->account, nullptr, "capsule.draw", "", *machine + ": " + text);
    } else if (sale.what == PendingKind::gift) {
        const eng::json::Value& told = reply.body.get("text");
        text = told.is_string() ? told.as_string()
                                : "You've successfully sent the gift: " +
                                      brn::item_display_name(static_cast<ShopKind>(sale.kind), item_now(sale)) +
                                      " to " + receiver_name + ".";
    } else {
        const auto kind = static_cast<ShopKind>(sale.kind);
        const uint16_t item = item_now(sale);
        text = (kind == ShopKind::force ? "Joined " : "Bought ") + brn::item_display_name(kind, item) +
               sale_period_text(kind, item, sale.days) + ".";
    }
    if (sale.what == PendingKind::gift && granted_now) {
        if (const Peer* taker = peer_of(receiver)) {
            // He hears of it once his file holds it.
            const std::string name = brn::item_display_name(static_cast<ShopKind>(sale.kind), item_now(sale));
            answer_when_saved(receiver, [this, taker_id = taker->id, name](bool saved) {
                Peer* still = peers_.find_peer(taker_id);
                if (!saved || !still) return;
                outbox_.send_notice(taker_id, brn::proto::NoticeKind::success,
                                    "You received a gift on this server: " + name + ".");
                refresh_profile(*still);
            });
        }
    }
    answer_when_saved(receiver, reply.body.get("me"), [this, sale, text](bool saved) {
        tell_buyer(sale, true, saved ? text : text + " " + not_saved);
        const Peer* buyer = peer_of(sale.buyer);
        if (buyer && buyer->room != 0 && sale.what == PendingKind::purchase) resend_room(*buyer);
    });
}

void ShopDesk::let_go_once_granted(uint64_t holder, uint64_t receiver, const PendingSale& sale) {
    answer_when_saved(receiver, [this, holder, receiver, sale](bool saved) {
        // Not yet on disk: the store writes the receiver's file again with the next save, and this waits for that.
        if (!saved) return let_go_once_granted(holder, receiver, sale);
        drop_pending(holder, sale);
    });
}

void ShopDesk::give_up(uint64_t holder, const PendingSale& sale) {
    const std::string name = sale.what == PendingKind::gift ? receiver_of(sale) : std::string();
    if (name.empty()) return settle_given_up(holder, sale, nullptr);
    // The receiver's file is read on the writer's thread; no later round gives the sale up again meanwhile.
    asking_.insert(key_of(sale));
    load(name, [this, holder, sale](Account* receiver) {
        asking_.erase(key_of(sale));
        if (still_kept(holder, sale)) settle_given_up(holder, sale, receiver);
    });
}

void ShopDesk::settle_given_up(uint64_t holder, const PendingSale& sale, const Account* receiver) {
    // A gift kept in its giver's file whose receiver's file holds its grant was charged and sent: only the write of
    // the giver's file that lets it go did not happen. Nothing is left for staff to see to.
    if (receiver && receiver->id != holder && receiver->holds_grant_of(sale.number)) {
        eng::log_print(eng::LogLevel::warn,
                       "Shop: the gift %s of %s (shop item %u, %u days) sent by #%llu and kept in #%llu.cfg since %llu "
                       "was charged and sent: #%llu.cfg holds its grant; it is let go from #%llu.cfg",
                       sale.number.c_str(), thing_of(sale).c_str(), static_cast<unsigned>(sale.item),
                       static_cast<unsigned>(sale.days), static_cast<unsigned long long>(sale.buyer),
                       static_cast<unsigned long long>(holder), static_cast<unsigned long long>(sale.kept_at),
                       static_cast<unsigned long long>(receiver->id), static_cast<unsigned long long>(holder));
        return drop_pending(holder, sale);
    }
    eng::log_print(eng::LogLevel::error,
                   "Shop: the sale %s of %s (%s, shop item %u, %u days) %s #%llu and kept in #%llu.cfg since "
                   "%llu was not settled within %llu days; it is given up: staff should see whether it was %s",
                   sale.number.c_str(), thing_of(sale).c_str(), what_text(sale.what), static_cast<unsigned>(sale.item),
                   static_cast<unsigned>(sale.days), by_text(sale.what), static_cast<unsigned long long>(sale.buyer),
                   static_cast<unsigned long long>(holder), static_cast<unsigned long long>(sale.kept_at),
                   static_cast<unsigned long long>(kept_sale_seconds / seconds_a_day),
                   sale.what == PendingKind::sell_back ? "paid" : "charged");
    drop_pending(holder, sale);
}

void ShopDesk::give_up_unnumbered(uint64_t holder, const PendingSale& sale) {
    // The service tells a retry from a new sale by its number: asked again without one, it could only refuse.
    eng::log_print(eng::LogLevel::error,
                   "Shop: a sale of %s (%s, shop item %u, %u days) %s #%llu and kept in #%llu.cfg since %llu "
                   "has no number, so the service cannot settle it again; it is given up: staff should see whether it "
                   "was %s",
                   thing_of(sale).c_str(), what_text(sale.what), static_cast<unsigned>(sale.item),
                   static_cast<unsigned>(sale.days), by_text(sale.what), static_cast<unsigned long long>(sale.buyer),
                   static_cast<unsigned long long>(holder), static_cast<unsigned long long>(sale.kept_at),
                   sale.what == PendingKind::sell_back ? "paid" : "charged");
    drop_pending(holder, sale);
}

void ShopDesk::retry_pending_sales() {
    read_doubtful_profiles();
    if (!resumed_) {
        resumed_ = true;
        // Kept loaded while they hold kept sales, so that the answer finds them.
        // Their files are read on the writer's thread; each is asked for in the first round after it is loaded.
        for (const uint64_t id : accounts_with_pending()) {
            load("#" + std::to_string(id), [this](Account* account) {
                if (account && !account->pending.empty()) retry_at_ = clock_.now;
            });
        }
    } else if (clock_.now < retry_at_) {
        return;
    }
    retry_at_ = clock_.now + retry_seconds;
    const uint64_t now = clock_.unix_now();
    for (Account* account : loaded_accounts()) {
        // Copied: an answer given at once changes the list.
        const std::vector<PendingSale> kept = account->pending;
        for (const PendingSale& sale : kept) {
            if (asking_.contains(key_of(sale))) continue;
            if (sale.number.empty()) {
                give_up_unnumbered(account->id, sale);
                continue;
            }
            if (sale.kept_at + kept_sale_seconds < now) {
                give_up(account->id, sale);
                continue;
            }
            const auto held = held_back_.find(key_of(sale));
            if (held != held_back_.end() && clock_.now < held->second) continue;
            ask_service(account->id, sale, false);
        }
    }
}

}  // namespace brns
