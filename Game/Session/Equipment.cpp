// Base things are saved at the account service; a pack's things only the game server knows.
#include "Game/Session/Equipment.h"

#include <algorithm>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/JoinedServer.h"
#include "Game/Session/PlasClient.h"
#include "Game/Session/PlayerInventory.h"
#include "Game/Session/ServerLink.h"
#include "Game/Session/SessionEvents.h"

namespace brn {
namespace {

// Changes what the player carries and wears locally first, then posts it to the account service. A
// loadout goes on to the game server only once the service has replied, followed by the account's
// revision. From then on remind_server() repeats that revision while the server's profile is
// behind it. A pack's part skips the service and the local list, and goes straight to the game
// server.
constexpr double reminder_seconds = 1.25;

// "" empties the slot; null keeps what the service holds.
eng::json::Value slot_to_json(uint16_t weapon) {
    if (weapon == no_weapon) return "";
    // A pack weapon is not looked up at all, and ends as null just like a weapon without a
    // definition.
    const WeaponDef* def = is_pack_weapon(weapon) ? nullptr : weapon_def(weapon);
    return def ? eng::json::Value(def->code) : eng::json::Value();
}

eng::json::Value loadout_body(uint8_t force, const Loadout& weapons) {
    eng::json::Value body;
    if (force < first_pack_force) body["force"] = force;
    for (const uint16_t weapon : weapons) {
        // Every slot gets an entry, even a null one, so that the positions in the array match
        // those in the loadout.
        body["weapons"].push_back(slot_to_json(weapon));
    }
    return body;
}

// An older service has room for one throwing weapon only.
bool lost_a_throwable(const Loadout& sent, const Loadout& kept) {
    // The search starts one past the first throwing slot. Pack weapons are passed over: the
    // service is never sent their codes, so their absence proves nothing.
    return std::any_of(sent.begin() + first_throwing_index + 1, sent.end(), [&](uint16_t weapon) {
        return weapon < first_pack_weapon && std::ranges::find(kept, weapon) == kept.end();
    });
}

}  // namespace

void Equipment::set_loadout(uint8_t force, const Loadout& weapons) {
    joined_.profile.force = force;
    joined_.profile.loadout = weapons;
    // Counted up here and down once for each reply, failed or not; with two changes under way,
    // loadout_pending() holds until both are answered.
    ++loadouts_in_flight_;
    plas_.pl_post(PlasCall::loadout, loadout_body(force, weapons),
                  [this, force, weapons](const PlReply& reply) { on_loadout_reply(reply, force, weapons); });
}

void Equipment::on_loadout_reply(const PlReply& reply, uint8_t force, const Loadout& weapons) {
    loadouts_in_flight_ -= 1;
    // Has to come before the comparison below, which reads the profile as it stands after the
    // reply.
    account_.apply_reply_me(reply);
    if (!reply.succeeded()) {
        events_.notify(proto::NoticeKind::warning, reply.message());
    } else if (lost_a_throwable(weapons, joined_.profile.loadout)) {
        events_.shop_results.push_back(
            {false, "The account service kept only one throwable: it needs its update to carry three."});
    }
    if (!link_.in_lobby()) return;
    // Sent after a refusal too, and with the weapons as chosen, because the service's copy lacks
    // those of a pack.
    link_.send_message(proto::encode_loadout({force, weapons}));
    if (account_.account_rev != 0) send_account_rev();
}

void Equipment::equip_item(uint16_t item) {
    if (is_pack_part(item)) {
        link_.send_message(proto::encode_equip_item({ShopKind::item, item}));
        return;
    }
    std::vector<uint16_t>& worn = inventory_.held.worn;
    // Nothing erased means that the part was not worn, so it is put on; otherwise the erasing has
    // taken it off.
    if (std::erase(worn, item) == 0) worn.push_back(item);
    plas_.pl_post(PlasCall::equip_item, eng::json::object({{"item", item}}), [this](const PlReply& reply) {
        if (!reply.accepted()) events_.notify(proto::NoticeKind::warning, reply.words());
        account_.apply_reply_me(reply);
    });
}

void Equipment::remind_server() {
    const bool behind = link_.in_lobby() && joined_.has_profile && joined_.profile.revision < account_.account_rev;
    // The starting value of -1000 lets the first reminder go out at once. After that, each sending
    // restarts the wait of 1.25 seconds, also one made by on_loadout_reply().
    if (behind && clock_ - account_rev_sent_at > reminder_seconds) send_account_rev();
}

void Equipment::send_account_rev() {
    account_rev_sent_at = clock_;
    link_.send_message(proto::encode_account_rev({account_.account_rev}));
}

}  // namespace brn
