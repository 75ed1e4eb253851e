// Building the tree of a layout page.
#include "Tools/SampleData/Menus/LayoutPage.h"

#include <cmath>

#include "Engine/Core/Text.h"
#include "Tools/SampleData/Menus/ButtonSizes.h"

namespace sample::menus {
namespace {

// Composes a menu page as a tree of nodes and hands it over as a text file. The LayoutPage helpers
// append elements to the root node through LayoutBlock, a thin handle that writes keys into the
// node it refers to. Buttons, toggles and tabs get their size from place_strip, which notes the
// sprites it can't find. write comes last: it reports those notes and passes on the finished tree.
constexpr Rect whole_page = {0, 0, 1024, 768};
constexpr Rect top_bar = {0, 0, 1024, 84};
constexpr Rect wordmark = {10, 6, 268, 70};
constexpr Rect bottom_bar = {0, 746, 1024, 768};
constexpr Rect ticker_place = {264, 748, 760, 768};
constexpr Colour panel_ground = rgb(0x12140F, 0.82f);

constexpr float card_grid_width = 633;
constexpr std::string_view left_arrow = "m_left_1";
constexpr std::string_view right_arrow = "m_right_1";
constexpr std::string_view usual_tab = "userall_1";

std::vector<std::string> whole_numbers(std::initializer_list<float> numbers) {
    std::vector<std::string> words;
    for (const float number : numbers) {
        words.push_back(std::to_string(std::lround(number)));
    }
    return words;
}

}  // namespace

LayoutBlock& LayoutBlock::set(const std::string& key, std::string_view text) {
    node_.values[key] = {'"' + std::string(text) + '"'};
    return *this;
}

LayoutBlock& LayoutBlock::set(const std::string& key, int number) {
    node_.values[key] = {std::to_string(number)};
    return *this;
}

LayoutBlock& LayoutBlock::set(const std::string& key, Colour colour) {
    // Alpha goes first, then red, green and blue, scaled to 0..255 and rounded: black at 0.25
    // alpha gives 64, 0, 0, 0.
    node_.values[key] = whole_numbers({255 * colour.a, 255 * colour.r, 255 * colour.g, 255 * colour.b});
    return *this;
}

LayoutBlock LayoutBlock::add(std::string kind, int id, Rect rect) {
    return add(std::move(kind), rect).set("ID", id);
}

LayoutBlock LayoutBlock::add(std::string kind, Rect rect) {
    // The handle can be const because it only holds a reference: the node behind it still takes
    // the key.
    const LayoutBlock child = add(std::move(kind));
    child.node_.values["RECT"] = whole_numbers({rect.left, rect.top, rect.right, rect.bottom});
    return child;
}

LayoutBlock LayoutBlock::add(std::string kind) {
    node_.children.push_back({.kind = std::move(kind)});
    return LayoutBlock(node_.children.back());
}

void LayoutPage::backdrop() {
    sprite("default_bottom", whole_page);
    bars();
}

void LayoutPage::bars() {
    sprite("top_bar", top_bar);
    sprite("qv_mark_1", wordmark);
    sprite("bottom_bar", bottom_bar);
}

void LayoutPage::panel(Rect rect, std::string_view title) {
    // Shadow, ground, header and frame go in this order because later elements cover earlier ones;
    // the frame comes last to keep its lines over the header.
    fill(rect.moved({3, 4}), black.with_alpha(0.25f));
    fill(rect, panel_ground);
    if (!title.empty()) {
        const Rect header = {rect.left, rect.top, rect.right, rect.top + panel_header_height};
        sprite("panel_header", header);
        // A lime mark 4 wide and 8 high, centred in the 24 high header; the title starts 4 units
        // to its right.
        fill({header.left + 9, header.top + 8, header.left + 13, header.top + 16}, look::lime);
        label(header.inset(17, 4), title, look::paper);
    }
    frame(rect);
}

void LayoutPage::sprite(std::string_view name, Rect rect) {
    LayoutBlock(root_).add("IMAGE", rect).set("UNITTEX", name);
}

void LayoutPage::fill(Rect rect, Colour colour) {
    LayoutBlock(root_).add("IMAGE", rect).set("BACKCOLOR", colour);
}

void LayoutPage::frame(Rect rect) {
    LayoutBlock(root_).add("LINEFRAME", rect);
}

void LayoutPage::label(Rect rect, std::string_view words, Colour colour) {
    LayoutBlock(root_).add("TEXT", rect).set("TEXT", words).set("FONTCOLOR", colour);
}

Rect LayoutPage::place_strip(std::string_view sprite, Point top_left, float width) {
    const std::optional<StripSize> size = strip_size(sprite);
    if (!size) {
        // A missing sprite doesn't stop the page: it is noted once per use, the element gets an
        // empty rectangle, and write reports the failure.
        unknown_sprites_.emplace_back(sprite);
        return {};
    }
    return Rect{0, 0, width > 0 ? width : static_cast<float>(size->width), static_cast<float>(size->height)}.moved(
        top_left);
}

void LayoutPage::button(int id, std::string_view sprite, Point top_left, float width) {
    add("BUTTON", id, place_strip(sprite, top_left, width)).set("UNITTEX", sprite);
}

void LayoutPage::toggle(int id, std::string_view sprite, Point top_left, float width) {
    add("TAB", id, place_strip(sprite, top_left, width)).set("UNITTEX", sprite);
}

void LayoutPage::tabs(int id, Point top_left, const std::vector<Tab>& tabs, float width, float gap) {
    // Nothing else joins the root inside the loop, so this handle stays good while its tabs are
    // added.
    LayoutBlock control = LayoutBlock(root_).add("TABCTRL").set("ID", id);
    for (const Tab& tab : tabs) {
        // A tab without a sprite borrows the size of usual_tab, though its UNITTEX is still
        // written, as an empty text.
        const Rect place = place_strip(tab.sprite.empty() ? usual_tab : tab.sprite, top_left, width);
        control.add("TAB", tab.id, place).set("UNITTEX", tab.sprite);
        // From x 652 with width 78 and gap 3, four tabs start at 652, 733, 814 and 895.
        top_left.x = place.right + gap;
    }
}

LayoutBlock LayoutPage::list(int id, Rect rect, const std::vector<Column>& columns) {
    LayoutBlock list = add("LISTBOX", id, rect).set("SCROLLID", id);
    for (const Column& column : columns) {
        list.add("COLUMN").set("TITLE", column.title).set("WIDTH", column.width);
    }
    return list;
}

void LayoutPage::arrow_bar(int id, Rect rect) {
    sprite("bg_gray_1", rect);
    add("HORIZBAR", id, rect.inset(2, 0)).set("LEFTUT", left_arrow).set("RIGHTUT", right_arrow);
}

void LayoutPage::value_bar(int id, Rect rect) {
    add("VALUEBAR", id, rect).set("BOTTOMUT", "value_bottom_1").set("BARUT", "durability_bar_1");
}

void LayoutPage::ticker(int id, std::string_view message) {
    add("FLOWTEXT", id, ticker_place).set("COLOR", look::gold).set("MSG", message);
}

void LayoutPage::card_grid(int id, Point top_left, float height) {
    add("BTNON3BTNCTRL", id, Rect{0, 0, card_grid_width, height}.moved(top_left));
}

void LayoutPage::force_strip(int id, Rect rect) {
    // Measured at the origin, then moved to both ends; the right arrow takes the left one's size.
    const Rect arrow = place_strip(left_arrow, {}, 0);
    const float arrow_top = std::round(rect.centre().y - arrow.height() / 2);
    LayoutBlock strip = add("HORIZBARCTRL", id, rect);
    strip.add("LEFT", arrow.moved({rect.left, arrow_top})).set("UNITTEX", left_arrow);
    strip.add("RIGHT", arrow.moved({rect.right - arrow.width(), arrow_top})).set("UNITTEX", right_arrow);

    const Rect room = rect.inset(arrow.width() + 4, 0);
    // A slot needs its own height plus 2 units. With arrows 16 wide, a 300 x 30 strip leaves 300 -
    // 2 * 20 = 260 units, and 260 / 32 floors to 8 slots.
    const float slot_count = std::floor(room.width() / (rect.height() + 2));
    // A room too narrow for one slot gives a count of 0 or less, so the loop and its division are
    // skipped.
    for (float slot = 0; slot < slot_count; ++slot) {
        // The slots share the whole room evenly: in that strip their middles lie 32.5 units apart.
        const float middle = room.left + (slot + 0.5f) * room.width() / slot_count;
        strip.add("IMAGE", {middle - rect.height() / 2, rect.top, middle + rect.height() / 2, rect.bottom});
    }
}

void LayoutPage::write(Collector& files) const {
    // Unknown sprites don't hold the page back: its file is added after the failures are reported.
    for (const std::string& sprite : unknown_sprites_) {
        files.fail(name_ + " names the unknown button " + sprite);
    }
    files.add_text(LibraryKind::lobby, eng::lower_ascii(name_) + ".txt", qv::write_layout(root_));
}

}  // namespace sample::menus
