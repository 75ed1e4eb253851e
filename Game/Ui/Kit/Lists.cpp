// The pick list, the row list and the tile grid.
#include "Game/Ui/Kit/Lists.h"

#include <map>

#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Kit/Frames.h"
#include "Game/Ui/Kit/Scrolling.h"
#include "Game/Ui/Kit/Text.h"

namespace brn::ui::kit {
namespace {

constexpr float pick_row_height = 18;
constexpr float tile_gap = 4;
constexpr int tile_scroll_bar_ids = 50000;
constexpr ImU32 tile_ground = rgb(0x282825);

struct PickListState {
    float scroll = 0;
    // Starting at -2 makes the first frame with a selection count as a change, so the list opens
    // scrolled to it.
    int last_selected = -2;  // no index, nor "none"
};

// References into a std::map stay valid when other ids are added, so a scroll held by one list
// survives a row painter that opens another.
std::map<int, PickListState> pick_lists;
std::map<int, float> row_list_scrolls;
std::map<int, float> tile_grid_scrolls;

// Inside the frame's top and bottom lines, and beside the scroll bar.
Box content_of(Box box) {
    return box.left_part(box.width() - scroll_bar_width).inset(0, 1);
}

// Draws the list and answers the clicked row. The window's clip, and not only the drawing's, holds the rows, so that
// the hidden part of a row that shows in part, and the buttons in it, take no clicks from what lies beside the list.
int draw_rows(ScrollingRows& rows, Box box, int selected, const RowFn& paint_row) {
    dark_box(box);
    const Box content = content_of(box);
    ImGui::PushClipRect(top_left(content), bottom_right(content), true);
    for (int row = rows.first_row(); row < rows.end_row(); ++row) {
        Box row_box = rows.row_box(row);
        // Keeps the highlight off the frame's left line, which dark_box has already drawn.
        row_box.left += 1;
        rows.draw_highlight(row, row_box, row == selected);
        paint_row(row, row_box, row == rows.hovered_row(), row == selected);
    }
    ImGui::PopClipRect();
    // clicked_row reads the hit stored here, so asking for it earlier would find no click.
    rows.take_hit();
    rows.draw_scroll_bar(box.right_part(scroll_bar_width));
    return click_if(rows.clicked_row() >= 0) ? rows.clicked_row() : -1;
}

// Turns tile numbers into boxes and back. With 5 columns and first_row 2, tile 13 stands in column
// 3 of the top visible row.
struct TileLayout {
    ImVec2 origin;  // of the first visible tile
    float size;
    int columns;
    int first_row = 0;

    float step() const { return size + tile_gap; }

    Box box_of(int tile) const {
        return Box::sized(origin.x + static_cast<float>(tile % columns) * step(),
                          origin.y + static_cast<float>(tile / columns - first_row) * step(), size, size);
    }

    // -1 in the margins and in the gaps between tiles.
    int tile_at(ImVec2 point) const {
        // The division finds the cell, gap included, and the box test below then refuses the gap.
        // With tiles of 36 units the step is 40, so a point 38 units right of the origin falls in
        // column 0 but outside its tile, and gives -1.
        const ImVec2 place = (point - origin) / step();
        const int column = static_cast<int>(place.x);
        const int tile = column + columns * (first_row + static_cast<int>(place.y));
        return column < columns && box_of(tile).contains(point) ? tile : -1;
    }
};

void draw_tile_marks(Box tile, bool selected, bool hovered) {
    if (selected) {
        // Two frames side by side make a double line, the outer one lying in the gap between
        // tiles.
        outline_rect(tile.inset(-1), colours::accent);
        outline_rect(tile, colours::accent);
    } else if (hovered) {
        outline_rect(tile.inset(-1), with_alpha(colours::bright_text, 200));
    }
}

}  // namespace

int pick_list(int id, Box box, std::span<const std::string> items, int selected, bool* double_clicked) {
    PickListState& state = pick_lists[id];
    // Done on a change alone; doing it each frame would pull the list back whenever the user
    // scrolls away from the selection.
    if (selected != state.last_selected && selected >= 0) {
        // Moves the list no further than needed. With 10 visible rows and row 25 selected, a
        // scroll of 0 becomes 16, which puts the row last; with row 3 selected, a scroll of 10
        // becomes 3, which puts it first.
        const int rows_above = ScrollingRows::visible_rows(content_of(box), pick_row_height) - 1;
        state.scroll =
            std::clamp(state.scroll, static_cast<float>(selected - rows_above), static_cast<float>(selected));
    }

    ScrollingRows rows(id, "##pick", content_of(box), static_cast<int>(items.size()), pick_row_height, state.scroll);
    // ImGui reports a double click wherever the mouse is; the hovered row ties it to an item of
    // this list.
    if (double_clicked && rows.hovered_row() >= 0 && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        *double_clicked = true;
    }
    const int clicked = draw_rows(rows, box, selected, [items](int index, Box row, bool, bool is_selected) {
        text({row.left + 3, row.top, row.right - 2, row.bottom}, items[static_cast<size_t>(index)],
             is_selected ? white() : colours::label);
    });
    // Recording the click as the selection keeps the list still when the caller adopts it. If the
    // caller keeps its old selection instead, the next frame sees a change and scrolls back to
    // that.
    state.last_selected = clicked >= 0 ? clicked : selected;
    return clicked;
}

int row_list(int id, Box box, int row_count, float row_height, int selected, const RowFn& paint_row) {
    // Unlike in pick_list, a selection that changes does not move the scroll.
    ScrollingRows rows(id, "##rows", content_of(box), row_count, row_height, row_list_scrolls[id]);
    return draw_rows(rows, box, selected, paint_row);
}

int tile_grid(int id, Box box, int tile_count, float tile_size, int selected, const TileFn& paint_tile) {
    const Box area = content_of(box);
    const auto tiles_in = [tile_size](float length) {
        // A gap stands before the first tile and after the last: 204 units hold (204 - 4) / 40 = 5
        // tiles of 36. The minimum of 1 keeps the divisions by columns valid.
        return std::max(static_cast<int>((length - tile_gap) / (tile_size + tile_gap)), 1);
    };
    TileLayout tiles = {{box.left + tile_gap, box.top + tile_gap}, tile_size, tiles_in(area.width())};
    // Rounds up, so 11 tiles in 5 columns take 3 rows.
    const int row_count = (tile_count + tiles.columns - 1) / tiles.columns;
    const int visible = tiles_in(box.height());
    const auto largest_scroll = static_cast<float>(std::max(row_count - visible, 0));

    const Hit hit = hit_box(id, "##tiles", area);
    float& scroll = tile_grid_scrolls[id];
    // One notch is one row. The clamp also brings the scroll back when the grid has lost tiles
    // since the last frame.
    scroll = std::clamp(scroll - (hit.hovered ? mouse_wheel() : 0), 0.0f, largest_scroll);
    tiles.first_row = static_cast<int>(scroll);
    int hovered = hit.hovered ? tiles.tile_at(mouse_pos()) : -1;
    // The last row may be partly empty, and its empty places are no tiles.
    if (hovered >= tile_count) hovered = -1;

    dark_box(box);
    push_clip(area.right_part(area.width() - 1));
    // One row more than fits whole is painted, as it may show in part; the clip cuts the rest.
    const int end = std::min(tile_count, tiles.columns * (tiles.first_row + visible + 1));
    for (int tile = tiles.columns * tiles.first_row; tile < end; ++tile) {
        fill_rect(tiles.box_of(tile), tile_ground);
        paint_tile(tile, tiles.box_of(tile));
        draw_tile_marks(tiles.box_of(tile), tile == selected, tile == hovered);
    }
    pop_clip();
    scroll_bar(id + tile_scroll_bar_ids, box.right_part(scroll_bar_width), &scroll, largest_scroll,
               static_cast<float>(visible), static_cast<float>(row_count));
    return click_if(hit.clicked && hovered >= 0) ? hovered : -1;
}

}  // namespace brn::ui::kit
