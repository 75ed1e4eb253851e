// The soldiers' ranks, which follow from XP alone.
#pragma once

#include <cstdint>

namespace brn {

constexpr int rank_count = 75;
constexpr int highest_rank = rank_count - 1;
// From this rank on a soldier may send gifts.
constexpr int gift_rank = 15;

struct RankInfo {
    const char* name;  // "Staff Sergeant", shared by five ranks
    const char* code;  // "SSG3"
    uint32_t highest_xp;
};

// A rank outside the table reads as the nearest one.
const RankInfo& rank_info(int rank);
const char* rank_name(int rank);

int rank_for_xp(uint32_t xp);

// The XP at which a rank begins. It also answers for `rank_count`, so that the last rank has an end.
uint32_t rank_min_xp(int rank);

}  // namespace brn
