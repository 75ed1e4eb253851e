// Turning one of this server's own capsule machines, which hold only the pack weapons it sells itself. The account
// service charges the coins; the prize is drawn here, from the server's own generator. Sell-backs are in
// ShopSellBacks.cpp.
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
    // The prize is drawn first and kept with the turn in the player's file before the coins are taken, so that a
    // turn paid for gives it whenever the service's answer comes.
    const brn::Prize& prize = draw(*machine);
    const brn::WeaponDef& weapon = *brn::weapon_def(prize.item);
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
                  .code = weapon.code,
                  .kind = static_cast<uint8_t>(brn::ShopKind::weapon),
                  .item = machine->id,
                  .days = prize.days,
                  .prize = prize,
                  .machine = machine->name},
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

}  // namespace brns
