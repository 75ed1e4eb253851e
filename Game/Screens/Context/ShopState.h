// What the shop and inventory pages remember; where "Back" goes is the ScreenState's return_screen. It lives as long as
// the program, so a tab, a browsed force or a pick is found again as it was left.
#pragma once

#include <cstdint>
#include <string>

#include <optional>

#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Shop/ShopKind.h"

namespace brn {

enum class ShopPage { weapons, characters, inventory, items, capsules };

// Any value outside these shows the weapons.
enum class InventoryTab { characters, weapons, items, gifts, sprays };

enum class ItemShopTab { game_items, sprays, horror, crates, bags };

enum class DealMode { repair, sell };

// The entry picked in the gifts tab. A gift, a duffle bag and a reward box are told apart by kind, never by the size of
// the number.
enum class GiftKind { none, gift, bag, box };
struct GiftPick {
    GiftKind kind = GiftKind::none;
    uint32_t id = 0;  // the gift's or the bag's id, or the box kind

    bool operator==(const GiftPick&) const = default;
};

// A turn of a capsule machine, from the click to the closing of the window that shows what it held. One for the
// program: it outlives leaving the page.
struct CapsuleTurn {
    uint16_t machine = 0;  // 0 for none
    double started = -1;   // on the App's clock; -1 for no turn
    std::optional<proto::CapsuleResult> result;
    double shown = -1;     // when the result was revealed
    int drawn_frame = -1;  // the last frame the page drew while it turned

    bool shaking() const { return started >= 0 && shown < 0; }
    bool revealed() const { return started >= 0 && shown >= 0; }
    void end() { *this = {}; }
};

struct ShopState {
    ShopPage page = ShopPage::weapons;
    int weapon_tab = 0;
    int picked = -1;  // a weapon id on the weapon pages, a force id in the character shop
    int char_tab = 0;
    InventoryTab inventory_tab = InventoryTab::weapons;
    int inventory_sub_tab = 0;
    int browsed_force = -1;  // below 0: the player's own
    int strip_first = 0;

    // The kit as the inventory first found it this visit, for "Put your kit back as you found it".
    uint8_t kit_force = 0;
    Loadout kit_loadout = empty_loadout;
    bool kit_taken = false;

    int picked_part = -1;

    // The buy dialog is open while buy_item is 0 or more.
    int buy_item = -1;
    ShopKind buy_kind = ShopKind::item;
    int buy_offer = 0;
    bool buy_as_gift = false;
    std::string gift_to;

    ItemShopTab item_tab = ItemShopTab::game_items;
    GiftPick picked_gift;

    // The sell and repair dialog is open while deal_item is 0 or more.
    int deal_item = -1;
    ShopKind deal_kind = ShopKind::weapon;
    DealMode deal_mode = DealMode::repair;

    // The use-an-item dialog is open while use_item is 0 or more.
    int use_item = -1;
    int use_value = 0;
    std::string use_text;

    int picked_machine = -1;
    int machine_page = 0;
    int coin_pack = 1;
    CapsuleTurn capsule_turn;

    void open_buy(ShopKind kind, uint16_t id) {
        buy_kind = kind;
        buy_item = id;
        buy_as_gift = false;
        gift_to.clear();
    }
    void open_deal(ShopKind kind, uint16_t id, DealMode mode) {
        deal_kind = kind;
        deal_item = id;
        deal_mode = mode;
    }
};

}  // namespace brn
