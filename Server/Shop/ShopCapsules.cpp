// The two services of this server's own shop that concern only the pack things it sells itself: turning one of its
// capsule machines, and selling a pack thing back. The account service charges the coins or pays the SP; the prize
// is drawn here, from the server's own generator, once the turn is paid.
#include <algorithm>
#include <utility>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

using brn::proto::RequestOp;

constexpr uint8_t full_condition = 100;
constexpr uint32_t roll_span = 1000;  // a roll is 0 to 999
constexpr uint32_t highest_roll = roll_span - 1;
// 2^32 mod 1000: products whose low half lies below it would make the low rolls likelier.
constexpr uint32_t uneven_low_part = 296;

constexpr const char* not_in_machine = "That capsule is not in the machine.";
constexpr const char* not_saved = "The change is in force, but it could not be saved.";

brn::Prize no_prize() {
    return {.kind = brn::PrizeKind::weapon, .item = 0, .days = 0, .lo = 0, .hi = 0, .weight = 1};
}

bool is_pack_weapon_prize(const brn::Prize& prize) {
    return prize.kind == brn::PrizeKind::weapon && brn::is_pack_weapon(prize.item);
}

}  // namespace

void ShopDesk::custom_capsule(Peer& peer, const brn::proto::Request& request) {
    const brn::PrizeBox* machine = shop.find_capsule(request.item);
    // Only pack weapons can be delivered here: a machine that holds anything else would be paid and never give it.
    if (!machine || !machine->listed || machine->prizes.empty() ||
        !std::ranges::all_of(machine->prizes, is_pack_weapon_prize)) {
        outbox_.send(peer.id, brn::proto::encode_capsule_result(
                                  {.item = request.item, .ok = false, .prize = no_prize(), .text = not_in_machine}));
        return;
    }
    // The prize is drawn first and kept with the turn in the player's file before the coins are taken, so that a
    // turn paid for gives it whenever the service's answer comes.
    const brn::Prize& prize = draw(*machine);
    const brn::WeaponDef* weapon = brn::weapon_def(prize.item);
    if (!weapon || weapon->code.empty()) {
        outbox_.send(peer.id, brn::proto::encode_capsule_result(
                                  {.item = request.item, .ok = false, .prize = no_prize(), .text = not_in_machine}));
        return;
    }
    eng::json::Value body;
    body["account"] = peer.account->id;
    body["approval"] = request.approval;
    body["amount"] = machine->coins;
    body["currency"] = 1;
    body["kind"] = "custom_capsule";
    body["item"] = eng::stringf("capsule:%u", static_cast<unsigned>(machine->id));
    body["days"] = 0;
    keep_and_ask(peer.id, peer.account->id,
                 {.what = PendingKind::capsule,
                  .buyer = peer.account->id,
                  .request = body.dump(),
                  .code = weapon->code,
                  .kind = static_cast<uint8_t>(brn::ShopKind::weapon),
                  .item = machine->id,
                  .days = prize.days},
                 "This server cannot save a prize just now: the capsule was not turned.");
}

uint16_t ShopDesk::roll() {
    const int32_t forced = forced_roll ? forced_roll() : -1;
    if (forced >= 0) return static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(forced), highest_roll));
    uint64_t product = 0;
    do {
        product = uint64_t{static_cast<uint32_t>(random_())} * roll_span;
    } while (static_cast<uint32_t>(product) < uneven_low_part);
    return static_cast<uint16_t>(product >> 32);
}

const brn::Prize& ShopDesk::draw(const brn::PrizeBox& machine) {
    uint32_t total = 0;
    for (const brn::Prize& prize : machine.prizes)
        total += prize.weight;
    total = std::max<uint32_t>(total, 1);
    uint64_t point = uint64_t{total} * roll() / roll_span;
    for (size_t i = 0; i + 1 < machine.prizes.size(); ++i) {
        const brn::Prize& prize = machine.prizes[i];
        if (point < prize.weight) return prize;
        point -= prize.weight;
    }
    return machine.prizes.back();
}

void ShopDesk::custom_sell(Peer& peer, const brn::proto::Request& request) {
    const auto kind = static_cast<brn::ShopKind>(request.arg & 0xFF);
    const std::string code = brn::custom_item_name(kind, request.item);
    brn::proto::ServiceResult answer{.op = RequestOp::sell,
                                     .ok = false,
                                     .weapon = kind == brn::ShopKind::weapon ? request.item : brn::no_weapon,
                                     .text = {}};
    const auto reply = [this, &answer](uint32_t to, std::string text) {
        answer.text = std::move(text);
        outbox_.send(to, brn::proto::encode_sell_result(answer));
    };
    Account& account = *peer.account;
    bool owned = false;
    bool for_good = false;
    for (const CustomGrant& grant : account.custom) {
        if (grant.code != code) continue;
        owned = true;
        for_good = for_good || grant.until == 0;
    }
    const std::pair<uint64_t, std::string> sale{account.id, code};
    if (code.empty() || !owned || pending_sales_.contains(sale)) return reply(peer.id, "You do not own that here.");
    // A rental bought for a fraction of the price would otherwise sell for more than it cost.
    if (!for_good) return reply(peer.id, "A rented item cannot be sold.");
    if (!post_sell_back) return reply(peer.id, "Ploverkin's services are down: nothing was sold.");
    const uint32_t amount = brn::sell_back_price(shop.price_for_good(kind, request.item), full_condition);
    eng::json::Value body;
    body["account"] = account.id;
    body["item"] = code;
    body["amount"] = amount;
    // Held from here, so that a second request cannot sell it again while the file is tried.
    pending_sales_.insert(sale);
    auto sell = [this, peer_id = peer.id, sale, body, answer](bool writable) mutable {
        if (!writable || !peers_.find_peer(peer_id)) {
            pending_sales_.erase(sale);
            // Sold but still in the file, it would come back with the next start.
            if (!writable && peers_.find_peer(peer_id)) {
                answer.text = "This server cannot save the sale just now: nothing was sold.";
                outbox_.send(peer_id, brn::proto::encode_sell_result(answer));
            }
            return;
        }
        pay_sell_back(peer_id, sale, body, answer);
    };
    if (!can_keep) return sell(true);
    can_keep(account.id, std::move(sell));
}

void ShopDesk::pay_sell_back(uint32_t peer, const std::pair<uint64_t, std::string>& sale, const eng::json::Value& body,
                             brn::proto::ServiceResult answer) {
    post_sell_back(body, [this, peer_id = peer, sale, answer](const PlasReply& plas) mutable {
        pending_sales_.erase(sale);
        const auto& [account_id, code] = sale;
        if (plas.ok()) {
            const auto sold = [&code](Account& account) { account.remove_thing(code); };
            if (!change_account || !change_account(account_id, sold)) {
                eng::log_print(eng::LogLevel::error, "Shop: %s sold by #%llu is still in the account's file",
                               code.c_str(), static_cast<unsigned long long>(account_id));
            }
            answer.ok = true;
            answer.text = "Sold for " + eng::group_digits(plas.body.get("paid").as_uint64()) + " SP.";
            return answer_when_saved(account_id, plas.body.get("me"), [this, peer_id, answer](bool saved) mutable {
                if (!saved) answer.text += std::string(" ") + not_saved;
                if (peers_.find_peer(peer_id)) outbox_.send(peer_id, brn::proto::encode_sell_result(answer));
            });
        } else if (plas.status == 0 || plas.status >= 500) {
            answer.text = "Ploverkin's services are down: nothing was sold.";
        } else {
            answer.text = plas.error;
        }
        if (peers_.find_peer(peer_id)) outbox_.send(peer_id, brn::proto::encode_sell_result(answer));
    });
}

}  // namespace brns
