// What all the scrolling lists share: the scroll bar, and rows of equal height under the mouse and the wheel.
#pragma once

#include "Game/Ui/Kit/HitBox.h"

namespace brn::ui::kit {

constexpr float scroll_bar_width = 19;

// Two arrows that move `scroll` by `step`, within 0..`largest`, and between them a thumb for `visible` out of `total`.
// The thumb only shows the place; it cannot be dragged.
void scroll_bar(int id, Box box, float* scroll, float largest, float visible, float total, float step = 1,
                float shortest_thumb = 12);

// One frame of a list of rows. Making it applies the wheel and finds the row under the mouse; then the rows are
// painted; then take_hit lays the list's own hit box under what the rows hold, so that a button painted in a row takes
// its own clicks; last comes the bar.
class ScrollingRows {
public:
    static int visible_rows(Box area, float row_height);

    // `scroll` is the first visible row; the caller keeps it from frame to frame.
    ScrollingRows(int id, const char* label, Box area, int row_count, float row_height, float& scroll);

    // The row under the mouse, -1 for none. It counts as hovered over a button that it holds too.
    int hovered_row() const { return hovered_row_; }

    // Once, after the rows are painted. A click that a row's button took is not the list's.
    const Hit& take_hit();
    const Hit& hit() const { return hit_; }
    int clicked_row() const { return hit_.clicked ? hovered_row_ : -1; }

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
    const char* label_;
    Box area_;
    int row_count_;
    float row_height_;
    float& scroll_;
    int visible_;
    Hit hit_;
    int hovered_row_ = -1;
};

}  // namespace brn::ui::kit
