// Runs the game on the sample data and photographs the staff panel's Shop, Games, Accounts, Reports, Channels, Events,
// Rewards and Servers tabs, the report and kick-vote dialogs, the vote banner, the rewards' ways in and the chat's
// scope list at 1280 x 720 into staff_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include <imgui.h>

#include "Common/Rules/Channels.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Rewards/Calendar.h"
#include "Common/Rules/Rewards/RewardsConfig.h"
#include "Common/Rules/Shop/Prices.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Clock.h"
#include "Game/App/App.h"
#include "Game/Screens/Social/Social.h"
#include "Game/Screens/Staff/ShopEdits.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace brn {
namespace {

constexpr int settle_frames = 12;

// Takes the first rifle, in the order of the weapon table, that has default offers. A rifle
// without a price would leave the catalog's price rows with nothing to show. If none fits, the
// result is no_weapon.
uint16_t first_priced_rifle() {
    for (const WeaponDef& weapon : base_weapons()) {
        if (weapon.weapon_class == WeaponClass::rifle && !default_offers(ShopKind::weapon, weapon.id).empty())
            return weapon.id;
    }
    return no_weapon;
}

// The same search among the parts: one-use items with default offers. It gives 0 if there is none,
// and the catalog would then have that as its pick.
uint16_t first_one_use_item() {
    for (const PartDef& part : base_parts()) {
        if (part.is_one_use() && !default_offers(ShopKind::item, part.id).empty()) return part.id;
    }
    return 0;
}

// Replaces the whole server info but keeps the id and the name the same, so that photos taken on
// an official and on a verified server differ in the tier alone.
void on_server(Session& session, proto::ServerTier tier) {
    proto::ServerInfo info;
    info.server_id = 7;
    info.name = "Test server";
    info.tier = tier;
    session.joined.server_info = info;
}

// Makes the player a Game Master on an official server and gives him a shop to edit. It runs once,
// in the first photo, and the later ones build on it; without the shop, the setups that reach into
// server_shop would have nothing to change.
void game_master(Session& session) {
    proto::Profile& profile = session.joined.profile;
    profile.code_name = "Tester";
    // The role is kept in two fields, and both are set so that they agree. The role across servers
    // is a third one, which is raised later, for the events editor.
    profile.server_role = ServerRole::game_master;
    profile.role = ServerRole::game_master;
    session.joined.has_profile = true;
    // The id under which in_room lists "Tester", so the player finds himself among the room's
    // members.
    session.joined.my_id = 1;
    on_server(session, proto::ServerTier::official);
    session.shop.server_shop = default_shop_config();
}

// Opens the panel and its Shop tab along with the page, so a setup can call it from any state. The
// working copy of the shop is left alone, and edits carry over from page to page.
void shop_tab(App& app, ShopSubTab page) {
    app.state.staff.staff_open = true;
    app.state.staff.staff_tab = StaffTab::shop;
    app.state.staff_shop.sub_tab = static_cast<int>(page);
}

// All three soldiers are members of room 7, in the room's list as well as in the lobby's players.
// The report on soldier 3 and the vote on soldier 2 need their targets here, so the ids must stay
// in step with those setups.
void in_room(Session& session) {
    proto::RoomState room;
    room.number = 7;
    room.settings.title = "Snipers welcome";
    room.settings.players = 8;
    room.members = {{.id = 1, .code_name = "Tester"}, {.id = 2, .code_name = "Gorse"}, {.id = 3, .code_name = "Holly"}};
    session.lobby.room = room;
    session.lobby.players[1] = {.id = 1, .code_name = "Tester"};
    session.lobby.players[2] = {.id = 2, .code_name = "Gorse", .xp = 70'000, .room = 7};
    session.lobby.players[3] = {.id = 3, .code_name = "Holly", .xp = 3'000'000, .room = 7};
}

void rewards_waiting_with_boxes(Session& session) {
    proto::Rewards rewards;
    // Today's sign-in is already done, so what is left to wait for the player is his boxes.
    rewards.signed_today = true;
    rewards.week = {{.sp = 300}, {.sp = 400}, {.sp = 500}, {.sp = 600}, {.sp = 800}, {.sp = 1000}, {.sp = 0, .box = 4}};
    rewards.week_at = 2;
    // One count for each kind of box: 10 boxes in all, of six kinds, with zeros between them. Kind
    // 4 has three, and it is the one that "gift_tab_reward_boxes" picks, so its count must not
    // fall to zero.
    rewards.boxes = {1, 0, 2, 0, 3, 1, 0, 1, 0, 2};
    session.rewards.rewards = rewards;
}

// One App takes all the photos, and the state left by one setup is where the next begins. The
// shop's working copy, the room, the vote and the rewards each serve several rows, so the order of
// the table matters.
TEST(StaffPictures, ShopGamesEventsRewardsTabsDialogsAndBanner) {
    const std::filesystem::path folder = std::filesystem::current_path() / "staff_photos";
    App app(photo_launch(folder, BRANNOCH_SAMPLE_DATA));
    const uint16_t rifle = first_priced_rifle();
    // Filled in the middle of the run and checked after it. If the run never gets that far it
    // stays -1, and the check against the last part's id fails.
    int picked_after_scrolling = -1;

    const ScreenPhoto photos[] = {
        {"shop_catalog_picked", Screen::lobby,
         [&](App& a) {
             // Comes first, because the tab shows the server's shop and this is what puts one into
             // the session.
             game_master(a.session);
             shop_tab(a, ShopSubTab::catalog);
             a.state.staff_shop.catalog_pick = rifle;
         }},
        {"shop_catalog_changed", Screen::lobby,
         [&](App& a) {
             StaffShopState& tab = a.state.staff_shop;
             // Brings the working copy level with the server's shop first, so that the sale set on
             // the next line is the one difference the photo shows.
             follow_shop_config(tab, a.session.shop);
             // Two offers: seven days for 900, and the weapon for good for 20,000.
             tab.working.set_sale(ShopKind::weapon, rifle, true, {{7, 900}, {for_good, 20'000}}, false);
             // Set by hand, since the sale is written straight into the working copy and not
             // through the tab's controls.
             tab.dirty = true;
         }},
        {"shop_catalog_items", Screen::lobby,
         [](App& a) {
             a.state.staff_shop.catalog_kind = static_cast<int>(ShopKind::item);
             // The pick changes together with the kind: it holds an id, and the rifle's id would
             // mean something else among the items.
             a.state.staff_shop.catalog_pick = first_one_use_item();
         }},
        // The list of some 1,200 parts, wheeled to its end, where its last row is picked by a click.
        {"shop_catalog_items_end", Screen::lobby,
         [](App&) {
             // ImGui gives the wheel to the window under the pointer, so the pointer is put over
             // the list first. to_screen turns the layout's coordinates into those of the real
             // window.
             ImGui::GetIO().AddMousePosEvent(ui::kit::to_screen(270, 400).x, ui::kit::to_screen(270, 400).y);
             // Far more than the list is long, so it comes to rest at its end whatever the exact
             // number of parts.
             ImGui::GetIO().AddMouseWheelEvent(0, -2000);
         }},
        {"shop_catalog_items_last_picked", Screen::lobby, [](App&) { click_at(270, 602); }},
        {"shop_catalog_nothing_found", Screen::lobby,
         [&](App& a) {
             // Read before anything else here: the click of the photo before has been taken in by
             // now, and three lines further on the pick is overwritten.
             picked_after_scrolling = a.state.staff_shop.catalog_pick;
             // Takes the pointer off the list, so no row is drawn as hovered.
             ImGui::GetIO().AddMousePosEvent(0, 0);
             a.state.staff_shop.catalog_kind = static_cast<int>(ShopKind::spray);
             a.state.staff_shop.catalog_pick = -1;
             // A search that matches nothing, for the photo of an empty catalog.
             a.state.staff_shop.search = "zzz";
         }},
        {"shop_coins_and_gifts", Screen::lobby,
         [](App& a) {
             // The search outlives a change of page, so it is emptied here and does not filter the
             // catalog later.
             a.state.staff_shop.search.clear();
             shop_tab(a, ShopSubTab::coins_and_gifts);
             // Written into the working copy alone; the server's shop in the session keeps its own
             // discount.
             a.state.staff_shop.working.gift_discount = 90;
         }},
        {"shop_capsules", Screen::lobby,
         [](App& a) {
             shop_tab(a, ShopSubTab::capsules);
             a.state.staff_shop.capsule_pick = 1;
         }},
        {"shop_lobby_line", Screen::lobby,
         [](App& a) {
             shop_tab(a, ShopSubTab::lobby_line);
             a.state.staff_shop.working.marquee.clear();
         }},
        {"shop_bags_none", Screen::lobby,
         [](App& a) {
             shop_tab(a, ShopSubTab::duffle_bags);
             // Leaves the list without a bag, which the next photo relies on: the bag it adds
             // becomes number 0.
             a.state.staff_shop.working.bags.clear();
         }},
        {"shop_bag_new", Screen::lobby,
         [](App& a) {
             StaffShopState& tab = a.state.staff_shop;
             // The new bag is made in full from the present list before push_back lets that list
             // grow. It comes with one prize, and the line below adds a second to the same bag
             // through back().
             tab.working.bags.push_back(new_prize_box(tab.working.bags, true, fresh_prize(false, 1)));
             tab.working.bags.back().prizes.push_back(
                 {.kind = PrizeKind::spray, .item = any_spray, .days = 7, .weight = 3});
             // An index into the list of bags, not an id. The list was empty a photo ago, so 0 is
             // the bag just added.
             tab.bag_pick = 0;
         }},
        {"shop_save_refused", Screen::lobby,
         [](App& a) {
             // The state after the server has said no: the refusal is on and the wait for an
             // answer is over. Both are set, so the photo does not depend on how the tab stood
             // before.
             a.state.staff_shop.refused = true;
             a.state.staff_shop.saving = false;
         }},
        {"shop_capsules_own_server", Screen::lobby,
         [](App& a) {
             StaffShopState& tab = a.state.staff_shop;
             // Drops the edits of the photos before. Left in place, the changed working copy would
             // still be what the tab shows, and not the shop of this server.
             undo_working_shop(tab, a.session.shop);
             // From here on the player is on a verified server, and this also holds for the photo
             // of the makers' bags below.
             on_server(a.session, proto::ServerTier::verified);
             // Empties the capsules of the server's shop itself, not of the working copy, so the
             // change comes to the tab as the server's own state.
             a.session.shop.server_shop->capsules.clear();
             shop_tab(a, ShopSubTab::capsules);
         }},
        {"shop_bags_makers", Screen::lobby,
         [&](App& a) {
             ShopConfig makers = default_shop_config();
             // One bag with two sorts of prize: an amount of SP drawn between 500 and 900, and the
             // rifle for seven days. The second names no weight and takes the default.
             makers.bags = {{.id = 1,
                             .name = "Camo Duffle Bag",
                             .picture = "dufflebag_b_lb.bmp",
                             .prizes = {{.kind = PrizeKind::sp, .lo = 500, .hi = 900, .weight = 9},
                                        {.kind = PrizeKind::weapon, .item = rifle, .days = 7}},
                             .price = 5000}};
             // The makers' shop has its own place in the session, beside server_shop, so the two
             // can hold different bags.
             a.session.shop.pl_shop = makers;
             shop_tab(a, ShopSubTab::duffle_bags);
             a.state.staff_shop.bag_pick = 0;
         }},
        {"report_dialog", Screen::room,
         [](App& a) {
             // The panel has been open since the first photo and is closed here, so that the
             // dialog stands over the room alone.
             a.state.staff.staff_open = false;
             // The targets of the report and of the vote are soldiers of this room, so it has to
             // be filled before the dialogs open.
             in_room(a.session);
             // As the soldier menu's "Report..." opens it.
             a.state.staff.report_open = true;
             // The id and the name are given separately and must belong to the same soldier: 3 is
             // Holly in in_room.
             a.state.staff.report_target = 3;
             a.state.staff.report_target_name = "Holly";
             a.state.staff.report_reason = 2;
         }},
        {"kick_vote_dialog", Screen::room,
         [](App& a) {
             a.state.staff.report_open = false;
             a.state.staff.vote_call_open = true;
             // Soldier 2 is Gorse, who is also the target of the vote in the next photo.
             a.state.staff.vote_call_target = 2;
         }},
        {"vote_banner", Screen::room,
         [](App& a) {
             a.state.staff.vote_call_open = false;
             // A vote still open: 2 for and 1 against makes 3 of the 4 voters, and 3 votes for are
             // needed. The one voice left decides it, since 2 + 1 = 3, which fits the "3 of 4" in
             // the outcome of the next photo.
             a.session.moderation.vote = proto::VoteState{.active = true,
                                                          .target = 2,
                                                          .target_name = "Gorse",
                                                          .caller_name = "Holly",
                                                          .yes = 2,
                                                          .no = 1,
                                                          .needed = 3,
                                                          .voters = 4,
                                                          .seconds_left = 25,
                                                          .may_vote = true};
             // Stamped with the present, so the 25 seconds left are counted from this photo on.
             a.session.moderation.vote_at = a.clock.now;
         }},
        {"vote_banner_finished", Screen::room,
         [](App& a) {
             // Changes the vote set in the photo before, so this row cannot stand without that
             // one.
             a.session.moderation.vote->active = false;
             a.session.moderation.vote->outcome = "Gorse was removed from the room (3 of 4).";
             // Stamped anew, so the outcome counts as just told and not as old as the vote.
             a.session.moderation.vote_at = a.clock.now;
         }},
        {"games_tab", Screen::lobby,
         [](App& a) {
             // The vote and the room both go, as the photos return to the lobby; left in, the
             // banner would still be up there.
             a.session.moderation.vote.reset();
             a.session.lobby.room.reset();
             a.session.lobby.may_edit_games = true;
             // 0x6 is binary 110, so two neighbouring bits are set and the lowest is clear. The
             // tab then has modes that are off and modes that are on.
             a.session.lobby.games.modes_off = 0x6;
             a.session.lobby.games.maps_off = {"Range Yard"};
             a.state.staff.staff_open = true;
             a.state.staff.staff_tab = StaffTab::games;
         }},
        {"accounts_tab", Screen::lobby,
         [](App& a) {
             // The times below are steps from this one value. The end of the ban is reckoned
             // unsigned and then cast, because its field is signed and a braced initializer does
             // not allow the narrowing without a cast.
             const uint64_t now = eng::unix_seconds();
             // Muted for another hour; a ban that has run out but is still kept reads "no" in red.
             a.session.moderation.staff_account = proto::StaffAccount{.label = "#12",
                                                                      .code_name = "Gorse",
                                                                      .clan = "Night Owls",
                                                                      .xp = 70'000,
                                                                      .sp = 12'500,
                                                                      .created = now - 90 * 86'400,
                                                                      .muted_until = now + 3'600,
                                                                      .banned_until = static_cast<int64_t>(now - 60),
                                                                      .ban_reason = "Team killing",
                                                                      .online = false,
                                                                      .weapons = 5,
                                                                      .forces = 2,
                                                                      .items = 9};
             a.state.staff.staff_tab = StaffTab::accounts;
         }},
        {"reports_tab", Screen::lobby,
         [](App& a) {
             const uint64_t now = eng::unix_seconds();
             // The two rows differ in what they hold: the first has a long note and a match, the
             // second comes from "System" and has neither.
             a.session.moderation.reports = std::vector<proto::ReportRow>{
                 {.id = 41,
                  .reporter = "Holly (#13)",
                  .target = "#12",
                  .target_name = "Gorse",
                  .reason = static_cast<ReportReason>(2),
                  .time = now - 600,
                  .note = "Threw a grenade at his own side twice in the second round, then left the match.",
                  .match = 9},
                 {.id = 42,
                  .reporter = "System",
                  .target = "#14",
                  .target_name = "Bracken",
                  .reason = static_cast<ReportReason>(0),
                  .time = now - 60}};
             a.state.staff.staff_tab = StaffTab::reports;
             // Marks the list as already asked for, so the rows above stand as the answer. The
             // servers tab does the same.
             a.state.staff.staff_list_asked = true;
             // The report's id, not its place in the list: 41 is the row with the note.
             a.state.staff.staff_report = 41;
         }},
        {"channels_tab", Screen::lobby,
         [](App& a) {
             a.session.lobby.is_staff = true;
             // The numbers run 1, 2, 4, so a channel's number is neither its index nor its index
             // plus one throughout. The last channel is hidden and of the staff kind, which is why
             // is_staff is set first.
             a.session.lobby.channels = {
                 {.number = 1, .name = "Recruits", .kind = ChannelKind::training, .players = 3, .capacity = 100},
                 {.number = 2,
                  .name = "Free for all",
                  .kind = ChannelKind::free,
                  .limits = "rank 5 and up",
                  .players = 41,
                  .capacity = 200,
                  .min_rank = 5},
                 {.number = 4, .name = "Staff room", .kind = ChannelKind::staff, .capacity = 20, .hidden = true}};
             a.session.joined.motd = "Welcome to the test server.";
             a.state.staff.staff_tab = StaffTab::channels;
             // Not loaded yet, so the tab takes the message set two lines above into its edit box.
             a.state.staff.staff_motd_loaded = false;
             a.state.staff.staff_channel = 2;
             // Index 1 holds channel number 2, the one picked on the line above; the number and
             // the index must point at the same channel.
             a.state.staff.staff_channel_copy = a.session.lobby.channels[1];
             // Changes the copy in the form alone, so the list still shows the channel as it was.
             // 0x5 is binary 101: two bits set with a clear one between them.
             a.state.staff.staff_channel_copy.modes = 0x5;
             a.state.staff.staff_channel_maps = "hotel, desert";
             a.state.staff.staff_channel_form = true;
         }},
        {"events_editor", Screen::lobby,
         [](App& a) {
             // The shop needed just the role on this server; the settings shown from here on are
             // edited with the role across servers.
             a.session.joined.profile.global_role = GlobalRole::game_master;
             a.session.staff.staff_rewards = RewardsConfig::defaults();
             // A fixed date instead of today's, so the photo shows the same event running on
             // whatever day the test is run.
             a.session.staff.staff_rewards->service_time = utc_seconds(2026, 12, 28, 12, 0);  // Christmas runs
             a.session.staff.staff_rewards_at = a.clock.now;
             // Marks the settings as already asked for, so the tab works with those put in here.
             a.state.staff.staff_rewards_asked = true;
             a.state.staff.staff_tab = StaffTab::events;
             a.state.staff.staff_event = 0;
         }},
        {"rewards_editor", Screen::lobby,
         [](App& a) {
             // The settings from the photo before are used again; page 0 is shown with box 2
             // picked, and the next photo turns to page 3, the quests.
             a.state.staff.staff_tab = StaffTab::rewards;
             a.state.staff.staff_rewards_page = 0;
             a.state.staff.staff_box = 2;
         }},
        {"rewards_editor_quests", Screen::lobby, [](App& a) { a.state.staff.staff_rewards_page = 3; }},
        {"events_editor_empty", Screen::lobby,
         [](App& a) {
             // The pick stays at event 0 although the list is now empty, so the photo also covers
             // a pick that has no row behind it.
             a.session.staff.staff_rewards->events.clear();
             a.state.staff.staff_tab = StaffTab::events;
         }},
        {"servers_tab", Screen::lobby,
         [](App& a) {
             using proto::StaffServer;
             // The last beats are steps back from the service's time, from 5 seconds to two
             // minutes. The revoked server is given none.
             const uint64_t now = a.session.status.service_time();
             // One of each tier and state; a tier past the known ones reads "Official" without the green.
             a.session.staff.staff_servers = std::vector<StaffServer>{
                 {.id = 3,
                  .name = "Range night",
                  .owner = "gorse",
                  .address = "10.0.0.3:27240",
                  .tier = proto::ServerTier::official,
                  .players = 31,
                  .last_beat = now - 30},
                 {.id = 4,
                  .name = "Holly's yard",
                  .owner = "holly",
                  .address = "10.0.0.4:27240",
                  .reach_note = "Reached on its port, but its answer came late.",
                  .tier = proto::ServerTier::verified,
                  .players = 4,
                  .last_beat = now - 100},
                 {.id = 5, .name = "Basement", .address = "10.0.0.5:27240", .last_beat = now - 120},
                 {.id = 6,
                  .name = "Old key",
                  .owner = "ann",
                  .address = "10.0.0.6:27240",
                  .tier = proto::ServerTier::verified,
                  .state = StaffServer::State::revoked},
                 {.id = 7,
                  .name = "Further tier",
                  .address = "10.0.0.7:27240",
                  .tier = static_cast<proto::ServerTier>(3),
                  .last_beat = now - 5}};
             a.state.staff.staff_tab = StaffTab::servers;
             a.state.staff.staff_list_asked = true;
             // The server's id, not its index: 4 is "Holly's yard", the one row with a note on how
             // it was reached.
             a.state.staff.staff_server = 4;
             a.state.staff.staff_tier_pick = 1;
         }},
        {"rewards_dot", Screen::lobby,
         [](App& a) {
             // Closes the panel, so that the lobby and its "Rewards" button are in view.
             a.state.staff.staff_open = false;
             // Replaces the rewards as a whole. The boxes put in here also serve the photos of the
             // open window and of the gift tab further down.
             rewards_waiting_with_boxes(a.session);
         }},
        {"rewards_dot_joined", Screen::lobby,
         [](App& a) {
             // Drawn as on a server: the dot sits on the "Rewards" button.
             a.session.link.conn_state = ConnState::in_lobby;
         }},
        // Lines long enough to reach the global chat switch in the log's corner.
        {"lobby_chat", Screen::lobby,
         [](App& a) {
             // Adds a line with just a sender and a text. The scope and the clan keep their
             // defaults unless they are set afterwards on the line last added.
             const auto say = [&](const char* from, const char* text) {
                 LoggedLine line;
                 line.from = from;
                 line.text = text;
                 a.session.chat_log.lobby_chat.push_back(line);
             };
             say("Holly",
                 "ANYONE UP FOR A ROUND ON THE HOSPITAL MAP TONIGHT? BRING A RIFLE AND GRENADES, THE LONG CORRIDOR "
                 "NEEDS BOTH OF THEM, OK?");
             // back() is the line just said, so the scope and the clan have to be set before the
             // next call of say.
             a.session.chat_log.lobby_chat.back().scope = proto::ChatScope::global;
             a.session.chat_log.lobby_chat.back().clan = "Night Owls";
             // A short line between two long ones, so the photo shows both a line that stays clear
             // of the switch and lines that reach it.
             say("Gorse", "in five");
             say("Holly",
                 "ROOM 7 ON THE HOSPITAL MAP, THE PASSWORD IS THE USUAL ONE AND THE HOST KEEPS THE SIDES EVEN");
         }},
        {"rewards_open_your_boxes", Screen::lobby,
         [](App& a) {
             // Clears the log, so the long lines do not stand behind the window that opens next.
             a.session.chat_log.lobby_chat.clear();
             a.state.social.rewards_open = true;
             a.state.social.rewards_tab = 0;
         }},
        {"gift_tab_reward_boxes", Screen::shop,
         [](App& a) {
             // Where "Open your boxes" leads.
             a.state.social.rewards_open = false;
             a.state.shop.page = ShopPage::inventory;
             a.state.shop.inventory_tab = InventoryTab::gifts;
             // The box of kind 4, of which the rewards above hold three, so the pick has a gift to
             // show.
             a.state.shop.picked_gift = {GiftKind::box, 4};
         }},
        {"box_opening", Screen::shop,
         [](App& a) {
             // The prize of this box is itself a box: number 5 is opened and holds one of number
             // 6.
             a.session.rewards.box_result = proto::BoxOpened{
                 .box = 5, .ok = true, .kind = RewardKind::box, .amount = 1, .item = 6, .text = "A box"};
             // Five seconds ago, so the shaking is over and the photo shows what was inside.
             a.state.social.box_opened_at = a.clock.now - 5;
         }},
        // Forty letters, seven of them two bytes long, and a word more that the name box cuts off.
        {"events_editor_letters", Screen::lobby,
         [](App& a) {
             a.session.rewards.box_result.reset();
             // Put back in full, because "events_editor_empty" cleared the events and the name
             // below is written into the first of them.
             a.session.staff.staff_rewards = RewardsConfig::defaults();
             a.session.staff.staff_rewards->service_time = utc_seconds(2026, 12, 28, 12, 0);
             // The first forty letters take 40 + 7 = 47 bytes. A limit counted in bytes would cut
             // the name before its exclamation mark, while one counted in letters cuts right after
             // it.
             a.session.staff.staff_rewards->events[0].name =
                 "F\u00eate de No\u00ebl \u00e0 Z\u00fcrich, o\u00f9 l'on d\u00eene t\u00f4t! Plus";
             a.session.staff.staff_rewards_at = a.clock.now;
             // The settings have just been replaced from outside, so they are not to count as
             // edits still to be saved.
             a.state.staff.staff_rewards_dirty = false;
             a.state.staff.staff_open = true;
             a.state.staff.staff_tab = StaffTab::events;
             a.state.staff.staff_event = 0;
         }},
        // A quest added by its button, then taken off again by its "x": the button and its note come back.
        {"events_editor_quest_added", Screen::lobby, [](App&) { click_at(490, 437); }},
        {"events_editor_quest_taken", Screen::lobby, [](App&) { click_at(906, 437); }},
        // The chat's scope list, opened by a click once the panel has gone.
        {"chat_scope_closed", Screen::lobby, [](App& a) { a.state.staff.staff_open = false; }},
        {"chat_scope_open", Screen::lobby, [](App&) { click_at(80, 719); }},
    };
    // Fewer photos than rows means that the run ended early. The test goes on, so the checks below
    // still tell how far it came.
    EXPECT_EQ(take_photos(app, photos, settle_frames), std::size(photos));
    // An empty search leaves nothing out, so this is the same list of items that the wheel ran
    // through.
    const std::vector<CatalogRow> parts = catalog_list(ShopKind::item, "");
    // The list has to be much longer than the window, or the click could reach the last row
    // without any scrolling.
    EXPECT_GT(parts.size(), 1000u);
    // Proves the wheel and the click together: the pick is the last part only if the list stood at
    // its end and the click met its lowest row.
    EXPECT_EQ(picked_after_scrolling, parts.back().id);
    expect_photos(folder, photos);
}

}  // namespace
}  // namespace brn
