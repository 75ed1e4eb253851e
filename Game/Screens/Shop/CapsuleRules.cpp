/*
 * Decides when a capsule turn keeps, drops or gives back its result, and works out page counts,
 * coin pack steps and prize order. A started turn takes one result for its own machine, which
 * falls due once the shaking time is over.
 */
#include "Game/Screens/Shop/CapsuleRules.h"

#include <algorithm>
#include <iterator>

#include "Game/Screens/Context/ShopState.h"

namespace brn {
namespace {

constexpr int coin_packs[] = {1, 5, 10, 20, 50};

}  // namespace

bool hold_capsule_result(CapsuleTurn& turn, const proto::CapsuleResult& result) {
    const bool own = turn.started >= 0 && !turn.result && result.item == turn.machine;
    if (!own) return false;
    if (!result.ok) {
        turn.end();
        return false;
    }
    turn.result = result;
    return true;
}

std::optional<proto::CapsuleResult> end_turn_left_behind(CapsuleTurn& turn, int frame) {
    // The frame before counts too, so a turn is not ended when this runs before the page is drawn
    // in the current frame.
    const bool drawn_lately = turn.drawn_frame == frame || turn.drawn_frame == frame - 1;
    if (!turn.shaking() || drawn_lately) return std::nullopt;
    std::optional<proto::CapsuleResult> held = std::move(turn.result);
    turn.end();
    return held;
}

bool capsule_reveal_due(const CapsuleTurn& turn, double now) {
    return turn.started >= 0 && turn.result && turn.shown < 0 && now >= turn.started + capsule_shake_seconds;
}

int machine_pages(int machines) {
    // Rounds up, and never below one page: 7 machines give 2 pages, 0 give 1.
    return std::max((machines + machines_a_page - 1) / machines_a_page, 1);
}

int step_coin_pack(int pack, int step) {
    const auto found = std::ranges::find(coin_packs, pack);
    const int at = found == std::end(coin_packs) ? 0 : static_cast<int>(found - std::begin(coin_packs));
    // From 20, a step of 1 gives 50, and another stays there.
    return coin_packs[std::clamp(at + step, 0, static_cast<int>(std::size(coin_packs)) - 1)];
}

std::vector<Prize> prizes_by_weight(const PrizeBox& machine) {
    std::vector<Prize> prizes = machine.prizes;
    std::ranges::stable_sort(prizes, {}, &Prize::weight);
    return prizes;
}

}  // namespace brn
