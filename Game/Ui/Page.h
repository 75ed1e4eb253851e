// A screen that is laid out by one of Quorvale's layout files. draw() paints its still parts behind every window; the
// screen then calls one function for each live element, naming it by its id in the file. An element that is missing,
// or has no proper rectangle, draws nothing and reports nothing.
//
// Everything but load and element_rect belongs between kit::begin_screen (or begin_window) and its end.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "Data/Lobby/Layout.h"
#include "Game/Ui/Fonts.h"
#include "Game/Ui/Kit/Colours.h"
#include "Game/Ui/Kit/LayoutSpace.h"
#include "Game/Ui/Pictures.h"

namespace brn::ui {

struct ListCell {
    std::string text;
    ImU32 colour = white();
    Align align = Align::left;
    bool bold = true;
    ImageRef icon;  // 16 x 16, before the text
    Sprite sprite;  // in the same place, when there is no icon
};

struct ListRow {
    std::vector<ListCell> cells;  // one a column
    int key = -1;                 // the caller's name for the row
};

struct ListHit {
    bool clicked = false;
    bool double_clicked = false;
    bool right_clicked = false;  // also below the last row
    int key = -1;                // of the row under the mouse
};

// One card of a grid, for the screen to paint. It may lie partly outside the grid, which clips it.
struct Card {
    static constexpr float width = 203;
    static constexpr float height = 144;

    kit::Box box;
    int index = 0;
    bool hovered = false;
    bool selected = false;

    // The name along the top, in yellow when the card is selected, and a smaller line below it.
    void draw_labels(std::string_view name, std::string_view line, ImU32 line_colour, ImU32 name_colour) const;
};

using CardFn = std::function<void(const Card&)>;

struct LogLine {
    std::string text;
    ImU32 colour = white();
};

class Page {
public:
    // A failed load clears loaded() and leaves the elements as they were.
    bool load(const qv1::data::AssetManager& assets, std::string_view name);
    bool loaded() const { return loaded_; }
    const qv::LayoutNode& root() const { return root_; }

    // Leaves out the listed elements, though not their children.
    void draw(std::initializer_list<int> skipped_ids = {}) const;

    // Of the given kind, or of any.
    std::optional<kit::Box> element_rect(int id, std::string_view kind = {}) const;

    // BUTTON. True on a click while enabled. `sprite_name` replaces the file's sprite; `held` shows it pressed.
    bool draw_button(int id, bool enabled = true, const char* sprite_name = nullptr, const char* hint = nullptr,
                     bool held = false) const;

    // A TAB by itself. True on a click.
    bool draw_toggle(int id, bool on) const;

    // TEXT.
    void draw_text(int id, std::string_view text, ImU32 colour = white(), Align align = Align::left,
                   bool bold = true) const;
    void draw_wrapped_text(int id, std::string_view text, ImU32 colour = white()) const;

    // TEXT, as a log that follows its newest line unless the player has scrolled up. The lines begin `top_band`
    // layout units down, below whatever the screen puts along the log's top.
    void draw_log(int id, std::span<const LogLine> lines, float top_band = 0) const;

    // IMAGE. With `fit` the picture keeps its proportions.
    void draw_image(int id, const ImageRef& picture, bool fit = false) const;

    // VALUEBAR.
    void draw_value_bar(int id, float fraction, ImU32 tint = white()) const;

    // HORIZBAR. Answers -1 for a click on the left arrow, +1 for the right one, else 0.
    int draw_horiz_bar(int id, std::string_view text, bool enabled = true) const;

    // FLOWTEXT, with this text or else the file's.
    void draw_flow_text(int id, std::string_view text = {}) const;

    // EDIT. True on the frame that Enter is pressed in it.
    bool draw_edit(int id, std::string& text, const char* placeholder = nullptr, bool password = false) const;

    // LISTBOX. The titles replace those of the file's first columns.
    ListHit draw_list_box(int id, std::span<const ListRow> rows, int selected_key,
                          std::span<const std::string> column_titles = {}) const;

    // LISTBOX's ground and title bar alone, for rows that the caller paints with a scroll bar of its own. Answers
    // the place below the title bar, scroll bar's column included.
    std::optional<kit::Box> draw_list_frame(int id, std::span<const std::string> column_titles = {}) const;

    // BTNON3BTNCTRL: cards in rows of three. Answers the one that was clicked, or -1.
    int draw_card_grid(int id, int card_count, int selected, const CardFn& paint_card) const;

    // COMBOBOX. Keeps `selected` within the items; true on the frame that one is picked.
    bool draw_combo_box(int id, int& selected, std::span<const std::string> items) const;

    // TABCTRL or BTNTABCTRL. Answers the id of the tab that was clicked, or -1. The labels go to the tabs in file
    // order; one without a label shows its sprite.
    int draw_tab_ctrl(int id, int selected_tab, const std::function<bool(int)>& enabled = {},
                      std::span<const std::string> labels = {}) const;

private:
    qv::LayoutNode root_;
    bool loaded_ = false;

    // By element id: in rows for a list, and in layout units for a grid.
    mutable std::map<int, float> list_scrolls_;
    mutable std::map<int, float> grid_scrolls_;
};

// Nothing unless the node has a RECT that is wider than nothing and reaches into the screen.
std::optional<kit::Box> node_rect(const qv::LayoutNode& node);

// A key of four numbers: alpha, red, green, blue.
std::optional<ImU32> layout_color(const qv::LayoutNode& node, std::string_view key);

// Paints the still part of the node and of everything below it.
void draw_layout_element(ImDrawList* list, const qv::LayoutNode& node, std::initializer_list<int> skipped_ids = {});

}  // namespace brn::ui
