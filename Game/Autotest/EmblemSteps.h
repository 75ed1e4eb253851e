// The main walk's emblem: the clan's own mark made in the emblem maker with the mouse and the keys as a player makes
// it (drag a shape, turn it by its ring, undo, redo, add a picture, confirm), and then seen on the clan and the player.
#pragma once

#include <imgui.h>

#include "Game/Autotest/TestRun.h"

namespace brn {

struct EmblemShape;

class EmblemSteps {
public:
    explicit EmblemSteps(TestRun& run) : run_(run) {}

    // False when the step is not one of these.
    bool run_step();

private:
    void open_maker();
    void press_on_shape();
    void drag_shape();
    void press_on_ring();
    void turn_shape();
    void history_key(bool redo);
    void add_skull();
    void confirm();
    void worn();

    bool maker_open() const;
    // The last layer, the one being worked on; null when the maker holds none.
    const EmblemShape* last_shape() const;
    // A point of the maker's 200 x 200 canvas on the screen, as it was last drawn.
    ImVec2 autotest_canvas_point(float a, float b) const;
    void point_at_screen(ImVec2 point);
    // The UI has seen the pointer there: a press queued now lands on that point, not where it was before.
    bool pointer_at(ImVec2 point) const;
    // Moves from one canvas point to another over half a second.
    ImVec2 glide(ImVec2 from, ImVec2 to) const;

    TestRun& run_;
    // Within a step: the button or the keys are down, and were let go.
    bool pressed_ = false;
    bool released_ = false;
};

}  // namespace brn
