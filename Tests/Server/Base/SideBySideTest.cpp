// Many short rounds, as a tick gives them, one after another: helpers that wake late, or sleep through a whole round,
// must neither run a piece twice nor run one of a round that is over, and what the pieces wrote must be the caller's
// to read once the round returns (ThreadSanitizer's build reads it as a race otherwise).
#include "Server/Base/SideBySide.h"

#include <gtest/gtest.h>

#include <vector>

namespace brns {
namespace {

TEST(SideBySideTest, EveryPieceOfEveryRoundRunsOnceAndIsDoneWhenTheRoundReturns) {
    for (const size_t helpers : {size_t{0}, size_t{3}}) {
        SideBySide side_by_side(helpers);
        std::vector<int> runs;
        for (size_t round = 0; round < 3000; ++round) {
            const size_t count = 1 + round % 9;
            runs.assign(count, 0);
            side_by_side.run(count, [&runs, round](size_t i) { runs[i] += static_cast<int>(round % 7) + 1; });
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(runs[i], static_cast<int>(round % 7) + 1) << "round " << round << ", piece " << i;
        }
    }
}

}  // namespace
}  // namespace brns
