// What each feat is called, and what it pays.
#include "Common/Rules/SpecialPoints.h"

#include "Common/Rules/Tables.h"

namespace brn {
namespace {

// Rows must stand in the order of SpecialTask, whose value is the index: quick_win is 5 and so
// pays 20.
constexpr SpecialPoint special_points[] = {
    {"Be the first to kill an enemy", 30},
    {"Kill 3 enemies in a round", 50},
    {"Make 2 kills in a round by using secondary weapon", 50},
    {"Achieve a knife kill during a single round", 40},
    {"Kill all enemy", 100},
    {"Win round within 1 minute", 20},
    {"Love shot", 30},
    {"Achieve 20 kills", 100},
    {"Make round score 7:7", 50},
};
// This catches a missing or extra row, but not two rows that have changed places.
static_assert(std::size(special_points) == special_task_count);

}  // namespace

const SpecialPoint& special_point(SpecialTask task) {
    return row_or_first(special_points, task);
}

}  // namespace brn
