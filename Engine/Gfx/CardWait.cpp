// The count of a card's silence.
#include "Engine/Gfx/CardWait.h"

namespace eng {

CardWait::Verdict CardWait::after_slice(uint64_t completed, bool removed) {
    waited_ms_ += slice_ms_;
    if (removed) return Verdict::removed;
    idle_ms_ = completed > seen_ ? 0 : idle_ms_ + slice_ms_;
    if (completed > seen_) seen_ = completed;
    return idle_ms_ >= stuck_ms_ ? Verdict::stuck : Verdict::waiting;
}

}  // namespace eng
