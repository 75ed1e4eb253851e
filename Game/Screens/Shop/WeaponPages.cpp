// The weapon shop, where guns are rented or bought by class, and the inventory's weapons tab, with the kit of six.
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopPictures.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Screens/Shop/WeaponRules.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using namespace shop_look;
using ui::kit::Box;

constexpr ShopPageLook shop_look_of_page = {"PageWPShop", "##page_wpshop", weapon_shop_tab, "Weapon Shop"};
constexpr int buy_button = 2001;
constexpr int put_back_button = 2002;
constexpr int shop_back = 2008;
constexpr int shop_sp = 2009;
constexpr int shop_coins = 2010;
constexpr int class_tabs = 2012;
constexpr int shop_grid = 2013;
constexpr int price_text = 2016;
constexpr int price_label = 2017;
constexpr int shop_force_bar = 2019;
constexpr Box shop_preview = {30, 212, 346, 734};
constexpr Box shop_empty = {359, 240, 996, 270};
const std::string class_labels[] = {"Rifle", "Sniper", "Machine Gun", "Secondary", "Melee", "Throwing"};

constexpr ShopPageLook inventory_look = {"PageWeapon", "##page_weapon", inventory_tab, "Inventory"};
constexpr int slot_tabs = 4;
constexpr int inventory_grid = 7;
constexpr int inventory_force_bar = 13;
// The value bars of the first two kit places. Their count is also the test in weapon_kit for
// whether a place shows its condition.
constexpr int condition_bars[] = {14, 15};
constexpr Box inventory_empty = {359, 190, 996, 220};

// The panel of one kit place. `heading` just decides whether a title is drawn; the words come from
// weapon_slot_name.
struct KitBox {
    Box box;
    const char* heading;  // or none
};
// Indexed by the place in the loadout, so the order must match it. The last three places share the
// one "Throwing" title.
constexpr KitBox kit_boxes[loadout_size] = {
    {{29, 214, 346, 372}, "Primary"},  {{29, 372, 346, 532}, "Secondary"}, {{29, 531, 346, 633}, "Melee"},
    {{29, 632, 134, 738}, "Throwing"}, {{134, 632, 241, 738}, nullptr},    {{241, 632, 346, 738}, nullptr},
};
constexpr int kit_repair_id = 9820;

// Turns the picked weapon's id into its place in the list, which is what the grid wants. Gives -1
// when nothing is picked or the pick is not in this list.
int picked_index(const std::vector<const WeaponDef*>& list, int picked) {
    for (size_t index = 0; index < list.size(); ++index) {
        if (list[index]->id == picked) return static_cast<int>(index);
    }
    return -1;
}

// Owning is not enough, since a rented gun is owned too: the time left must be the kept_for_good
// mark.
bool owned_for_good(const Session& session, uint16_t weapon) {
    return session.inventory.owns_weapon(weapon) &&
           session.inventory.weapon_time_left(weapon, session.clock) == proto::kept_for_good;
}

// Looks through the whole loadout, as a throwing weapon may lie in more than one place.
bool in_kit(const Session& session, uint16_t weapon) {
    for (const uint16_t id : session.joined.profile.loadout) {
        if (id == weapon) return true;
    }
    return false;
}

// The condition is a percentage, and the bar wants a fraction: 50 fills half of it.
void condition_row(int condition, Box bar, Box label, float size) {
    ui::kit::durability_bar(bar, static_cast<float>(condition) / 100, condition_tint(condition));
    ui::kit::text(label, condition_label(condition), condition_colour(condition), ui::Align::right, true, size);
}

// Shows the toast that says what went in.
void equip(ScreenContext& context, const WeaponDef& weapon) {
    Session& session = context.session;
    // put_in_kit works on a copy, so nothing has changed until the new loadout is handed to
    // set_loadout.
    const KitChange change = put_in_kit(session.joined.profile.loadout, weapon);
    session.equipment.set_loadout(session.joined.profile.force, change.loadout);
    context.sounds.play_menu(MenuSound::weapon_swap);
    // `replaced` is filled when a throwing weapon had to make room. A primary, secondary or melee
    // weapon that gives way is not named, and the second toast shows.
    const WeaponDef* replaced = weapon_def(change.replaced);
    if (replaced && replaced->id != weapon.id) {
        ui::show_toast(ui::Toast::success, "%s equipped in place of the %s.", weapon.display_name.c_str(),
                       replaced->display_name.c_str());
    } else {
        ui::show_toast(ui::Toast::success, "%s equipped as your %s weapon.", weapon.display_name.c_str(),
                       weapon_slot_name(weapon.slot));
    }
}

void take_out(ScreenContext& context, const WeaponDef& weapon) {
    Session& session = context.session;
    // The whole loadout is passed again under the force he has now, already closed up by
    // take_out_of_kit.
    session.equipment.set_loadout(session.joined.profile.force,
                                  take_out_of_kit(session.joined.profile.loadout, weapon.id));
    context.sounds.play_menu(MenuSound::weapon_swap);
    ui::show_toast(ui::Toast::success, "%s taken out of your kit.", weapon.display_name.c_str());
}

// Picks the card's second line by the first test that fits, and sets `colour` on every path. A
// rented gun shows its time left in the inventory, but in the shop the same gun goes on to its
// cheapest offer.
std::string second_line(const Session& session, const WeaponDef& weapon, const SaleInfo& sale, bool in_shop, bool owned,
                        uint32_t time, ImU32& colour) {
    colour = text_white;
    if (!in_shop && owned && time != proto::kept_for_good) {
        colour = time_left_colour(time);
        return format_time_left(time);
    }
    // Comes before the price test, so a special weapon with price 0 reads ADMIN and not ISSUED.
    if (weapon.special) {
        colour = alarm_red;
        return "ADMIN";
    }
    if (weapon.price == 0) return "ISSUED";
    // An unlisted weapon may still carry offers, so they are not asked for unless it is listed;
    // otherwise the card would name a price that cannot be paid.
    const Offer* cheapest = sale.listed ? sale.cheapest_offer() : nullptr;
    if (cheapest) return offer_label(ShopKind::weapon, weapon.id, *cheapest);
    (void)session;
    colour = hint_grey;
    return "NOT ON SALE";
}

// Marks what he has: equipped wins over owned, and a weapon he does not own gets no tag. The tag
// sits at the bottom left in the shop and at the top right in the inventory.
void card_tag(const ui::Card& card, bool in_shop, bool owned, bool equipped, uint32_t time) {
    const Box box = card.box;
    const Box place = in_shop ? Box{box.left + 6, box.bottom - 26, box.left + 100, box.bottom - 4}
                              : Box{box.left + 100, box.top + 24, box.right - 6, box.top + 40};
    const ui::Align align = in_shop ? ui::Align::left : ui::Align::right;
    if (equipped) {
        ui::kit::text(place, "EQUIPPED", kit_lime, align, true, 11);
    } else if (owned && time == proto::kept_for_good) {
        ui::kit::text(place, "OWNED", good_green, align, true, 11);
    } else if (owned) {
        // In the inventory the second line already gives the time left, so the tag says just
        // RENTED; in the shop that line holds a price, so the time goes here.
        ui::kit::text(place, in_shop ? format_time_left(time) : "RENTED", time_left_colour(time), align, true, 10);
    }
}

// Draws the buy and view buttons of a shop card. A rented gun can still be bought or rented for
// longer; one kept for good cannot.
void shop_buttons(ScreenContext& context, const ui::Card& card, const WeaponDef& weapon, const SaleInfo& sale,
                  bool owned, bool for_good) {
    const float left = card.box.right - 96;
    const float top = card.box.bottom - 27;
    // Four ids are set apart for each weapon, so weapon 10 has 40 to 43. Here 40 buys and 41
    // views; inventory_buttons uses 40 for the kit, 42 for mending and 43 for selling.
    const int id = weapon.id * 4;
    // The order matters: a gun kept for good is owned as well, so for_good must be asked before
    // owned.
    const char* hint = for_good      ? "You own it for good"
                       : owned       ? "Rent it for longer, or buy it for good"
                       : sale.listed ? "Rent it or buy it"
                                     : "Not on sale";
    const bool can_buy = sale.listed && !sale.offers.empty() && !for_good;
    if (ui::kit::card_button(id, "buy_1", left, top, can_buy, hint))
        context.state.shop.open_buy(ShopKind::weapon, weapon.id);
    const std::string stats = weapon_stats_text(weapon, sale);
    // The answer is not used: the button is there for its hint, which holds the weapon's stats.
    ui::kit::card_button(id + 1, "view_1", left + 48, top, true, stats.c_str());
}

// Draws the buttons of an inventory card. The first one moves the weapon in or out of the kit at
// once; mending and selling open a deal dialog and change nothing here.
void inventory_buttons(ScreenContext& context, const ui::Card& card, const WeaponDef& weapon, bool owned, bool equipped,
                       bool condition_shown, int condition) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    const float left = card.box.right - 144;
    const float top = card.box.bottom - 27;
    const int id = weapon.id * 4;
    // A throwing weapon in the kit can be taken out, as its place may be empty. For any other
    // weapon in the kit the button is disabled: its place changes when another weapon is put
    // there.
    if (weapon.slot == WeaponSlot::throwing && equipped) {
        if (ui::kit::card_button(id, "using_1", left, top, true, "In your kit: take it out")) take_out(context, weapon);
    } else if (ui::kit::card_button(id, "using_1", left, top, owned && !equipped,
                                    equipped ? "In your kit" : "Put it in your kit")) {
        equip(context, weapon);
    }
    if (condition_shown) {
        char hint[96];
        const bool worn = condition < full_condition;
        // The grouped digits are a temporary string that lives until this call ends, long enough
        // to be copied. snprintf cuts the text if it would not fit in the buffer.
        std::snprintf(hint, sizeof hint, "Mend it: %d%% left, SP %s to make it whole", condition,
                      eng::group_digits(session.shop.repair_cost(weapon.id)).c_str());
        if (ui::kit::card_button(id + 2, "repair_1", left + 48, top, worn, worn ? hint : "It needs no mending"))
            state.open_deal(ShopKind::weapon, weapon.id, DealMode::repair);
    }
    bool can_sell = false;
    // Must run before the button is drawn, since it sets can_sell as well as giving the hint.
    const std::string sell_hint = weapon_sell_hint(session, weapon, can_sell);
    if (ui::kit::card_button(id + 3, "sell_1", left + 96, top, can_sell, sell_hint.c_str()))
        state.open_deal(ShopKind::weapon, weapon.id, DealMode::sell);
}

// Draws the six places of the kit from the loadout in the profile. The first two also show a
// condition, with a mend button when the gun is worn.
void weapon_kit(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    const Loadout& kit = session.joined.profile.loadout;
    for (size_t slot = 0; slot < loadout_size; ++slot) {
        const Box box = kit_boxes[slot].box;
        // Null for an empty place and also for an id that is not known here. The two cases are
        // told apart below by comparing the id with no_weapon.
        const WeaponDef* weapon = weapon_def(kit[slot]);
        const Box heading_line = {box.left + 8, box.top + 4, box.right - 8, box.top + 22};
        if (kit_boxes[slot].heading)
            ui::kit::text(heading_line, weapon_slot_name(slot_at(slot)), kit_lime, ui::Align::left, true, 11);
        if (weapon && slot < first_throwing_index)
            ui::kit::text(heading_line, weapon->display_name, text_white, ui::Align::right, true, 11);
        const bool conditioned = slot < std::size(condition_bars);
        if (weapon) {
            // The icon stops 22 above the bottom where a condition bar follows, and 6 above it
            // elsewhere.
            const Box icon = {box.left + 16, box.top + 24, box.right - 16, box.bottom - (conditioned ? 22 : 6)};
            ui::kit::image(weapon_icon(context.assets, context.images, *weapon), icon, ui::white(), true);
        } else if (slot >= first_throwing_index && kit[slot] == no_weapon) {
            // An unknown id is not called empty: such a place stays without icon and word.
            ui::kit::text({box.left, box.top + 20, box.right, box.bottom}, "Empty", hint_grey, ui::Align::centre, true,
                          11);
        }
        if (!conditioned || kit[slot] == no_weapon) continue;
        // The bar shows for whatever the slot holds, a gun this build does not know included.
        const int condition = session.inventory.weapon_condition(kit[slot]);
        page.draw_value_bar(condition_bars[slot], static_cast<float>(condition) / 100, condition_tint(condition));
        // From here on the definition is needed, so an unknown gun keeps its bar but gets no label
        // and no mend button. A gun that does not wear stops here too.
        if (!weapon || !weapon->wears()) continue;
        ui::kit::text({box.left + 56, box.bottom - 22, box.left + 98, box.bottom - 6}, condition_label(condition),
                      condition_colour(condition), ui::Align::right, true, 10);
        if (condition >= full_condition) continue;
        const std::string hint = "Mend it for SP " + eng::group_digits(session.shop.repair_cost(weapon->id));
        // As just the first two places come this far, the ids used are 9820 and 9821.
        if (ui::kit::card_button(kit_repair_id + static_cast<int>(slot), "repair_1", box.left + 8, box.bottom - 27,
                                 true, hint.c_str()))
            context.state.shop.open_deal(ShopKind::weapon, weapon->id, DealMode::repair);
    }
}

// Lets him change force from the inventory. The loadout goes along unchanged, so the new force
// carries the same kit.
void inventory_force_selector(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    const std::vector<const ForceDef*> forces = playable_forces(session);
    const proto::Profile& profile = session.joined.profile;
    const ForceDef* own = force_def(profile.force);
    // With fewer than two forces there is nothing to step to, so the arrows are disabled and a
    // step is ignored as well.
    const int step = page.draw_horiz_bar(inventory_force_bar, own ? own->display_name : "?", forces.size() >= 2);
    if (step != 0 && forces.size() >= 2)
        session.equipment.set_loadout(static_cast<uint8_t>(step_force(forces, profile.force, step)), profile.loadout);
}

}  // namespace

// Draws one weapon's card for both pages; `in_shop` chooses the second line, the place of the tag
// and the set of buttons. What he owns, rents and wears is worked out once here and handed on, so
// the parts of a card agree.
void weapon_card(ScreenContext& context, const ui::Card& card, const WeaponDef& weapon, bool in_shop) {
    const Session& session = context.session;
    const Box box = card.box;
    const bool owned = session.inventory.owns_weapon(weapon.id);
    // The time is 0 for a weapon he does not own; read it together with `owned`, since 0 alone
    // does not say which.
    const uint32_t time = owned ? session.inventory.weapon_time_left(weapon.id, session.clock) : 0;
    const bool for_good = owned && time == proto::kept_for_good;
    const bool equipped = in_kit(session, weapon.id);
    const SaleInfo sale = session.shop.sale_of(ShopKind::weapon, weapon.id);

    ImU32 line_colour = text_white;
    // Needs a statement of its own before draw_labels: it sets line_colour by reference, and
    // inside that call the colour might be read before it was set.
    const std::string line = second_line(session, weapon, sale, in_shop, owned, time, line_colour);
    card.draw_labels(weapon.display_name, line, line_colour, text_white);

    const bool condition_shown = !in_shop && owned && weapon.wears();
    // Read for every weapon, but used just where condition_shown holds.
    const int condition = session.inventory.weapon_condition(weapon.id);
    if (condition_shown)
        condition_row(condition, {box.left + 12, box.bottom - 40, box.right - 54, box.bottom - 31},
                      {box.right - 52, box.bottom - 44, box.right - 8, box.bottom - 28}, 10);
    // The icon gives up 13 more at the bottom when the condition bar is there: 43 instead of 30.
    const Box icon = {box.left + 10, box.top + 42, box.right - 10, box.bottom - (condition_shown ? 43 : 30)};
    ui::kit::image(weapon_icon(context.assets, context.images, weapon), icon, ui::white(), true);
    card_tag(card, in_shop, owned, equipped, time);

    if (in_shop) {
        shop_buttons(context, card, weapon, sale, owned, for_good);
    } else {
        inventory_buttons(context, card, weapon, owned, equipped, condition_shown, condition);
    }
}

// Runs the shop page for one frame: force and preview first, then the tab, its list and grid, and
// last the price and buttons for the picked weapon. The tab must come before the list, so that a
// click on it shows the right weapons at once.
void weapon_shop(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, shop_look_of_page, choice, {price_text, price_label});

    // A negative browsed_force means his own force. Browsing changes the preview and leaves the
    // profile alone.
    const int browsed = state.browsed_force < 0 ? session.joined.profile.force : state.browsed_force;
    const ForceDef* force = force_def(static_cast<uint16_t>(browsed));
    const int step = page.draw_horiz_bar(shop_force_bar, force ? force->display_name : "?");
    // The preview below still shows `browsed` as read above; the new force appears on the next
    // frame.
    if (step != 0) state.browsed_force = step_force(pack::all_characters(), browsed, step);
    soldier_preview(context, static_cast<uint8_t>(browsed), shop_preview, 0);

    const int tab = page.draw_tab_ctrl(class_tabs, state.weapon_tab, {}, class_labels);
    // The pick is dropped with the tab, or the price and the buy button would go on serving a
    // weapon that is no longer in view.
    if (tab >= 0 && tab != state.weapon_tab) {
        state.weapon_tab = tab;
        state.picked = -1;
        context.sounds.play_menu(MenuSound::weapon_class);
    }
    const std::vector<const WeaponDef*> list = weapon_shop_list(session, state.weapon_tab);
    const int clicked = page.draw_card_grid(
        shop_grid, static_cast<int>(list.size()), picked_index(list, state.picked),
        [&](const ui::Card& card) { weapon_card(context, card, *list[static_cast<size_t>(card.index)], true); });
    // The pick is kept as a weapon id, not as a place in the list, because the list is built anew
    // each frame and its places may shift.
    if (clicked >= 0) state.picked = list[static_cast<size_t>(clicked)]->id;
    if (list.empty())
        ui::kit::text(shop_empty, "Nothing of this kind is on sale.", hint_grey, ui::Align::centre, true, 12);

    // The sign is tested before the cast, as -1 would become 65535.
    const WeaponDef* picked = state.picked >= 0 ? weapon_def(static_cast<uint16_t>(state.picked)) : nullptr;
    const SaleInfo sale = picked ? session.shop.sale_of(ShopKind::weapon, picked->id) : SaleInfo{};
    const Offer* cheapest = sale.cheapest_offer();
    const bool for_good = picked && owned_for_good(session, picked->id);
    // Shows 0 when nothing is picked, when the weapon is his for good, or when it has no offer.
    page.draw_text(price_text, picked && !for_good && cheapest ? eng::group_digits(cheapest->price) : "0", text_white);
    const bool can_buy = picked && sale.listed && cheapest && !for_good;
    if (page.draw_button(buy_button, can_buy, nullptr, "Rent or buy the weapon picked") && can_buy)
        state.open_buy(ShopKind::weapon, picked->id);
    if (page.draw_button(put_back_button, true, nullptr, "Put it back")) {
        // Clearing browsed_force too brings the preview back to his own force.
        state.picked = -1;
        state.browsed_force = -1;
    }
    end_sale_page(context, page, shop_look_of_page, choice, shop_sp, shop_coins, shop_back);
}

// Runs the weapons tab of the inventory for one frame: the force and the kit on the left, then the
// owned weapons of the chosen sub-tab. Equipping, mending and selling start from the cards and the
// kit, not from here.
void weapon_inventory(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, inventory_look, choice);
    inventory_frame(context, page);
    inventory_force_selector(context, page);
    weapon_kit(context, page);

    const int tab = page.draw_tab_ctrl(slot_tabs, state.inventory_sub_tab);
    // A negative tab means no choice was made, and a click on the open tab is passed over, so
    // neither drops the pick nor plays the sound.
    if (tab >= 0 && tab != state.inventory_sub_tab) {
        state.inventory_sub_tab = tab;
        state.picked = -1;
        context.sounds.play_menu(MenuSound::weapon_class);
    }
    // Can be empty, in which case the grid gets a count of 0 and the line below says so.
    const std::vector<const WeaponDef*> list = weapon_inventory_list(session, state.inventory_sub_tab);
    const int clicked = page.draw_card_grid(
        inventory_grid, static_cast<int>(list.size()), picked_index(list, state.picked),
        [&](const ui::Card& card) { weapon_card(context, card, *list[static_cast<size_t>(card.index)], false); });
    if (clicked >= 0) state.picked = list[static_cast<size_t>(clicked)]->id;
    if (list.empty())
        ui::kit::text(inventory_empty, "You own nothing in this category yet.", hint_grey, ui::Align::centre, true, 12);
    end_shop_page(context, inventory_look, choice);
}

}  // namespace brn
