/*
 * Walks one account through worn weapons and the shop, a step per screen: each step waits on
 * run_.t, photographs what the step before it set up, checks or reports it, prepares the next
 * screen and moves on. The steps have to run in the order of run_step, because they lean on one
 * another through the members: the three weapon pointers found by grant, the SP expected after a
 * sale, the stage of the ID card and the shop configuration to put back. Most mismatches are only
 * noted and the run goes on; a missing weapon or a room that does not open ends it.
 */
#include "Game/Autotest/WearSteps.h"

#include "Common/Rules/Horror.h"
#include "Common/Rules/Loadout.h"
#include "Common/Rules/Weapons.h"
#include "Game/App/App.h"
#include "Game/Screens/Context/StaffShopState.h"
#include "Game/Screens/IdCard/IdCard.h"

namespace brn {
namespace {

constexpr uint32_t granted_sp = 100000;
// The texts in repair and sell spell out 14%% and 62%% by hand, so a change to this value or the
// next has to be made there too.
constexpr uint32_t g36c_condition = 62;
constexpr uint32_t k2_condition = 14;
constexpr uint32_t mp5_condition = 0;
constexpr uint8_t mended_condition = 100;
// These two index the kit that default_loadout returns, not the kit the soldier carries at the
// time.
constexpr int issued_rifle_slot = 0;
constexpr int issued_knife_slot = 2;
constexpr int knives_sub_tab = 3;
constexpr uint8_t gift_discount_percent = 20;
constexpr int supply_crate_part = 7;
constexpr const char* card_line = "Autotest reporting for duty.";

// Only the official server's Game Masters put bags up; this one is taken down again when the shop is put back.
PrizeBox test_duffle_bag(const WeaponDef& g36c, const WeaponDef& k2) {
    PrizeBox bag;
    bag.name = "Rifleman's Duffle Bag";
    bag.picture = "dufflebag_a_lb.bmp";
    bag.price = 8000;
    // The four weights add up to 64, so the G36C holds 10 of 64, about 16 in 100, and the SP prize
    // 30 of 64, about 47 in 100.
    bag.prizes = {
        {.kind = PrizeKind::weapon, .item = g36c.id, .days = 7, .weight = 10},
        {.kind = PrizeKind::weapon, .item = k2.id, .days = 30, .weight = 4},
        {.kind = PrizeKind::spray, .item = any_spray, .days = 7, .weight = 20},
        {.kind = PrizeKind::sp, .lo = 1000, .hi = 3000, .weight = 30},
    };
    return bag;
}

}  // namespace

bool WearSteps::run_step() {
    switch (run_.step) {
        case Step::wear: grant(); break;
        case Step::wear_repair: repair(); break;
        case Step::wear_mended: mended(); break;
        case Step::wear_sell: sell(); break;
        case Step::wear_sold: sold(); break;
        case Step::wear_knives: knives(); break;
        case Step::wear_room: room(); break;
        case Step::wear_room_mended: room_mended(); break;
        case Step::wear_id_card: id_card(); break;
        case Step::wear_horror: horror(); break;
        case Step::wear_crates: crates(); break;
        case Step::wear_gift: gift(); break;
        case Step::wear_gift_discount: gift_discount(); break;
        case Step::wear_staff_capsules: staff_capsules(); break;
        case Step::wear_staff_bags: staff_bags(); break;
        case Step::wear_bag_shop: bag_shop(); break;
        case Step::wear_gift_tab: gift_tab(); break;
        case Step::wear_bag_opened: bag_opened(); break;
        // The last step only lets 1.2 s pass between the call that puts the shop back and the end
        // of the run.
        case Step::wear_end:
            if (run_.t > 1.2) run_.end_run();
            break;
        default: return false;
    }
    return true;
}

uint32_t WearSteps::sp() const {
    return run_.app.session.joined.profile.sp;
}

// The whole kit is sent, so it starts as a copy of the profile's own and only cell 0 changes; the
// other cells keep what they had.
void WearSteps::carry_in_slot_0(const WeaponDef& weapon) {
    Session& session = run_.app.session;
    const proto::Profile& profile = session.joined.profile;
    Loadout kit = profile.loadout;
    kit[0] = weapon.id;
    session.equipment.set_loadout(profile.force, kit);
}

void WearSteps::grant() {
    App& app = run_.app;
    Session& session = app.session;
    // Done once, on the step's first call. With one of the three weapons not found no edit is sent
    // at all, and the step ends in the error below. Each rifle is granted before its durability is
    // set, since the durability edit names a weapon the account should already have.
    if (run_.entered) {
        g36c_ = weapon_by_name("g36c");
        k2_ = weapon_by_name("k2");
        mp5_ = weapon_by_name("mp5");
        kit_set_ = false;
        if (rifles_exist()) {
            const std::string me = std::to_string(session.account.account_id);
            GlobalStaff& staff = session.staff;
            staff.global_staff_edit(me, proto::AccountField::sp, granted_sp, "");
            for (const WeaponDef* rifle : {g36c_, k2_, mp5_})
                staff.global_staff_edit(me, proto::AccountField::grant_weapon, 0, rifle->code);
            staff.global_staff_edit(me, proto::AccountField::durability, g36c_condition, g36c_->code);
            staff.global_staff_edit(me, proto::AccountField::durability, k2_condition, k2_->code);
            staff.global_staff_edit(me, proto::AccountField::durability, mp5_condition, mp5_->code);
        }
    }
    // kit_set_ makes this happen once, though the step is called again and again. The K2 is
    // carried, and also picked in the inventory tab that is about to be photographed.
    if (run_.t >= 1.2 && !kit_set_ && k2_) {
        kit_set_ = true;
        carry_in_slot_0(*k2_);
        ShopState& shop = app.state.shop;
        shop.page = ShopPage::inventory;
        shop.inventory_tab = InventoryTab::weapons;
        shop.inventory_sub_tab = 0;
        shop.picked = k2_->id;
        app.state.return_screen = Screen::lobby;
        app.navigation.go(Screen::shop);
    }
    const PlayerInventory& inventory = session.inventory;
    // Passing this test is the only way on from here, so the later steps can dereference g36c_,
    // k2_ and mp5_. Conditions that differ from those granted only mark the line as failed; they
    // do not hold the step back.
    if (run_.t > 3 && rifles_exist() && kit_set_) {
        run_.shot("W00_inventory_wear");
        const Loadout issued = default_loadout();
        const uint8_t g36c = inventory.weapon_condition(g36c_->id);
        const uint8_t k2 = inventory.weapon_condition(k2_->id);
        const uint8_t mp5 = inventory.weapon_condition(mp5_->id);
        const bool as_granted = g36c == g36c_condition && k2 == k2_condition && mp5 == mp5_condition;
        run_.say(
            "wear: the G36C %u%%, the K2 %u%%, the MP5 %u%%%s; the issued M4A1 %u%% and the knife %u%% (they "
            "never wear)",
            g36c, k2, mp5, TestRun::failed_mark(as_granted), inventory.weapon_condition(issued[issued_rifle_slot]),
            inventory.weapon_condition(issued[issued_knife_slot]));
        app.state.shop.open_deal(ShopKind::weapon, k2_->id, DealMode::repair);
        run_.autotest_next_step(Step::wear_repair);
    } else if (run_.t > 10) {
        run_.check(false, Severity::error, "wear: the guns never came");
        run_.end_run();
    }
}

void WearSteps::repair() {
    if (run_.t <= 0.8) return;
    run_.shot("W01_repair_dialog");
    Session& session = run_.app.session;
    // The cost is read before the repair is asked for, while the rifle still has its worn
    // condition.
    run_.say("wear: mending the K2 from 14%% costs SP %u", session.shop.repair_cost(k2_->id));
    session.shop.repair_weapon(k2_->id);
    ShopState& shop = run_.app.state.shop;
    // An item of -1 closes the deal dialog, while picked keeps the same rifle selected in the
    // inventory behind it.
    shop.deal_item = -1;
    shop.picked = k2_->id;
    run_.autotest_next_step(Step::wear_mended);
}

void WearSteps::mended() {
    if (run_.t <= 1.2) return;
    const uint8_t condition = run_.app.session.inventory.weapon_condition(k2_->id);
    // The account was set to 100000 SP, so any smaller sum shows that the repair was paid for.
    run_.check(condition == mended_condition && sp() < granted_sp, Severity::noted,
               "wear: mended: the K2 is at %u%%, SP %u", condition, sp());
    run_.app.state.shop.open_deal(ShopKind::weapon, g36c_->id, DealMode::sell);
    run_.autotest_next_step(Step::wear_sell);
}

void WearSteps::sell() {
    if (run_.t <= 0.8) return;
    run_.shot("W02_sell_dialog");
    Session& session = run_.app.session;
    const uint32_t price = session.shop.sell_price(ShopKind::weapon, g36c_->id);
    run_.say("wear: the G36C at 62%% sells for SP %u", price);
    session.shop.sell(ShopKind::weapon, g36c_->id);
    ShopState& shop = run_.app.state.shop;
    shop.deal_item = -1;
    // This relies on the profile still showing the SP from before the sale, as the price is added
    // on top: with 99000 SP and a price of 500, sold expects exactly 99500.
    expected_sp_ = sp() + price;
    shop.picked = g36c_->id;
    run_.autotest_next_step(Step::wear_sold);
}

void WearSteps::sold() {
    if (run_.t <= 1.2) return;
    run_.shot("W03_inventory_after");
    const bool gone = !run_.app.session.inventory.owns_weapon(g36c_->id);
    // Both halves are needed: the rifle has left the inventory and the SP matches to the unit, so
    // any other payment in between would fail the check.
    run_.check(gone && sp() == expected_sp_, Severity::noted, "wear: sold: SP %u", sp());
    run_.app.state.shop.inventory_sub_tab = knives_sub_tab;
    run_.autotest_next_step(Step::wear_knives);
}

void WearSteps::knives() {
    if (run_.t <= 0.8) return;
    run_.shot("W04_inventory_knives");
    run_.app.state.shop.inventory_sub_tab = 0;
    // The MP5, granted at condition 0, goes into cell 0 before the room is made, so that the room
    // shows a worn weapon for its own repair.
    carry_in_slot_0(*mp5_);
    proto::RoomSettings settings;
    settings.title = "Autotest wear";
    settings.mode = GameMode::team_deathmatch;
    settings.map = run_.options.map.empty() ? "crossroad" : run_.options.map;
    run_.app.session.lobby.create_room(settings);
    run_.autotest_next_step(Step::wear_room);
}

void WearSteps::room() {
    if (run_.screen() == Screen::room && run_.t > 1.5) {
        run_.shot("W05_room_wear");
        run_.app.session.shop.repair_weapon(mp5_->id);
        run_.autotest_next_step(Step::wear_room_mended);
    } else if (run_.t > 10) {
        run_.check(false, Severity::error, "wear: the room never opened");
        run_.end_run();
    }
}

void WearSteps::room_mended() {
    // The repair is answered after the account service's approval and the server's sale, which a loaded machine
    // stretches past the usual second.
    constexpr double longest_wait_for_repair = 10;
    Session& session = run_.app.session;
    const uint8_t condition = session.inventory.weapon_condition(mp5_->id);
    // At least 1.2 s pass in any case. A repair seen at 0.4 s goes on just after 1.2 s, one seen
    // at 6 s goes on at once, and one that never comes is noted as failed after 10 s.
    if (run_.t <= 1.2 || (condition != mended_condition && run_.t <= longest_wait_for_repair)) return;
    run_.shot("W06_room_mended");
    run_.check(condition == mended_condition, Severity::noted, "wear: the room's Repair: the MP5 is at %u%%",
               condition);
    // The line is set before the card is shown, because id_card checks that the record comes back
    // with a message that is not empty.
    session.contacts.set_card_message(card_line);
    show_id_card(run_.app.context, session.account.code_name);
    card_stage_ = 0;
    run_.autotest_next_step(Step::wear_id_card);
}

void WearSteps::id_card() {
    App& app = run_.app;
    IdCardState& card = app.state.id_card;
    // The three stages share one step clock, so the times are counted from the start of the step:
    // the photographs are about 2 s and then 0.8 s apart. One stage is handled per call, which
    // leaves a newly chosen tab time to be drawn before its picture.
    if (card_stage_ == 0 && run_.t > 1.5) {
        const std::optional<proto::IdCard>& record = app.session.contacts.id_card;
        if (record && record->found) {
            run_.check(!record->message.empty(), Severity::noted, "card: %s: %u games, the line \"%s\"",
                       record->code_name.c_str(), record->stats.matches, record->message.c_str());
        } else {
            run_.check(false, Severity::noted, "card: no card came");
        }
        run_.shot("W07_id_card_record");
        card.tab = IdCardTab::soldier;
        card_stage_ = 1;
    } else if (card_stage_ == 1 && run_.t > 3.5) {
        run_.shot("W08_id_card_equipment");
        card.tab = IdCardTab::weapons;
        card_stage_ = 2;
    } else if (card_stage_ == 2 && run_.t > 4.3) {
        run_.shot("W09_id_card_weapons");
        card.open = false;
        Session& session = app.session;
        // horror waits for the lobby with no room joined, so the room from the earlier steps has
        // to be left here.
        if (session.lobby.room) session.lobby.leave_room();
        session.shop.buy_horror(HorrorItemType::rebirth, 2);
        session.shop.buy_horror(HorrorItemType::silver_bullet, 1);
        horror_phase_ = 1;
        run_.autotest_next_step(Step::wear_horror);
    }
}

void WearSteps::horror() {
    App& app = run_.app;
    ShopState& shop = app.state.shop;
    // The first phase waits until the room is gone and the lobby is up, then opens the shop.
    // Restarting the clock makes the 1.5 s of the second phase count from that moment and not from
    // the start of the step.
    if (horror_phase_ == 1) {
        if (app.session.lobby.room || run_.screen() != Screen::lobby || run_.t <= 1) return;
        shop.page = ShopPage::items;
        shop.item_tab = ItemShopTab::horror;
        shop.picked_part = 0;
        app.state.return_screen = Screen::lobby;
        app.navigation.go(Screen::shop);
        horror_phase_ = 2;
        run_.restart_clock();
        return;
    }
    if (run_.screen() != Screen::shop || run_.t <= 1.5) return;
    run_.shot("W10_item_shop_horror");
    const auto& carried = app.session.inventory.held.horror_items;
    const unsigned rebirth = carried[static_cast<size_t>(HorrorItemType::rebirth)];
    const unsigned silver = carried[static_cast<size_t>(HorrorItemType::silver_bullet)];
    // Two or more Rebirth pass, so items carried from before do no harm; the Silver Bullet count
    // is printed but not checked.
    run_.check(rebirth >= 2, Severity::noted, "shop: Horror items carried: %u Rebirth, %u Silver Bullet", rebirth,
               silver);
    shop.item_tab = ItemShopTab::crates;
    shop.picked_part = supply_crate_part;
    run_.autotest_next_step(Step::wear_crates);
}

void WearSteps::crates() {
    if (run_.t <= 1) return;
    run_.shot("W11_item_shop_supply_crate");
    if (mp5_) {
        ShopState& shop = run_.app.state.shop;
        shop.open_buy(ShopKind::weapon, mp5_->id);
        shop.buy_offer = 0;
        shop.buy_as_gift = true;
    }
    run_.autotest_next_step(Step::wear_gift);
}

void WearSteps::gift() {
    if (run_.t <= 1) return;
    run_.shot("W12_buy_as_gift");
    App& app = run_.app;
    // The buy dialog is closed before the staff window opens over the shop.
    app.state.shop.buy_item = -1;
    app.state.staff.staff_open = true;
    app.state.staff.staff_tab = StaffTab::shop;
    StaffShopState& tab = app.state.staff_shop;
    tab.sub_tab = static_cast<int>(ShopSubTab::coins_and_gifts);
    // The discount goes into a copy of the shop's configuration, held by the staff tab. Nothing is
    // sent from here: staff_bags saves the copy, and only on the official server.
    ShopConfig copy = app.session.shop.shop_config();
    copy.gift_discount = gift_discount_percent;
    tab.working = std::move(copy);
    tab.has_copy = true;
    tab.dirty = true;
    run_.autotest_next_step(Step::wear_gift_discount);
}

void WearSteps::gift_discount() {
    if (run_.t <= 1.2) return;
    run_.shot("W13_staff_shop_gift_discount");
    run_.app.state.staff_shop.sub_tab = static_cast<int>(ShopSubTab::capsules);
    run_.autotest_next_step(Step::wear_staff_capsules);
}

void WearSteps::staff_capsules() {
    if (run_.t <= 0.8) return;
    run_.shot("W14_staff_shop_capsules");
    App& app = run_.app;
    StaffShopState& tab = app.state.staff_shop;
    // The bag joins the same working copy as the gift discount, so one save carries both.
    // Elsewhere the tab is photographed with the bags it already has.
    if (app.session.joined.on_official_server() && tab.has_copy) {
        tab.working.bags.push_back(test_duffle_bag(*g36c_, *k2_));
        tab.dirty = true;
    }
    app.session.shop.refresh_pl_shop();
    tab.sub_tab = static_cast<int>(ShopSubTab::duffle_bags);
    tab.bag_pick = 0;
    run_.autotest_next_step(Step::wear_staff_bags);
}

void WearSteps::staff_bags() {
    if (run_.t <= 0.8) return;
    run_.shot("W15_staff_shop_duffle_bags");
    App& app = run_.app;
    Session& session = app.session;
    StaffShopState& tab = app.state.staff_shop;
    // The server's own shop, which is what is put back; without one nothing was changed that needs it.
    saved_shop_ = session.shop.server_shop;
    if (tab.has_copy && session.joined.on_official_server()) session.shop.save_shop_config(tab.working);
    tab.has_copy = false;
    tab.dirty = false;
    app.state.staff.staff_open = false;
    ShopState& shop = app.state.shop;
    shop.page = ShopPage::items;
    shop.item_tab = ItemShopTab::bags;
    shop.picked_part = -1;
    run_.autotest_next_step(Step::wear_bag_shop);
}

void WearSteps::bag_shop() {
    if (run_.t <= 1.5) return;
    run_.shot("W16_item_shop_duffle_bag");
    Session& session = run_.app.session;
    const std::vector<PrizeBox>& bags = session.shop.bags();
    const bool official = session.joined.on_official_server();
    // An empty list fails only on the official server, where the bag was added; elsewhere it is
    // expected, and the text says so.
    run_.check(!bags.empty() || !official, Severity::noted, "shop: %zu Duffle Bag(s) on sale from PLAS%s", bags.size(),
               bags.empty() && !official ? " (only the official server's Game Masters put them up)" : "");
    // The first bag on sale is bought, whichever it is, so a server that already sells others may
    // give one different from the test's.
    if (!bags.empty()) session.shop.buy_bag(bags.front().id, 2);
    ShopState& shop = run_.app.state.shop;
    shop.page = ShopPage::inventory;
    shop.inventory_tab = InventoryTab::gifts;
    shop.picked_gift = {};
    run_.autotest_next_step(Step::wear_gift_tab);
}

void WearSteps::gift_tab() {
    if (run_.t <= 1.5) return;
    run_.shot("W17_gift_tab_duffle_bag");
    Session& session = run_.app.session;
    const std::vector<proto::TimedItem>& owned = session.inventory.held.boxes;
    // No bag owned is accepted when none is on sale, as bag_shop then had nothing to buy.
    run_.check(!owned.empty() || session.shop.bags().empty(), Severity::noted,
               "shop: %zu kind(s) of Duffle Bag waiting in the Gift tab", owned.size());
    if (!owned.empty()) session.shop.open_bag(owned.front().id);
    run_.autotest_next_step(Step::wear_bag_opened);
}

void WearSteps::bag_opened() {
    if (run_.t <= 1.5) return;
    run_.shot("W18_duffle_bag_opened");
    // saved_shop_ is empty when the server had no shop of its own, and then nothing is written
    // back.
    if (saved_shop_) run_.app.session.shop.save_shop_config(*saved_shop_);
    run_.autotest_next_step(Step::wear_end);
}

}  // namespace brn
