// Where a match stands in its life.
#pragma once

#include <cstdint>

namespace brns {

enum class MatchPhase : uint8_t {
    loading,
    playing,
    round_over,  // the pause before the next round
    ending,      // the result is on its way to the players
    over,        // to be destroyed
};

}  // namespace brns
