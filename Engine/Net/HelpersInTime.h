// Whether a pass that could be written beside helper threads should be. On a machine that other programs keep busy a
// helper may lose its processor in the middle of a piece, and the caller, done with its own pieces, waits for it;
// then the pass takes longer than the caller would have taken for all of it alone. After each pass beside the helpers
// the caller's own pieces tell what the whole pass would have cost it alone; while the passes have taken longer than
// that, the next few are written alone, and then one beside the helpers asks again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::net {

class HelpersInTime {
public:
    // How many passes go alone once the helpers have been late, before one tries them again.
    static constexpr uint32_t passes_alone_when_late = 16;

    // For a pass that may go beside the helpers: true when it should. Counts the passes kept alone.
    bool use_helpers();

    // What a pass beside the helpers cost: its wall clock, and of its `pieces` the ones that the caller ran itself
    // and their time. A pass whose caller ran none tells nothing.
    void record(double pass_seconds, double own_seconds, size_t own_pieces, size_t pieces);

    // The pass's time over what it would have taken alone, smoothed over the last few passes beside the helpers.
    double lateness() const { return lateness_; }

private:
    double lateness_ = 0.5;
    uint32_t alone_left_ = 0;
};

}  // namespace eng::net
