// A page's scrolling elements: lists with columns, grids of cards and the chat log.
#include <algorithm>

#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Kit/Scrolling.h"
#include "Game/Ui/Pages/Element.h"

namespace brn::ui {
namespace {

using kit::Box;

// Title bar, rows and icons are measured in the same units as the boxes of the layout, before any
// scaling by the kit.
constexpr float title_bar_height = 23;
constexpr float row_height = 21;
constexpr float icon_size = 16;
constexpr int default_column_width = 60;
constexpr ImU32 title_bar = rgb(0x222220, 235);
constexpr ImU32 column_divider = rgb(0x60605C);

constexpr int cards_a_row = 3;
constexpr ImVec2 card_pitch{213, 152};
constexpr float card_margin = 2;
constexpr int card_frames = 3;
// A card's id is the grid's id times this plus its index, so card 5 of grid 12 gets 12005. A grid
// with more than 1000 cards would run into the ids of the grid numbered one higher.
constexpr int card_ids_a_grid = 1000;
constexpr ImU32 picked_card_name = rgb(0xE0E85A);

// The log keeps following while it is scrolled to within this many pixels of its end.
constexpr float log_follow_pixels = 4;

// Holds only the horizontal extent. The row supplies top and bottom, so one set of columns serves
// every row of the list.
struct Column {
    std::string title;
    float left = 0;
    float right = 0;

    Box in(Box row) const { return {left, row.top, right, row.bottom}; }
};

// The last column takes up what the others leave of the rows.
std::vector<Column> columns_of(const qv::LayoutNode& list, Box rows, std::span<const std::string> titles) {
    std::vector<Column> columns;
    for (const qv::LayoutNode& child : list.children) {
        if (child.kind != "COLUMN") continue;
        // Each column starts where the one before it ends: with rows from 10 and widths 60 and
        // 100, they span 10 to 70 and 70 to 170.
        const float left = columns.empty() ? rows.left : columns.back().right;
        // Before the push, `columns.size()` is the index of the new column. A title from the
        // caller replaces the layout's own, and columns past the end of `titles` keep theirs.
        columns.push_back({columns.size() < titles.size() ? titles[columns.size()] : child.get_text("TITLE"), left,
                           left + static_cast<float>(child.get_int("WIDTH", default_column_width))});
    }
    // Only ever widens the last column. Columns that together are wider than the rows keep their
    // widths and run past the right edge.
    if (!columns.empty()) columns.back().right = std::max(columns.back().right, rows.right);
    return columns;
}

void draw_title_bar(Box bar, float rows_right, const std::vector<Column>& columns) {
    kit::fill_rect(bar, title_bar);
    for (const Column& column : columns) {
        // A column that runs past the rows has its title centred in the part that is left of
        // `rows_right`.
        kit::text({column.left, bar.top, std::min(column.right, rows_right), bar.bottom}, column.title, white(),
                  Align::centre);
        // The last column is recognised by its address, so the loop has to go by reference. It
        // gets no divider on its right.
        if (&column != &columns.back())
            kit::line(column.right, bar.top + 5, column.right, bar.bottom - 5, column_divider);
    }
}

void draw_cell(const ListCell& cell, Box box) {
    Box words = box.inset(2, 0);
    // A texture in `icon` wins over `sprite` and is drawn whole, as a Sprite's default corners are
    // 0,0 and 1,1. With neither, the cell is only text.
    if (const Sprite icon = cell.icon ? Sprite{cell.icon.texture} : cell.sprite) {
        // An icon without text is centred: in a cell 60 wide it starts at (60 - 16) / 2 = 22.
        // Beside text it starts at 3.
        const float indent = cell.text.empty() ? (box.width() - icon_size) / 2 : 3;
        const Box place = box.left_part(icon_size).moved(indent, 0).middle_band(icon_size);
        ImGui::GetWindowDrawList()->AddImage(icon.texture, top_left(place), bottom_right(place), icon.uv0, icon.uv1);
        words.left += icon_size + 2;
    }
    kit::text(words, cell.text, cell.colour, cell.align, cell.bold);
}

// Call it after `take_hit`, with the same rows that `scrolling` was made for, since the hovered
// row is used as an index into them.
ListHit hit_of(const kit::ScrollingRows& scrolling, std::span<const ListRow> rows) {
    // A right click counts anywhere over the list, also below the last row. The hit then has no
    // row's key, so a caller has to allow for that.
    ListHit hit = {.right_clicked = scrolling.hit().hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Right)};
    if (scrolling.hovered_row() < 0) return hit;
    hit.key = rows[static_cast<size_t>(scrolling.hovered_row())].key;
    hit.clicked = scrolling.hit().clicked;
    // ImGui reports a double click wherever the mouse is, so it is asked only once a row is known
    // to be under the pointer.
    hit.double_clicked = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    return hit;
}

// Cards fill the grid row by row. Index 4 is in column 1 of row 1, so its left is 2 + 213 from the
// grid's and its top 2 + 152 less the scroll.
Box card_box(Box grid, int index, float scroll) {
    return Box::sized(grid.left + card_margin + static_cast<float>(index % cards_a_row) * card_pitch.x,
                      grid.top + card_margin + static_cast<float>(index / cards_a_row) * card_pitch.y - scroll,
                      Card::width, Card::height);
}

// True when it was clicked. The card's hit box is laid after what the painter puts on it, under it, so that the
// buttons there take their clicks.
bool draw_card(int id, Card card, Box grid, const CardFn& paint_card) {
    // The part of the card inside the grid. Hovering and clicking go by it, so that a
    // half-scrolled card does not react above or below the grid.
    const Box visible = {card.box.left, std::max(card.box.top, grid.top), card.box.right,
                         std::min(card.box.bottom, grid.bottom)};
    // The painter needs to know about hovering before the hit box exists, so it is asked for ahead
    // of it, with the same id, label and box.
    card.hovered = kit::mouse_over(id, "##card", visible);
    const int frame = card.hovered ? kit::hovered_frame : kit::resting_frame;
    // Selection takes precedence over hovering, so a picked card looks the same under the mouse.
    kit::sprite("item_bottom_1", card.selected ? kit::pressed_frame : frame, card_frames, card.box);
    paint_card(card);
    return click_if(kit::hit_box(id, "##card", visible).clicked);
}

void draw_log_lines(std::span<const LogLine> lines) {
    kit::push_bold_font();
    // A wrap position of 0 breaks lines at the right edge of the log's window. Each push here has
    // its pop below, in reverse order.
    ImGui::PushTextWrapPos(0);
    for (const LogLine& line : lines) {
        ImGui::PushStyleColor(ImGuiCol_Text, line.colour);
        // Unformatted, so that a percent sign in a line is shown as it is.
        ImGui::TextUnformatted(line.text.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::PopTextWrapPos();
    ImGui::PopFont();
    // ImGui's scroll maximum still dates from the last frame's content, so a line added just now
    // does not count as having scrolled away. With a maximum of 200, a scroll of 197 follows to
    // the new end and one of 190 stays put.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - log_follow_pixels) ImGui::SetScrollHereY(1);
}

}  // namespace

void Card::draw_labels(std::string_view name, std::string_view line, ImU32 line_colour, ImU32 name_colour) const {
    // A selected card ignores `name_colour`.
    kit::text(box.inset(4, 2).top_part(20), name, selected ? picked_card_name : name_colour, Align::centre);
    kit::text(box.inset(6, 24).top_part(16), line, line_colour, Align::left, true, 11);
}

// Draws the panel and titles for a list whose rows the caller paints. Returns the area below the
// title bar, or nothing when the page has no such list.
std::optional<Box> Page::draw_list_frame(int id, std::span<const std::string> column_titles) const {
    const auto list = Element::of(root_.find(id, "LISTBOX"));
    if (!list) return std::nullopt;
    Box area = list->box;
    if (list->node.get_text("TITLEBAR") != "false") area.top += title_bar_height;
    Box columns_area = area;
    // The columns always leave room for a scroll bar, but the returned area still includes that
    // strip.
    columns_area.right -= kit::scroll_bar_width;
    kit::fill_rect(list->box, kit::colours::panel);
    if (area.top > list->box.top) {
        draw_title_bar(list->box.top_part(title_bar_height), columns_area.right,
                       columns_of(list->node, columns_area, column_titles));
    }
    return area;
}

ListHit Page::draw_list_box(int id, std::span<const ListRow> rows, int selected_key,
                            std::span<const std::string> column_titles) const {
    const auto list = Element::of(root_.find(id, "LISTBOX"));
    if (!list) return {};
    const bool has_title_bar = list->node.get_text("TITLEBAR") != "false";
    // Having the key is enough; its value is not looked at. Without it the rows get the full width
    // and no bar is drawn.
    const bool has_scroll_bar = list->node.values.contains("SCROLLID");
    Box area = list->box;
    if (has_title_bar) area.top += title_bar_height;
    if (has_scroll_bar) area.right -= kit::scroll_bar_width;
    const std::vector<Column> columns = columns_of(list->node, area, column_titles);

    kit::fill_rect(list->box, kit::colours::panel);
    if (has_title_bar) draw_title_bar(list->box.top_part(title_bar_height), area.right, columns);

    // The scroll position is kept in the page by list id, so it outlives this object, which is
    // made anew for each drawing.
    kit::ScrollingRows scrolling(id, "##rows", area, static_cast<int>(rows.size()), row_height, list_scrolls_[id]);
    kit::push_clip(area);
    // Only the rows in view are drawn, and the clip cuts those that stick out at either end.
    for (int index = scrolling.first_row(); index < scrolling.end_row(); ++index) {
        const ListRow& row = rows[static_cast<size_t>(index)];
        const Box box = scrolling.row_box(index);
        scrolling.draw_highlight(index, box, row.key == selected_key);
        // Cells without a column are left out, and columns without a cell stay blank.
        for (size_t cell = 0; cell < std::min(row.cells.size(), columns.size()); ++cell) {
            draw_cell(row.cells[cell], columns[cell].in(box));
        }
    }
    kit::pop_clip();
    // Comes before `hit_of`, which reads the hit from `scrolling`.
    scrolling.take_hit();
    if (has_scroll_bar) scrolling.draw_scroll_bar(list->box.right_part(kit::scroll_bar_width));
    return hit_of(scrolling, rows);
}

// Returns the index of the clicked card, or -1 when none was clicked or the page has no such grid.
int Page::draw_card_grid(int id, int card_count, int selected, const CardFn& paint_card) const {
    const std::optional<Box> grid = element_rect(id, "BTNON3BTNCTRL");
    if (!grid) return -1;
    const float visible_height = grid->height() - card_margin;
    // Rounds up to whole rows: 7 cards make (7 + 2) / 3 = 3 rows, or 456. In a grid 300 high, 298
    // are visible and the largest scroll is 158.
    const float content_height = static_cast<float>((card_count + cards_a_row - 1) / cards_a_row) * card_pitch.y;
    const float largest_scroll = std::max(content_height - visible_height, 0.0f);
    float& scroll = grid_scrolls_[id];
    // One notch of the wheel moves half a row of cards, 76, and turning it up lowers the scroll.
    if (ImGui::IsWindowHovered() && grid->contains(kit::mouse_pos())) scroll -= kit::mouse_wheel() * card_pitch.y / 2;
    // Clamped on every drawing and written back, so the view also returns to the end when the
    // number of cards shrinks.
    scroll = std::clamp(scroll, 0.0f, largest_scroll);

    kit::fill_rect(*grid, kit::colours::panel);
    int clicked = -1;
    // The window's clip and not only the list's, so that a card's buttons take no clicks where they are out of sight.
    ImGui::PushClipRect(top_left(*grid), bottom_right(*grid), true);
    for (int index = 0; index < card_count; ++index) {
        const Card card = {.box = card_box(*grid, index, scroll), .index = index, .selected = index == selected};
        // Cards wholly out of view are skipped, painter included, so `paint_card` can't be relied
        // on to run for every card.
        if (card.box.bottom < grid->top || card.box.top > grid->bottom) continue;
        if (draw_card(id * card_ids_a_grid + index, card, *grid, paint_card)) clicked = index;
    }
    ImGui::PopClipRect();

    const Box bar = Box::sized(grid->right + 3, grid->top, kit::scroll_bar_width, grid->height());
    // Keeps the bar's ImGui id apart from other widgets made with the same number.
    ImGui::PushID("##grid");
    // The cards are already drawn, so a scroll changed by the bar shows in the next frame, after
    // the clamp above.
    kit::scroll_bar(id, bar, &scroll, largest_scroll, visible_height, content_height, card_pitch.y, 14);
    ImGui::PopID();
    return clicked;
}

void Page::draw_log(int id, std::span<const LogLine> lines, float top_band) const {
    const std::optional<Box> whole = element_rect(id, "TEXT");
    if (!whole) return;
    kit::fill_rect(*whole, kit::colours::panel);
    Box inner = *whole;
    // A band taller than the log leaves an empty area instead of a negative height.
    inner.top = std::min(inner.top + top_band, inner.bottom);
    ImGui::SetCursorScreenPos(top_left(inner));
    // Every log's child window is named "##log"; the id is what gives each its own scroll
    // position.
    ImGui::PushID(id);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kit::scale_x(3), kit::scale_y(2)));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, kit::scale_x(10));
    ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, kit::colours::scroll_track);
    ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, kit::colours::scroll_thumb);
    // A child without a border ignores the window padding pushed above unless this flag is set.
    if (ImGui::BeginChild("##log", bottom_right(inner) - top_left(inner), ImGuiChildFlags_AlwaysUseWindowPadding,
                          ImGuiWindowFlags_NoBackground)) {
        draw_log_lines(lines);
    }
    // ImGui wants EndChild even when BeginChild returned false.
    ImGui::EndChild();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(2);
    ImGui::PopID();
}

}  // namespace brn::ui
