// The rules for channels, for what a server plays, and for rooms.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Rules/Channels.h"
#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/RoomSettings.h"

namespace brn {
namespace {

using proto::RoomSettings;
using Texts = std::vector<std::string>;

TEST(Channels, TheDefaultOnesSayWhomTheyAdmit) {
    const std::vector<ChannelConfig> channels = default_channels();
    ASSERT_EQ(channels.size(), 13u);
    // Each row has one soldier just inside the limit and one just outside. Where the rank decides,
    // a K/D of 9 keeps the other limit out of play; for channel 5 both ranks are 0 and only the
    // K/D differs.
    const struct {
        size_t number;
        const char* limits;
        int rank_in, rank_out;
        float kd_out;
        const char* why;
    } cases[] = {
        {1, "Below SGT", 3, 4, 9, "Training Room (ch 1) is for soldiers below Sergeant."},
        {4, "Above SSG1", 6, 5, 9, "NCO & Officers Lounge (ch 4) is for soldiers above Staff Sergeant."},
        {5, "K/D over 1.2", 0, 0, 1.19f, "Sharpshooter Club (ch 5) needs a K/D over 1.2."},
        {9, "Above 2LT1", 21, 20, 9, "Scrim (ch 9) is for soldiers above 2nd Lieutenant."},
    };
    for (const auto& each : cases) {
        // Channel numbers start at 1, places in the list at 0.
        const ChannelConfig& channel = channels[each.number - 1];
        std::string why;
        EXPECT_EQ(channel.limits_text(), each.limits);
        // A K/D of exactly 1.2 is let in, although the text says "over 1.2".
        EXPECT_TRUE(channel.admits(each.rank_in, 1.2f));
        EXPECT_FALSE(channel.admits(each.rank_out, each.kd_out, &why));
        EXPECT_EQ(why, each.why);
    }
    EXPECT_EQ(channels.back().limits_text(), "Free");
    // The upper rank limit is passed before the lower one.
    EXPECT_EQ(ChannelConfig(1, ChannelKind::event, 10, 2).limits_text(), "CPL to SSG5");
}

TEST(Channels, ValidationRepairsWhatItCan) {
    // Comparisons with NaN are false, so an ordinary range check could let it through; validation
    // has to turn it into 0. The number 64 is the highest allowed.
    ChannelConfig channel(64, ChannelKind{8}, 91, 79, NAN);
    channel.name = std::string(40, 'n');
    channel.capacity = 500;
    channel.modes = 0xF001;
    // Only the first 64 entries are considered, so "beyond" at index 64 is lost. Blank ones are
    // dropped, and " Missile\n" is trimmed and put in lower case.
    channel.maps.resize(70, " ");
    channel.maps[1] = " Missile\n";
    channel.maps[64] = "beyond";
    ASSERT_TRUE(channel.validate(300));
    EXPECT_EQ(channel.name.size(), 32u);
    EXPECT_EQ(channel.kind, ChannelKind::free);
    EXPECT_EQ(channel.min_rank, highest_rank);
    EXPECT_EQ(channel.min_kd, 0);
    EXPECT_EQ(channel.capacity, 300);
    EXPECT_EQ(channel.modes, 1);
    EXPECT_EQ(channel.maps, Texts{"missile"});
    // Even a limit of 0 leaves room for one player.
    ASSERT_TRUE(channel.validate(0));
    EXPECT_EQ(channel.capacity, 1);
}

TEST(Channels, ValidationRefusesTheRest) {
    ChannelConfig nameless(1, ChannelKind::free);
    nameless.name = "   ";
    // Not const, because validate works on the channel in place. A bad number, a blank name and a
    // reversed pair of ranks are refused rather than repaired.
    std::pair<ChannelConfig, const char*> cases[] = {
        {{0, ChannelKind::free}, "A channel's number is 1 to 64."},
        {{65, ChannelKind::free}, "A channel's number is 1 to 64."},
        {nameless, "A channel needs a name."},
        {{1, ChannelKind::free, 6, 9}, "The lowest rank allowed is above the highest."},
    };
    for (auto& [channel, reason] : cases) {
        std::string why;
        EXPECT_FALSE(channel.validate(300, &why));
        EXPECT_EQ(why, reason);
    }
}

TEST(GamesConfig, KeepsEachMapOnceAndNeverTheRandomOnesOff) {
    GamesConfig games{0xF002, {" Missile\n", "", "missile", "allrandom", "Sat,ellite"}};
    games.normalize();
    // The unknown mode bits go, leaving 2. Names are trimmed, put in lower case and rid of commas
    // before duplicates are dropped, so "Sat,ellite" ends as "satellite".
    EXPECT_EQ(games, (GamesConfig{2, {"missile", "allrandom", "satellite"}}));
    EXPECT_FALSE(games.mode_on(GameMode::team_deathmatch));
    EXPECT_FALSE(games.map_on("MISSILE"));
    EXPECT_TRUE(games.map_on("train"));
    // "allrandom" stays in the list of maps that are off, yet it still counts as on.
    EXPECT_TRUE(games.map_on("allrandom"));

    // All these names are different, so only the limit can shorten the list, not the removal of
    // duplicates.
    for (int map = 0; map < 300; ++map)
        games.maps_off.push_back(std::to_string(map));
    games.normalize();
    EXPECT_EQ(games.maps_off.size(), max_maps_off);
}

TEST(RoomSettings, AreBroughtWithinWhatTheirModeAllows) {
    using enum GameMode;
    // Team Battle does not take 15 players but Single Battle does. With 2 players only one bot
    // fits, and the skill "target" is left to training, which also drops no_sniper. A clan battle
    // cannot be played as Pirate Mode, so the room turns into Team Battle with joining in progress
    // and balancing off; without a clan battle the clan's name is removed.
    const std::pair<RoomSettings, RoomSettings> cases[] = {
        {{.title = " ", .map = "MISSILE", .players = 15, .time_of_day = TimeOfDay{2}, .red_clan = "Owls"}, {}},
        {{.players = 1, .goal = 99, .minutes = 0, .bots = 9, .bot_skill = BotSkill::target},
         {.players = 2, .goal = 15, .minutes = 1, .bots = 1, .bot_skill = BotSkill::hard}},
        {{.mode = single_battle, .players = 15, .no_sniper = true},
         {.mode = single_battle, .players = 15, .goal = 10, .no_sniper = true}},
        {{.mode = training, .players = 17, .no_sniper = true},
         {.mode = training, .goal = 0, .bots = 6, .bot_skill = BotSkill::target}},
        {{.mode = pirate, .goal = 150, .minutes = 10, .bots = 4, .clan_battle = true, .red_clan = " Owls"},
         {.join_in_progress = false, .balance_teams = false, .clan_battle = true, .red_clan = "Owls"}},
    };
    for (const auto& each : cases) {
        RoomSettings room = each.first;
        EXPECT_TRUE(room.normalize());
        EXPECT_EQ(room, each.second) << "case " << &each - cases;
    }
    // A blank map cannot be repaired, and the room is refused.
    EXPECT_FALSE(RoomSettings{.map = "\n"}.normalize());
}

TEST(RoomSettings, TheModeTitleTakesTheVariantsFromTheirOwnFlags) {
    const struct {
        RoomSettings room;
        const char* title;
    } cases[] = {
        {{}, "Team Battle"},
        {{.clan_battle = true}, "Clan Battle"},
        {{.no_sniper = true}, "Team Battle (no sniper)"},
        {{.mode = GameMode::sniper, .no_sniper = true}, "Sniper Mode"},
    };
    // Sniper Mode keeps its plain title even when the no_sniper flag is set.
    for (const auto& [room, title] : cases) {
        EXPECT_EQ(room_mode_title(room), title);
    }
}

// Works on its own copy of the room. The list holds the title after each step, without the one it
// started from.
Texts titles_of_steps(RoomSettings room, int direction, uint16_t allowed, int steps) {
    Texts titles;
    for (int step = 0; step < steps; ++step) {
        room.step_mode(direction, allowed);
        titles.push_back(room_mode_title(room));
    }
    return titles;
}

TEST(RoomSettings, StepThroughTheAllowedModesAndTheirVariants) {
    // Three modes make five stops, as Team Battle and Single Battle each have a second form
    // without snipers. Five steps therefore end where they began, in either direction.
    const uint16_t three =
        mode_bit(GameMode::team_battle) | mode_bit(GameMode::single_battle) | mode_bit(GameMode::pirate);
    EXPECT_EQ(titles_of_steps({}, 1, three, 5), (Texts{"Team Battle (no sniper)", "Single Battle",
                                                       "Single Battle (no sniper)", "Pirate Mode", "Team Battle"}));
    EXPECT_EQ(titles_of_steps({}, -1, three, 5), (Texts{"Pirate Mode", "Single Battle (no sniper)", "Single Battle",
                                                        "Team Battle (no sniper)", "Team Battle"}));
    // The clan flag survives the step, and going back from the first stop wraps round to the last
    // one a clan can play.
    EXPECT_EQ(titles_of_steps({.clan_battle = true}, -1, all_modes, 1), Texts{"Clan Deathmatch (no sniper)"});
    // With no mode allowed the room stays in its own mode, but still alternates between that
    // mode's two forms.
    EXPECT_EQ(titles_of_steps({}, 1, 0, 2), (Texts{"Team Battle (no sniper)", "Team Battle"}));

    RoomSettings room{.mode = GameMode::single_battle, .players = 7};
    room.step_mode(-1, all_modes);
    // Stepping also fits the room to the new mode: 7 players become 8, and goal and minutes take
    // the values of Team Deathmatch.
    EXPECT_EQ(
        room,
        (RoomSettings{.mode = GameMode::team_deathmatch, .players = 8, .goal = 100, .minutes = 10, .no_sniper = true}));
}

}  // namespace
}  // namespace brn
