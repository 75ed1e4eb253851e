// Framed, scrolling lists in Quorvale's look. Each answers the index that was clicked this frame, or -1, and keeps
// its scroll position under its id: two lists of one kind with the same id scroll together.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui {

using RowFn = std::function<void(int index, kit::Box box, bool hovered, bool selected)>;
using TileFn = std::function<void(int index, kit::Box box)>;

}  // namespace brn::ui

namespace brn::ui::kit {

// Rows of text, 18 units high. A selection that the caller changes is scrolled into view. `double_clicked` is set by
// a double click on an item, and never cleared.
int pick_list(int id, Box box, std::span<const std::string> items, int selected, bool* double_clicked = nullptr);

// Rows that the caller paints.
int row_list(int id, Box box, int row_count, float row_height, int selected, const RowFn& paint_row);

// Square tiles that the caller paints, 4 units apart.
int tile_grid(int id, Box box, int tile_count, float tile_size, int selected, const TileFn& paint_tile);

}  // namespace brn::ui::kit
