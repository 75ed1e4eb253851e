/*
 * Turns the shop's configuration, the player's profile and inventory and the dialog's state into
 * one BuyView that the dialog can draw without deciding anything itself. The steps of buy_view
 * build on each other: the offer is brought into range, then gift mode is settled, and only then
 * can price, permission and hints be worked out. The state is both input and output, so a caller
 * should read the offer and gift mode after the call. The two helpers supply the time left on the
 * player's own copy and the sentence that explains it.
 */
#include "Game/Screens/Shop/BuyRules.h"

#include <algorithm>
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Game/Screens/Context/ShopState.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

// Gives 0 for one-use things and for item ids without a part definition, so already holding some
// does not stop the player from buying more.
uint32_t own_time_left(const Session& session, ShopKind kind, uint16_t id, bool one_use) {
    const PlayerInventory& inventory = session.inventory;
    switch (kind) {
        case ShopKind::weapon: return inventory.weapon_time_left(id, session.clock);
        case ShopKind::force: return inventory.force_time_left(static_cast<uint8_t>(id), session.clock);
        case ShopKind::spray: return inventory.spray_time_left(id, session.clock);
        case ShopKind::item: return one_use || !part_def(id) ? 0 : inventory.item_time_left(id, session.clock);
    }
    return 0;
}

std::string explanation(ShopKind kind, uint32_t time_left) {
    // Tested first, because kept_for_good is a marker and not a length of time, and must not reach
    // format_time_left.
    if (time_left == proto::kept_for_good) return "You own it for good already.";
    if (time_left != 0)
        return "You have it: " + format_time_left(time_left) +
               ". Renting again adds the days to what is left; for good keeps it.";
    if (kind == ShopKind::weapon)
        return "A rented gun goes back when its days run out; what you made of it goes with it.";
    return {};
}

}  // namespace

BuyView buy_view(const Session& session, ShopState& state) {
    BuyView view;
    const ShopKind kind = state.buy_kind;
    // A state with no item holds -1, which the cast alone would turn into 65535; it is looked up
    // as 0 instead.
    const auto id = static_cast<uint16_t>(std::max(state.buy_item, 0));
    const ShopConfig& config = session.shop.shop_config();
    view.sale = config.sale_of(kind, id);
    const PartDef* part = kind == ShopKind::item ? part_def(id) : nullptr;
    view.one_use = part && part->is_one_use();

    const int offers = static_cast<int>(view.sale.offers.size());
    // With three offers a leftover index of 5 becomes 2. With none, the inner max keeps the upper
    // bound at 0, since clamp needs a range that is not reversed; the index 0 is then not valid,
    // hence the check before the price is read.
    state.buy_offer = std::clamp(state.buy_offer, 0, std::max(offers - 1, 0));
    view.offer = state.buy_offer;
    const uint32_t full_price = offers > 0 ? view.sale.offers[static_cast<size_t>(view.offer)].price : 0;
    view.time_left = own_time_left(session, kind, id, view.one_use);

    const bool rank_ok = rank_for_xp(session.joined.profile.xp) >= gift_rank;
    view.gifts_possible = rank_ok && view.sale.giftable;
    // Must happen before the mode is read below, or a gift price would be shown for a thing that
    // cannot be given.
    if (!view.gifts_possible) state.buy_as_gift = false;
    if (!view.sale.giftable) {
        view.gift_hint = "This cannot be sent as a gift";
    } else if (!rank_ok) {
        view.gift_hint = std::string("Sending a gift takes the rank of ") + rank_name(gift_rank) + " or higher";
    } else {
        view.gift_hint = "Pay for it and send it to a friend: it waits in their inventory's Gift tab";
    }

    const bool gift = state.buy_as_gift;
    const uint32_t gift_price = config.gift_price(full_price);
    view.price = gift ? gift_price : full_price;
    char line[96];
    if (!view.sale.giftable) {
        view.discount_line = "Cannot be gifted";
        view.discount_is_note = true;
    } else if (config.gift_discount != 0 && view.gifts_possible) {
        if (gift) {
            std::snprintf(line, sizeof line, "Gift discount %u%%: SP %s", config.gift_discount,
                          eng::group_digits(gift_price).c_str());
        } else {
            std::snprintf(line, sizeof line, "%u%% off as a gift", config.gift_discount);
        }
        view.discount_line = line;
    }

    // Without a list nobody can be chosen, and can_act stays false in gift mode.
    if (session.contacts.friends) {
        for (const proto::Friend& entry : session.contacts.friends->entries) {
            if (entry.state != proto::FriendState::friends) continue;
            view.friends.push_back(entry.name);
            // A name left in the state from someone no longer on the list matches nothing, so the
            // gift waits for a new choice.
            if (entry.name == state.gift_to) view.friend_chosen = true;
        }
    }

    const uint32_t sp = session.joined.profile.sp;
    const bool affordable = sp >= view.price;
    const bool for_good = view.time_left == proto::kept_for_good;
    // Owning the thing for good blocks only buying; it can still be sent to a friend.
    if (gift) {
        view.can_act = offers > 0 && view.sale.listed && view.friend_chosen && affordable;
    } else {
        view.explanation = explanation(kind, view.time_left);
        view.can_act = offers > 0 && view.sale.listed && !for_good && affordable;
    }
    // can_act includes sp >= price, so the subtraction cannot wrap: 5000 SP less 1200 leaves 3800,
    // while 1000 SP against 1200 stays 1000.
    view.sp_after = view.can_act ? sp - view.price : sp;
    view.sp_line_ok = view.can_act || (!gift && for_good);

    if (view.can_act) {
        view.confirm_hint = gift ? "Send the gift" : "Buy it";
    } else if (!gift && !view.sale.listed) {
        view.confirm_hint = "Not on sale";
    } else if (gift && !view.friend_chosen) {
        view.confirm_hint = "Choose the friend who will receive the gift";
    } else {
        view.confirm_hint = "Not enough SP";
    }
    return view;
}

}  // namespace brn
