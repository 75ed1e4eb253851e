// Runs the game on the sample data and photographs every shop page and dialog at 1280 x 720, with a soldier who owns
// a few things, into shop_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Weapons.h"
#include "Game/App/App.h"
#include "Game/Screens/Frame/LayoutPages.h"
#include "Game/Ui/Page.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace brn {
namespace {

constexpr int settle_frames = 30;  // for the soldier's model to load

// set_up changes the shop's state as the photo before left it, so the order of the photos matters.
struct Photo {
    const char* name;
    std::function<void(ShopState&)> set_up;
};

// Finds a weapon of the class that is priced, for sale, not special and not given to everyone,
// after passing over `skip` such weapons. skip-- stands last in the condition, so only a weapon
// that meets all the rest is counted. With skip 1, the first match compares 1 with 0 and fails,
// and the second compares 0 with 0 and is returned. If too few match, the result is no_weapon.
uint16_t weapon_of(WeaponClass kind, int skip = 0) {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == kind && weapon.price > 0 && weapon.for_sale && !weapon.special &&
            !is_default_weapon(weapon.id) && skip-- == 0)
            return weapon.id;
    }
    return no_weapon;
}

// The first item with this effect, or -1, which as a use_item means that no dialog is open.
int item_of(ItemType effect) {
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::item && part.effect == effect) return part.id;
    }
    return -1;
}

// Writes straight into the Session what a server would otherwise send, so the shop can be drawn
// without one. It may run more than once before the shop appears: most lists are assigned anew,
// and the items stop at four, so a second run adds nothing.
void dress_soldier(Session& session) {
    proto::Profile& profile = session.joined.profile;
    profile.code_name = "Tester";
    profile.sp = 1'234'567;
    profile.clan = "Thornwood";
    profile.xp = 100'000'000;
    profile.force = 1;
    profile.loadout = default_loadout();
    proto::Inventory& held = session.inventory.held;
    held.coins = 7;
    const uint16_t rifle = weapon_of(WeaponClass::rifle);
    const uint16_t sniper = weapon_of(WeaponClass::sniper);
    const uint16_t pistol = weapon_of(WeaponClass::pistol);
    held.weapons = {rifle, sniper, pistol};
    // Three states of wear for the pages to show: good, nearly worn out with five hours left, and
    // broken at 0. The repair dialog later opens on the sniper rifle, at 15.
    held.weapon_rentals = {{.id = rifle, .condition = 80},
                           {.id = sniper, .seconds_left = 5 * 3600, .condition = 15},
                           {.id = pistol, .condition = 0}};
    for (const uint16_t id : default_loadout()) {
        // Empty slots of the default loadout hold no_weapon, which must not be listed as a thing
        // he owns.
        if (id != no_weapon) held.weapons.push_back(id);
    }
    profile.loadout[0] = rifle;
    held.forces = {1};
    held.sprays = {{.id = 1, .seconds_left = proto::kept_for_good}, {.id = 2, .seconds_left = 3600}};
    held.spray = 1;
    // Skips one sniper rifle, so that the gift is not the one he already holds.
    held.gifts = {{.id = 12, .kind = ShopKind::weapon, .item = weapon_of(WeaponClass::sniper, 1), .from = "Ash"}};
    held.boxes = {{.id = 1, .uses = 2}};
    held.horror_items[1] = 3;
    for (const PartDef& part : base_parts()) {
        if (part.kind == PartKind::item && held.items.size() < 4)
            held.items.push_back({.id = part.id, .seconds_left = 5 * 86'400, .uses = 2});
    }
    session.inventory.inventory_at = session.clock;
    ShopConfig makers = default_shop_config();
    // Replaces only the bags and keeps the rest of the default shop. The one bag has both kinds of
    // prize line, a range of 500 to 900 SP and a weapon for seven days.
    makers.bags = {{.id = 1,
                    .name = "Camo Duffle Bag",
                    .picture = "dufflebag_a_lb.bmp",
                    .prizes = {{.kind = PrizeKind::sp, .lo = 500, .hi = 900, .weight = 9},
                               {.kind = PrizeKind::weapon, .item = weapon_of(WeaponClass::sniper), .days = 7}},
                    .price = 5000}};
    session.shop.pl_shop = makers;
    // Ash is also the sender of the gift above and the receiver in the gift dialog; one friend is
    // online and the other is not.
    session.contacts.friends = proto::FriendList{{{.name = "Ash", .online = true}, {.name = "Birch"}}};
}

// The app calls autotest_step as it runs, and that step works as a small state machine: wait for
// the data, dress the soldier and enter the shop, then set up, hold and photograph one entry after
// another, and quit after the last. What went wrong on the way is gathered in variables and
// checked once run() returns.
TEST(ShopPictures, EveryPageAndDialog) {
    const std::filesystem::path folder = std::filesystem::current_path() / "shop_photos";
    App app(photo_launch(folder, BRANNOCH_SAMPLE_DATA));

    const uint16_t rifle = weapon_of(WeaponClass::rifle);
    // Many entries rely on the one before: "weapon_shop_picked" sets no page, as "weapon_shop" has
    // just opened it. An entry that is moved or put in between has to set its own page and tab.
    const Photo photos[] = {
        {"weapon_shop", [](ShopState& s) { s.page = ShopPage::weapons; }},
        {"weapon_shop_picked", [&](ShopState& s) { s.picked = rifle; }},
        {"weapon_shop_throwing", [](ShopState& s) { s.weapon_tab = 5; }},
        {"weapon_inventory",
         [](ShopState& s) {
             s.page = ShopPage::inventory;
             s.inventory_tab = InventoryTab::weapons;
         }},
        {"character_shop", [](ShopState& s) { s.page = ShopPage::characters; }},
        {"character_shop_heads", [](ShopState& s) { s.char_tab = 1; }},
        {"character_inventory",
         [](ShopState& s) {
             s.page = ShopPage::inventory;
             s.inventory_tab = InventoryTab::characters;
         }},
        {"buy_dialog",
         [&](ShopState& s) {
             s.page = ShopPage::inventory;
             s.inventory_tab = InventoryTab::weapons;
             s.open_buy(ShopKind::weapon, rifle);
         }},
        {"item_shop", [](ShopState& s) { s.page = ShopPage::items; }},
        {"item_shop_sprays",
         [](ShopState& s) {
             s.item_tab = ItemShopTab::sprays;
             s.picked_part = 1;
         }},
        {"item_shop_horror", [](ShopState& s) { s.item_tab = ItemShopTab::horror; }},
        {"item_shop_crates", [](ShopState& s) { s.item_tab = ItemShopTab::crates; }},
        {"item_shop_bags", [](ShopState& s) { s.item_tab = ItemShopTab::bags; }},
        {"capsule_machine", [](ShopState& s) { s.page = ShopPage::capsules; }},
        {"capsule_shaking",
         [&app](ShopState& s) {
             s.capsule_turn = {.machine = static_cast<uint16_t>(s.picked_machine),
                               .started = app.clock.now + 1e6,  // for the whole photograph
                               .drawn_frame = app.clock.frame_count};
         }},
        {"capsule_result",
         [](ShopState& s) {
             s.capsule_turn = {.machine = static_cast<uint16_t>(s.picked_machine),
                               .started = 0,
                               .result = proto::CapsuleResult{.item = static_cast<uint16_t>(s.picked_machine),
                                                              .ok = true,
                                                              .prize = {.kind = PrizeKind::weapon,
                                                                        .item = weapon_of(WeaponClass::rifle, 3)},
                                                              .text = "A weapon for good!"},
                               .shown = 0};
         }},
        {"item_inventory",
         [](ShopState& s) {
             s.page = ShopPage::inventory;
             s.inventory_tab = InventoryTab::items;
         }},
        {"gift_inventory", [](ShopState& s) { s.inventory_tab = InventoryTab::gifts; }},
        {"spray_inventory", [](ShopState& s) { s.inventory_tab = InventoryTab::sprays; }},
        {"use_dialog_colour",
         [](ShopState& s) {
             s.use_item = 1031;
             s.use_value = 3;
         }},
        {"use_dialog_clan_colour",
         [&](ShopState& s) {
             s.use_item = item_of(ItemType::coloured_clan_name);
             s.use_value = 5;
         }},
        {"use_dialog_fake_rank", [&](ShopState& s) { s.use_item = item_of(ItemType::fake_rank); }},
        {"use_dialog_new_code_name",
         [&](ShopState& s) {
             s.use_item = item_of(ItemType::code_name_change);
             s.use_text = "Blackthorn";
         }},
        {"use_dialog_reset_kill_death", [&](ShopState& s) { s.use_item = item_of(ItemType::reset_kill_death); }},
        {"use_dialog_reset_desertions", [&](ShopState& s) { s.use_item = item_of(ItemType::reset_desertions); }},
        {"repair_dialog",
         [](ShopState& s) { s.open_deal(ShopKind::weapon, weapon_of(WeaponClass::sniper), DealMode::repair); }},
        {"sell_dialog",
         [](ShopState& s) {
             s.deal_item = -1;
             s.open_deal(ShopKind::weapon, weapon_of(WeaponClass::rifle), DealMode::sell);
         }},
        {"buy_dialog_gift",
         [&](ShopState& s) {
             s.open_buy(ShopKind::weapon, rifle);
             s.buy_as_gift = true;
             s.gift_to = "Ash";
         }},
    };
    // The step below changes these by reference, so they have to live until app.run() returns.
    size_t next = 0;
    int frames = 0;
    bool pages_loaded = true;
    app.autotest_step = [&] {
        if (!app.loading_status().ready || app.navigation.screen() == Screen::boot) return;
        // screen() is asked again on each step, so no photo is set up until the shop is really the
        // screen shown.
        if (app.navigation.screen() != Screen::shop) {
            dress_soldier(app.session);
            app.navigation.go(Screen::shop);
            return;
        }
        // Quits on a later step than the last request for a picture, not in the same one.
        if (next >= std::size(photos)) {
            app.navigation.quit();
            return;
        }
        // Only the first step of a photo gets here. It closes the dialogs and ends the capsule
        // turn that the photo before may have left open; page, tabs and picks stay as they are.
        // Running set_up on each step would open the dialogs afresh all the time.
        if (frames == 0) {
            app.state.shop.buy_item = -1;
            app.state.shop.deal_item = -1;
            app.state.shop.use_item = -1;
            app.state.shop.capsule_turn.end();
            photos[next].set_up(app.state.shop);
        }
        // The step that sets a photo up counts as the first, so the picture is asked for on the
        // 30th. Setting the count to 0 then makes the next step set up the next photo.
        if (++frames == settle_frames) {
            app.request_screenshot(photos[next].name);
            // One failure is enough: once this is false it stays so to the end of the run.
            pages_loaded = pages_loaded && layout_page(app.context, "PageWPShop").loaded();
            frames = 0;
            ++next;
        }
    };
    app.run();
    // Fails when the app ended before all the photos were asked for.
    EXPECT_EQ(next, std::size(photos));
    EXPECT_TRUE(pages_loaded);
    // Without its item, a use dialog would get -1 and stay closed, and the photo would show the
    // bare page with no other sign of trouble.
    for (const ItemType effect : {ItemType::coloured_clan_name, ItemType::fake_rank, ItemType::code_name_change,
                                  ItemType::reset_kill_death, ItemType::reset_desertions})
        EXPECT_GE(item_of(effect), 0) << static_cast<int>(effect);
    expect_photos(folder, photos);
}

}  // namespace
}  // namespace brn
