// The layout pages of the shops, the inventory and the capsule machine. The left column holds the soldier and the
// player's SP; the right one the tabs and the cards. The places the screens paint themselves stay empty.
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/LayoutPage.h"

namespace sample::menus {
namespace {

constexpr Rect left_column = {24, 86, 352, 740};
constexpr Rect right_column = {354, 86, 1018, 740};
constexpr float tabs_top = 111;
constexpr float cards_left = 359;
constexpr float bottom_row = 690;

void columns(LayoutPage& page) {
    page.panel(left_column);
    page.panel(right_column);
}

void money(LayoutPage& page, int sp, int coins) {
    page.text(sp, {36, 92, 346, 110});
    page.text(coins, {36, 112, 346, 130});
}

void price(LayoutPage& page, int id) {
    page.label({560, 700, 620, 722}, "Price", look::silver);
    page.text(id, {624, 700, 760, 722});
}

// The foot of a shop page: the picked card's price, then "Buy", "Reset" and "Back"; the buttons are numbered 1, 2
// and 8 past the page's base.
void buy_row(LayoutPage& page, int price_id, int base) {
    price(page, price_id);
    page.button(base + 1, "shop_buy_1", {774, bottom_row});
    page.button(base + 2, "inv_reset_1", {853, bottom_row});
    page.button(base + 8, "out_1", {940, bottom_row});
}

// "Save your kit", "Put your kit back" and "Back", along the bottom, and the inventory's four tabs; the screen adds
// the sprays tab at their right.
void inventory_frame(LayoutPage& page) {
    columns(page);
    money(page, 9, 10);
    page.tabs(3, {445, 109}, {{0, "tab_character_1"}, {1, "tab_weapon_1"}, {2, "tab_item_1"}, {3, "tab_gift_1"}}, 82,
              3);
    page.button(1, "record_replay_1", {774, bottom_row});
    page.button(2, "inv_reset_1", {853, bottom_row});
    page.button(8, "out_1", {940, bottom_row});
}

const std::vector<LayoutPage::Tab> part_tabs = {
    {0, "tab_sub_char_1"}, {1, "tab_sub_head_1"}, {2, "tab_sub_face_1"}, {3, "tab_sub_chest_1"},
    {4, "tab_sub_arm_1"},  {5, "tab_sub_leg_1"},  {6, "tab_sub_foot_1"}, {7, "tab_sub_accessory_1"},
};

void add_weapon_shop(Collector& files) {
    LayoutPage page("PageWPShop");
    columns(page);
    money(page, 2009, 2010);
    page.arrow_bar(2019, {30, 188, 346, 206});
    page.tabs(2012, {cards_left, tabs_top}, {{0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}}, 102, 3);
    page.card_grid(2013, {cards_left, 146}, 530);
    buy_row(page, 2016, 2000);
    page.write(files);
}

void add_character_shop(Collector& files) {
    LayoutPage page("PageCharShop");
    columns(page);
    money(page, 1009, 1010);
    page.force_strip(1006, {30, 136, 346, 182});
    page.tabs(1004, {cards_left, tabs_top}, part_tabs, 76, 3);
    page.card_grid(1007, {cards_left, 146}, 530);
    buy_row(page, 1012, 1000);
    page.write(files);
}

void add_item_shop(Collector& files) {
    LayoutPage page("PageItemShop");
    columns(page);
    money(page, 3009, 3010);
    page.fill({36, 146, 340, 386}, black.with_alpha(0.45f));
    page.image(4013, {40, 150, 336, 382});
    page.text(3013, {40, 396, 336, 680});
    // The screen draws its six tabs at (360, 111)-(984, 141).
    page.card_grid(3007, {cards_left, 146}, 530);
    buy_row(page, 3011, 3000);
    page.write(files);
}

void add_weapon_inventory(Collector& files) {
    LayoutPage page("PageWeapon");
    inventory_frame(page);
    page.arrow_bar(13, {30, 188, 346, 206});
    // The kit boxes are the screen's; the bars sit at the foot of the first two.
    page.value_bar(14, {133, 354, 336, 362});
    page.value_bar(15, {133, 514, 336, 522});
    page.tabs(4, {cards_left, 146},
              {{0, "userall_1"},
               {1, "tab_sub_primary_only_1"},
               {2, "tab_sub_secondary_1"},
               {3, "tab_sub_knife_1"},
               {4, "tab_sub_throw_1"}},
              78, 3);
    page.card_grid(7, {cards_left, 182}, 496);
    page.write(files);
}

void add_character_inventory(Collector& files) {
    LayoutPage page("PageCharacter");
    inventory_frame(page);
    page.force_strip(6, {30, 136, 346, 182});
    page.tabs(4, {cards_left, 146}, part_tabs, 76, 3);
    page.card_grid(7, {cards_left, 182}, 496);
    page.write(files);
}

void add_item_inventory(Collector& files) {
    LayoutPage page("PageItem");
    inventory_frame(page);
    page.fill({36, 146, 340, 386}, black.with_alpha(0.45f));
    page.image(111, {40, 150, 336, 382});
    page.text(11, {40, 396, 336, 680});
    page.card_grid(7, {cards_left, 146}, 530);
    page.write(files);
}

void add_capsule_page(Collector& files) {
    LayoutPage page("PageLottoShop");
    page.panel({24, 80, 566, 742});
    page.panel({566, 80, 1004, 540});
    page.panel({566, 544, 1004, 690}, "CHAT");
    page.fill({574, 572, 996, 654}, black.with_alpha(0.45f));
    page.text(6032, {576, 574, 994, 652});
    page.combo_box(6033, {574, 660, 658, 682});
    page.edit(6025, {664, 660, 996, 682}, 120);
    page.button(6031, "out_1", {948, 696});
    page.write(files);
}

}  // namespace

void add_shop_pages(Collector& files) {
    add_weapon_shop(files);
    add_character_shop(files);
    add_item_shop(files);
    add_weapon_inventory(files);
    add_character_inventory(files);
    add_item_inventory(files);
    add_capsule_page(files);
}

}  // namespace sample::menus
