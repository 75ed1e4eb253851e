// The feats in a round that earn special points.
#pragma once

#include <cstdint>

namespace brn {

enum class SpecialTask : uint8_t {
    first_kill,
    three_kills,
    two_secondary_kills,
    knife_kill,
    kill_all,
    quick_win,
    love_shot,
    twenty_kills,
    seven_all,
};
constexpr int special_task_count = 9;

struct SpecialPoint {
    const char* task;
    uint32_t sp;
};

// An unknown task reads as the first.
const SpecialPoint& special_point(SpecialTask task);

}  // namespace brn
