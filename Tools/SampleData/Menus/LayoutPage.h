// Writing a layout page of the menus, in layout units (1024 x 768). Elements are painted in the order they are added.
//
//   LayoutPage page("Page1");
//   page.panel({30, 100, 470, 500}, "CHANNELS");
//   page.list(1, {34, 128, 466, 496}, {{"Channel", 220}, {"Players", 100}, {"Load"}});
//   page.button(11, "entrance_1", {374, 508});
//   page.write(files);
#pragma once

#include "Data/Lobby/Layout.h"
#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Menus/Look.h"

namespace sample::menus {

// A block that has just been added, for giving it more keys or children. Good until its parent gets another child.
class LayoutBlock {
public:
    explicit LayoutBlock(qv::LayoutNode& node) : node_(node) {}

    LayoutBlock& set(const std::string& key, std::string_view text);
    LayoutBlock& set(const std::string& key, int number);
    LayoutBlock& set(const std::string& key, Colour colour);

    LayoutBlock add(std::string kind, int id, Rect rect);
    LayoutBlock add(std::string kind, Rect rect);  // without an id
    LayoutBlock add(std::string kind);             // nor a place

private:
    qv::LayoutNode& node_;
};

class LayoutPage {
public:
    static constexpr float panel_header_height = 24;

    struct Column {
        std::string title;
        int width = 60;  // the last column takes what is left
    };

    struct Tab {
        int id = 0;
        std::string sprite;  // empty for a tab that the screen labels
    };

    explicit LayoutPage(std::string name) : name_(std::move(name)) {}

    // Any kind of element, such as "USERCTRL".
    LayoutBlock add(std::string kind, int id, Rect rect) { return LayoutBlock(root_).add(std::move(kind), id, rect); }

    // The still parts, which have no id.
    void backdrop();  // the map table, and then the bars
    void bars();      // the top bar with the game's name, down to y 75, and the status bar from y 746
    void panel(Rect rect, std::string_view title = {});
    void sprite(std::string_view name, Rect rect);
    void fill(Rect rect, Colour colour);
    void frame(Rect rect);
    void label(Rect rect, std::string_view words, Colour colour = look::silver);

    // These take their height from the sprite (see ButtonSizes.h), and its width unless one is given.
    void button(int id, std::string_view sprite, Point top_left, float width = 0);
    void toggle(int id, std::string_view sprite, Point top_left, float width = 0);

    // In a row, `gap` apart. Tabs without a sprite are as large as a sub-tab.
    void tabs(int id, Point top_left, const std::vector<Tab>& tabs, float width = 0, float gap = 3);

    LayoutBlock text(int id, Rect rect) { return add("TEXT", id, rect); }
    LayoutBlock image(int id, Rect rect) { return add("IMAGE", id, rect); }
    LayoutBlock edit(int id, Rect rect, int limit) { return add("EDIT", id, rect).set("LIMITTEXT", limit); }
    LayoutBlock combo_box(int id, Rect rect) { return add("COMBOBOX", id, rect).set("STYLE", "up"); }
    LayoutBlock list(int id, Rect rect, const std::vector<Column>& columns);  // with a scroll bar
    void arrow_bar(int id, Rect rect);                                        // on a grey plate
    void value_bar(int id, Rect rect);
    void ticker(int id, std::string_view message = {});  // in the middle of the status bar

    // Three cards wide, which makes 633 units, and its scroll bar takes 22 more.
    void card_grid(int id, Point top_left, float height);

    // Square slots for force badges, as high as the rectangle, between two arrows.
    void force_strip(int id, Rect rect);

    void write(Collector& files) const;

private:
    Rect place_strip(std::string_view sprite, Point top_left, float width);

    std::string name_;
    qv::LayoutNode root_ = {.kind = "PAGE"};
    std::vector<std::string> unknown_sprites_;
};

}  // namespace sample::menus
