/*
 * Checks the decisions of the shop, inventory and capsule machine screens apart from their
 * drawing: prices and time left, trying on parts, the kit, buying, giving, selling, repairing, and
 * the course of a capsule turn. Most tests fill a Session with what the player holds, and
 * sometimes a ShopState with what the dialog has chosen, then compare the view computed from them.
 * Some of these functions also correct the state they are given, so the order of calls within a
 * test matters. Weapons and parts come from the built-in catalogue by their properties.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Common/Protocol/AccountMessages.h"
#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Shop/ItemNames.h"
#include "Common/Rules/Weapons.h"
#include "Game/Screens/Context/ShopState.h"
#include "Game/Screens/Shop/BuyRules.h"
#include "Game/Screens/Shop/CapsuleRules.h"
#include "Game/Screens/Shop/ItemTexts.h"
#include "Game/Screens/Shop/Shop.h"
#include "Game/Screens/Shop/ShopTexts.h"
#include "Game/Screens/Shop/WeaponRules.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

// Gives the weapon of this class that comes after `skip` others, in the catalogue's order, leaving
// out what is free, unsold, special or a default. The skip test stands last, so only weapons that
// pass the rest are counted: with skip 1 the first match lowers it to 0 and the second is
// returned.
const WeaponDef& find_weapon(WeaponClass kind, int skip = 0) {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == kind && weapon.price > 0 && weapon.for_sale && !weapon.special &&
            !is_default_weapon(weapon.id) && skip-- == 0)
            return weapon;
    }
    // A catalogue with too few weapons fails the test with an exception instead of handing out the
    // wrong weapon.
    throw std::logic_error("no such weapon in the catalog");
}

// A held weapon takes two entries, its id and its rental with the time left; a weapon owned for
// good has one too, with kept_for_good as its time. Some tests change weapon_rentals[0] afterwards
// and so rely on this being the first weapon added.
void own(Session& session, const WeaponDef& weapon, uint32_t seconds = proto::kept_for_good) {
    session.inventory.held.weapons.push_back(weapon.id);
    session.inventory.held.weapon_rentals.push_back({.id = weapon.id, .seconds_left = seconds});
}

TEST(ShopTexts, TimeLeft) {
    // Minutes are rounded down but do not fall below 1, so 0 s and 119 s both read 1 min. Exactly
    // 86,400 s is still told in hours, and one second more reads 2 days, since days are rounded
    // up.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "1 min left"},       {59, "1 min left"},        {119, "1 min left"},     {3'599, "59 min left"},
        {3'600, "1 hours left"}, {86'400, "24 hours left"}, {86'401, "2 days left"}, {proto::kept_for_good, "For good"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(format_time_left(seconds), text) << seconds;
}

TEST(ShopTexts, OfferLabels) {
    const WeaponDef& rifle = find_weapon(WeaponClass::rifle);
    // An offer is a number of days and a price; 0 days means for good and leaves the term out of
    // the label.
    EXPECT_EQ(offer_label(ShopKind::weapon, rifle.id, {30, 12000}),
              "SP 12,000 / " + rental_text(ShopKind::weapon, rifle.id, 30));
    EXPECT_EQ(offer_label(ShopKind::weapon, rifle.id, {0, 12000}), "SP 12,000");

    const auto one_use = std::ranges::find_if(base_parts(), [](const PartDef& part) { return part.is_one_use(); });
    // The iterator is read below, so a catalogue without such a part must stop the test here.
    ASSERT_NE(one_use, base_parts().end());
    EXPECT_EQ(offer_label(ShopKind::item, one_use->id, {7, 1500}), "SP 1,500");  // counted in uses, whatever the days

    SaleInfo sale;
    EXPECT_EQ(offers_text(ShopKind::weapon, rifle.id, sale), "");
    sale.offers = {{7, 900}, {0, 12000}};
    // Each offer brings its own line break in front, so the text can follow a heading directly; no
    // offers give an empty text.
    EXPECT_EQ(offers_text(ShopKind::weapon, rifle.id, sale),
              "\n" + rental_text(ShopKind::weapon, rifle.id, 7) + ":  SP 900\nFor good:  SP 12,000");
}

TEST(ShopTexts, TryOnReplacesOnlyItsOwnSlotOfItsOwnForce) {
    std::vector<const PartDef*> heads;
    const PartDef* torso = nullptr;
    for (const PartDef& part : base_parts()) {
        if (part.kind != PartKind::worn || part.force != 1) continue;  // the first force wears no parts
        if (part.slot_name == "Head") heads.push_back(&part);
        if (part.slot_name == "Torso" && !torso) torso = &part;
    }
    // Two heads are needed to see one replace the other, and a torso to see another slot left
    // alone.
    ASSERT_TRUE(heads.size() >= 2 && torso);
    const PartDef* head = heads[0];
    const PartDef* other_head = heads[1];
    // The old head is dropped and the new one goes to the end, so the torso now comes first.
    EXPECT_EQ(parts_with_try_on({head->id, torso->id}, 1, other_head->id),
              (std::vector<uint16_t>{torso->id, other_head->id}));
    EXPECT_EQ(parts_with_try_on({head->id}, 2, other_head->id), (std::vector<uint16_t>{head->id}));  // another force's
    // Id 0 is no part, so nothing is tried on and the worn parts come back unchanged.
    EXPECT_EQ(parts_with_try_on({head->id}, 1, 0), (std::vector<uint16_t>{head->id}));
}

TEST(ShopTexts, PartsForSlotAreCheapestFirstAndStable) {
    Session session;
    EXPECT_TRUE(parts_for_slot(session, 0, 0, false).empty());
    EXPECT_TRUE(parts_for_slot(session, 0, 8, false).empty());
    const std::vector<const PartDef*> heads = parts_for_slot(session, 1, 1, false);
    ASSERT_FALSE(heads.empty());
    for (size_t k = 1; k < heads.size(); ++k) {
        // The first offer's price is the one that sorts the list.
        const uint32_t before = heads[k - 1]->offers[0].price;
        const uint32_t after = heads[k]->offers[0].price;
        EXPECT_LE(before, after);
        if (before == after) {
            EXPECT_LT(heads[k - 1], heads[k]);  // the catalog's order: built-in parts lie in one table
        }
    }
    // The last argument limits the list to what the session holds, and nothing is held yet.
    EXPECT_TRUE(parts_for_slot(session, 1, 1, true).empty());
    session.inventory.held.items.push_back({.id = heads.back()->id, .seconds_left = proto::kept_for_good});
    EXPECT_EQ(parts_for_slot(session, 1, 1, true), (std::vector<const PartDef*>{heads.back()}));
}

TEST(WeaponRules, ShopListsOnlyWhatIsSoldOrAStaffWeaponHeld) {
    Session session;
    const auto special = std::ranges::find_if(base_weapons(), [](const WeaponDef& weapon) { return weapon.special; });
    // For an empty inventory, what a tab lists must be on sale, not special, and accepted by that
    // tab's own test.
    for (int tab = 0; tab < 6; ++tab) {
        for (const WeaponDef* weapon : weapon_shop_list(session, tab)) {
            EXPECT_TRUE(weapon->for_sale && !weapon->special) << weapon->display_name;
            EXPECT_TRUE(in_weapon_shop_tab(*weapon, tab));
        }
    }
    // A catalogue without a special weapon leaves nothing more to check.
    if (special == base_weapons().end()) return;
    // Finds the first tab that takes the staff weapon; the last tab, 5, is used if none claims it.
    const int tab = [&] {
        for (int k = 0; k < 6; ++k) {
            if (in_weapon_shop_tab(*special, k)) return k;
        }
        return 5;
    }();
    own(session, *special);
    const auto list = weapon_shop_list(session, tab);
    // The list holds pointers into the catalogue, so the weapon is found by its address.
    EXPECT_NE(std::ranges::find(list, &*special), list.end());
}

TEST(WeaponRules, ThrowingWeaponsInTheKit) {
    const WeaponDef& a = find_weapon(WeaponClass::throwing, 0);
    const WeaponDef& b = find_weapon(WeaponClass::throwing, 1);
    const WeaponDef& c = find_weapon(WeaponClass::throwing, 2);
    const WeaponDef& d = find_weapon(WeaponClass::throwing, 3);
    // The first three places are other weapons, for which made-up ids will do; places 3 to 5 are
    // for throwing weapons and are full.
    Loadout kit = {1, 2, 3, a.id, b.id, c.id};

    const KitChange full = put_in_kit(kit, d);  // a full kit gives up its first throwing place
    EXPECT_EQ(full.slot, first_throwing_index);
    EXPECT_EQ(full.replaced, a.id);
    EXPECT_EQ(full.loadout[3], d.id);
    EXPECT_EQ(put_in_kit(kit, b).replaced, no_weapon);  // already there

    // The throwing weapons behind the gap move up and the end becomes no_weapon: without b, the
    // places a, b, c become a, c, none.
    EXPECT_EQ(take_out_of_kit(kit, b.id), (Loadout{1, 2, 3, a.id, c.id, no_weapon}));
    EXPECT_EQ(take_out_of_kit(kit, a.id), (Loadout{1, 2, 3, b.id, c.id, no_weapon}));
}

TEST(WeaponRules, SellHints) {
    Session session;
    const WeaponDef& rifle = find_weapon(WeaponClass::rifle, 0);
    const WeaponDef& second = find_weapon(WeaponClass::rifle, 1);
    // Starts as true so that the first refusal shows that the function writes it.
    bool can_sell = true;
    EXPECT_EQ(weapon_sell_hint(session, rifle, can_sell), "You do not own it");
    EXPECT_FALSE(can_sell);
    own(session, rifle);
    EXPECT_EQ(weapon_sell_hint(session, rifle, can_sell), "Your last primary weapon: you must keep one");
    EXPECT_FALSE(can_sell);
    // The rented rifle counts as another primary weapon, so the first one is no longer the last
    // and may be sold, while the rented one may not.
    own(session, second, 3600);
    EXPECT_EQ(weapon_sell_hint(session, second, can_sell), "A rented gun cannot be sold");
    // rfind with position 0 asks whether the text begins with these words; the price after them is
    // left open.
    EXPECT_EQ(weapon_sell_hint(session, rifle, can_sell).rfind("Sell it back for SP ", 0), 0u);
    EXPECT_TRUE(can_sell);
}

TEST(WeaponRules, ForceStepsGoRound) {
    std::vector<const ForceDef*> forces;
    for (const ForceDef& force : base_forces())
        forces.push_back(&force);
    ASSERT_GE(forces.size(), 2u);
    EXPECT_EQ(step_force(forces, forces.front()->id, -1), forces.back()->id);
    EXPECT_EQ(step_force(forces, forces.back()->id, 1), forces.front()->id);
    // An unknown id counts as the first force, so one step forward gives the second.
    EXPECT_EQ(step_force(forces, 250, 1), forces[1]->id);  // unknown: from the first
}

// Starts with the buy dialog open on a rifle and a million SP. buy_view() reads the session and
// state but also writes to the state: it pulls the chosen offer into range and clears a gift that
// is not allowed.
struct BuyFixture : testing::Test {
    Session session;
    ShopState state;
    const WeaponDef& rifle = find_weapon(WeaponClass::rifle);

    void SetUp() override {
        state.open_buy(ShopKind::weapon, rifle.id);
        session.joined.profile.sp = 1'000'000;
    }
};

TEST_F(BuyFixture, OffersAndPrices) {
    // Far past the four offers; buy_view() moves it to the last one, index 3.
    state.buy_offer = 9;
    BuyView view = buy_view(session, state);
    ASSERT_EQ(view.sale.offers.size(), 4u);  // 7, 30 and 90 days, then for good
    EXPECT_EQ(state.buy_offer, 3);
    EXPECT_EQ(view.price, view.sale.offers[3].price);
    EXPECT_TRUE(view.can_act);
    EXPECT_EQ(view.confirm_hint, "Buy it");
    EXPECT_EQ(view.explanation, "A rented gun goes back when its days run out; what you made of it goes with it.");

    session.joined.profile.sp = view.price;  // exactly enough leaves nothing
    view = buy_view(session, state);
    EXPECT_TRUE(view.can_act);
    EXPECT_EQ(view.sp_after, 0u);
    // One SP short refuses the purchase, while the exact price above is enough.
    session.joined.profile.sp = view.price - 1;
    view = buy_view(session, state);
    EXPECT_FALSE(view.can_act);
    EXPECT_EQ(view.confirm_hint, "Not enough SP");
    EXPECT_FALSE(view.sp_line_ok);
}

TEST_F(BuyFixture, OwnedForGoodOrRented) {
    own(session, rifle);
    BuyView view = buy_view(session, state);
    EXPECT_EQ(view.explanation, "You own it for good already.");
    EXPECT_FALSE(view.can_act);
    // Nothing can be bought here, so the amount left is the amount held.
    EXPECT_EQ(view.sp_after, session.joined.profile.sp);
    EXPECT_TRUE(view.sp_line_ok);  // the same number twice, in grey
    EXPECT_EQ(view.confirm_hint, "Not enough SP");

    // Turns the same entry from owned for good into a rental with three days left, which may be
    // extended.
    session.inventory.held.weapon_rentals[0].seconds_left = 3 * 86'400;
    view = buy_view(session, state);
    EXPECT_NE(view.explanation.find("adds the days to what is left"), std::string::npos);
    EXPECT_TRUE(view.can_act);
}

TEST_F(BuyFixture, Gifts) {
    BuyView view = buy_view(session, state);
    state.buy_as_gift = true;
    view = buy_view(session, state);
    EXPECT_FALSE(state.buy_as_gift);  // a new soldier's rank is too low
    EXPECT_NE(view.gift_hint.find("Sending a gift takes the rank of"), std::string::npos);

    // Raises the rank far enough for gifts. The friend list is present but empty, so the gift now
    // stays chosen and lacks just someone to receive it.
    session.joined.profile.xp = 100'000'000;
    session.contacts.friends = proto::FriendList{};
    // Has to be set again, because the call above cleared it.
    state.buy_as_gift = true;
    view = buy_view(session, state);
    EXPECT_TRUE(state.buy_as_gift);
    EXPECT_FALSE(view.can_act);
    EXPECT_EQ(view.confirm_hint, "Choose the friend who will receive the gift");

    // The blocked entry does not appear among the friends, so naming it as the receiver is
    // refused.
    session.contacts.friends->entries = {{.name = "Ash"}, {.name = "Bo", .state = proto::FriendState::blocked}};
    state.gift_to = "Bo";  // not a friend
    EXPECT_FALSE(buy_view(session, state).can_act);
    state.gift_to = "Ash";
    view = buy_view(session, state);
    EXPECT_EQ(view.friends, std::vector<std::string>{"Ash"});
    EXPECT_TRUE(view.can_act);
    EXPECT_EQ(view.confirm_hint, "Send the gift");
    EXPECT_TRUE(view.discount_line.empty());  // no discount in the built-in shop

    // The server's shop takes the place of the built-in one. Its last argument forbids gifts of
    // this rifle, so buy_view() clears the choice although rank and friend are right, and the
    // discount line says so instead of telling the 20 percent.
    ShopConfig config;
    config.gift_discount = 20;
    config.set_sale(ShopKind::weapon, rifle.id, true, {{0, 10'000}}, false);
    config.fix_up();
    session.shop.server_shop = config;
    view = buy_view(session, state);
    EXPECT_FALSE(state.buy_as_gift);
    EXPECT_EQ(view.gift_hint, "This cannot be sent as a gift");
    EXPECT_EQ(view.discount_line, "Cannot be gifted");
}

TEST(ItemTexts, RangesAndStats) {
    // Equal ends are written as one number, and a fraction shows only where there is one.
    EXPECT_EQ(range_text(12, 12), "12%");
    EXPECT_EQ(range_text(5, 12.5f), "5-12.5%");

    PartDef part;
    EXPECT_EQ(part_stats_text(part), "");
    EXPECT_EQ(part_card_stat(part), "");
    part.speed = 1.5f;
    part.upper_defense = {.cap = 40, .low = 3, .high = 8};  // the cap is not shown
    part.clan_points = 2;
    part.needed_rank = 3;
    // The lines are joined by line breaks with none at the end, and stats left at their defaults
    // are skipped.
    EXPECT_EQ(part_stats_text(part),
              std::string("Moving speed +1.5\nUpper defense 3-8%\nClan point +2\nNeeds the rank of ") + rank_name(3));
    EXPECT_EQ(part_card_stat(part), "Upper 3-8%");  // before the speed
}

TEST(ItemTexts, ForceStrip) {
    ForceDef force{.key = "delta"};
    // The picture's name is not simply the key behind a prefix: some built-in forces have a name
    // of their own there.
    EXPECT_EQ(force_mark_sprite(force), "mark_deltaforce");
    force.key = "rokmc";
    EXPECT_EQ(force_mark_sprite(force), "mark_rok");
    // A force from a pack has a key without a picture, so its art field names the built-in force
    // whose mark it borrows.
    force = {.key = "x:pack:red", .art = "sas"};
    EXPECT_EQ(force_mark_sprite(force), "mark_sas");

    // With 12 forces and 5 slots the last useful start is 12 - 5 = 7, so 5 stays and 9 becomes 7.
    EXPECT_EQ(clamp_strip_first(5, 12, 5), 5);
    EXPECT_EQ(clamp_strip_first(9, 12, 5), 7);
    EXPECT_EQ(clamp_strip_first(1, 3, 5), 0);  // fewer forces than slots: the right arrow goes nowhere
    EXPECT_EQ(clamp_strip_first(-1, 12, 5), 0);
}

TEST(ItemTexts, ForceStatsAddTheParts) {
    const ForceDef force{.speed = 1.05f, .upper_defense = 0.1f, .lower_defense = 0, .avoid_headshot = 0.02f};
    ForceStatRow rows[force_stat_rows];
    // Forces hold fractions and parts hold percent: an upper defense of 0.1 is 10, and the part's
    // 5 makes +15%. A row is marked as a bonus where the parts add to it, as in row 3 but not in
    // row 1.
    force_stats(force, {.speed = 0.5f, .upper_defense = 5, .special_point = 0}, rows);
    EXPECT_EQ(rows[0].value, "+1.0");
    EXPECT_EQ(rows[1].value, "+0%");
    EXPECT_FALSE(rows[1].bonus);
    EXPECT_EQ(rows[2].value, "+2%");
    EXPECT_EQ(rows[3].value, "+15%");
    EXPECT_TRUE(rows[3].bonus);
    EXPECT_EQ(rows[4].value, "+0%");
}

TEST(DealDialog, SellAndRepair) {
    Session session;
    ShopState state;
    const WeaponDef& rifle = find_weapon(WeaponClass::rifle);
    state.open_deal(ShopKind::weapon, rifle.id, DealMode::repair);
    EXPECT_FALSE(deal_view(session, state).valid);  // not his

    own(session, rifle);
    DealView view = deal_view(session, state);
    ASSERT_TRUE(view.valid);
    EXPECT_EQ(view.price, 0u);  // at full condition
    EXPECT_FALSE(view.possible);

    // Worn condition gives the repair a price; at full condition it was 0 and there was nothing to
    // do.
    session.inventory.held.weapon_rentals[0].condition = 15;
    session.joined.profile.sp = 1'000'000;
    view = deal_view(session, state);
    EXPECT_GT(view.price, 0u);
    EXPECT_TRUE(view.possible);
    EXPECT_EQ(view.sp_after, 1'000'000 - view.price);
    // One SP less than the price makes the repair impossible.
    session.joined.profile.sp = view.price - 1;
    EXPECT_FALSE(deal_view(session, state).possible);

    session.joined.profile.sp = 0;
    // The dialog stays on the same rifle; changing the mode is enough to turn the price from a
    // cost into a gain.
    state.deal_mode = DealMode::sell;
    view = deal_view(session, state);
    EXPECT_TRUE(view.possible);  // selling needs no SP
    EXPECT_EQ(view.sp_after, view.price);

    session.joined.profile.sp = UINT32_MAX;
    view = deal_view(session, state);
    ASSERT_GT(view.price, 0u);
    // The sum needs 64 bits: in 32 bits, 4,294,967,295 + 500 would come out as 499.
    EXPECT_EQ(view.sp_after, uint64_t{UINT32_MAX} + view.price);  // not wrapped round to a few SP
}

TEST(GiftInventory, GiftsThenBagsThenBoxesEachKeptByKind) {
    Session session;
    session.inventory.held.gifts = {{.id = 999'000, .kind = ShopKind::weapon, .item = 1, .from = "Ash"}};
    // What the inventory holds as boxes is listed as bags; GiftKind::box stands for the boxes of
    // the rewards, which are counted separately.
    session.inventory.held.boxes = {{.id = 3, .uses = 2}, {.id = 4, .uses = 0}};
    std::vector<GiftEntry> entries = gift_entries(session);
    ASSERT_EQ(entries.size(), 2u);  // a bag with none left is not listed; no boxes before the rewards arrive
    EXPECT_EQ(entries[0].pick, (GiftPick{GiftKind::gift, 999'000}));  // a large gift id is still a gift
    EXPECT_EQ(entries[1].pick, (GiftPick{GiftKind::bag, 3}));
    EXPECT_EQ(entries[1].count, 2u);

    session.rewards.rewards = proto::Rewards{};
    // The index is the kind of box and the value is how many there are.
    session.rewards.rewards->boxes[2] = 1;
    entries = gift_entries(session);
    ASSERT_EQ(entries.size(), 3u);
    // Kind and number are compared together, since a gift, a bag and a box may share a number.
    EXPECT_EQ(entries[2].pick, (GiftPick{GiftKind::box, 2}));
}

TEST(CapsuleMachine, TurnHoldsOnlyItsOwnResult) {
    // A turn remembers its machine and the time it began; a result belongs to it if its item is
    // the same number.
    CapsuleTurn turn{.machine = 3, .started = 10};
    const proto::CapsuleResult other{.item = 4, .ok = true, .text = "another"};
    // False tells the caller that the turn did not take the result, so it has to be told some
    // other way; the turn goes on shaking.
    EXPECT_FALSE(hold_capsule_result(turn, other));  // a toast
    EXPECT_TRUE(turn.shaking());

    const proto::CapsuleResult own{.item = 3, .ok = true, .prize = {.kind = PrizeKind::sp}, .text = "SP 500"};
    EXPECT_TRUE(hold_capsule_result(turn, own));
    EXPECT_FALSE(hold_capsule_result(turn, own));  // a second one only toasts
    // The early result is held back so that the shaking can run on; 11.7 is 1.7 s after the start
    // at 10.
    EXPECT_FALSE(capsule_reveal_due(turn, 10.2));  // came after 0.2 s, shown after 1.7 s
    EXPECT_TRUE(capsule_reveal_due(turn, 11.7));

    CapsuleTurn refused{.machine = 3, .started = 10};
    EXPECT_FALSE(hold_capsule_result(refused, {.item = 3, .ok = false, .text = "That capsule is not in the machine."}));
    // A start of -1 means no turn, so the machine is free again after a refusal.
    EXPECT_EQ(refused.started, -1);  // ended, and told as a toast
    EXPECT_FALSE(refused.shaking());
}

TEST(CapsuleMachine, ATurnLeftBehindEnds) {
    const proto::CapsuleResult won{.item = 3, .ok = true, .prize = {.kind = PrizeKind::sp}, .text = "SP 500"};
    struct Case {
        const char* what;
        CapsuleTurn turn;
        bool ended;
        bool told;  // the result it held comes back for a toast
    };
    // Judged at frame 50: a turn drawn in frame 49 or 50 is still on screen, one last drawn in
    // frame 40 was left. A held result comes back so that the prize is not lost without a word,
    // but one already shown is not told twice.
    const Case cases[] = {
        {"drawn this frame", {.machine = 3, .started = 10, .drawn_frame = 50}, false, false},
        {"drawn last frame", {.machine = 3, .started = 10, .drawn_frame = 49}, false, false},
        {"left, waiting", {.machine = 3, .started = 10, .drawn_frame = 40}, true, false},
        {"left, result held", {.machine = 3, .started = 10, .result = won, .drawn_frame = 40}, true, true},
        {"left, revealed", {.machine = 3, .started = 10, .result = won, .shown = 12, .drawn_frame = 40}, false, false},
        {"no turn", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because ending a turn changes it and the table's row is still needed below.
        CapsuleTurn turn = c.turn;
        const std::optional<proto::CapsuleResult> told = end_turn_left_behind(turn, 50);
        EXPECT_EQ(told.has_value(), c.told);
        if (told) {
            EXPECT_EQ(told->text, "SP 500");
        }
        // The row without a turn has a negative start from the beginning, so that alone does not
        // count as ended.
        EXPECT_EQ(turn.started < 0, c.ended || c.turn.started < 0);
    }
}

TEST(CapsuleMachine, PagesPacksAndOdds) {
    // Six machines fill a page, and an empty list still has one page.
    EXPECT_EQ(machine_pages(0), 1);
    EXPECT_EQ(machine_pages(6), 1);
    EXPECT_EQ(machine_pages(7), 2);
    EXPECT_EQ(step_coin_pack(7, 0), 1);  // not in the list
    // 7 is no pack, so it counts as the first, 1, and one step leads to 5. Unlike the forces, the
    // packs do not go round: stepping past either end stays there.
    EXPECT_EQ(step_coin_pack(7, 1), 5);
    EXPECT_EQ(step_coin_pack(1, -1), 1);
    EXPECT_EQ(step_coin_pack(50, 1), 50);

    PrizeBox machine;
    machine.prizes = {{.item = 1, .weight = 8}, {.item = 2, .weight = 1}, {.item = 3, .weight = 1}};
    // The rarest prize comes first, and prizes of equal weight keep their order: 2 before 3.
    const std::vector<Prize> sorted = prizes_by_weight(machine);
    EXPECT_EQ(sorted[0].item, 2);
    EXPECT_EQ(sorted[1].item, 3);
    EXPECT_EQ(sorted[2].item, 1);
    // The divisor is the sum of the weights, 8 + 1 + 1 = 10, so weight 8 reads as 80.0% and weight
    // 1 as 10.0%.
    EXPECT_EQ(ui::kit::odds_divisor(machine.prizes), 10u);
    const std::string odds = prize_odds_text(machine);
    // The odds begin with the prize of weight 8, so this text does not follow the rarest-first
    // order above.
    EXPECT_EQ(odds.rfind("\n  80.0%  ", 0), 0u);
    EXPECT_NE(odds.find("\n  10.0%  "), std::string::npos);
    // With a sum of 0 the shares must still come out as 0.0% and not as the result of 0 / 0.
    for (Prize& prize : machine.prizes)
        prize.weight = 0;
    EXPECT_EQ(prize_odds_text(machine).find("\n  0.0%  "), 0u);  // weights that sum to 0 show as nothing
}

}  // namespace
}  // namespace brn
