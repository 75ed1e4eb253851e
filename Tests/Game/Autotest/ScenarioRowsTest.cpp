// Which row of a scenario a step starts: only the row's first step counts, and the end step is no row.
#include <gtest/gtest.h>

#include "Game/Autotest/ScenarioRooms.h"

namespace brn {
namespace {

TEST(ScenarioRowsTest, OnlyARowsFirstStepStartsIt) {
    constexpr int rows = 4;
    const struct {
        int step;
        int row;
    } cases[] = {
        {step_number(Step::movement), 0},      {step_number(Step::movement_stairs), 1},
        {step_number(Step::movement_bot), 3},  {step_number(Step::movement) + 5, -1},  // a later step of the first row
        {step_number(Step::movement) - 1, -1},                                         // before the scenario
        {step_number(Step::movement_end), -1},                                         // one spacing past the last row
    };
    for (const auto& c : cases)
        EXPECT_EQ(row_at_step(static_cast<Step>(c.step), Step::movement, rows), c.row) << "step " << c.step;
}

}  // namespace
}  // namespace brn
