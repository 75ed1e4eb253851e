// The scroll bar and the arithmetic of rows.
#include "Game/Ui/Kit/Scrolling.h"

#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Sprites.h"

namespace brn::ui::kit {
namespace {

constexpr float arrow_height = 20;
// With two frames, a pressed arrow shows the hovered one, because Hit::frame stops at the last.
constexpr int arrow_frames = 2;
constexpr float rows_a_notch = 3;

bool scroll_arrow(int id, const char* label, std::string_view sprite_name, Box box) {
    const Hit hit = hit_box(id, label, box);
    sprite(sprite_name, hit.frame(arrow_frames), arrow_frames, box);
    return hit.clicked;
}

}  // namespace

void scroll_bar(int id, Box box, float* scroll, float largest, float visible, float total, float step,
                float shortest_thumb) {
    fill_rect(box, colours::scroll_track);
    if (scroll_arrow(id, "##up", "scroll_up_button_1", box.top_part(arrow_height))) {
        *scroll = std::max(*scroll - step, 0.0f);
    }
    if (scroll_arrow(id, "##down", "scroll_down_button_1", box.bottom_part(arrow_height))) {
        *scroll = std::min(*scroll + step, largest);
    }
    // The arrows are drawn even when nothing can scroll; the thumb is not, as both values are
    // divisors below.
    if (largest <= 0 || total <= 0) return;
    const Box track = box.inset(5, arrow_height + 2);
    // The thumb takes the visible share of the track: 10 of 40 rows in a track of 200 give 50. At
    // scroll 15 of 30 it then stands (200 - 50) x 15 / 30 = 75 down.
    const float length = std::max(track.height() * visible / total, shortest_thumb);
    fill_rect(track.top_part(length).moved(0, (track.height() - length) * *scroll / largest), colours::scroll_thumb);
}

int ScrollingRows::visible_rows(Box area, float row_height) {
    return std::max(static_cast<int>(area.height() / std::max(row_height, 1.0f)), 1);
}

ScrollingRows::ScrollingRows(int id, const char* label, Box area, int row_count, float row_height, float& scroll)
    : id_(id),
      label_(label),
      area_(area),
      row_count_(row_count),
      row_height_(std::max(row_height, 1.0f)),
      scroll_(scroll),
      visible_(visible_rows(area, row_height)) {
    // This asks about the hit box that take_hit lays later, so both have to use the same id, label
    // and area.
    const bool over = mouse_over(id, label, area);
    if (over) scroll_ -= mouse_wheel() * rows_a_notch;
    // Clamped even without the mouse, since the list may have become shorter since the last frame.
    scroll_ = std::clamp(scroll_, 0.0f, largest_scroll());
    if (!over) return;
    // Found after the wheel has moved the list, so that it names the row that is about to be
    // painted under the mouse.
    const int row = first_row() + static_cast<int>((mouse_pos().y - area.top) / row_height_);
    if (row >= 0 && row < row_count) hovered_row_ = row;
}

const Hit& ScrollingRows::take_hit() {
    hit_ = hit_box(id_, label_, area_);
    return hit_;
}

Box ScrollingRows::row_box(int row) const {
    // The scroll's fraction is dropped by first_row: at 4.7, row 4 stands at the very top. Slow
    // wheel movements still add up in the scroll itself.
    return area_.top_part(row_height_).moved(0, static_cast<float>(row - first_row()) * row_height_);
}

void ScrollingRows::draw_highlight(int row, Box box, bool selected) const {
    if (selected) {
        sprite("list_selected_1", box);
    } else if (row == hovered_row_) {
        fill_rect(box, colours::hovered_row);
    }
}

void ScrollingRows::draw_scroll_bar(Box box) {
    // An arrow moves the scroll after the rows have been painted, so its effect shows on the next
    // frame.
    scroll_bar(id_, box, &scroll_, largest_scroll(), static_cast<float>(visible_), static_cast<float>(row_count_));
}

}  // namespace brn::ui::kit
