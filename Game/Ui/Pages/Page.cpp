// Loading a page, painting its still parts, and its simple live elements.
#include "Game/Ui/Page.h"

#include <algorithm>
#include <cstdlib>

#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Kit/HitBox.h"
#include "Game/Ui/Pages/Element.h"

namespace brn::ui {
namespace {

using kit::Box;

// Kinds whose still look is frame 0 of their UNITTEX strip. draw_still_part looks here last; a
// kind that matches neither its named cases nor this list, such as EDIT or COMBOBOX, paints
// nothing of its own, though its children are still visited.
constexpr std::string_view strip_kinds[] = {"BUTTON", "TAB", "BUTTONTAB", "LEFT", "RIGHT"};

// Labels for Quorvale's paid currencies, which this game does not have.
constexpr std::string_view hidden_words[] = {"Coin", "CASH"};

constexpr int default_edit_limit = 64;

// Takes the RECT as the file has it, even when it is empty or upside down, so that draw_text can
// put it right. Elsewhere node_rect adds the checks.
std::optional<Box> any_rect(const qv::LayoutNode& node) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!node.rect(left, top, right, bottom)) return std::nullopt;
    return Box{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
               static_cast<float>(bottom)};
}

bool is_listed(std::initializer_list<int> ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// A sprite name wins over BACKCOLOR; an image with neither paints nothing.
void draw_still_image(ImDrawList* list, const Element& image) {
    if (const std::string name = image.node.get_text("UNITTEX"); !name.empty()) {
        kit::draw_sprite(list, name, 0, 1, image.box);
    } else if (const std::optional<ImU32> colour = layout_color(image.node, "BACKCOLOR")) {
        list->AddRectFilled(top_left(image.box), bottom_right(image.box), *colour);
    }
}

// A hidden word counts anywhere in the label and by exact case: "Coins: 5" is left out, "COINS" is
// not. The height is tested here because node_rect lets a box without height through.
void draw_still_label(ImDrawList* list, const Element& element) {
    const std::string label = element.node.get_text("TEXT");
    const auto is_in_label = [&](std::string_view word) { return label.find(word) != std::string::npos; };
    if (element.box.height() <= 0 || std::ranges::any_of(hidden_words, is_in_label)) return;
    const ImU32 colour = layout_color(element.node, "FONTCOLOR").value_or(white());
    kit::draw_text(list, element.box, label, {.colour = colour, .clip = false, .top = true});
}

// FLOWTEXT has no case here, because Page::draw paints the tickers itself after the whole tree. A
// direct call of draw_layout_element therefore shows none.
void draw_still_part(ImDrawList* list, const Element& element) {
    const std::string& kind = element.node.kind;
    if (kind == "IMAGE") {
        draw_still_image(list, element);
    } else if (kind == "LINEFRAME") {
        kit::outline_rect(list, element.box, kit::colours::border);
    } else if (kind == "TEXT") {
        draw_still_label(list, element);
    } else if (kind == "HORIZBAR") {
        element.left_arrow().draw(list, 0);
        element.right_arrow().draw(list, 0);
    } else if (kind == "VALUEBAR") {
        kit::draw_sprite(list, element.node.get_text("BOTTOMUT"), 0, 1, element.box);
    } else if (std::ranges::find(strip_kinds, kind) != std::end(strip_kinds)) {
        element.strip().draw(list, 0);
    }
}

// An empty text stands for the file's MSG, so a caller cannot blank a ticker by passing one.
void draw_ticker(ImDrawList* list, const Element& ticker, std::string_view text) {
    const ImU32 colour = layout_color(ticker.node, "COLOR").value_or(kit::colours::ticker);
    kit::draw_ticker(list, ticker.box, text.empty() ? ticker.node.get_text("MSG") : std::string(text), colour);
}

// Both arrows of a bar pass the bar's id, so the label is all that tells their hit boxes apart.
bool arrow_clicked(int id, const char* label, const PlacedStrip& arrow, bool enabled) {
    const kit::Hit hit = kit::hit_box(id, label, arrow.box);
    arrow.draw_if_changed(hit.frame(arrow.frame_count, enabled));
    return click_if(hit.clicked && enabled);
}

}  // namespace

// Height is not tested, nor whether the box lies past the right or lower edge. A RECT from -30 to
// 10 across passes if its bottom is above 0; one from -30 to 0 does not.
std::optional<Box> node_rect(const qv::LayoutNode& node) {
    const std::optional<Box> box = any_rect(node);
    return box && box->width() > 0 && box->right > 0 && box->bottom > 0 ? box : std::nullopt;
}

// The file puts alpha first and IM_COL32 takes it last, hence the order 1, 2, 3, 0: the words 255
// 200 100 50 become red 200, green 100, blue 50, alpha 255. With fewer than four words there is no
// colour, and the callers here fall back on their own; further words are ignored.
std::optional<ImU32> layout_color(const qv::LayoutNode& node, std::string_view key) {
    const auto found = node.values.find(key);
    if (found == node.values.end() || found->second.size() < 4) return std::nullopt;
    const auto channel = [&words = found->second](size_t index) {
        // A word that is not a number reads as 0, and 300 is held to 255, so no channel spills
        // into its neighbour when the colour is packed.
        return std::clamp(std::strtol(words[index].c_str(), nullptr, 10), 0L, 255L);
    };
    return IM_COL32(channel(1), channel(2), channel(3), channel(0));
}

void draw_layout_element(ImDrawList* list, const qv::LayoutNode& node, std::initializer_list<int> skipped_ids) {
    // An id of 0 never counts as listed here.
    const bool skipped = node.id() != 0 && is_listed(skipped_ids, node.id());
    if (const auto element = Element::of(&node); element && !skipped) draw_still_part(list, *element);
    // Children come after their parent and in stored order, so later ones lie on top. They are
    // visited even when the parent is skipped or has no usable rectangle.
    for (const qv::LayoutNode& child : node.children) {
        draw_layout_element(list, child, skipped_ids);
    }
}

// After a failure only draw() stops: the live elements look in root_ without asking loaded_, and
// still find those of the last layout that loaded.
bool Page::load(const qv1::data::AssetManager& assets, std::string_view name) {
    std::optional<qv::LayoutNode> root = qv::read_layout(assets, name);
    loaded_ = root.has_value();
    if (root) root_ = std::move(*root);
    return loaded_;
}

void Page::draw(std::initializer_list<int> skipped_ids) const {
    if (!loaded_) return;
    // The background list lies behind every window, while the live functions paint into the
    // current window's list. That is why they can leave frame 0 to this pass.
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    draw_layout_element(list, root_, skipped_ids);

    // A second pass, so that the tickers lie over everything the tree painted.
    std::vector<const qv::LayoutNode*> tickers;
    root_.find_all("FLOWTEXT", tickers);
    for (const qv::LayoutNode* node : tickers) {
        const auto ticker = Element::of(node);
        if (ticker && !is_listed(skipped_ids, node->id())) draw_ticker(list, *ticker, {});
    }
}

std::optional<Box> Page::element_rect(int id, std::string_view kind) const {
    const qv::LayoutNode* node = root_.find(id, kind);
    return node ? node_rect(*node) : std::nullopt;
}

bool Page::draw_button(int id, bool enabled, const char* sprite_name, const char* hint, bool held) const {
    const auto button = Element::of(root_.find(id, "BUTTON"));
    if (!button) return false;
    const PlacedStrip strip = sprite_name ? PlacedStrip{sprite_name, button->box} : button->strip();
    const kit::Hit hit = kit::hit_box(id, "##button", button->box);
    // A strip too short to have a pressed frame shows its last one instead. `held` also overrides
    // the frame for a button that is not enabled.
    const int frame =
        held ? std::min<int>(strip.frame_count - 1, kit::pressed_frame) : hit.frame(strip.frame_count, enabled);
    // The still page already shows the file's sprite at rest, so only another frame needs
    // painting. A replacement sprite is painted in every frame, to cover the file's. A button left
    // out of draw() by its id thus shows no sprite at rest unless `sprite_name` is given.
    if (frame != kit::resting_frame || sprite_name) strip.draw(ImGui::GetWindowDrawList(), frame);
    if (!enabled) kit::fill_rect(button->box, disabled_element_veil);
    if (hit.hovered) kit::hint(hint);
    return click_if(hit.clicked && enabled);
}

bool Page::draw_toggle(int id, bool on) const {
    const auto toggle = Element::of(root_.find(id, "TAB"));
    if (!toggle) return false;
    const PlacedStrip strip = toggle->strip();
    const kit::Hit hit = kit::hit_box(id, "##toggle", toggle->box);
    // With a single frame this comes to 0 and paints nothing, so such a toggle looks the same on
    // and off. The state is the caller's to flip after a click.
    if (on) strip.draw_if_changed(std::min(strip.frame_count - 1, 1));
    if (hit.hovered) kit::fill_rect(toggle->box, white(18));
    return click_if(hit.clicked);
}

void Page::draw_text(int id, std::string_view text, ImU32 colour, Align align, bool bold) const {
    // Quorvale's files give some of these no height, or have them upside down.
    const qv::LayoutNode* node = root_.find(id, "TEXT");
    std::optional<Box> box = node ? any_rect(*node) : std::nullopt;
    if (!box) return;
    // Must come before the height test: a RECT from 120 up to 100 becomes 100 to 120. Unswapped,
    // its negative height would pass for a low box, and the text would start at 120.
    if (box->height() < 0) std::swap(box->top, box->bottom);
    // A box from 50 to 50 becomes 50 to 68, with its top where the file put it.
    if (box->height() < kit::usual_text_size) box = box->top_part(18);
    // Left-aligned text may run on past its box; centred and right-aligned text is clipped to it.
    kit::draw_text(ImGui::GetWindowDrawList(), *box, text,
                   {.colour = colour, .align = align, .bold = bold, .clip = align != Align::left, .top = true});
}

void Page::draw_wrapped_text(int id, std::string_view text, ImU32 colour) const {
    const std::optional<Box> box = element_rect(id, "TEXT");
    if (!box) return;
    // Wrapping limits only the width, so text of many lines is cut off at the bottom of the box.
    // The clip must be popped again below, or it would hold for whatever is drawn next.
    kit::push_clip(*box);
    add_text(ImGui::GetWindowDrawList(), font_tahoma_bold(), kit::scale_y(kit::usual_text_size), top_left(*box), colour,
             text, kit::scale_x(box->width()));
    kit::pop_clip();
}

void Page::draw_image(int id, const ImageRef& picture, bool fit) const {
    if (const std::optional<Box> box = element_rect(id, "IMAGE")) kit::image(picture, *box, white(), fit);
}

void Page::draw_value_bar(int id, float fraction, ImU32 tint) const {
    if (const auto bar = Element::of(root_.find(id, "VALUEBAR"))) {
        // Only the filled part: the ground, BOTTOMUT, belongs to the still page.
        kit::sprite_bar(bar->node.get_text("BARUT"), bar->box, fraction, tint);
    }
}

int Page::draw_horiz_bar(int id, std::string_view text, bool enabled) const {
    const auto bar = Element::of(root_.find(id, "HORIZBAR"));
    if (!bar) return 0;
    int step = 0;
    // Both arrows are called in every frame, whatever the first answers, since the call also
    // paints the arrow and sets up its hit box.
    if (arrow_clicked(id, "##left", bar->left_arrow(), enabled)) step = -1;
    if (arrow_clicked(id, "##right", bar->right_arrow(), enabled)) step = 1;
    // Keeps the text between the arrows: with the default width of 14, a bar from 100 to 200 has
    // its text between 114 and 186.
    kit::text(bar->box.inset(bar->arrow_width(), 0), text, enabled ? white() : kit::colours::disabled_value,
              Align::centre);
    return step;
}

void Page::draw_flow_text(int id, std::string_view text) const {
    if (const auto ticker = Element::of(root_.find(id, "FLOWTEXT")))
        draw_ticker(ImGui::GetWindowDrawList(), *ticker, text);
}

bool Page::draw_edit(int id, std::string& text, const char* placeholder, bool password) const {
    const auto edit = Element::of(root_.find(id, "EDIT"));
    if (!edit) return false;
    // The field's ground is painted here, from BACKCOLOR, as the still page paints nothing for an
    // EDIT.
    return kit::edit_box(id, edit->box, text, edit->node.get_int("LIMITTEXT", default_edit_limit), placeholder,
                         password, true, layout_color(edit->node, "BACKCOLOR").value_or(kit::colours::field),
                         layout_color(edit->node, "FONTCOLOR").value_or(white()));
}

}  // namespace brn::ui
