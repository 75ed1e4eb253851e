/*
 * Decides rounds of attack and defence by who is left alive, and gives blue the round when time
 * runs out.
 */
#include "Server/Match/Modes/Assault.h"

#include "Server/Match/Modes/Objectives.h"
#include "Server/Match/Rounds.h"

namespace brns {

using brn::Side;

void Assault::check_round_end() {
    const SideCount red = count_side(match, Side::red);
    const SideCount blue = count_side(match, Side::blue);
    if (red.soldiers == 0 || blue.soldiers == 0) return;
    // Blue is tested first, so if both sides are dead at once, red wins.
    if (blue.alive == 0) {
        rounds.end_round(Side::red, brn::RoundEndReason::wiped_out);
    } else if (!attack_goes_on(red.alive)) {
        rounds.end_round(Side::blue, brn::RoundEndReason::wiped_out);
    }
}

void Assault::round_time_up() {
    rounds.end_round(Side::blue, brn::RoundEndReason::time_up);
}

}  // namespace brns
