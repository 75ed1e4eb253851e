// Which scenario a command line picks, and how the switches that the run reads come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/App/LaunchOptions.h"
#include "Game/Autotest/ScenarioChoice.h"

namespace brn {
namespace {

// Turns plain argument lists into LaunchOptions through read_command_line and checks what comes
// out. One test hands the test options on to scenario_for and compares the chosen first step; the
// other looks at the option fields themselves.
LaunchOptions read(std::vector<std::string> arguments) {
    return read_command_line(arguments);
}

// The place on the command line does not decide: "--hitreg" wins though typed last, while "--shop"
// wins typed first. A nullopt row means that no scenario is chosen.
TEST(ScenarioChoiceTest, TheFirstSwitchOfTheOrderWins) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<Step> first_step;
    } cases[] = {
        {{}, std::nullopt},
        {{"--quick", "--pad-test"}, std::nullopt},
        {{"--modes", "--join"}, Step::join_room},
        {{"--watch"}, Step::join_room},
        {{"--wear", "--cannon"}, Step::cannon},
        {{"--games", "--throws", "--hitreg"}, Step::hitreg},
        {{"--social", "--killmarks"}, Step::kill_marks},
        {{"--shop", "--knife"}, Step::shop_scenario},
        {{"--training", "--quick"}, Step::training},
    };
    for (const auto& [arguments, first_step] : cases) {
        const std::optional<ScenarioStart> chosen = scenario_for(read(arguments).test);
        // This has to be an ASSERT: past it, a chosen scenario implies an expected step, so
        // *first_step is there to read.
        ASSERT_EQ(chosen.has_value(), first_step.has_value()) << arguments.size();
        if (chosen) {
            EXPECT_EQ(chosen->first_step, *first_step) << chosen->name;
        }
    }
}

TEST(ScenarioChoiceTest, SwitchesWithValues) {
    const LaunchOptions options =
        read({"--autotest", "run", "--user", "bob", "--expect", "0", "--spot", "3", "--stand", "1,2,3", "--quick"});
    EXPECT_EQ(options.autotest, "run");
    EXPECT_EQ(options.test.user, "bob");
    EXPECT_EQ(options.test.expect, 1);  // at least one
    EXPECT_EQ(options.test.spot, 3);
    EXPECT_TRUE(options.test.quick);
    ASSERT_TRUE(options.test.stand_given);
    EXPECT_EQ(options.test.stand[2], 3);
    // Three figures fill the first three places of the stand, and the fourth stays 0.
    EXPECT_EQ(options.test.stand[3], 0);

    EXPECT_FALSE(read({"--stand", "1,2"}).test.stand_given);  // a point needs three figures
    EXPECT_EQ(read({}).test.spot, -1);
}

}  // namespace
}  // namespace brn
