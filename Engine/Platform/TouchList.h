// The fingers on a touch screen, as one frame sees them.
#pragma once

#include <vector>

namespace eng {

struct Touch {
    int id = 0;                      // the same for as long as the finger stays down
    float x = 0, y = 0;              // now, in client pixels
    float start_x = 0, start_y = 0;  // where it went down
    bool began = false;              // went down during this frame: only then may it start a control
    bool lifted = false;             // a tap that is over already; it is listed for this one frame
};

class TouchList {
public:
    const std::vector<Touch>& current() const { return touches_; }

    void begin_frame();
    void press(int id, float x, float y);
    void move(int id, float x, float y);
    void release(int id);
    void clear() { touches_.clear(); }

private:
    std::vector<Touch> touches_;
};

}  // namespace eng
