// Runs the game on the sample data and photographs the social windows at 1280 x 720, with a soldier who has friends,
// requests, mail and invitations, into social_photos/ in the test's folder, to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <imgui.h>

#include "Game/App/App.h"
#include "Game/Screens/Social/ClanMarkView.h"
#include "Game/Screens/Social/Social.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace brn {
namespace {

// One value serves the whole table in take_photos, so it has to be long enough for the slowest
// window photographed here.
constexpr int settle_frames = 12;
// The two bytes matter: with a one-byte letter, a limit of 120 letters and a limit of 120 bytes
// would cut the whisper at the same place, and the check on the whisper box could not tell them
// apart.
constexpr const char* long_letter = "\xC3\xA9";  // "é", two bytes

// Adds the whole text at each turn, so a letter of several bytes is never split. With long_letter
// and 130 it gives 130 letters in 260 bytes; with zero or fewer times it gives an empty string.
std::string repeated(const char* text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Replaces the friends list and the mailbox as a whole, so nothing of an earlier photo stays in
// them. The entries cover the states that the tabs sort by: soldiers online and offline, a request
// in, a request out and a blocked soldier. The photos from "friends" on live on this data until
// "friends_requests_none" replaces it.
void befriend(Session& session) {
    // Taken from the session's service time, and the times of the data below are offsets from it
    // in seconds. It is unsigned, so it must be larger than the largest step back, 3 * 86400 =
    // 259,200, or the subtraction would wrap to a time far ahead.
    const uint64_t now = session.status.service_time();
    // The "soldier_menu" photo opens this same name and expects the ID card instead of a menu, so
    // a change here must be made there too.
    session.joined.profile.code_name = "Tester";
    // Entries that name no state take the default of proto::Friend. Later setups pick Ash, Birch
    // and Cedar by name, so a renamed entry would leave those picks with no row. Ash is in a
    // channel and Birch in a room that can be joined, which gives two kinds of whereabouts.
    session.contacts.friends = proto::FriendList{{
        {.name = "Ash", .online = true, .xp = 40'000, .clan = "Wolves", .where = "Lobby of Free 1", .channel = 1},
        {.name = "Birch", .online = true, .xp = 900'000, .where = "Room 12, playing", .room = 12, .joinable = true},
        {.name = "Cedar", .xp = 2'000, .last_seen = now - 3 * 86400},
        {.name = "Dogwood", .state = proto::FriendState::incoming, .xp = 12'000, .clan = "Owls"},
        {.name = "Elm", .state = proto::FriendState::outgoing, .xp = 500},
        {.name = "Fir", .state = proto::FriendState::blocked},
    }};
    // The letters differ in what the tabs have to show: unread, read, saved with no expiry given,
    // and a system letter that names no sender. The expiries lie 25 hours, about 83 minutes and 6
    // days ahead, so the time left falls on both sides of an hour and of a day.
    proto::MailBox mail;
    mail.items = {
        {.id = 1,
         .from = "Ash",
         .time = now - 7200,
         .text = "See you tonight for the clan war?",
         .expires = now + 90000},
        {.id = 2, .from = "Birch", .time = now - 90, .text = "gg", .read = true, .expires = now + 5000},
        {.id = 3,
         .from = "Cedar",
         .time = now - 86400 * 2,
         .text = "Thanks for the gift!",
         .read = true,
         .saved = true},
        {.id = 4,
         .time = now - 600,
         .text = "Your refund of 3,000 SP has arrived.",
         .system = true,
         .expires = now + 6 * 86400},
    };
    session.contacts.mail = mail;
}

// Puts the player alone in room 7 and leaves two more soldiers among the lobby's players: Gorse
// with no room given and Holly in room 4. The invite dialog is photographed with these two to draw
// from.
void in_room(Session& session) {
    proto::RoomState room;
    room.number = 7;
    room.settings.title = "Snipers welcome";
    room.settings.players = 8;
    room.members.push_back({.id = 1, .code_name = "Tester"});
    // The player's id has to agree in three places: here, in the room's member list and as the key
    // of his entry in the players' map.
    session.joined.my_id = 1;
    session.lobby.room = room;
    session.lobby.players[1] = {.id = 1, .code_name = "Tester"};
    session.lobby.players[2] = {.id = 2, .code_name = "Gorse", .xp = 70'000};
    session.lobby.players[3] = {.id = 3, .code_name = "Holly", .xp = 3'000'000, .room = 4};
}

// Builds the clan afresh for a player of the given rank and overwrites the one before, so a photo
// can change the rank without undoing anything. The rank goes into two places, my_rank and the row
// of "Tester", and they must agree.
void clan_of_mine(Session& session, ClanRank rank) {
    const uint64_t now = session.status.service_time();
    proto::ClanState clan;
    clan.member = true;
    clan.name = "Wolves";
    // With co_owner or recruit the master is Ash; with owner it is the player himself.
    clan.master = rank == ClanRank::owner ? "Tester" : "Ash";
    clan.notice = "Clan war every Friday at nine. Be there!";
    clan.founded = "2026-03-14";
    clan.my_rank = rank;
    clan.wins = 41;
    clan.losses = 12;
    clan.draws = 3;
    clan.points = 1'234'567;
    clan.rank = 4;
    // The joining times run from 40 days ago to two hours ago, and Cedar's is 0, the edge value
    // for that column. Birch's row is the one that "clan_members" picks by name.
    clan.members = {{.name = "Ash", .xp = 900'000, .online = true, .rank = ClanRank::owner, .joined = now - 86400 * 40},
                    {.name = "Tester", .xp = 40'000, .online = true, .rank = rank, .joined = now - 86400 * 3},
                    {.name = "Birch", .xp = 12'000, .rank = ClanRank::member, .joined = now - 7200},
                    {.name = "Cedar", .xp = 500, .rank = ClanRank::recruit, .joined = 0}};
    // The applicant is in the clan data whatever the rank, so the applications tab can be
    // photographed as a co-owner and as a recruit over the same data.
    clan.applicants = {{.name = "Dogwood", .xp = 20'000, .time = now - 600, .online = true}};
    // Newest first: five minutes ago, then a day ago.
    clan.log = {{now - 300, "Birch joined the clan."}, {now - 86400, "Ash changed the notice."}};
    session.clans.clan = clan;
}

// Fills the list of clans, which is kept apart from the player's own clan and so outlasts the
// later changes to that. The rows give a closed clan with a full record, an open one with no
// record, and one whose mark comes from starter_emblem instead of three plain numbers.
void listed_clans(Session& session) {
    // Fields that a row leaves out keep their defaults, as the wins, points and rank of Owls do.
    // "Wolves" must stay in the list, for "clans_join" picks it by name.
    session.clans.clans = std::vector<proto::ClanListing>{
        {.name = "Wolves",
         .owner = "Ash",
         .notice = "Clan war every Friday",
         .members = 14,
         .online = 3,
         .open = false,
         .mark = {.background = 3, .frame = 2, .symbol = 5},
         .wins = 41,
         .losses = 12,
         .draws = 3,
         .points = 1'234'567,
         .rank = 4},
        {.name = "Owls",
         .owner = "Elm",
         .notice = "Night maps only",
         .members = 60,
         .open = true,
         .mark = {.background = 2, .frame = 0, .symbol = 9}},
        {.name = "Emblems", .owner = "Fir", .members = 1, .online = 1, .open = true, .mark = starter_emblem(7)},
    };
}

// Fills the rewards for all three tabs of the window at once, so the photos of the quests and the
// events need no more than a change of tab.
void rewarded(Session& session) {
    const uint64_t now = session.status.service_time();
    proto::Rewards rewards;
    // 5 * 3600 + 120 = 18,120 seconds ahead, which is five hours and two minutes.
    rewards.day_ends = now + 5 * 3600 + 120;
    // 75 lies between the steps below: those of 30 and 60 minutes are reached and that of 120 is
    // not.
    rewards.minutes = 75;
    // The last step gives 0 SP and names box 0. That is a real box, counted in boxes[0] below, so
    // the zero does not mean that there is no prize.
    rewards.play = {{.minutes = 30, .sp = 500}, {.minutes = 60, .sp = 800}, {.minutes = 120, .sp = 0, .box = 0}};
    rewards.play_claimed = 1;
    // Seven prizes, one for each day of a week; the last gives box 4 in place of SP.
    rewards.week = {{.sp = 300}, {.sp = 400}, {.sp = 500}, {.sp = 600}, {.sp = 800}, {.sp = 1000}, {.sp = 0, .box = 4}};
    rewards.week_at = 3;
    // The three quests stand at different points: 12 of 30 is under way, 3 of 3 is reached but not
    // yet claimed, and 5 of 5 is claimed. The third belongs to event 9, so that id has to match an
    // event in the list below.
    rewards.quests = {{.def = {.goal = QuestKind::kills, .target = 30, .sp = 1200}, .progress = 12},
                      {.def = {.goal = QuestKind::wins, .target = 3, .sp = 2000, .xp = 500}, .progress = 3},
                      {.def = {.target = 5, .sp = 700}, .progress = 5, .claimed = true, .event = 9}};
    rewards.all_quests_sp = 3000;
    rewards.boxes[0] = 2;
    rewards.boxes[4] = 1;
    // One event began yesterday and runs for three more days; the other starts in ten days and
    // lasts a week. The 200 percent agrees with the banner's "Double SP", and 25 permille is a
    // chance of 2.5 percent.
    rewards.events = {{.id = 9,
                       .name = "Winter Nights",
                       .banner = "Double SP all week!",
                       .theme = EventTheme::christmas,
                       .from = now - 86400,
                       .to = now + 3 * 86400,
                       .running = true,
                       .sp_pct = 200,
                       .drop_box = 4,
                       .drop_permille = 25,
                       .sign_in_sp = 500},
                      {.id = 10,
                       .name = "Spring Hunt",
                       .theme = EventTheme::easter,
                       .from = now + 10 * 86400,
                       .to = now + 17 * 86400}};
    session.rewards.rewards = rewards;
}

// Opens the window as well as choosing the tab. The window then stays open from photo to photo,
// until a setup closes it.
void friends_tab(App& app, FriendsTab tab) {
    app.state.social.friends_open = true;
    app.state.social.friends_tab = tab;
}

// One App goes through the whole table, and what a setup writes is still there for the next. Most
// setups therefore change just what differs from the photo before, and an entry that is moved,
// removed or put in between can change those after it.
TEST(SocialPictures, EveryWindow) {
    const std::filesystem::path folder = std::filesystem::current_path() / "social_photos";
    App app(photo_launch(folder, BRANNOCH_SAMPLE_DATA));

    // A row holds the photo's name, the screen to show and the setup that readies the state. The
    // order is part of the test: "friends" writes a whisper that is too long, and the next row
    // checks what the box made of it.
    const ScreenPhoto photos[] = {
        {"friends_waiting", Screen::lobby,
         [](App& a) {
             friends_tab(a, FriendsTab::friends);
             // No list at all is another case than a list without rows, which
             // "friends_requests_none" shows near the end.
             a.session.contacts.friends.reset();
         }},
        {"friends", Screen::lobby,
         [](App& a) {
             befriend(a.session);
             friends_tab(a, FriendsTab::friends);
             a.state.social.picked_friend = "Birch";
             a.state.social.whisper_to = "Birch";
             // Ten letters more than the box holds. Cut by letters, 120 of them stay, which is 240
             // bytes; a cut at 120 bytes would leave 60.
             a.state.social.whisper_text = repeated(long_letter, 130);
         }},
        // An offline soldier's grey on the picked row's highlight.
        {"friends_offline_picked", Screen::lobby,
         [](App& a) {
             // The whisper box holds 120 letters, whatever their bytes.
             EXPECT_EQ(a.state.social.whisper_text, repeated(long_letter, 120));
             a.state.social.picked_friend = "Cedar";
         }},
        {"friends_requests", Screen::lobby, [](App& a) { friends_tab(a, FriendsTab::requests); }},
        {"friends_blocked", Screen::lobby, [](App& a) { friends_tab(a, FriendsTab::blocked); }},
        {"friends_inbox", Screen::lobby,
         [](App& a) {
             friends_tab(a, FriendsTab::inbox);
             a.state.social.picked_mail = 1;
         }},
        {"friends_system", Screen::lobby, [](App& a) { friends_tab(a, FriendsTab::system); }},
        {"friend_panel", Screen::lobby,
         [](App& a) {
             // The window is closed so that the friends in the lobby's side panel are what the
             // photo shows; both draw on the same list.
             a.state.social.friends_open = false;
             a.state.lobby.side_tab = LobbySideTab::friends;
             a.state.social.picked_friend = "Ash";
         }},
        {"soldier_menu", Screen::lobby,
         [](App& a) {
             // The player's own name, as the server knows it, opens his ID card and no menu.
             open_soldier_menu(a.context, 1, "Tester", "");
             EXPECT_FALSE(a.state.social.soldier_menu_pending);
             EXPECT_TRUE(a.state.id_card.open);
             EXPECT_EQ(a.state.id_card.name, "Tester");
             // Closed again at once, or the card would still be open in the photo meant for the
             // menu.
             a.state.id_card.open = false;
             // ImGui queues the move and takes it in at a later new frame. The menu is merely
             // pending when this setup ends, so the pointer is on its way before the menu is
             // drawn.
             ImGui::GetIO().AddMousePosEvent(900, 300);
             open_soldier_menu(a.context, 2, "Birch", "");
             EXPECT_TRUE(a.state.social.soldier_menu_pending);
         }},
        {"room_invitation", Screen::lobby,
         [](App& a) {
             a.state.social.soldier_name.clear();
             // The room is number 12, the one Birch's entry in the friends list says he is playing
             // in. With 5 of 16 players it is under way but not full.
             a.session.lobby.invitations.push_back({.room = 12,
                                                    .from = "Birch",
                                                    .title = "Night raid",
                                                    .mode = GameMode::team_deathmatch,
                                                    .map = "hospital",
                                                    .players = 5,
                                                    .max_players = 16,
                                                    .channel = 3,
                                                    .channel_name = "Clan War 1",
                                                    .playing = true});
         }},
        {"clan_members", Screen::lobby,
         [](App& a) {
             // Takes away the room invitation of the photo before, which would otherwise still be
             // waiting over the clan window.
             a.session.lobby.invitations.clear();
             clan_of_mine(a.session, ClanRank::co_owner);
             listed_clans(a.session);
             // A time far ahead of the run's clock, so the list counts as freshly asked for and
             // the rows from listed_clans stand.
             a.state.social.clans_asked_at = 1e9;
             a.state.social.clan_open = true;
             // The tabs go by number: 0 the members, 1 the applications, 2 the log, 3 the other
             // clans and 4 founding a clan. The photos below rely on this order.
             a.state.social.clan_tab = 0;
             a.state.social.picked_member = "Birch";
         }},
        {"clan_applications", Screen::lobby, [](App& a) { a.state.social.clan_tab = 1; }},
        {"clan_log", Screen::lobby, [](App& a) { a.state.social.clan_tab = 2; }},
        {"clan_other_clans", Screen::lobby, [](App& a) { a.state.social.clan_tab = 3; }},
        {"clan_as_recruit", Screen::lobby,
         [](App& a) {
             // The same tab as in "clan_applications" with a lower rank, so the two photos show
             // what the rank changes.
             clan_of_mine(a.session, ClanRank::recruit);
             a.state.social.clan_tab = 1;
         }},
        {"clans_join", Screen::lobby,
         [](App& a) {
             // A state with nothing but the application set takes away the membership that
             // clan_of_mine gave. The list of clans is untouched and still holds "Wolves", which
             // is both applied to and picked.
             a.session.clans.clan = proto::ClanState{.applied = "Wolves"};
             a.state.social.clan_tab = 3;
             a.state.social.picked_clan = "Wolves";
         }},
        {"clans_found", Screen::lobby,
         [](App& a) {
             a.state.social.clan_tab = 4;
             a.state.social.found_layer = 2;
             a.state.social.found_name = "Bad  Name";
         }},
        {"emblem_maker", Screen::lobby,
         [](App& a) {
             a.state.social.clan_tab = 0;
             clan_of_mine(a.session, ClanRank::owner);
             // Opened before the selection is set on the next line, so that nothing the opening
             // does to the selection can undo it.
             open_emblem_maker(a.context, starter_emblem(0), true);
             a.state.social.emblem_selected = 2;
         }},
        {"emblem_pictures", Screen::lobby,
         [](App& a) {
             a.state.social.emblem_tab = 1;
             // -1 stands for no selected layer, where the photo before had layer 2.
             a.state.social.emblem_selected = -1;
         }},
        {"clan_invitation", Screen::lobby,
         [](App& a) {
             // Both windows close so that the invitation is seen over the bare lobby;
             // "clan_invitation_over_rewards" shows the same invitation over an open window.
             a.state.social.clan_open = false;
             a.state.social.emblem_open = false;
             a.session.clans.clan_invites.push_back(
                 {.clan = "Owls", .from = "Elm", .mark = {.background = 2, .symbol = 9}, .members = 60});
         }},
        {"rewards_today", Screen::lobby,
         [](App& a) {
             a.session.clans.clan_invites.clear();
             rewarded(a.session);
             a.state.social.rewards_open = true;
             // The tabs of this window go by number too: 0 today, 1 the quests, 2 the events.
             a.state.social.rewards_tab = 0;
         }},
        {"rewards_quests", Screen::lobby, [](App& a) { a.state.social.rewards_tab = 1; }},
        {"clan_invitation_over_rewards", Screen::lobby,
         [](App& a) {
             // The same invitation as in "clan_invitation", so just the window behind it differs
             // between the two photos.
             a.session.clans.clan_invites.push_back(
                 {.clan = "Owls", .from = "Elm", .mark = {.background = 2, .symbol = 9}, .members = 60});
         }},
        {"rewards_events", Screen::lobby,
         [](App& a) {
             a.session.clans.clan_invites.clear();
             a.state.social.rewards_tab = 2;
         }},
        {"box_shaking", Screen::lobby,
         [](App& a) {
             a.state.social.rewards_open = false;
             // The result stays in the session for the next photo, which moves nothing but the
             // opening time: from 100 seconds ahead to 5 seconds ago, when the shaking is over.
             a.session.rewards.box_result = proto::BoxOpened{.box = 0, .ok = true, .amount = 2500, .text = "2,500 SP"};
             a.state.social.box_opened_at = a.clock.now + 100;  // held in the shake
         }},
        {"box_opened", Screen::lobby, [](App& a) { a.state.social.box_opened_at = a.clock.now - 5; }},
        {"box_refused", Screen::lobby,
         [](App& a) {
             // The opening time of the photo before still stands, so the refusal is shown at once,
             // without another shake.
             a.session.rewards.box_result = proto::BoxOpened{.box = 3, .ok = false, .text = "You have no such box."};
         }},
        {"invite_dialog", Screen::room,
         [](App& a) {
             a.session.rewards.box_result.reset();
             in_room(a.session);
             a.state.social.invite_open = true;
             // Gorse has been invited this moment and Holly has no entry, so the dialog shows a
             // soldier of either kind.
             a.state.social.invited_at["Gorse"] = a.clock.now;
         }},
        // Empty lists keep their frame and scroll bar, with the note over them.
        {"friends_requests_none", Screen::lobby,
         [](App& a) {
             a.state.social.invite_open = false;
             // The list is there, but its one soldier is no request, so the requests tab has no
             // rows to show. The mailbox is emptied here as well, for the photo that follows.
             a.session.contacts.friends = proto::FriendList{{{.name = "Ash", .online = true}}};
             a.session.contacts.mail = proto::MailBox{};
             friends_tab(a, FriendsTab::requests);
         }},
        {"friends_inbox_none", Screen::lobby, [](App& a) { friends_tab(a, FriendsTab::inbox); }},
    };
    // A run that stops before the end of the table gives a smaller count. The check does not end
    // the test, so the files are still looked for afterwards.
    EXPECT_EQ(take_photos(app, photos, settle_frames), std::size(photos));
    expect_photos(folder, photos);
}

}  // namespace
}  // namespace brn
