/*
 * Checks the rules behind the staff panel and the report and vote dialogs: who sees which tab, how
 * typed text becomes an edit, who may be voted on, and how channels, games, recordings, servers
 * and rewards are stepped or compared. The functions under test work on StaffState, parts of a
 * Session and plain structs, and the tests set those fields by hand in place of clicks and server
 * messages. Two parts depend on order. Switching tabs clears the load flags unless unsaved rewards
 * stand in the way, and follow_staff_rewards turns the outcome of a save into the tab's flags and
 * then resets that outcome.
 */
#include <gtest/gtest.h>

#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Channels.h"
#include "Game/Screens/Context/StaffState.h"
#include "Game/Screens/Staff/ChannelEdits.h"
#include "Game/Screens/Staff/GameEdits.h"
#include "Game/Screens/Staff/ReviewRules.h"
#include "Game/Screens/Staff/RewardsCopy.h"
#include "Game/Screens/Staff/ServerRules.h"
#include "Game/Screens/Staff/StaffRules.h"
#include "Game/Screens/Staff/VoteCandidates.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

using Tabs = std::vector<StaffTab>;

// The tabs follow from the role on this server, the global role and two separate permissions. The
// lists are compared in order, so the place of a tab is part of the rule.
TEST(StaffPanel, EachRoleSeesJustItsTabs) {
    using enum StaffTab;
    struct Case {
        StaffRoles roles;
        Tabs tabs;
        const char* title;
    };
    // The second and the last row both have a global admin, but only the second has the two
    // permissions, and with them the channels and games tabs. Being owner does not bring those by
    // itself. The servers tab needs a global role: the plain game master lacks it, the global
    // moderator has it. A global role of player is left out of the title.
    const Case cases[] = {
        {{ServerRole::moderator, GlobalRole::player, ServerRole::moderator, false, false},
         {reports, accounts, recordings},
         "STAFF  -  Moderator"},
        {{ServerRole::player, GlobalRole::admin, ServerRole::admin, true, true},
         {reports, accounts, recordings, channels, games, events, rewards, shop, servers},
         "STAFF  -  Player, Brannoch Admin"},
        {{ServerRole::game_master, GlobalRole::player, ServerRole::game_master, false, false},
         {reports, accounts, recordings, shop},
         "STAFF  -  Game Master"},
        {{ServerRole::player, GlobalRole::moderator, ServerRole::moderator, false, false},
         {reports, accounts, recordings, servers},
         "STAFF  -  Player, Brannoch Moderator"},
        {{ServerRole::owner, GlobalRole::admin, ServerRole::owner, false, false},
         {reports, accounts, recordings, events, rewards, shop, servers},
         "STAFF  -  Owner, Brannoch Admin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_staff_tabs(c.roles), c.tabs) << c.title;
        EXPECT_EQ(staff_title(c.roles), c.title);
    }
    // The tabs share 812 units, but none grows beyond 102: three would otherwise be about 270
    // wide, while nine get about 90 each.
    EXPECT_FLOAT_EQ(staff_tab_width(3), 102);
    EXPECT_FLOAT_EQ(staff_tab_width(9), 812.0f / 9);
}

TEST(StaffPanel, RolesComeFromTheProfileAndTheService) {
    Session session;
    // Before any profile has come, the level is that of a plain player.
    EXPECT_EQ(staff_roles(session).staff_level, ServerRole::player);
    session.joined.on_profile({});
    session.joined.profile.role = ServerRole::moderator;
    session.joined.profile.global_role = GlobalRole::moderator;
    // The account and the profile now disagree on the global role, and the account has to win. The
    // level on this server still comes from the profile.
    session.account.global_role = GlobalRole::game_master;
    session.lobby.is_staff = true;
    const StaffRoles roles = staff_roles(session);
    EXPECT_EQ(roles.global_role, GlobalRole::game_master);
    EXPECT_EQ(roles.staff_level, ServerRole::moderator);
    // The lobby's staff flag is set and channels may be edited, yet that does not open the games
    // as well.
    EXPECT_TRUE(roles.may_edit_channels);
    EXPECT_FALSE(roles.may_edit_games);
}

TEST(StaffPanel, SwitchingTabsForgetsLoadsButKeepsUnsavedRewards) {
    StaffState staff;
    // These flags say what has been asked for or loaded already. Clearing them on a switch makes
    // the new tab fetch fresh data.
    staff.staff_list_asked = staff.staff_rewards_asked = staff.staff_motd_loaded = true;
    switch_staff_tab(staff, StaffTab::channels);
    EXPECT_EQ(staff.staff_tab, StaffTab::channels);
    EXPECT_FALSE(staff.staff_list_asked);
    EXPECT_FALSE(staff.staff_rewards_asked);
    EXPECT_FALSE(staff.staff_motd_loaded);

    staff.staff_list_asked = staff.staff_rewards_asked = staff.staff_games_loaded = true;
    // With unsaved rewards the asked flag has to survive, or a new load would replace the edits.
    // The other tabs' flags are cleared as before.
    staff.staff_rewards_dirty = true;
    switch_staff_tab(staff, StaffTab::games);
    EXPECT_TRUE(staff.staff_rewards_asked);
    EXPECT_FALSE(staff.staff_games_loaded);

    staff.staff_list_asked = true;
    // Choosing the tab that is shown changes nothing, so a second click does not ask the server
    // again.
    switch_staff_tab(staff, StaffTab::games);  // the shown one
    EXPECT_TRUE(staff.staff_list_asked);
}

// Opening a dialog clears the person picked before. Otherwise a target left from a cancelled
// dialog could be reported or voted on by mistake. The panel likewise goes back to its first tab
// with its list not yet asked for.
TEST(StaffDialogs, TheMatchMenuOpensThemAtTheirStart) {
    StaffState staff;
    staff.report_target = 7;  // picked in a dialog that was then cancelled
    staff.report_target_name = "Marrow";
    staff.report_reason = 2;
    staff.report_note = "wall hack";
    staff.vote_call_target = 7;
    staff.staff_tab = StaffTab::games;  // where the panel was closed
    staff.staff_list_asked = true;
    staff.open_report();
    staff.open_vote_call();
    staff.open_staff_panel();
    EXPECT_TRUE(staff.report_open && staff.vote_call_open && staff.staff_open);
    EXPECT_EQ(staff.report_target, 0u);
    EXPECT_EQ(staff.report_target_name, "");
    EXPECT_EQ(staff.vote_call_target, 0u);
    // The reason stays for the next report, and a cancelled report's note is still there.
    EXPECT_EQ(staff.report_reason, 2);
    EXPECT_EQ(staff.report_note, "wall hack");
    EXPECT_EQ(staff.staff_tab, StaffTab::reports);
    EXPECT_FALSE(staff.staff_list_asked);
}

// Two units are shown and smaller ones are cut, not rounded: 3 days, 4 hours and 5 seconds reads
// "3d 4h". Seconds appear only below an hour and keep two digits.
TEST(StaffTexts, SpansAndWrapping) {
    EXPECT_EQ(format_span(0), "0m 00s");
    EXPECT_EQ(format_span(3599), "59m 59s");
    EXPECT_EQ(format_span(3600), "1h 0m");
    EXPECT_EQ(format_span(86399), "23h 59m");
    EXPECT_EQ(format_span(86400 * 3 + 3600 * 4 + 5), "3d 4h");

    // 65 units hold 10 characters, and fewer units still hold 10.
    using Lines = std::vector<std::string_view>;
    // Lines break at spaces, and the space at a break is dropped. A word longer than a line is
    // cut: 15 letters give 10 and 5. The lines are views into the given text, so that text has to
    // outlive them.
    EXPECT_EQ(wrap_by_characters("the quick brown fox", 0, 65), (Lines{"the quick", "brown fox"}));
    EXPECT_EQ(wrap_by_characters("abcdefghijklmno", 0, 20), (Lines{"abcdefghij", "klmno"}));
    EXPECT_EQ(wrap_by_characters("", 0, 65), Lines{});
}

// With the flag set, a "#" followed by digits gives the bare number, and a name after it is
// dropped. Without the flag, or when no number follows the "#", the text is kept as typed.
TEST(StaffAccounts, KeysAndFieldEdits) {
    EXPECT_EQ(staff_account_key("#42 ann", true), "42");
    EXPECT_EQ(staff_account_key("#42", true), "42");
    EXPECT_EQ(staff_account_key("#42", false), "#42");
    EXPECT_EQ(staff_account_key("#ann", true), "#ann");
    EXPECT_EQ(staff_account_key("ann", true), "ann");

    using proto::AccountField;
    struct Case {
        AccountField field;
        bool number;
        const char* typed;
        uint32_t value;
        const char* text;
    };
    // The grant and durability fields take a code and then a number. A missing or negative number
    // gives 0, and "040" is read as 40, not as octal. The number fields parse the whole text and
    // hold a value that is too large at UINT32_MAX. A code name is not split, since it may contain
    // spaces.
    const Case cases[] = {
        {AccountField::grant_weapon, false, "  A009   30 ", 30, "A009"},
        {AccountField::grant_item, false, "E1010", 0, "E1010"},
        {AccountField::grant_box, false, "duffle_a -3", 0, "duffle_a"},
        {AccountField::durability, false, "A006 040", 40, "A006"},
        {AccountField::sp, true, "1500", 1500, "1500"},
        {AccountField::sp, true, "lots", 0, "lots"},
        {AccountField::xp, true, "99999999999", UINT32_MAX, "99999999999"},
        {AccountField::code_name, false, "New Name", 0, "New Name"},
    };
    for (const Case& c : cases) {
        const FieldEdit edit = staff_field_edit(c.field, c.number, c.typed);
        EXPECT_EQ(edit.value, c.value) << c.typed;
        EXPECT_EQ(edit.text, c.text) << c.typed;
    }
}

// Builds a room member from the three fields the vote rules are tested with; the rest keep their
// defaults.
proto::RoomMember member(uint32_t id, const char* name, Side side) {
    proto::RoomMember entry;
    entry.id = id;
    entry.code_name = name;
    entry.side = side;
    return entry;
}

// People who cannot be voted on are still listed, with the reason, so the dialog can show why. The
// caller, given by id, is left out of the list.
TEST(VoteCandidates, SidesObserversAndTheLobby) {
    Session session;
    Lobby& lobby = session.lobby;
    lobby.players[1] = {.id = 1, .code_name = "me"};
    lobby.players[2] = {.id = 2, .code_name = "ann"};
    const std::vector<VoteCandidate> in_lobby = vote_candidates(lobby, 1);
    ASSERT_EQ(in_lobby.size(), 1u);
    // Without a room the list comes from the lobby's players, and none of them can be voted on.
    EXPECT_EQ(in_lobby[0].why_not, "not in your room");
    EXPECT_FALSE(in_lobby[0].may_be_voted);

    proto::RoomState room;
    room.settings.mode = GameMode::team_battle;
    room.members = {member(1, "me", Side::red), member(2, "ann", Side::red), member(3, "bo", Side::blue),
                    member(4, "cy", Side::spectator)};
    lobby.room = room;
    std::vector<VoteCandidate> team = vote_candidates(lobby, 1);
    // Four members less oneself. In a team mode only one's own side may be voted on, so "ann" can
    // be, "bo" is on the other side and "cy" only watches.
    ASSERT_EQ(team.size(), 3u);
    EXPECT_TRUE(team[0].may_be_voted);
    EXPECT_EQ(team[1].why_not, "the other side");
    EXPECT_EQ(team[2].why_not, "observing");

    // In a single battle the sides stop mattering, so "bo" may now be voted on. A spectator still
    // may not.
    lobby.room->settings.mode = GameMode::single_battle;
    team = vote_candidates(lobby, 1);
    EXPECT_TRUE(team[1].may_be_voted);
    EXPECT_FALSE(team[2].may_be_voted);

    // The lobby still holds "ann", yet the list is empty: inside a room only its members count.
    lobby.room->members = {member(1, "me", Side::red)};
    EXPECT_TRUE(vote_candidates(lobby, 1).empty());
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

TEST(StaffChannels, NewChannelsMapsAndSoldierSteps) {
    std::vector<proto::ChannelEntry> channels(3);
    channels[0].number = 1;
    channels[1].number = 2;
    channels[2].number = 4;
    const proto::ChannelEntry made = new_channel(channels);
    // The lowest free number is taken, so 1, 2 and 4 in use give 3. The order does not follow the
    // number: it is 4 here.
    EXPECT_EQ(made.number, 3);
    EXPECT_EQ(made.order, 4);
    EXPECT_EQ(made.kind, ChannelKind::free);
    EXPECT_EQ(made.capacity, 100);

    // Names are split at commas, trimmed and put in lower case, and empty ones are dropped.
    // Repeats are kept, so a caller must not expect unique names.
    EXPECT_EQ(channel_maps_from_text(" Hotel , ,DESERT,hotel"), (std::vector<std::string>{"hotel", "desert", "hotel"}));
    EXPECT_TRUE(channel_maps_from_text("").empty());

    struct Step {
        uint16_t cap;
        int step;
        uint16_t after;
    };
    // A step goes to the next multiple of ten, so 95 goes to 100 or to 90 and not to 105 or 85.
    // The ends are held: 5 does not go lower, and 510 goes up to 512 instead of 520.
    for (const Step s : {Step{100, 1, 110}, Step{100, -1, 90}, Step{95, 1, 100}, Step{95, -1, 90}, Step{5, -1, 5},
                         Step{510, 1, 512}}) {
        EXPECT_EQ(step_soldier_cap(s.cap, s.step), s.after) << s.cap << " " << s.step;
    }

    StaffState staff;
    proto::ChannelEntry channel;
    channel.maps = {"hotel", "desert"};
    // The form edits the maps as one line of text, so loading a channel joins the names and opens
    // the form. The text uses the same commas that channel_maps_from_text splits at.
    load_channel_copy(staff, channel);
    EXPECT_EQ(staff.staff_channel_maps, "hotel, desert");
    EXPECT_TRUE(staff.staff_channel_form);
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

TEST(StaffGames, SwitchingMapsAndWhatCountsAsAChange) {
    GamesConfig served;
    served.maps_off = {"desert"};
    GamesConfig working = served;
    EXPECT_FALSE(games_differ(working, served));

    // Switching adds the map if it is absent and takes it out if it is there, so doing it twice
    // leaves no difference to save.
    switch_map(working, "hotel");
    EXPECT_TRUE(games_differ(working, served));
    switch_map(working, "hotel");
    EXPECT_FALSE(games_differ(working, served));

    // Same count, another map: still a change.
    working.maps_off = {"hotel"};
    EXPECT_TRUE(games_differ(working, served));
    // Case is ignored when a map is looked up, so "HOTEL" removes "hotel" instead of adding a
    // second entry.
    switch_map(working, "HOTEL");
    EXPECT_TRUE(working.maps_off.empty());
    working.modes_off = 1;
    EXPECT_TRUE(games_differ(working, served));

    GamesConfig full;
    for (size_t i = 0; i < most_maps_off; ++i)
        full.maps_off.push_back("m" + std::to_string(i));
    // At the limit a further map is ignored, and the list stays at most_maps_off. Switching a map
    // off can therefore have no effect.
    switch_map(full, "one_more");
    EXPECT_EQ(full.maps_off.size(), most_maps_off);

    // A map that is switched off but unknown to the list is added to it, or there would be no row
    // to switch it on again. One that is listed already is not added twice.
    std::vector<std::string> listed = {"hotel"};
    GamesConfig unknown;
    unknown.maps_off = {"hotel", "packmap"};
    list_maps_off(listed, unknown);
    EXPECT_EQ(listed, (std::vector<std::string>{"hotel", "packmap"}));

    // The search matches a part of either the code or the shown name, ignoring the name's
    // capitals. An empty search lets everything through.
    EXPECT_TRUE(map_matches("hotel", "Grand Hotel", "hot"));
    EXPECT_TRUE(map_matches("b03", "Grand Hotel", "b0"));
    EXPECT_FALSE(map_matches("b03", "Grand Hotel", "desert"));
    EXPECT_TRUE(map_matches("b03", "Grand Hotel", ""));
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

// One download is tracked at a time, so each line must give its own match number. A line for match
// 8 stays empty while match 7 is being fetched.
TEST(StaffRecordings, DownloadLineAndWhereWatchingWaits) {
    std::optional<proto::RecordingDownload> download;
    EXPECT_EQ(download_status(download, 7), "");
    download = proto::RecordingDownload{.match = 7};
    EXPECT_EQ(download_status(download, 8), "");
    EXPECT_EQ(download_status(download, 7), "Asking the server...");
    EXPECT_TRUE(download_under_way(download, 7));
    // The percentage needs a size, and until one is known the line says the server is being asked.
    // From here it is 512 / 2048 = 25%.
    download->size = 2048;
    download->received = 512;
    EXPECT_EQ(download_status(download, 7), "Downloading... 25%");
    // An error takes the place of the progress text and ends the download, even though the byte
    // counts still look unfinished.
    download->error = "That recording is no longer kept.";
    EXPECT_EQ(download_status(download, 7), "That recording is no longer kept.");
    EXPECT_FALSE(download_under_way(download, 7));
    download->error.clear();
    // The done flag decides, not the bytes: received is still 512 of 2048, and the line reads as
    // downloaded.
    download->done = true;
    EXPECT_EQ(download_status(download, 7), "Downloaded.");
    EXPECT_FALSE(download_under_way(download, 7));

    // Watching has to wait from the loading of a match until its result has been left.
    for (const Screen screen : {Screen::loading, Screen::match, Screen::result})
        EXPECT_FALSE(playback_allowed(screen));
    for (const Screen screen : {Screen::lobby, Screen::room, Screen::recordings})
        EXPECT_TRUE(playback_allowed(screen));
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

TEST(StaffServers, HeartbeatAndTierSteps) {
    proto::StaffServer server;
    EXPECT_FALSE(server_beating(server, 1000));
    server.last_beat = 1000;
    // A server counts as alive for less than 120 after its last beat: 119 passes, 120 does not.
    EXPECT_TRUE(server_beating(server, 1119));
    EXPECT_FALSE(server_beating(server, 1120));

    EXPECT_STREQ(server_tier_name(1), "Verified");
    EXPECT_STREQ(server_tier_name(9), "Official");
    // How far a tier can be raised depends on the role: a game master stops at 1 where an admin
    // goes on to 2. Stepping down ends at 0 and does not wrap round.
    EXPECT_EQ(step_tier_pick(1, 1, GlobalRole::game_master), 1);
    EXPECT_EQ(step_tier_pick(1, 1, GlobalRole::admin), 2);
    EXPECT_EQ(step_tier_pick(0, -1, GlobalRole::admin), 0);
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

using SaveOutcome = GlobalStaff::SaveOutcome;

// Follows one edit through sending, refusal and acceptance. The flags on the tab and the outcome
// on the desk are set by hand, in the order a real save would bring them.
TEST(StaffRewardsCopy, EditsStayUntilTheServiceTakesThem) {
    Session session;
    GlobalStaff& desk = session.staff;
    StaffState staff;
    staff.staff_rewards_asked = true;
    // There is nothing to edit until the service has sent its rewards, so callers must check for
    // null.
    EXPECT_EQ(follow_staff_rewards(staff, desk), nullptr);

    RewardsConfig served = RewardsConfig::defaults();
    desk.staff_rewards = served;
    // The pointer leads to the tab's own working copy, so a write through it is the edit itself.
    // The write does not mark the copy as changed; whoever edits has to set the dirty flag too.
    RewardsConfig* copy = follow_staff_rewards(staff, desk);
    ASSERT_NE(copy, nullptr);
    copy->all_quests_sp = 1234;
    staff.staff_rewards_dirty = true;

    // Sent: the service's old copy must not overwrite the edit while the answer is awaited.
    staff.staff_rewards_saving = true;
    desk.staff_rewards_save = SaveOutcome::waiting;
    EXPECT_EQ(follow_staff_rewards(staff, desk)->all_quests_sp, 1234u);

    // A refusal keeps the edit and its dirty flag, so it can be sent again. The outcome goes back
    // to none once it has been read, and the same refusal is not reported twice.
    desk.staff_rewards_save = SaveOutcome::refused;
    EXPECT_EQ(follow_staff_rewards(staff, desk)->all_quests_sp, 1234u);
    EXPECT_TRUE(staff.staff_rewards_dirty);
    EXPECT_TRUE(staff.staff_rewards_refused);
    EXPECT_FALSE(staff.staff_rewards_saving);
    EXPECT_EQ(desk.staff_rewards_save, SaveOutcome::none);

    staff.staff_rewards_saving = true;
    desk.staff_rewards_save = SaveOutcome::accepted;
    served.all_quests_sp = 1234;
    served.quests_a_day = 4;  // as the service normalised it
    // On acceptance the service's version replaces the copy, including fields the user did not
    // touch. The new rewards have to be in place before the follow that reads the outcome.
    desk.staff_rewards = served;
    EXPECT_EQ(follow_staff_rewards(staff, desk)->quests_a_day, 4);
    EXPECT_FALSE(staff.staff_rewards_dirty);
    EXPECT_FALSE(staff.staff_rewards_refused);
}

TEST(StaffRewardsFields, DurationsAndBoxRings) {
    // Unlike format_span, whole units stand alone, so 172800 seconds is just "2 days". Leftover
    // seconds are cut: 3599 is 59 min.
    EXPECT_EQ(format_duration(172800), "2 days");
    EXPECT_EQ(format_duration(3599), "59 min");
    EXPECT_EQ(format_duration(3600 * 5 + 60 * 7), "5 h 7 min");

    // With the flag, 255 is an extra stop between 9 and 0. Without it the ring is 0 to 9, and a
    // stored 255 is stepped as if it were 0: forward to 1, back to 9.
    EXPECT_EQ(step_box_kind(9, 1, true), 255);
    EXPECT_EQ(step_box_kind(255, 1, true), 0);
    EXPECT_EQ(step_box_kind(0, -1, true), 255);
    EXPECT_EQ(step_box_kind(9, 1, false), 0);
    EXPECT_EQ(step_box_kind(255, 1, false), 1);
    EXPECT_EQ(step_box_kind(255, -1, false), 9);
}

}  // namespace
}  // namespace brn

namespace brn {
namespace {

// An account number such as "#42" has a meaning on this server only, so the search over every
// server is switched off. The account looked up before is dropped, or its details could be taken
// for those of the reported one.
TEST(StaffReports, LookingUpAReportedAccountAsksThisServer) {
    Session session;
    StaffState staff;
    staff.staff_every_server = true;
    staff.staff_tab = StaffTab::reports;
    session.moderation.staff_account = proto::StaffAccount{.label = "#9 someone"};
    look_up_reported_account(staff, session.moderation, "#42");
    EXPECT_EQ(staff.staff_tab, StaffTab::accounts);
    EXPECT_FALSE(staff.staff_every_server);
    EXPECT_EQ(staff.staff_find_text, "#42");
    EXPECT_FALSE(session.moderation.staff_account);
}

}  // namespace
}  // namespace brn
