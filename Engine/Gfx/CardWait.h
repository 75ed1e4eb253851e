// Telling a slow graphics card from a stuck one while waiting for it. A software card compiles a pipeline inside the
// first frame that draws with it, and on a crowded machine that one frame can take over a minute; the system removes
// a card that has really hung, and one that has finished nothing for minutes is taken for hung as well.
#pragma once

#include <cstdint>

namespace eng {

class CardWait {
public:
    enum class Verdict { waiting, removed, stuck };

    // `completed` is the card's progress when the wait starts: a fence value, or anything else that only rises.
    CardWait(uint64_t completed, uint32_t slice_ms, uint32_t stuck_ms)
        : seen_(completed), slice_ms_(slice_ms), stuck_ms_(stuck_ms) {}

    // After a slice of the wait ended with no answer. Progress on earlier work starts the count toward stuck again.
    Verdict after_slice(uint64_t completed, bool removed);

    uint32_t waited_ms() const { return waited_ms_; }

private:
    uint64_t seen_;
    uint32_t slice_ms_;
    uint32_t stuck_ms_;
    uint32_t idle_ms_ = 0;
    uint32_t waited_ms_ = 0;
};

}  // namespace eng
