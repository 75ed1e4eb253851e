// Follows fingers from their press to their release.
#include "Engine/Platform/TouchList.h"

namespace eng {

void TouchList::begin_frame() {
    std::erase_if(touches_, [](const Touch& touch) { return touch.lifted; });
    for (Touch& touch : touches_) {
        touch.began = false;
    }
}

void TouchList::press(int id, float x, float y) {
    std::erase_if(touches_, [id](const Touch& touch) { return touch.id == id; });
    touches_.push_back({.id = id, .x = x, .y = y, .start_x = x, .start_y = y, .began = true});
}

void TouchList::move(int id, float x, float y) {
    for (Touch& touch : touches_) {
        if (touch.id != id) continue;
        touch.x = x;
        touch.y = y;
    }
}

void TouchList::release(int id) {
    for (Touch& touch : touches_) {
        if (touch.id == id) touch.lifted = true;
    }
    // A touch that no frame has seen yet stays for one, so that a quick tap is not lost.
    std::erase_if(touches_, [](const Touch& touch) { return touch.lifted && !touch.began; });
}

}  // namespace eng
