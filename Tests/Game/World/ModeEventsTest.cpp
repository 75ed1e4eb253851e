/*
 * Applies mode events to a world and checks the notices, banners, sides and scores that follow.
 * The events are handed over as records, without encoding. What has to happen outside the world,
 * the explosion, goes through a callback that the fixture replaces with a list of points. Notices
 * pile up in the world, so the tests clear them before a step whose text they compare as a whole.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Protocol/ModeMessages.h"
#include "Game/World/ModeEvents.h"
#include "Game/World/WorldState.h"

namespace {

using namespace brn;
using enum ModeEventType;

constexpr uint32_t own_id = 1;
constexpr uint32_t other_id = 2;
constexpr uint32_t stranger_id = 9;  // in no list of the match

class ModeEventsTest : public testing::Test {
protected:
    ModeEventsTest() {
        world.own_id = own_id;
        world.soldier(own_id).name = "Kestrel";
        world.soldier(other_id).name = "Viper";
        world.own.own_alive = true;
        world.own.side = Side::red;
        world.room.map = "hospital";
        // Keeps the place of each blast instead of showing it, so a test can count the blasts and
        // check the point.
        actions.explosion = [this](const eng::Vec3& point) { blasts.push_back(point); };
    }

    // The texts come in the order they were added, the oldest first. Comparing the whole list also
    // catches a notice too many.
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const ModeNotice& notice : world.round.mode_notices)
            texts.push_back(notice.text);
        return texts;
    }

    WorldState world;
    ModeEventActions actions;
    std::vector<eng::Vec3> blasts;
};

TEST_F(ModeEventsTest, EventsCallTheReceiverYouAndOthersByTheirCodeNames) {
    struct Case {
        ModeEventType type;
        uint32_t soldier;
        uint8_t index;
        Side side;
        const char* text;
    };
    // The event's index supplies some of the numbers: 3 gives "3 of" for an escape and 2 gives
    // "rank 2". For a fallen captain the side names whose captain it was, and the name comes from
    // the value and not from the soldier, which is 0 there.
    const Case cases[] = {
        {defusing, own_id, 0, Side::none, "You is making the bomb safe"},
        {defusing, other_id, 0, Side::none, "Viper is making the bomb safe"},
        {defusing, stranger_id, 0, Side::none, "Someone is making the bomb safe"},
        {bomb_defused, own_id, 0, Side::none, "You made the bomb safe"},
        {item_taken, own_id, 0, Side::red, "You have the DNA sample"},
        {item_taken, other_id, 0, Side::red, "Viper has the DNA sample"},
        {item_home, own_id, 0, Side::red, "You brought the DNA sample home!"},
        {escaped, own_id, 3, Side::none, "You escaped (3 of 0)"},
        {infected, own_id, 0, Side::none, "You were infected"},
        {infected, other_id, 0, Side::none, "Viper was infected"},
        {treasure, own_id, 1, Side::none, "You opened the treasure: +10"},
        {station_used, own_id, 0, Side::none, "You rescued the girl: every human made whole"},
        {level_up, own_id, 2, Side::none, "You evolved: rank 2"},
        {captain_killed, 0, 0, Side::blue, "Blue's captain is down: Viper"},
        {captain_killed, 0, 0, Side::red, "Red's captain is down: Viper"},
    };
    for (const Case& c : cases) {
        world.round.mode_notices.clear();
        // The captain's killer is the event's value.
        const proto::ModeEvent event{
            .type = c.type, .soldier = c.soldier, .value = other_id, .side = c.side, .index = c.index};
        apply_mode_event(world, event, 10, actions);
        EXPECT_EQ(notices(), std::vector<std::string>{c.text}) << static_cast<int>(c.type) << " " << c.soldier;
    }
}

TEST_F(ModeEventsTest, EveryoneSeesTheHostsTurnOnceAndEachHostIsToldWhatHeIs) {
    apply_mode_event(world, {.type = host_zombie, .soldier = other_id}, 10, actions);
    EXPECT_EQ(world.round.banner, "THE HOSTS HAVE TURNED") << "a human sees the outbreak";
    EXPECT_TRUE(notices().empty()) << "only a host is told he is one";

    // Emptied by hand, since an old banner would hide whether the second event set it again. That
    // event comes 1 s after the first, well inside the 5 s.
    world.round.banner.clear();
    apply_mode_event(world, {.type = host_zombie, .soldier = own_id}, 11, actions);
    EXPECT_TRUE(world.round.banner.empty()) << "the second host of the same outbreak brings no second banner";
    EXPECT_EQ(notices(), std::vector<std::string>{"You are a host zombie: spread it to every last human"});

    // At 16 the banner of time 10 is 6 s old, so this counts as a new outbreak.
    apply_mode_event(world, {.type = host_zombie, .soldier = other_id}, 16, actions);
    EXPECT_EQ(world.round.banner, "THE HOSTS HAVE TURNED") << "the banner returns once 5 s have gone";
}

TEST_F(ModeEventsTest, TheBombBurstsAboveThePlantersFeetAndACaptainFallsWithOrWithoutAKiller) {
    apply_mode_event(world, {.type = bomb_exploded, .position = {100, 20, -300}}, 10, actions);
    EXPECT_EQ(notices(), std::vector<std::string>{"The bomb went off!"});
    ASSERT_EQ(blasts.size(), 1u);
    // The blast is raised by 60 over the event's position, 20 + 60 = 80, while x and z stay.
    EXPECT_EQ(blasts[0], (eng::Vec3{100, 80, -300}));

    // A value of 0 means no killer, and the text then ends without a name. That differs from a
    // killer who is in no list, who is called "Someone".
    for (const auto& [killer, text] :
         {std::pair{uint32_t{0}, "Blue's captain is down"}, std::pair{own_id, "Blue's captain is down: You"},
          std::pair{stranger_id, "Blue's captain is down: Someone"}}) {
        world.round.mode_notices.clear();
        apply_mode_event(world, {.type = captain_killed, .value = killer, .side = Side::blue}, 10, actions);
        EXPECT_EQ(notices(), std::vector<std::string>{text});
    }
}

TEST_F(ModeEventsTest, SidesSwapForEverySoldierAndTellTheOwnHisNewSideAndTask) {
    // The colours of the two sides' lines, as the captains' falls give them.
    apply_mode_event(world, {.type = captain_killed, .side = Side::blue}, 10, actions);
    // The colours are read from real notices and not written down here, so the test holds when the
    // palette changes.
    apply_mode_event(world, {.type = captain_killed, .side = Side::red}, 10, actions);
    const uint32_t blue_colour = world.round.mode_notices[0].colour;
    const uint32_t red_colour = world.round.mode_notices[1].colour;
    // Were both colours equal, the check in the loop could not tell whether the new side's colour
    // was used.
    ASSERT_NE(blue_colour, red_colour);

    world.soldier(other_id).side = Side::blue;
    world.round.red_score = 3;
    world.round.blue_score = 5;
    // The own soldier starts red, so the first swap makes him blue and the second red again. Each
    // notice must be in the colour of the side he has just joined, so the side has to change
    // before the notice is made.
    for (const auto& [side, text, colour] :
         {std::tuple{Side::blue, "Sides changed: you are Blue now, and defend", blue_colour},
          std::tuple{Side::red, "Sides changed: you are Red now, and attack", red_colour}}) {
        world.round.mode_notices.clear();
        apply_mode_event(world, {.type = sides_swapped}, 20, actions);
        EXPECT_EQ(world.own.side, side);
        EXPECT_EQ(world.soldier(other_id).side, side == Side::blue ? Side::red : Side::blue);
        EXPECT_EQ(world.round.banner, "SIDES CHANGED");
        ASSERT_EQ(notices(), std::vector<std::string>{text});
        EXPECT_EQ(world.round.mode_notices[0].colour, colour);
    }
    // The scores go along with the sides: 3 and 5 become 5 and 3 at the first swap and are back
    // after the second.
    EXPECT_EQ(world.round.red_score, 3) << "swapped twice";
    EXPECT_EQ(world.round.blue_score, 5);

    // The other soldiers may still swap, but the notice about side and task is left out for a
    // spectator.
    world.own.side = Side::spectator;
    world.round.mode_notices.clear();
    apply_mode_event(world, {.type = sides_swapped}, 30, actions);
    EXPECT_TRUE(notices().empty()) << "a spectator has no side to be told of";
}

}  // namespace
