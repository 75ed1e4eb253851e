// Turning one of this server's own capsule machines, which hold only the pack weapons it sells itself. The account
// service charges the coins; the prize is drawn here, from the server's own generator, once the turn is paid.
// Sell-backs are in ShopSellBacks.cpp.
#include <algorithm>
#include <utility>
#include <vector>

#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/Account.h"
#include "Server/Shop/ShopDesk.h"

namespace brns {
namespace {

using brn::proto::RequestOp;

constexpr uint32_t roll_span = 1000;  // a roll is 0 to 999
constexpr uint32_t highest_roll = roll_span - 1;
// 2^32 mod 1000: products whose low half lies below it would make the low rolls likelier.
constexpr uint32_t uneven_low_part = 296;

constexpr const char* not_in_machine = "That capsule is not in the machine.";

brn::Prize no_prize() {
    return {.kind = brn::PrizeKind::weapon, .item = 0, .days = 0, .lo = 0, .hi = 0, .weight = 1};
}

// A pack weapon of a pack this server has mounted: one it can grant.
bool is_deliverable_prize(const brn::Prize& prize) {
    if (prize.kind != brn::PrizeKind::weapon || !brn::is_pack_weapon(prize.item)) return false;
    const brn::WeaponDef* weapon = brn::weapon_def(prize.item);
    return weapon && !weapon->code.empty();
}

}  // namespace

void ShopDesk::custom_capsule(Peer& peer, const brn::proto::Request& request) {
    const brn::PrizeBox* machine = shop.find_capsule(request.item);
    // Only pack weapons can be delivered here: a machine that holds anything else would be paid and never give it.
    // Every prize is looked at before the draw, so that no refusal depends on what was drawn: it would tell the
    // player his prize, and let him turn again for another.
    if (!machine || !machine->listed || machine->prizes.empty() ||
        !std::ranges::all_of(machine->prizes, is_deliverable_prize)) {
        outbox_.send(peer.id, brn::proto::encode_capsule_result(
                                  {.item = request.item, .ok = false, .prize = no_prize(), .text = not_in_machine}));
        return;
    }
    // The turn is kept in the player's file before the coins are taken, with a copy of the machine as it is now: the
    // prize is drawn from that copy once the service says the turn is paid, whenever its answer comes, so that a staff
    // edit meanwhile changes nothing of what can come out.
    std::vector<PendingSale::TurnPrize> prizes;
    for (const brn::Prize& prize : machine->prizes)
        prizes.push_back({.prize = prize, .code = brn::weapon_def(prize.item)->code});
    eng::json::Value body;
    body["account"] = peer.account->id;
    body["approval"] = request.approval;
    body["amount"] = machine->coins;
    body["currency"] = 1;
    body["kind"] = "custom_capsule";
    body["item"] = eng::stringf("capsule:%u", static_cast<unsigned>(machine->id));
    body["days"] = 0;
    keep_and_ask(peer.account->id,
                 {.what = PendingKind::capsule,
                  .buyer = peer.account->id,
                  .request = body.dump(),
                  .kind = static_cast<uint8_t>(brn::ShopKind::weapon),
                  .item = machine->id,
                  .prizes = std::move(prizes),
                  .machine = machine->name},
                 "This server cannot save a prize just now: the capsule was not turned.");
}

PendingSale ShopDesk::drawn_turn(const PendingSale& turn) {
    if (turn.prizes.empty()) return turn;  // kept with its prize drawn already
    std::vector<uint16_t> weights;
    for (const PendingSale::TurnPrize& one : turn.prizes)
        weights.push_back(one.prize.weight);
    const PendingSale::TurnPrize& won = turn.prizes[draw(weights)];
    PendingSale drawn = turn;
    drawn.prizes.clear();
    drawn.code = won.code;
    drawn.days = won.prize.days;
    drawn.prize = won.prize;
    return drawn;
}

uint16_t ShopDesk::roll() {
    const int32_t forced = forced_roll();
    if (forced >= 0) return static_cast<uint16_t>(std::min<uint32_t>(static_cast<uint32_t>(forced), highest_roll));
    uint64_t product = 0;
    do {
        product = uint64_t{static_cast<uint32_t>(random_())} * roll_span;
    } while (static_cast<uint32_t>(product) < uneven_low_part);
    return static_cast<uint16_t>(product >> 32);
}

size_t ShopDesk::draw(const std::vector<uint16_t>& weights) {
    uint32_t total = 0;
    for (const uint16_t weight : weights)
        total += weight;
    total = std::max<uint32_t>(total, 1);
    uint64_t point = uint64_t{total} * roll() / roll_span;
    for (size_t i = 0; i + 1 < weights.size(); ++i) {
        if (point < weights[i]) return i;
        point -= weights[i];
    }
    return weights.size() - 1;
}

}  // namespace brns
