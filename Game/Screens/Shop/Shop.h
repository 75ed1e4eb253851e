// The shop screen: the weapon, character and item shops, the inventory's tabs and the capsule machine, each page
// drawn from one of Quorvale's layout files, with the buy, use and deal dialogs over them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Screens/Context/ShopState.h"
#include "Game/Screens/Frame/PageBar.h"
#include "Game/Ui/Pictures.h"

namespace brn {

namespace proto {
struct Gift;
}

namespace ui {
class Page;
struct Card;
}  // namespace ui

class Session;
struct ScreenContext;
struct ShopState;
struct ForceDef;
struct PartDef;
struct PrizeBox;
struct WeaponDef;

void shop_screen(ScreenContext& context);

// Turns the picked capsule machine, as its button does; false when it cannot be turned now.
bool start_capsule_turn(ScreenContext& context);

// ---- The frame that every page shares

struct ShopPageLook {
    const char* layout;  // the layout page's name
    const char* window;
    int bar_tab;              // the page bar's tab that shows selected
    std::string_view status;  // the status line's hint
};

// Begins the screen window, draws the page bar and the page's still parts, and answers the page.
ui::Page& begin_shop_page(ScreenContext& context, const ShopPageLook& look, PageBarChoice& choice,
                          std::initializer_list<int> skipped = {});
// The status line, the end of the window, and then what the page bar chose.
void end_shop_page(ScreenContext& context, const ShopPageLook& look, PageBarChoice choice);

// "SP : 12,345" and "Coins : 3".
void sp_line(ScreenContext& context, const ui::Page& page, int sp_element, int coins_element);
// Leaves the shop for the screen it was entered from.
void shop_back_button(ScreenContext& context, const ui::Page& page, int element);
// The foot of a page that sells: the SP line and "Back", then the end of the page as end_shop_page.
void end_sale_page(ScreenContext& context, const ui::Page& page, const ShopPageLook& look, PageBarChoice choice,
                   int sp_element, int coins_element, int back_element);
// The kit snapshot, the inventory's buttons and tabs, the SP line and "Back".
void inventory_frame(ScreenContext& context, const ui::Page& page);

// ---- The pages and dialogs

void weapon_shop(ScreenContext& context);
void weapon_inventory(ScreenContext& context);
void weapon_card(ScreenContext& context, const ui::Card& card, const WeaponDef& weapon, bool in_shop);

void character_shop(ScreenContext& context);
void character_inventory(ScreenContext& context);
void force_card(ScreenContext& context, const ui::Card& card, const ForceDef& force, bool in_shop);
// The marks of the forces between two arrows; answers the force clicked, or -1.
int force_strip(ScreenContext& context, const ui::Page& page, int element, int& first, int current,
                bool dim_unplayable);

void item_card(ScreenContext& context, const ui::Card& card, const PartDef& part, bool in_shop);
void item_details(ScreenContext& context, const ui::Page& page, int picture_element, int text_element,
                  const PartDef* item);

// What the item shop's tab shows of its picked entry, and the page's buy button.
struct ItemShopPick {
    ui::ImageRef picture;
    std::string text;
    uint32_t price = 0;
    bool can_buy = false;
    const char* hint = "";
    std::function<void()> buy;
};
void item_shop(ScreenContext& context);
void item_inventory(ScreenContext& context);
ItemShopPick spray_shop_tab(ScreenContext& context, const ui::Page& page);
void spray_inventory(ScreenContext& context);

// One entry of the gifts tab: a gift from a friend, a held duffle bag or a kind of reward box.
struct GiftEntry {
    GiftPick pick;
    const proto::Gift* gift = nullptr;  // for a gift
    uint32_t count = 0;                 // of bags or boxes held
};
// Gifts first, then bags, then boxes once the rewards have arrived.
std::vector<GiftEntry> gift_entries(const Session& session);
void gift_inventory(ScreenContext& context);

void capsule_shop(ScreenContext& context);
void capsule_result_window(ScreenContext& context, const PrizeBox* machine);

void buy_dialog(ScreenContext& context);

// What the sell and repair dialog offers; not valid when its thing is unknown or, for a gun, no longer his.
struct DealView {
    bool valid = false;
    bool sell = false;
    std::string name;
    bool wears = false;
    int condition = 100;
    uint32_t price = 0;
    bool possible = false;
    uint64_t sp_after = 0;  // a sale may carry the SP past what 32 bits hold
};
DealView deal_view(const Session& session, const ShopState& state);
void sell_repair_dialog(ScreenContext& context);
void use_item_dialog(ScreenContext& context);

}  // namespace brn
