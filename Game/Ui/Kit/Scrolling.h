// What all the scrolling lists share: the scroll bar, and rows of equal height under the mouse and the wheel.
#pragma once

#include "Game/Ui/Kit/HitBox.h"

namespace brn::ui::kit {

constexpr float scroll_bar_width = 19;

// Two arrows that move `scroll` by `step`, within 0..`largest`, and between them a thumb for `visible` out of `total`.
// The thumb only shows the place; it cannot be dragged.
void scroll_bar(int id, Box box, float* scroll, float largest, float visible, float total, float step = 1,
                float shortest_thumb = 12);

// One frame of a list of rows. Making it takes the input; then the rows are painted, and last the bar.
class ScrollingRows {
public:
    static int visible_rows(Box area, float row_height);

    // `scroll` is the first visible row; the caller keeps it from frame to frame.
    ScrollingRows(int id, const char* label, Box area, int row_count, float row_height, float& scroll);

    const Hit& hit() const { return hit_; }
    int hovered_row() const { return hovered_row_; }  // -1 for none

    // The rows from first_row up to before end_row show, the last of them perhaps in part.
    int first_row() const { return static_cast<int>(scroll_); }
    int end_row() const { return std::min(first_row() + visible_ + 1, row_count_); }
    Box row_box(int row) const;

    // The mark of a selected row, or else of the hovered one.
    void draw_highlight(int row, Box box, bool selected) const;
    void draw_scroll_bar(Box box);

private:
    float largest_scroll() const { return static_cast<float>(std::max(row_count_ - visible_, 0)); }

    int id_;
    Box area_;
    int row_count_;
    float row_height_;
    float& scroll_;
    int visible_;
    Hit hit_;
    int hovered_row_ = -1;
};

}  // namespace brn::ui::kit
