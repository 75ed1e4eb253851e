// The server's two clocks: the tick's time for what lives in memory, and the calendar for what outlives the server.
#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Core/Clock.h"

namespace brns {

// Gives the seconds since 1970.
using Calendar = std::function<uint64_t()>;

// The time of what has not happened yet: further back than any timer looks.
constexpr double long_ago = -1000;

struct ServerClock {
    double now = 0;  // seconds, as of the present tick
    Calendar unix_now = eng::unix_seconds;
};

}  // namespace brns
