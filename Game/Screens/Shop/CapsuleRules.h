// The capsule machine's turn and lists, apart from drawing them.
#pragma once

#include <optional>
#include <vector>

#include "Common/Rules/Account/Results.h"
#include "Common/Rules/Shop/Prizes.h"

namespace brn {

struct CapsuleTurn;

// The shaking lasts at least this long, however soon the result comes.
constexpr double capsule_shake_seconds = 1.7;
constexpr int machines_a_page = 6;

// Keeps the result of its own turn, and answers false; any other result, or a refusal, is for a toast (and a refusal
// of the turn's own ends it).
bool hold_capsule_result(CapsuleTurn& turn, const proto::CapsuleResult& result);
// A turn that shook while the page was not drawn (the player left it) can never be revealed: its result, if it has
// not come yet, goes to the App's toasts. Ends such a turn, given the frame being drawn, and answers the result it
// already held, which is now for a toast too.
std::optional<proto::CapsuleResult> end_turn_left_behind(CapsuleTurn& turn, int frame);
// Whether the held result is due to be revealed now.
bool capsule_reveal_due(const CapsuleTurn& turn, double now);

int machine_pages(int machines);
// 1, 5, 10, 20 or 50; a pack not in the list counts as 1. Stops at both ends.
int step_coin_pack(int pack, int step);
// The prizes, rarest first, keeping the stored order among equal weights.
std::vector<Prize> prizes_by_weight(const PrizeBox& machine);

}  // namespace brn
