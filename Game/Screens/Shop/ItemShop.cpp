// The item shop: one-use and timed items, the horror modes' items, supply crates and duffle bags (sprays have a page
// of their own), and the inventory's items tab.
#include <cstdio>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Horror.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/SupplyCrate.h"
#include "Data/Archives/LibraryKind.h"
#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Shop/ItemTexts.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"

namespace brn {
namespace {

using namespace shop_look;
using qv1::data::LibraryKind;
using ui::kit::Box;

constexpr ShopPageLook shop_page = {"PageItemShop", "##page_itemshop", item_shop_tab, "Item Shop"};
constexpr int buy_button = 3001;
constexpr int put_back_button = 3002;
constexpr int grid = 3007;
constexpr int back_button = 3008;
constexpr int sp_element = 3009;
constexpr int coins_element = 3010;
constexpr int price_text = 3011;
constexpr int details_text = 3013;
constexpr int details_picture = 4013;
constexpr Box shop_empty = {359, 240, 996, 270};

// One tab of the bar above the grid. The number in tab is compared with the current ItemShopTab to
// find the selected one.
struct TabPlace {
    int ui_id;
    Box box;
    const char* label;
    int tab;  // -1 for the capsule machine
};
// The boxes touch, each 104 wide, so a new or widened tab means moving those to its right.
constexpr TabPlace tab_places[] = {
    {9811, {360, 111, 464, 141}, "Game Item", static_cast<int>(ItemShopTab::game_items)},
    {9812, {464, 111, 568, 141}, "Spray item", static_cast<int>(ItemShopTab::sprays)},
    {9813, {568, 111, 672, 141}, "Capsule", -1},
    {9814, {672, 111, 776, 141}, "Horror item", static_cast<int>(ItemShopTab::horror)},
    {9815, {776, 111, 880, 141}, "Supply Crate", static_cast<int>(ItemShopTab::crates)},
    {9816, {880, 111, 984, 141}, "Duffle Bag", static_cast<int>(ItemShopTab::bags)},
};

// These three arrays run in parallel: index 0 is the crate of 7 days for 12,000 SP, index 1 the
// one of 30 days for 30,000 SP. Another crate also needs changes in supply_crates, which draws two
// cards and tests for the number 30.
constexpr uint16_t crate_days[] = {7, 30};
constexpr uint32_t crate_prices[] = {12'000, 30'000};
constexpr const char* crate_pictures[] = {"supplycrate_001_7d_lb.bmp", "supplycrate_001_30d_lb.bmp"};
// Used only in the words shown to the player; changing it here does not change what a crate gives.
constexpr int crate_gun_chance = 2;  // in a hundred
// Limit for each horror item and for each kind of bag, compared with the count held before one
// more is bought.
constexpr uint16_t most_held = 99;

// Cards use every second id from their base, so the gap of 1000 between bases has room for 500
// cards before two tabs' ids would meet.
constexpr int horror_button_base = 41000;
constexpr int crate_button_base = 42000;
constexpr int bag_button_base = 43000;

// Takes the whole card's box. The width is measured from the card's left edge while the text
// starts 6 further in, so a width of 100 leaves 94 for the words.
void count_note(Box box, float width, uint32_t count) {
    char text[32];
    std::snprintf(text, sizeof text, "YOU HAVE %u", count);
    ui::kit::text({box.left + 6, box.bottom - 26, box.left + width, box.bottom - 4}, text,
                  count > 0 ? kit_lime : hint_grey, ui::Align::left, true, 10);
}

// Lists the items on sale anew on each call and draws the details of the picked one itself. It
// therefore leaves picture and text unset in its answer, and item_shop does not draw over them.
ItemShopPick game_items(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    std::vector<const PartDef*> items;
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::item && session.shop.sale_of(ShopKind::item, part.id).listed) items.push_back(&part);
    }
    // The pick is remembered by part id and looked up again, since an item's place in the list
    // shifts when another goes on or off sale. If the picked item is no longer listed, nothing is
    // selected.
    int selected = -1;
    for (size_t index = 0; index < items.size(); ++index) {
        if (items[index]->id == state.picked_part) selected = static_cast<int>(index);
    }
    const int clicked = page.draw_card_grid(grid, static_cast<int>(items.size()), selected, [&](const ui::Card& card) {
        item_card(context, card, *items[static_cast<size_t>(card.index)], true);
    });
    // The selection was worked out before the click, so the details below still show the former
    // pick; the new one appears on the next call.
    if (clicked >= 0) state.picked_part = items[static_cast<size_t>(clicked)]->id;
    ItemShopPick picked{.hint = "Buy the item picked"};
    // With nothing picked only the hint is set, so there is no purchase for item_shop to run.
    if (selected < 0) return picked;
    const PartDef& item = *items[static_cast<size_t>(selected)];
    item_details(context, page, details_picture, details_text, &item);
    const SaleInfo sale = session.shop.sale_of(ShopKind::item, item.id);
    picked.price = sale.offers.empty() ? 0 : sale.offers.front().price;
    picked.can_buy = sale.listed;
    // The id is copied because the action runs after this function has returned and its list is
    // gone. The state is held by reference and belongs to the context, which outlives the call.
    picked.buy = [&state, id = item.id] { state.open_buy(ShopKind::item, id); };
    return picked;
}

// One card of the horror items' tab: a row of the horror item table.
void horror_card(ScreenContext& context, const ui::Card& card) {
    Session& session = context.session;
    // The card's index is used as the item type and as the index into the held counts, so all
    // three must keep the same order.
    const auto type = static_cast<HorrorItemType>(card.index);
    const HorrorItem& item = horror_item(type);
    const Box box = card.box;
    const uint16_t count = session.inventory.held.horror_items[static_cast<size_t>(card.index)];
    const uint32_t sp = session.joined.profile.sp;
    card.draw_labels(item.name, sp_text(item.price), text_white, text_white);
    ui::kit::image(context.images.image(LibraryKind::menu, item.icon),
                   {box.left + 70, box.top + 46, box.right - 70, box.bottom - 34}, ui::white(), true);
    count_note(box, 100, count);
    ui::kit::text({box.left + 6, box.top + 40, box.right - 6, box.top + 56},
                  item.undead_only ? "An undead's" : "A human's", item.undead_only ? short_orange : good_green,
                  ui::Align::right, true, 10);
    const bool can = count < most_held && sp >= item.price;
    // When the purchase is barred, the carrying limit is named first. With 99 held and too little
    // SP the hint is "You can carry no more".
    const char* hint = can ? "Buy one" : count < most_held ? "Not enough SP" : "You can carry no more";
    if (ui::kit::card_button(horror_button_base + 2 * card.index, "buy_1", box.right - 48, box.bottom - 27, can, hint))
        session.shop.buy_horror(type, 1);
}

// In this tab picked_part is a row of the horror item table, not a part id. Unlike the game items'
// tab, it takes over a click before reading the item, so the details follow in the same call.
ItemShopPick horror_items(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // Changing tabs or putting the item back leaves -1 here, which becomes row 0. This tab
    // therefore always has a pick, and the indexing below stays in range.
    if (state.picked_part < 0 || state.picked_part >= static_cast<int>(horror_item_count)) state.picked_part = 0;
    const auto& held = session.inventory.held.horror_items;
    const int clicked = page.draw_card_grid(grid, static_cast<int>(horror_item_count), state.picked_part,
                                            [&](const ui::Card& card) { horror_card(context, card); });
    if (clicked >= 0) state.picked_part = clicked;
    const auto type = static_cast<HorrorItemType>(state.picked_part);
    const HorrorItem& item = horror_item(type);
    const uint16_t count = held[static_cast<size_t>(state.picked_part)];
    char have[32];
    std::snprintf(have, sizeof have, "\n\nYou have %u.", count);
    // Row 0 is taken to be the one item that is spent by itself. Reordering the table would put
    // the wrong explanation under an item.
    const char* how = state.picked_part == 0 ? "It is spent by itself when the undead bring you down."
                                             : "It is spent on its key (Options, Controls); each use takes one.";
    return {.picture = context.images.image(LibraryKind::menu, item.icon),
            .text = std::string(item.name) + "\n\n" + item.description + "\n\nFor Horror Mode and Horror Mode 2. " +
                    how + have,
            .price = item.price,
            .can_buy = count < most_held,
            .hint = "Buy one of the item picked",
            .buy = [&session, type] { session.shop.buy_horror(type, 1); }};
}

// One card of the crates' tab: card 0 is the 7-day crate, card 1 the 30-day one.
void crate_card(ScreenContext& context, const ui::Card& card) {
    Session& session = context.session;
    const auto index = static_cast<size_t>(card.index);
    const Box box = card.box;
    // A force with no parts in the crates cannot use one, and its button stays disabled whatever
    // the SP.
    const bool usable = !supply_crate_parts(session.joined.profile.force).empty();
    char name[40];
    std::snprintf(name, sizeof name, "Supply Crate (%u days)", crate_days[index]);
    card.draw_labels(name, sp_text(crate_prices[index]), text_white, text_white);
    ui::kit::image(context.images.image(LibraryKind::lobby, crate_pictures[index]),
                   {box.left + 10, box.top + 42, box.right - 10, box.bottom - 30}, ui::white(), true);
    // With 20,000 SP the 7-day crate can be bought, while the 30-day one shows "Not enough SP".
    const bool can = usable && session.joined.profile.sp >= crate_prices[index];
    const char* hint = can ? "Buy it and open it" : usable ? "Not enough SP" : "Your force cannot use the Supply Crate";
    if (ui::kit::card_button(crate_button_base + 2 * card.index, "buy_1", box.right - 48, box.bottom - 27, can, hint))
        session.shop.buy_crate(crate_days[index]);
}

// In this tab picked_part holds the crate's number of days, 7 or 30, rather than an index or an
// id.
ItemShopPick supply_crates(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // Any value but 30 falls back to 7, including the -1 left by a change of tab or by putting the
    // crate back.
    if (state.picked_part != 30) state.picked_part = 7;
    const uint8_t own_force = session.joined.profile.force;
    // The pointer may be null, so each text below has "your force" to fall back on.
    const ForceDef* force = force_def(own_force);
    const size_t pieces = supply_crate_parts(own_force).size();
    const size_t guns = supply_crate_guns().size();
    const int selected = state.picked_part == 30 ? 1 : 0;
    const int clicked =
        page.draw_card_grid(grid, 2, selected, [&](const ui::Card& card) { crate_card(context, card); });
    if (clicked >= 0) state.picked_part = clicked == 1 ? 30 : 7;
    // Worked out again after the grid, since a click may have changed the pick. Reusing the
    // earlier selection would show and sell the former crate for this call.
    const size_t index = state.picked_part == 30 ? 1 : 0;
    const uint16_t days = crate_days[index];
    char text[400];
    std::snprintf(text, sizeof text,
                  "Supply Crate (%u days)\n\nThe Supply Crate contains various pieces of equipment that users can use "
                  "regardless of rank limitations.",
                  days);
    // Copied before the buffer is written a second time for the paragraph about the contents.
    std::string words = text;
    // The contents are described only to a force with at least one piece to win. For the others
    // the text says that the crate is of no use, and can_buy is false.
    if (pieces > 0) {
        std::snprintf(text, sizeof text,
                      "\n\nOpened at once: one of %zu pieces of equipment for %s, for %u days, put on as it comes; or, "
                      "%d times in a hundred, one of the crates' %zu guns, yours for good.",
                      pieces, force ? force->display_name.c_str() : "your force", days, crate_gun_chance, guns);
        words += text;
    } else {
        words += "\n\n" + (force ? force->display_name : std::string("Your force")) +
                 " cannot use the Supply Crate. Please purchase another character before you purchase a Supply Crate.";
    }
    return {.picture = context.images.image(LibraryKind::lobby, crate_pictures[index]),
            .text = words,
            .price = crate_prices[index],
            .can_buy = pieces > 0,
            .hint = "Buy the crate picked and open it",
            .buy = [&session, days] { session.shop.buy_crate(days); }};
}

// A bag with no entry among the held boxes counts as 0; otherwise the first entry with its id
// decides.
uint32_t bags_held(const Session& session, uint16_t bag) {
    for (const proto::TimedItem& held : session.inventory.held.boxes) {
        if (held.id == bag) return held.uses;
    }
    return 0;
}

// One card of the bags' tab.
void bag_card(ScreenContext& context, const ui::Card& card, const PrizeBox& bag) {
    Session& session = context.session;
    const Box box = card.box;
    const uint32_t count = bags_held(session, bag.id);
    const uint32_t sp = session.joined.profile.sp;
    card.draw_labels(bag.name, sp_text(bag.price), text_white, text_white);
    ui::kit::image(context.images.image(LibraryKind::lobby, bag.picture),
                   {box.left + 10, box.top + 42, box.right - 10, box.bottom - 30}, ui::white(), true);
    count_note(box, 110, count);
    // Here the lack of SP is named before the limit, the reverse of the horror cards. With 99 bags
    // held and too little SP the hint is "Not enough SP".
    const char* hint = sp < bag.price      ? "Not enough SP"
                       : count < most_held ? "Buy one: it goes to your inventory's Gift tab"
                                           : "You can keep no more";
    if (ui::kit::card_button(bag_button_base + 2 * card.index, "buy_1", box.right - 48, box.bottom - 27,
                             count < most_held && sp >= bag.price, hint))
        session.shop.buy_bag(bag.id, 1);
}

// In this tab picked_part is a bag's id. The first bag is picked when the remembered one is not
// among those on sale.
ItemShopPick duffle_bags(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    // Comes before the list of bags is read, so that the loop below works from what the session
    // has after this call.
    session.shop.refresh_pl_shop();
    std::vector<const PrizeBox*> bags;
    for (const PrizeBox& bag : session.shop.bags()) {
        // A bag without prizes is left out even when listed, as there would be nothing to win and
        // no odds to show.
        if (bag.listed && !bag.prizes.empty()) bags.push_back(&bag);
    }
    int selected = -1;
    for (size_t index = 0; index < bags.size(); ++index) {
        if (bags[index]->id == state.picked_part) selected = static_cast<int>(index);
    }
    // After this step selected is negative only when there are no bags at all. The early return
    // for an empty list relies on that to keep the indexing below it valid.
    if (selected < 0 && !bags.empty()) {
        selected = 0;
        state.picked_part = bags.front()->id;
    }
    const int clicked = page.draw_card_grid(grid, static_cast<int>(bags.size()), selected, [&](const ui::Card& card) {
        bag_card(context, card, *bags[static_cast<size_t>(card.index)]);
    });
    // Only the remembered id changes; the picture, price and purchase returned below still belong
    // to the bag that was selected when the grid was drawn.
    if (clicked >= 0) state.picked_part = bags[static_cast<size_t>(clicked)]->id;
    if (bags.empty()) {
        ui::kit::text(shop_empty, "No Duffle Bags are on sale.", hint_grey, ui::Align::centre, true, 12);
        return {.hint = "Buy one of the bag picked"};
    }
    const PrizeBox& bag = *bags[static_cast<size_t>(selected)];
    return {.picture = context.images.image(LibraryKind::lobby, bag.picture),
            .text = bag.name + "\n\nBought, it waits in your inventory's Gift tab; opened, it holds one of these:" +
                    prize_odds_text(bag),
            .price = bag.price,
            .can_buy = true,
            .hint = "Buy one of the bag picked",
            .buy = [&session, id = bag.id] { session.shop.buy_bag(id, 1); }};
}

// Draws the tabs and acts on a click. The capsule tab leads to another shop page, while the others
// only change the tab within this one.
void shop_tabs(ScreenContext& context) {
    ShopState& state = context.state.shop;
    for (const TabPlace& place : tab_places) {
        const bool selected = place.tab == static_cast<int>(state.item_tab);
        // The tab is drawn by the call itself, so the test for selected has to come second; put
        // first, it would keep the current tab from being drawn.
        if (!ui::kit::text_tab(place.ui_id, place.box, place.label, selected) || selected) continue;
        if (place.tab < 0) {
            state.page = ShopPage::capsules;
            context.sounds.play_menu(MenuSound::capsule_list);
        } else {
            state.item_tab = static_cast<ItemShopTab>(place.tab);
            // The number means something else in each tab: a part id, a table row, a count of days
            // or a bag id. Kept over a change of tab, it could pick an unrelated entry.
            state.picked_part = -1;
        }
    }
}

}  // namespace

// Each tab draws its own grid and hands back an ItemShopPick; the price, the buy button and the
// put-back button are then drawn here for all tabs alike. The page must be begun before anything
// is drawn on it and ended last.
void item_shop(ScreenContext& context) {
    ShopState& state = context.state.shop;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page =
        begin_shop_page(context, shop_page, choice, {price_text, 3012, details_text, details_picture, 17});
    // Runs before the switch, so a click on a tab already shows the new tab's cards in this call.
    shop_tabs(context);
    ItemShopPick picked;
    switch (state.item_tab) {
        case ItemShopTab::game_items: picked = game_items(context, page); break;
        case ItemShopTab::sprays: picked = spray_shop_tab(context, page); break;
        case ItemShopTab::horror: picked = horror_items(context, page); break;
        case ItemShopTab::crates: picked = supply_crates(context, page); break;
        case ItemShopTab::bags: picked = duffle_bags(context, page); break;
    }
    // Both stay unset for the game items, whose tab has already drawn its details, and for a tab
    // with nothing picked.
    if (picked.picture) page.draw_image(details_picture, picked.picture, true);
    if (!picked.text.empty()) page.draw_wrapped_text(details_text, picked.text, light_grey);
    page.draw_text(price_text, eng::group_digits(picked.price), text_white);
    // can_buy is tested again along with the click, and buy must be set, since a tab with nothing
    // to sell returns no action.
    if (page.draw_button(buy_button, picked.can_buy, nullptr, picked.hint) && picked.can_buy && picked.buy)
        picked.buy();
    // Only the game items' tab is then left without a pick among the tabs drawn in this file;
    // horror items, crates and bags return to their first entry on the next call.
    if (page.draw_button(put_back_button, true, nullptr, "Put it back")) state.picked_part = -1;
    end_sale_page(context, page, shop_page, choice, sp_element, coins_element, back_button);
}

// Lists what the session holds rather than what is on sale, so an item taken out of the shop still
// has its card here.
void item_inventory(ScreenContext& context) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    constexpr ShopPageLook look = {"PageItem", "##page_item", inventory_tab, "Inventory"};
    constexpr int inventory_grid = 7;
    constexpr int text_element = 11;
    constexpr int picture_element = 111;
    PageBarChoice choice = PageBarChoice::nothing;
    const ui::Page& page = begin_shop_page(context, look, choice, {text_element, picture_element});
    inventory_frame(context, page);
    std::vector<const PartDef*> items;
    for (const proto::TimedItem& held : session.inventory.held.items) {
        const PartDef* part = part_def(held.id);
        // Skips ids with no part definition, worn parts and crosshairs. The null test has to come
        // first, since the other two read the definition.
        if (part && part->kind == PartKind::item && part->effect != ItemType::crosshair) items.push_back(part);
    }
    int selected = -1;
    for (size_t index = 0; index < items.size(); ++index) {
        if (items[index]->id == state.picked_part) selected = static_cast<int>(index);
    }
    const int clicked = page.draw_card_grid(
        inventory_grid, static_cast<int>(items.size()), selected,
        [&](const ui::Card& card) { item_card(context, card, *items[static_cast<size_t>(card.index)], false); });
    // As in the shop, the details below follow a new pick only on the next call.
    if (clicked >= 0) state.picked_part = items[static_cast<size_t>(clicked)]->id;
    if (items.empty())
        ui::kit::text({359, 190, 996, 220}, "You own no items yet: the Item Shop sells them.", hint_grey,
                      ui::Align::centre, true, 12);
    // A null pointer stands for no pick, and item_details then draws nothing.
    item_details(context, page, picture_element, text_element,
                 selected >= 0 ? items[static_cast<size_t>(selected)] : nullptr);
    end_shop_page(context, look, choice);
}

}  // namespace brn
