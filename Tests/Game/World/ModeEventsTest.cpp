#include <gtest/gtest.h>

#include <optional>
#include <string>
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
        actions.explosion = [this](const eng::Vec3& point) { blasts.push_back(point); };
    }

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

TEST_F(ModeEventsTest, EventsNameTheirSoldierByCodeNameAndChangeOnlyTheVerbForTheReceiver) {
    struct Case {
        ModeEventType type;
        uint32_t soldier;
        uint8_t index;
        Side side;
        const char* text;
    };
    const Case cases[] = {
        {defusing, own_id, 0, Side::none, "Kestrel is making the bomb safe"},
        {defusing, other_id, 0, Side::none, "Viper is making the bomb safe"},
        {defusing, stranger_id, 0, Side::none, "Someone is making the bomb safe"},
        {bomb_defused, own_id, 0, Side::none, "Kestrel made the bomb safe"},
        {item_taken, own_id, 0, Side::red, "Kestrel have the DNA sample"},
        {item_taken, other_id, 0, Side::red, "Viper has the DNA sample"},
        {item_home, own_id, 0, Side::red, "Kestrel brought the DNA sample home!"},
        {escaped, own_id, 3, Side::none, "Kestrel escaped (3 of 0)"},
        {infected, own_id, 0, Side::none, "Kestrel were infected"},
        {infected, other_id, 0, Side::none, "Viper was infected"},
        {treasure, own_id, 1, Side::none, "Kestrel opened the treasure: +10"},
        {station_used, own_id, 0, Side::none, "Kestrel rescued the girl: every human made whole"},
        {level_up, own_id, 2, Side::none, "Kestrel evolved: rank 2"},
        {captain_killed, other_id, 0, Side::blue, "Blue's captain is down"},
        {captain_killed, 0, 0, Side::red, "Red's captain is down"},
    };
    for (const Case& c : cases) {
        world.round.mode_notices.clear();
        // The killer in value is not part of the captain's line.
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

    world.round.banner.clear();
    apply_mode_event(world, {.type = host_zombie, .soldier = own_id}, 11, actions);
    EXPECT_TRUE(world.round.banner.empty()) << "the second host of the same outbreak brings no second banner";
    EXPECT_EQ(notices(), std::vector<std::string>{"You are a host zombie: spread it to every last human"});

    apply_mode_event(world, {.type = host_zombie, .soldier = other_id}, 16, actions);
    EXPECT_EQ(world.round.banner, "THE HOSTS HAVE TURNED") << "the banner returns once 5 s have gone";
}

TEST_F(ModeEventsTest, TheBombBurstsWhereItLay) {
    apply_mode_event(world, {.type = bomb_exploded, .position = {100, 20, -300}}, 10, actions);
    EXPECT_EQ(notices(), std::vector<std::string>{"The bomb went off!"});
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0], (eng::Vec3{100, 20, -300}));
}

}  // namespace
