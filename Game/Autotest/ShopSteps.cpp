/*
 * Plays the shop scenario as a chain of steps that run_step() advances: a rifle is rented and then
 * bought, a spray and a capsule follow, staff save an altered shop, and a short match against one
 * bot is played, recorded and watched. A typical step waits on run_.t, photographs what the step
 * before put on screen, prepares the next screen and moves on. The server's shop is copied into
 * saved_shop_ before the altered one is saved, and it goes back either after the recording has
 * been watched or through end_after_putting_back(). The match steps go through in_match() while a
 * world exists and through without_world() otherwise.
 */
#include "Game/Autotest/ShopSteps.h"

#include <cmath>

#include "Common/Rules/Loadout.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/App/App.h"
#include "Game/Autotest/OwnSoldierReadings.h"
#include "Game/Autotest/ScenarioRooms.h"
#include "Game/Screens/Recordings/LocalRecordings.h"
#include "Game/Screens/Recordings/Recordings.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/World/GameWorld.h"
#include "Server/Core/Server.h"

namespace brn {
namespace {

// The rifle that is rented and then bought: the M4A1, the only built-in m4a1 that is not a staff edition. It has a
// price of its own, so it is named rather than looked for among the weapons without one, of which there is no m4a1.
constexpr const char* target_rifle = "A006";
constexpr const char* staff_sale_weapon = "A011";
// Must go on beginning with "Autotest", because saved() tests for that prefix to tell whether the
// altered shop is in force.
constexpr const char* staff_marquee = "Autotest: the Game Master's own line, panning along the bottom.";
constexpr uint32_t granted_sp = 5000000;
// The first step waits until the profile shows at least this much, which lies a million below the
// amount set, so the reading need not match it exactly.
constexpr uint32_t least_sp = 4000000;
constexpr uint32_t seven_days = 7 * 24 * 3600;
// Comes to 86,399 seconds, one second short of a day, so rented() accepts from 518,401 to 604,800
// seconds left: more than six days and at most seven.
constexpr uint32_t longest_late_rental = seven_days - 6 * 24 * 3600 - 1;  // a rental answered late still counts
constexpr uint16_t bought_spray = 3;
constexpr uint8_t spray_offer = 1;
constexpr uint32_t coins_bought = 5;
constexpr double put_back_wait = 1.5;
constexpr float bot_walk_distance = 400;
constexpr float away_from_the_wall = 180;
// Larger than bot_walk_distance, so a bot that has walked to the place 400 ahead counts as in
// sight with room to spare.
constexpr float target_range = 700;
constexpr int most_retries = 3;
constexpr double longest_match = 120;

}  // namespace

// Runs the current step and returns true when the step belongs to this scenario, false when it is
// another's. An ending already under way comes before the switch, so no step acts once the shop is
// being put back.
bool ShopSteps::run_step() {
    if (ending_since_ >= 0) {
        // The step's clock is held back while the ending waits, so the wait is measured with
        // run_.now from ending_since_ instead of run_.t.
        run_.restart_clock();
        if (run_.now - ending_since_ > put_back_wait) run_.end_run();
        return true;
    }
    GameWorld* world = run_.world();
    switch (run_.step) {
        case Step::shop_scenario: weapon_shop(); break;
        case Step::shop_buy_rent: buy_rent(); break;
        case Step::shop_rented: rented(); break;
        case Step::shop_bought: bought(); break;
        case Step::shop_sprays: sprays(); break;
        case Step::shop_spray_carried: spray_carried(); break;
        case Step::shop_capsule: capsule(); break;
        case Step::shop_capsule_turn: capsule_turn(); break;
        case Step::shop_staff_catalog: staff_catalog(); break;
        case Step::shop_staff_coins:
            // The page named here is the one to open next, while the photograph shows the page
            // already open: this step takes the coins page and then turns to the capsules.
            staff_page(ShopSubTab::capsules, "P17_staff_shop_coins", Step::shop_staff_capsules, 0.8);
            break;
        case Step::shop_staff_capsules:
            staff_page(ShopSubTab::lobby_line, "P18_staff_shop_capsules", Step::shop_staff_line, 0.8);
            break;
        case Step::shop_staff_line: staff_line(); break;
        case Step::shop_saved: saved(); break;
        case Step::shop_room: room(); break;
        case Step::shop_match: match(); break;
        case Step::shop_spray_key:
        case Step::shop_spray_seen:
        case Step::shop_fired:
        case Step::shop_bot_target:
        case Step::shop_target_hit:
        case Step::shop_scoreboard:
            // These steps work on the soldier and the map, so their methods take the world by
            // reference and are reached only when there is one.
            if (!world) {
                without_world();
                break;
            }
            in_match(*world);
            break;
        case Step::shop_match_end: match_end(); break;
        case Step::shop_recordings: recordings(); break;
        case Step::shop_play_recording: play_recording(); break;
        case Step::shop_watch_recording: watch_recording(); break;
        case Step::shop_put_back:
            // Gives the save made at the end of watch_recording() time to come back before the
            // line is read out.
            if (run_.t <= 1.5) break;
            run_.say("shop: the shop put back: the line reads \"%s\"",
                     run_.app.session.shop.shop_config().marquee.c_str());
            run_.end_run();
            break;
        default: return false;
    }
    return true;
}

// Puts the server's shop back before an early end. False means there is nothing to put back and
// the caller must end the run itself; true means run_step() will end it after the wait. A repeated
// call saves nothing again, because ending_since_ is set by then.
bool ShopSteps::end_after_putting_back() {
    if (!shop_changed_ || !saved_shop_) return false;
    if (ending_since_ < 0) {
        run_.app.session.shop.save_shop_config(*saved_shop_);
        ending_since_ = run_.now;
        run_.restart_clock();
    }
    return true;
}

uint32_t ShopSteps::sp() const {
    return run_.app.session.joined.profile.sp;
}

int ShopSteps::kept_recordings() {
    int kept = 0;
    // The call's return value is the number of listed matches; the number kept on this PC comes
    // back through the pointer, which is what the match's end compares.
    count_recordings(run_.app.context, &kept);
    return kept;
}

// ---- Buying

void ShopSteps::weapon_shop() {
    App& app = run_.app;
    Session& session = app.session;
    ShopState& shop = app.state.shop;
    if (run_.entered) {
        // The lookup may find nothing, so the uses of rifle_ in this step are guarded and the shop
        // then opens with nothing picked.
        rifle_ = weapon_by_code(target_rifle);
        const std::string me = std::to_string(session.account.account_id);
        session.staff.global_staff_edit(me, proto::AccountField::sp, granted_sp, "");
        if (rifle_) session.staff.global_staff_edit(me, proto::AccountField::revoke_weapon, 0, rifle_->code);
        run_.set_dev_shop_roll(0);
        shop.page = ShopPage::weapons;
        shop.weapon_tab = 0;
        shop.picked = rifle_ ? rifle_->id : -1;
        app.state.return_screen = Screen::lobby;
        app.navigation.go(Screen::shop);
    }
    // What is put back at the end is the server's own shop, never the built-in one that stands in until it has come:
    // that would write the built-in prices and line over the server's. Nothing is changed before it has come.
    if (!saved_shop_ && session.shop.server_shop) saved_shop_ = *session.shop.server_shop;
    // Asks for four things together: the shop on screen, over 1.6 seconds passed, the SP visible
    // in the profile and the server's own shop received. The last also means saved_shop_ has been
    // filled just above, before any later step can alter the shop.
    if (run_.screen() == Screen::shop && run_.t > 1.6 && sp() >= least_sp && session.shop.server_shop) {
        run_.shot("P00_weapon_shop");
        run_.say("shop: the server's shop came (%zu things off the catalog, %zu capsules); SP %u",
                 session.shop.server_shop->entries.size(), session.shop.capsule_machines().size(), sp());
        if (rifle_) {
            shop.open_buy(ShopKind::weapon, rifle_->id);
            shop.buy_offer = 0;
        }
        run_.autotest_next_step(Step::shop_buy_rent);
    } else if (run_.t > 10) {
        run_.check(false, Severity::error, "shop: no shop or no SP from the server");
        run_.end_run();
    }
}

void ShopSteps::buy_rent() {
    if (run_.t <= 0.8) return;
    run_.shot("P01_buy_rent");
    ShopState& shop = run_.app.state.shop;
    // Offer 0 is the rental that rented() expects to show about seven days. The inventory is
    // opened at once, and the next step waits there for the weapon to arrive.
    if (rifle_) run_.app.session.shop.buy(ShopKind::weapon, rifle_->id, 0);
    shop.buy_item = -1;
    shop.page = ShopPage::inventory;
    shop.inventory_tab = InventoryTab::weapons;
    shop.inventory_sub_tab = 0;
    run_.autotest_next_step(Step::shop_rented);
}

void ShopSteps::rented() {
    Session& session = run_.app.session;
    // Ownership is the sign that the purchase was answered. Both the pause and the rifle are
    // needed, and after 8 seconds without them the run ends, since the purchase for good builds on
    // the rental.
    if (run_.t > 1.2 && rifle_ && session.inventory.owns_weapon(rifle_->id)) {
        run_.shot("P02_inventory_rented");
        const uint32_t left = session.inventory.weapon_time_left(rifle_->id, session.clock);
        const bool seven = left >= seven_days - longest_late_rental && left <= seven_days;
        run_.check_why(seven, Severity::noted, "not 7 days", "shop: rented: %s", format_time_left(left).c_str());
        const SaleInfo sale = session.shop.sale_of(ShopKind::weapon, rifle_->id);
        // The last offer is taken as the one for good, which bought() then checks. With three
        // offers this gives index 2; an empty list gives 0, because subtracting one from a size of
        // zero would wrap round to a huge number.
        const auto last = static_cast<uint8_t>(sale.offers.empty() ? 0 : sale.offers.size() - 1);
        session.shop.buy(ShopKind::weapon, rifle_->id, last);
        run_.autotest_next_step(Step::shop_bought);
    } else if (run_.t > 8) {
        run_.check(false, Severity::error, "shop: the rental never arrived");
        run_.end_run();
    }
}

void ShopSteps::bought() {
    Session& session = run_.app.session;
    const uint32_t left = session.inventory.weapon_time_left(rifle_->id, session.clock);
    if (run_.t <= 1.2) return;
    run_.shot("P03_inventory_owned");
    // A weapon owned for good has a marker value instead of seconds left, so the comparison is
    // exact and needs no allowance for a late answer as the rental did.
    run_.check_why(left == proto::kept_for_good, Severity::noted, "not for good", "shop: then bought: %s",
                   format_time_left(left).c_str());
    carry_rifle_again();
    ShopState& shop = run_.app.state.shop;
    shop.page = ShopPage::items;
    shop.item_tab = ItemShopTab::sprays;
    shop.picked_part = bought_spray;
    run_.autotest_next_step(Step::shop_sprays);
}

// The rifle was taken away so that its rental starts afresh, and the kit lost it with it: once it is owned again it
// goes back into its slot, so that the match is played with it and the account keeps the kit it came with.
void ShopSteps::carry_rifle_again() {
    Session& session = run_.app.session;
    const proto::Profile& profile = session.joined.profile;
    // Does nothing when the purchase failed or when the kit already holds the rifle, so an
    // existing loadout is not sent again.
    if (!rifle_ || !session.inventory.owns_weapon(rifle_->id) || loadout_has(profile.loadout, rifle_->id)) return;
    Loadout kit = profile.loadout;
    // The kit is a copy of the profile's, so just the rifle's slot differs in what is sent, and it
    // is sent for the force the profile is on.
    kit[loadout_slot_for(kit, *rifle_)] = rifle_->id;
    session.equipment.set_loadout(profile.force, kit);
    run_.say("shop: carrying the %s again", rifle_->display_name.c_str());
}

void ShopSteps::sprays() {
    if (run_.t <= 1.2) return;
    run_.shot("P11_item_shop_sprays");
    // The purchase is sent before the inventory page opens, so the next step's pause covers both
    // the server's answer and the drawing of the page.
    run_.app.session.shop.buy(ShopKind::spray, bought_spray, spray_offer);
    ShopState& shop = run_.app.state.shop;
    shop.page = ShopPage::inventory;
    shop.inventory_tab = InventoryTab::sprays;
    shop.picked_part = -1;
    run_.autotest_next_step(Step::shop_spray_carried);
}

void ShopSteps::spray_carried() {
    Session& session = run_.app.session;
    // Nothing here puts the spray on: the check expects the purchase alone to have made it the
    // carried one.
    const uint16_t carried = session.inventory.held.spray;
    if (run_.t <= 1.2) return;
    run_.shot("P12_inventory_sprays");
    run_.check_why(carried == bought_spray, Severity::noted, "Spray 03 expected", "shop: carrying spray %u (%s)",
                   carried, format_time_left(session.inventory.spray_time_left(carried, session.clock)).c_str());
    // The coins are bought one step before the turn, so that capsule() can report them and spend
    // them after its own pause.
    session.shop.buy_coins(coins_bought);
    ShopState& shop = run_.app.state.shop;
    shop.page = ShopPage::capsules;
    shop.machine_page = 0;
    const std::vector<const PrizeBox*> machines = session.shop.capsule_machines();
    // Picks the first machine, so that the page has one selected when the turn starts. With no
    // machines the earlier pick stays.
    if (!machines.empty()) shop.picked_machine = machines.front()->id;
    run_.autotest_next_step(Step::shop_capsule);
}

void ShopSteps::capsule() {
    if (run_.t <= 1.5) return;
    run_.shot("P13_capsule_machine");
    run_.say("shop: %u capsule coins", run_.app.session.inventory.held.coins);
    run_.set_dev_shop_roll(-1);
    // A failed turn is recorded but does not stop the scenario; the steps that follow do not
    // depend on a prize.
    if (!start_capsule_turn(run_.app.context))
        run_.check(false, Severity::error, "shop: the capsule could not be turned");
    capsule_stage_ = 0;
    run_.autotest_next_step(Step::shop_capsule_turn);
}

// Three moments share the step's single clock, and capsule_stage_ makes each happen once: the
// shaking after 0.8 seconds, the prize after 3.2, and the staff window after 3.6. The stage is
// reset by capsule(), not here.
void ShopSteps::capsule_turn() {
    if (capsule_stage_ == 0 && run_.t > 0.8) {
        run_.shot("P14_capsule_shaking");
        capsule_stage_ = 1;
    } else if (capsule_stage_ == 1 && run_.t > 3.2) {
        run_.shot("P15_capsule_prize");
        capsule_stage_ = 2;
    } else if (capsule_stage_ == 2 && run_.t > 3.6) {
        ScreenState& state = run_.app.state;
        state.staff.staff_open = true;
        state.staff.staff_tab = StaffTab::shop;
        // The Shop tab's own state, which it draws from: the catalog on the thing the shop had picked, and the
        // working copy dropped, so that the tab takes the server's shop afresh.
        StaffShopState& tab = state.staff_shop;
        tab.sub_tab = static_cast<int>(ShopSubTab::catalog);
        tab.catalog_kind = static_cast<int>(ShopKind::weapon);
        tab.catalog_pick = state.shop.picked;
        tab.has_copy = false;
        tab.dirty = false;
        run_.autotest_next_step(Step::shop_staff_catalog);
    }
}

// ---- The shop as staff edit it

void ShopSteps::staff_catalog() {
    if (run_.t <= 1.2) return;
    run_.shot("P16_staff_shop_catalog");
    // Works on a copy, so the shop in use stays as it is until staff_line() saves it. The sale
    // weapon gets exactly one offer, for good at its own price, and saved() later counts that one
    // offer.
    ShopConfig copy = run_.app.session.shop.shop_config();
    if (const WeaponDef* k2 = weapon_by_code(staff_sale_weapon))
        copy.set_sale(ShopKind::weapon, k2->id, true, {Offer{.days = for_good, .price = k2->price}}, true);
    copy.marquee = staff_marquee;
    StaffShopState& tab = run_.app.state.staff_shop;
    tab.working = std::move(copy);
    // Marks the copy as present and changed, so that the tab holds this version; staff_line()
    // saves only when has_copy is still set.
    tab.has_copy = true;
    tab.dirty = true;
    tab.sub_tab = static_cast<int>(ShopSubTab::coins_and_gifts);
    run_.autotest_next_step(Step::shop_staff_coins);
}

// Photographs the page on screen, then turns to the page given and moves on, so the page argument
// always runs one ahead of the photograph's name.
void ShopSteps::staff_page(ShopSubTab page, const char* photograph, Step then, double after) {
    if (run_.t <= after) return;
    run_.shot(photograph);
    run_.app.state.staff_shop.sub_tab = static_cast<int>(page);
    run_.autotest_next_step(then);
}

void ShopSteps::staff_line() {
    if (run_.entered) line_photographed_ = false;
    // The photograph comes at 1 second and the save at 1.4, because saving also closes the staff
    // window and leaves for the lobby. The flag keeps the frames in between from photographing
    // again.
    if (run_.t > 1 && !line_photographed_) {
        run_.shot("P19_staff_shop_line");
        line_photographed_ = true;
    }
    if (run_.t <= 1.4) return;
    App& app = run_.app;
    StaffShopState& tab = app.state.staff_shop;
    if (tab.has_copy) app.session.shop.save_shop_config(tab.working);
    // From here until watch_recording() clears it, an early end through end_after_putting_back()
    // has something to restore.
    shop_changed_ = true;
    tab.dirty = false;
    app.state.staff.staff_open = false;
    app.navigation.go(Screen::lobby);
    run_.autotest_next_step(Step::shop_saved);
}

void ShopSteps::saved() {
    if (run_.t <= 2.5) return;
    run_.shot("P20_lobby_line");
    App& app = run_.app;
    const ShopConfig& shop = app.session.shop.shop_config();
    const WeaponDef* k2 = weapon_by_code(staff_sale_weapon);
    // Counts the offers on sale after the save. One means that staff_catalog()'s change took hold;
    // zero also stands for a weapon that was not found.
    const size_t offers = k2 ? app.session.shop.sale_of(ShopKind::weapon, k2->id).offers.size() : 0;
    run_.say("shop: saved: the line reads \"%s\"%s; the K2 has %zu offer(s)%s", shop.marquee.c_str(),
             TestRun::failed_mark(shop.marquee.starts_with("Autotest")), offers, TestRun::failed_mark(offers == 1));
    app.state.lobby.keep_matches = true;
    // The count is taken before the room exists, so that match_end() can tell this match's
    // recording from those kept earlier: with 4 kept now, it waits for a fifth.
    recordings_before_ = kept_recordings();
    app.session.lobby.create_room(one_bot_room(run_, "Autotest shop", "crossroad", 100, 1));
    run_.autotest_next_step(Step::shop_room);
}

// ---- The match

void ShopSteps::room() {
    // Both conditions hold the start back: the room must be on screen, and over a second must have
    // passed since the step began.
    if (run_.screen() != Screen::room || run_.t <= 1) return;
    run_.app.session.lobby.start_game();
    run_.autotest_next_step(Step::shop_match);
}

// The hosted server's bot fights from the start and kills the player at the spray wall. From his first moment in the
// match he therefore faces the open ground behind spawn 0, and the bot is sent there as a target that never fires;
// the bot target step later calls him to the same place.
void ShopSteps::match() {
    GameWorld* world = run_.world();
    if (run_.entered) {
        bots_called_ = false;
        turned_away_ = false;
    }
    // Until the player is alive in a match world there is nobody to turn, so the two flags wait
    // for that moment and do not depend on how long loading takes.
    if (run_.screen() != Screen::match || !world || !world->state().own.own_alive) return;
    if (!bots_called_) {
        if (!turned_away_) {
            world->face_sun(0, away_from_the_wall, 0, false);
            turned_.mark(world->state());
            turned_away_ = true;
        }
        // The server places the bot by where it last heard the player look: ahead of the wall, he would take the
        // spray and the shots meant for it.
        if (!turned_.heard(world->state())) return;
        call_bots();
        bots_called_ = true;
        return;
    }
    // Counted from the start of the step, not from the call to the bot. After a slow load the 3
    // seconds may already be over, and the turn to the wall then follows on the next call.
    if (run_.t <= 3) return;
    world->switch_weapon_now(0);
    world->face_sun(0, 0, 120, false);
    run_.autotest_next_step(Step::shop_spray_key);
}

void ShopSteps::spray_key(GameWorld& world) {
    if (run_.t <= 1.5) return;
    run_.shot("P21_match");
    // The result tells only whether the key found a surface. Whether the spray then shows in the
    // world is checked by the next step.
    const bool sprayed = world.spray();
    run_.check(sprayed, Severity::noted, "shop: the spray key: %s", sprayed ? "sprayed" : "nothing to spray on");
    run_.autotest_next_step(Step::shop_spray_seen);
}

void ShopSteps::spray_seen(GameWorld& world) {
    const size_t sprays = world.spray_count();
    // Goes on as soon as one spray is there, or after 4 seconds without any, in which case the
    // check below notes the failure and the scenario continues.
    if (sprays == 0 && run_.t <= 4) return;
    run_.shot("P22_spray");
    run_.check_why(sprays > 0, Severity::noted, "the server never showed it", "shop: %zu spray(s) on the walls",
                   sprays);
    world.refill_weapon();
    // The trigger stays held across the step change; fired() lets go of it after 0.6 seconds,
    // which gives a burst to count.
    world.test_controls().test_fire = true;
    run_.autotest_next_step(Step::shop_fired);
}

void ShopSteps::fired(GameWorld& world) {
    if (run_.t <= 0.6) return;
    TestControls& controls = world.test_controls();
    controls.test_forward = false;
    controls.test_fire = false;
    run_.say("shop: %d shots fired", static_cast<int>(own_shots(world.state())));
    run_.autotest_next_step(Step::shop_bot_target);
}

// Turns round, has the bot walk up in front, and fires single shots at him until one meets him.
void ShopSteps::bot_target(GameWorld& world) {
    WorldState& state = world.test_state();
    if (run_.entered) {
        // The remainder keeps the turn within a circle: a yaw of 270 becomes 450 and then 90.
        state.own.yaw = std::fmod(state.own.yaw + 180, 360.0f);
        state.own.pitch = 0;
        // In both fields -1 means "not yet": no bot has been seen, and no shot is waiting to be
        // judged.
        bot_seen_ = -1;
        pull_mark_ = -1;
        retries_ = 0;
        bots_called_ = false;
    }
    if (run_.t > 0.4 && !bots_called_) {
        call_bots();
        bots_called_ = true;
    }
    // Cleared at the start of every pass, so that the trigger set further down lasts for one pass
    // and gives single shots rather than a burst.
    state.test.test_forward = false;
    state.test.test_fire = false;
    bool in_sight = false;
    // Leaves out the player, the dead and the hidden. Sight here means distance alone; walls in
    // between are not tested.
    for (const auto& [id, soldier] : state.soldiers) {
        if (id == state.own_id || !soldier.alive || soldier.hidden) continue;
        if (eng::length(soldier.position - state.own.own_state.position) < target_range) in_sight = true;
    }
    if (in_sight) {
        if (bot_seen_ < 0) bot_seen_ = run_.now;
        world.face_nearest_soldier();
    }
    const uint32_t shots = own_shots(state);
    // A higher count than the one noted at the trigger means the shot has gone off and its result
    // can be read. Waiting for the count avoids judging the shot before it.
    if (pull_mark_ >= 0 && shots > pull_mark_) {
        if (!world.shot_text().starts_with("nobody")) {
            run_.autotest_next_step(Step::shop_target_hit);
            return;
        }
        // Three misses are each followed by another try and the fourth moves on, so at most four
        // shots are judged. The next step reports what the bot took either way.
        if (++retries_ > most_retries) {
            run_.autotest_next_step(Step::shop_target_hit);
            return;
        }
        pull_mark_ = -1;
        // Setting the moment of sight 0.3 seconds back leaves half of the 0.6 second wait, so a
        // retry comes sooner than the first shot.
        bot_seen_ = run_.now - 0.3;
    } else if (pull_mark_ < 0 && bot_seen_ >= 0 && run_.now - bot_seen_ > 0.6) {
        // The count is noted before the trigger is set, so that this very shot raises it above the
        // mark. Refilling first keeps an empty magazine from holding the shot back.
        pull_mark_ = shots;
        world.refill_weapon();
        state.test.test_fire = true;
    }
    if (run_.t > 14) {
        run_.check(false, Severity::error, "shop: the bot never came into sight");
        run_.autotest_next_step(Step::shop_target_hit);
    }
}

// Shares the match steps out once run_step() has made sure of the world.
void ShopSteps::in_match(GameWorld& world) {
    switch (run_.step) {
        case Step::shop_spray_key: spray_key(world); return;
        case Step::shop_spray_seen: spray_seen(world); return;
        case Step::shop_fired: fired(world); return;
        case Step::shop_bot_target: bot_target(world); return;
        case Step::shop_target_hit: target_hit(world); return;
        case Step::shop_scoreboard: scoreboard(world); return;
        default: return;
    }
}

// Once the match world has gone (the match ended, or the client left it), the waits that have a limit still count it
// and fail when it runs out, and the pauses after them go on to the match's end, which waits for the recording. The
// spray key has nothing to wait for without a world, and the stuck check ends the run there.
void ShopSteps::without_world() {
    const double t = run_.t;
    // Reset only on entering the step, so a world that goes in the middle of a pause does not lead
    // to a second photograph under the same name.
    if (run_.entered) photographed_ = false;
    switch (run_.step) {
        case Step::shop_spray_seen:
            if (t <= 4) return;
            run_.shot("P22_spray");
            run_.check_why(false, Severity::noted, "the server never showed it", "shop: %zu spray(s) on the walls",
                           size_t{0});
            run_.autotest_next_step(Step::shop_fired);
            return;
        case Step::shop_fired:
            if (t > 0.6) run_.autotest_next_step(Step::shop_bot_target);
            return;
        case Step::shop_bot_target:
            if (t <= 14) return;
            run_.check(false, Severity::error, "shop: the bot never came into sight");
            run_.autotest_next_step(Step::shop_target_hit);
            return;
        case Step::shop_target_hit:
            photograph_once("P23_target_hit", 0.9);
            if (t > 1.3) run_.autotest_next_step(Step::shop_scoreboard);
            return;
        case Step::shop_scoreboard:
            photograph_once("P23d_scoreboard", 1.5);
            if (t > 2) run_.autotest_next_step(Step::shop_match_end);
            return;
        default: return;
    }
}

void ShopSteps::call_bots() {
    // The bot can be ordered about only through a server running in this process. Without one the
    // failure is recorded, and as the callers set bots_called_ regardless, it is recorded once per
    // step.
    if (brns::Server* server = run_.app.local_host.local_server()) {
        server->queue_bots_ahead(run_.app.session.joined.my_id, bot_walk_distance);
    } else {
        run_.check(false, Severity::error, "shop: not this PC's server: no bot to stand in front");
    }
}

// Sets the client's account of the hits beside the server's, for each soldier but the player, the
// dead and hidden included, so that a missed target can be explained from the log.
void ShopSteps::report_soldiers(GameWorld& world) {
    const WorldState& state = world.state();
    for (const auto& [id, soldier] : state.soldiers) {
        if (id == state.own_id) continue;
        const float distance = eng::length(soldier.position - state.own.own_state.position);
        run_.say("shop: %s (team %d, mine %d): %d health, %s%s, %.0f cm off", soldier.name.c_str(),
                 static_cast<int>(soldier.side), static_cast<int>(state.own.side), soldier.health,
                 soldier.alive ? "alive" : "dead", soldier.hidden ? ", hidden" : "", distance);
        // The round has an entry only for soldiers the player has damaged, so a missing one is
        // reported as 0.
        const auto dealt = state.round.damage_given.find(id);
        run_.say("shop: the round: %s; the server says %d dealt to %s", world.shot_text().c_str(),
                 dealt == state.round.damage_given.end() ? 0 : static_cast<int>(dealt->second.damage),
                 soldier.name.c_str());
        const std::string numbers = world.damage_text(id);
        run_.check(!numbers.empty(), Severity::noted, "shop: the damage numbers over %s: %s", soldier.name.c_str(),
                   numbers.empty() ? "(none)" : numbers.c_str());
    }
}

void ShopSteps::target_hit(GameWorld& world) {
    if (run_.entered) photographed_ = false;
    // Turns to the bot again on each pass, so that he is still in the picture at 0.9 seconds if he
    // walks on.
    world.face_nearest_soldier();
    photograph_once("P23_target_hit", 0.9);
    if (run_.t <= 1.3) return;
    report_soldiers(world);
    run_.autotest_next_step(Step::shop_scoreboard);
}

void ShopSteps::scoreboard(GameWorld& world) {
    if (run_.entered) {
        photographed_ = false;
        scores_forced_ = false;
    }
    TestControls& controls = world.test_controls();
    // The board is forced up at 1 second and photographed at 1.5, which gives it time to be drawn,
    // and it is let go after 2 so that it does not cover the rest of the match.
    if (run_.t >= 1 && !scores_forced_) {
        controls.scores = true;
        scores_forced_ = true;
    }
    photograph_once("P23d_scoreboard", 1.5);
    if (run_.t <= 2) return;
    controls.scores = false;
    run_.autotest_next_step(Step::shop_match_end);
}

// A pause's photograph, taken once its moment has come.
void ShopSteps::photograph_once(const char* name, double at) {
    // The caller must clear photographed_ on entering its step, or the flag left by the step
    // before would suppress the picture.
    if (run_.t < at || photographed_) return;
    run_.shot(name);
    photographed_ = true;
}

// The match runs out its minute; the step pulls its clock along so that the stuck check leaves the wait alone.
void ShopSteps::match_end() {
    App& app = run_.app;
    if (run_.entered) {
        match_seconds_ = 0;
        result_photographed_ = false;
    }
    // The wait is summed from frame times because the line below keeps the step's clock from
    // passing 1 second, so run_.t cannot measure it.
    match_seconds_ += app.clock.frame_dt;
    run_.step_start = run_.now - std::min(run_.t, 1.0);
    const int kept = kept_recordings();
    if (run_.screen() == Screen::result && !result_photographed_) {
        run_.shot("P24_result");
        result_photographed_ = true;
    }
    // Waits for the match screen to go as well as for the new recording, so that the Recordings
    // screen is not opened over a running match.
    if (kept > recordings_before_ && run_.screen() != Screen::match) {
        run_.say("shop: the match ended after %.0f s, and its recording is kept on this PC", match_seconds_);
        app.state.return_screen = Screen::lobby;
        app.state.recordings.list_asked = false;
        run_.autotest_next_step(Step::shop_recordings);
    } else if (match_seconds_ > longest_match) {
        run_.check(false, Severity::error, "shop: the match's recording was never kept");
        // The altered shop is still saved on the server here, so it is put back first; the run
        // ends directly only when there is nothing to restore.
        if (!end_after_putting_back()) run_.end_run();
    }
}

// ---- Its recording

void ShopSteps::recordings() {
    App& app = run_.app;
    if (run_.entered) {
        // The list held from before is dropped and list_asked was cleared in the step before, so
        // the match just played is not missed through an old list.
        app.session.recordings.recordings.reset();
        app.navigation.go(Screen::recordings);
    }
    if (run_.t <= 2) return;
    int kept = 0;
    const uint32_t listed = count_recordings(app.context, &kept);
    run_.say("shop: Replay lists %d match(es), %d kept on this PC", static_cast<int>(listed), kept);
    const std::vector<RecordingEntry> rows = list_recordings(app.state.recordings, app.session.recordings.recordings,
                                                             app.session.joined.server_name, replays_folder());
    // Takes the first row as the match to watch, and 0 when the list is empty.
    picked_match_ = rows.empty() ? 0 : rows.front().match;
    run_.autotest_next_step(Step::shop_play_recording);
}

void ShopSteps::play_recording() {
    if (run_.t <= 0.8) return;
    run_.shot("P25_recordings");
    if (!watch_match(run_.app.context, picked_match_))
        run_.check(false, Severity::error, "shop: the recording could not be played");
    replay_stage_ = 0;
    run_.autotest_next_step(Step::shop_watch_recording);
}

// Works in two stages: first it waits for playback and jumps to the middle, then it looks for the
// spray there. replay_stage_ is reset by play_recording().
void ShopSteps::watch_recording() {
    App& app = run_.app;
    const ReplayFeed* feed = app.match.replay();
    GameWorld* world = run_.world();
    if (replay_stage_ == 0) {
        if (run_.screen() == Screen::replay && world && run_.t > 4) {
            run_.shot("P26_recording_watched");
            // A recording of 60 seconds is moved to 30. The clock restarts after the jump, so the
            // 2 seconds below are counted from there and not from the opening of the replay.
            if (feed) app.match.seek_replay(feed->replay_length() / 2.0);
            replay_stage_ = 1;
            run_.restart_clock();
        } else if (run_.t > 30) {
            run_.check(false, Severity::error, "shop: the recording never played");
            if (!end_after_putting_back()) run_.end_run();
        }
        return;
    }
    if (run_.t <= 2) return;
    // A world that has gone counts as no sprays, which is noted but still lets the steps below put
    // the shop back.
    const size_t sprays = world ? world->spray_count() : 0;
    run_.check(sprays > 0, Severity::noted, "shop: watching match %u half way: %zu spray(s) on the walls in it",
               feed ? feed->match_id : 0, sprays);
    app.match.stop_replay();
    if (saved_shop_) app.session.shop.save_shop_config(*saved_shop_);
    // Cleared right after the save, so that a later end_after_putting_back() finds nothing to do
    // and does not save the shop a second time.
    shop_changed_ = false;
    run_.autotest_next_step(Step::shop_put_back);
}

}  // namespace brn
