// What every shop page shares: the dispatch of the pages and dialogs, the page's frame, the SP line, "Back" and the
// inventory's common top.
#include <cstdio>

#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopLook.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Page.h"
#include "Game/Ui/Toasts.h"

namespace brn {
namespace {

using ui::kit::Box;

// The numbers are elements of the layout page that inventory_frame is given, so each page that
// calls it needs a layout with these same numbers for the same controls.
constexpr int save_kit_button = 1;
constexpr int restore_kit_button = 2;
constexpr int category_tabs = 3;
constexpr int back_button = 8;
constexpr int sp_element = 9;
constexpr int coins_element = 10;

// This tab is not an element of the layout: it brings its own id and its own box, and is drawn by
// the kit beside the layout's category tabs.
constexpr int spray_tab_id = 9801;
constexpr Box spray_tab = {785, 109, 889, 139};

// Weapons are the default, so a tab value without a case of its own still shows a page.
void draw_inventory(ScreenContext& context) {
    switch (context.state.shop.inventory_tab) {
        case InventoryTab::characters: character_inventory(context); break;
        case InventoryTab::items: item_inventory(context); break;
        case InventoryTab::gifts: gift_inventory(context); break;
        case InventoryTab::sprays: spray_inventory(context); break;
        default: weapon_inventory(context); break;
    }
}

void draw_page(ScreenContext& context) {
    switch (context.state.shop.page) {
        case ShopPage::weapons: weapon_shop(context); break;
        case ShopPage::characters: character_shop(context); break;
        case ShopPage::items: item_shop(context); break;
        case ShopPage::capsules: capsule_shop(context); break;
        default: draw_inventory(context); break;
    }
}

}  // namespace

namespace shop_look {

// The limit itself counts as enough: exactly one day is green, one second less is orange.
ImU32 time_left_colour(uint32_t seconds) {
    return seconds < seconds_a_day ? short_orange : good_green;
}

// With a limit of 20, a condition of 21 is grey, 20 and 1 are orange, and 0 or anything below is
// red.
ImU32 condition_colour(int condition) {
    if (condition <= 0) return alarm_red;
    return condition <= 20 ? short_orange : light_grey;
}

// Same limits as condition_colour; just the sound case differs, where white takes the place of the
// text's grey.
ImU32 condition_tint(int condition) {
    if (condition <= 0) return alarm_red;
    return condition <= 20 ? short_orange : ui::white();
}

}  // namespace shop_look

// The page is drawn first and the state is read after it, so a dialog that the page opens is drawn
// in the same frame. The three tests are independent: an item of 0 or more means open, a negative
// one closed.
void shop_screen(ScreenContext& context) {
    draw_page(context);
    // Later ones on top.
    const ShopState& state = context.state.shop;
    if (state.buy_item >= 0) buy_dialog(context);
    if (state.use_item >= 0) use_item_dialog(context);
    if (state.deal_item >= 0) sell_repair_dialog(context);
}

// The bar's choice is only handed back here, not acted on; the caller must pass it to
// end_shop_page, which also closes the window begun here. The elements in `skipped` are those the
// page fills itself, as the spray page does with its picture and text.
ui::Page& begin_shop_page(ScreenContext& context, const ShopPageLook& look, PageBarChoice& choice,
                          std::initializer_list<int> skipped) {
    ui::Page& page = layout_page(context, look.layout);
    ui::kit::begin_screen(look.window);
    choice = page_bar(context, look.bar_tab);
    page.draw(skipped);
    return page;
}

// The choice is applied last, after the window has ended, so the page finishes its frame before
// the bar's action takes effect.
void end_shop_page(ScreenContext& context, const ShopPageLook& look, PageBarChoice choice) {
    status_bar(context, look.status);
    ui::kit::end_screen();
    apply_page_bar(context, choice);
}

void sp_line(ScreenContext& context, const ui::Page& page, int sp_element, int coins_element) {
    const Session& session = context.session;
    page.draw_text(sp_element, "SP : " + eng::group_digits(session.joined.profile.sp), shop_look::text_white);
    char coins[32];
    std::snprintf(coins, sizeof coins, "Coins : %u", session.inventory.held.coins);
    page.draw_text(coins_element, coins, shop_look::light_grey);
}

// Forgetting the kit snapshot here makes the next visit to the inventory take a new one, and
// browsed_force goes back to -1, no force browsed.
void shop_back_button(ScreenContext& context, const ui::Page& page, int element) {
    if (!page.draw_button(element, true, nullptr, "Back")) return;
    ScreenState& state = context.state;
    state.shop.kit_taken = false;
    state.shop.browsed_force = -1;
    const Screen back = state.return_screen;
    // A return screen that is the shop itself would keep the player here, so that case goes to the
    // channels.
    context.navigation.go(back == Screen::shop ? Screen::channels : back);
}

void end_sale_page(ScreenContext& context, const ui::Page& page, const ShopPageLook& look, PageBarChoice choice,
                   int sp_element, int coins_element, int back_element) {
    sp_line(context, page, sp_element, coins_element);
    shop_back_button(context, page, back_element);
    end_shop_page(context, look, choice);
}

void inventory_frame(ScreenContext& context, const ui::Page& page) {
    Session& session = context.session;
    ShopState& state = context.state.shop;
    const proto::Profile& profile = session.joined.profile;
    // Taken once a visit: kit_taken stays set until shop_back_button clears it, so later changes
    // of the profile do not overwrite what the restore button returns to.
    if (!state.kit_taken) {
        state.kit_force = profile.force;
        state.kit_loadout = profile.loadout;
        state.kit_taken = true;
    }
    // Every change of the kit was sent as it was made, so there is nothing left to send.
    if (page.draw_button(save_kit_button, true, nullptr, "Save your kit"))
        ui::show_toast(ui::Toast::success, "%s", "Your kit is saved.");
    if (page.draw_button(restore_kit_button, true, nullptr, "Put your kit back as you found it"))
        session.equipment.set_loadout(state.kit_force, state.kit_loadout);

    // The tab control's numbers are compared with InventoryTab's values, so the two must agree. A
    // change made here shows from the next frame, as draw_inventory has already chosen this
    // frame's page.
    const int shown = static_cast<int>(state.inventory_tab);
    const int tab = page.draw_tab_ctrl(category_tabs, shown);
    if (tab == static_cast<int>(InventoryTab::characters) || tab == static_cast<int>(InventoryTab::weapons)) {
        state.inventory_tab = static_cast<InventoryTab>(tab);
        state.inventory_sub_tab = 0;
        state.picked = -1;
    } else if (tab == static_cast<int>(InventoryTab::items)) {
        state.inventory_tab = InventoryTab::items;
        state.inventory_sub_tab = 0;
        // The items and the sprays both keep their pick in picked_part, as an id, so it is cleared
        // on a switch; otherwise an item's id could select a spray with the same number.
        state.picked_part = -1;
    } else if (tab == static_cast<int>(InventoryTab::gifts)) {
        state.inventory_tab = InventoryTab::gifts;
        state.picked_gift = {};
    }
    // Read after the tab control, so it already knows of a switch made above. A click on the tab
    // when it is open changes nothing and keeps the pick.
    const bool sprays = state.inventory_tab == InventoryTab::sprays;
    if (ui::kit::text_tab(spray_tab_id, spray_tab, "Spray item", sprays) && !sprays) {
        state.inventory_tab = InventoryTab::sprays;
        state.picked_part = -1;
    }
    sp_line(context, page, sp_element, coins_element);
    shop_back_button(context, page, back_button);
}

}  // namespace brn
