// The table of ranks.
#include "Common/Rules/Ranks.h"

#include <algorithm>
#include <iterator>

namespace brn {
namespace {

// clang-format off
constexpr RankInfo ranks[] = {
    {"Private", "PVT", 3'499},
    {"Private 2nd Class", "PV2", 4'055},
    {"Private 1st Class", "PFC", 4'666},
    {"Corporal", "CPL", 5'338},
    {"Sergeant", "SGT", 6'077},
    {"Staff Sergeant", "SSG1", 6'890},
    {"Staff Sergeant", "SSG2", 7'785},
    {"Staff Sergeant", "SSG3", 8'769},
    {"Staff Sergeant", "SSG4", 9'852},
    {"Staff Sergeant", "SSG5", 11'042},
    {"Sergeant 1st Class", "SFC1", 12'352},
    {"Sergeant 1st Class", "SFC2", 13'793},
    {"Sergeant 1st Class", "SFC3", 15'378},
    {"Sergeant 1st Class", "SFC4", 17'121},
    {"Sergeant 1st Class", "SFC5", 19'039},
    {"Master Sergeant", "MSG1", 21'149},
    {"Master Sergeant", "MSG2", 23'469},
    {"Master Sergeant", "MSG3", 26'022},
    {"Master Sergeant", "MSG4", 28'829},
    {"Master Sergeant", "MSG5", 31'918},
    {"2nd Lieutenant", "2LT1", 35'315},
    {"2nd Lieutenant", "2LT2", 39'392},
    {"2nd Lieutenant", "2LT3", 44'284},
    {"2nd Lieutenant", "2LT4", 50'155},
    {"2nd Lieutenant", "2LT5", 57'200},
    {"1st Lieutenant", "1LT1", 65'654},
    {"1st Lieutenant", "1LT2", 75'798},
    {"1st Lieutenant", "1LT3", 87'972},
    {"1st Lieutenant", "1LT4", 102'580},
    {"1st Lieutenant", "1LT5", 120'110},
    {"Captain", "CPT1", 141'145},
    {"Captain", "CPT2", 166'388},
    {"Captain", "CPT3", 196'680},
    {"Captain", "CPT4", 233'029},
    {"Captain", "CPT5", 276'649},
    {"Major", "MAJ1", 328'993},
    {"Major", "MAJ2", 391'805},
    {"Major", "MAJ3", 467'180},
    {"Major", "MAJ4", 557'630},
    {"Major", "MAJ5", 666'169},
    {"Lieutenant Colonel", "LTC1", 796'417},
    {"Lieutenant Colonel", "LTC2", 952'714},
    {"Lieutenant Colonel", "LTC3", 1'140'271},
    {"Lieutenant Colonel", "LTC4", 1'365'339},
    {"Lieutenant Colonel", "LTC5", 1'635'420},
    {"Colonel", "COL1", 1'959'518},
    {"Colonel", "COL2", 2'348'436},
    {"Colonel", "COL3", 2'815'137},
    {"Colonel", "COL4", 3'375'178},
    {"Colonel", "COL5", 4'047'228},
    {"Brigadier General", "BG1", 4'853'687},
    {"Brigadier General", "BG2", 5'821'438},
    {"Brigadier General", "BG3", 6'982'739},
    {"Brigadier General", "BG4", 8'376'301},
    {"Brigadier General", "BG5", 10'048'575},
    {"Major General", "MG1", 12'055'304},
    {"Major General", "MG2", 14'463'379},
    {"Major General", "MG3", 17'353'068},
    {"Major General", "MG4", 20'820'696},
    {"Major General", "MG5", 24'981'849},
    {"Lieutenant General", "LTG1", 29'975'232},
    {"Lieutenant General", "LTG2", 35'967'292},
    {"Lieutenant General", "LTG3", 43'157'765},
    {"Lieutenant General", "LTG4", 51'786'331},
    {"Lieutenant General", "LTG5", 62'140'611},
    {"General", "GEN1", 74'565'747},
    {"General", "GEN2", 88'233'397},
    {"General", "GEN3", 103'267'812},
    {"General", "GEN4", 119'805'668},
    {"General", "GEN5", 137'997'309},
    {"General of the Army", "GA1", 158'008'115},
    {"General of the Army", "GA2", 180'020'002},
    {"General of the Army", "GA3", 204'233'077},
    {"General of the Army", "GA4", 230'867'460},
    {"General of the Army", "GA5", 300'000'000},
};
// clang-format on
static_assert(std::size(ranks) == rank_count);

}  // namespace

// The clamp makes any int a valid index: -3 reads as "PVT" and 80 as "GA5". The reference is to
// the constant table, so it stays good for the whole run.
const RankInfo& rank_info(int rank) {
    return ranks[std::clamp(rank, 0, highest_rank)];
}

const char* rank_name(int rank) {
    return rank_info(rank).name;
}

// Searches for the first row whose `highest_xp` is not below `xp`. A rank's highest XP therefore
// still belongs to it: 3'499 gives rank 0 and 3'500 gives rank 1. The search is binary, so the
// table must stay in rising order of `highest_xp`; a row out of order could give wrong ranks for
// other rows too.
int rank_for_xp(uint32_t xp) {
    const RankInfo* found = std::ranges::lower_bound(ranks, xp, {}, &RankInfo::highest_xp);
    // XP above the last row's 300'000'000 finds no row, and the difference is then 75, one past
    // the table. The minimum brings it back to 74, so the last rank has no upper end here.
    return std::min(static_cast<int>(found - ranks), highest_rank);
}

// A rank begins one point after the end of the rank before it: rank 1 at 3'500, rank 2 at 4'056.
// For `rank_count` it reads the last row and gives 300'000'001, and a still higher rank gives the
// same, because `rank_info` clamps. Rank 0 has no row before it and needs its own case; without it
// the clamp would make it begin at 3'500.
uint32_t rank_min_xp(int rank) {
    return rank <= 0 ? 0 : rank_info(rank - 1).highest_xp + 1;
}

}  // namespace brn
