// A page's elements that choose one of several: drop-down lists and tab controls.
#include "Game/Ui/ClickSound.h"
#include "Game/Ui/Kit.h"
#include "Game/Ui/Kit/HitBox.h"
#include "Game/Ui/Pages/Element.h"

namespace brn::ui {
namespace {

using kit::Box;

// Every combo box uses this one name; the PushID in draw_combo_box keeps their popups apart.
constexpr const char* drop_down_popup = "##combo_popup";
// In layout units. It sets both the step between rows and the height of the whole list, which must
// agree for the rows to fill it.
constexpr float item_height = 20;
constexpr ImU32 combo_ground = rgb(0x161614, 235);
constexpr ImU32 combo_text = rgb(0xC8C8C4);
constexpr ImU32 drop_down_ground = rgb(0x121210, 245);
constexpr ImU32 selected_item = rgb(0xE0DD5E);

// A strip of two frames has no hover frame, so its selected one is shown faintly.
constexpr ImU32 tab_preview_tint = white(150);

void draw_closed_combo(Box box, std::string_view item, bool opens_upwards) {
    kit::fill_rect(box, combo_ground);
    kit::outline_rect(box, kit::colours::border);
    // For a box from 100 to 220 that is 20 high, the arrow runs from 200 to 218 and the text from
    // 102 to 200.
    const Box arrow = {box.right - box.height(), box.top + 2, box.right - 2, box.bottom - 2};
    kit::sprite(opens_upwards ? "scroll_up_button_1" : "scroll_down_button_1", 0, 2, arrow);
    kit::text({box.left + 2, box.top, arrow.left, box.bottom}, item, combo_text);
}

// Picking the item that is already selected counts as a pick too. The loop runs on after one, so
// the remaining rows are still painted in that frame.
bool draw_items(Box list, int& selected, std::span<const std::string> items) {
    bool picked = false;
    for (int index = 0; index < std::ssize(items); ++index) {
        const Box row = list.top_part(item_height).moved(0, static_cast<float>(index) * item_height);
        const kit::Hit hit = kit::hit_box(index, "##item", row);
        if (click_if(hit.clicked)) {
            selected = index;
            picked = true;
            ImGui::CloseCurrentPopup();
        }
        if (hit.hovered) kit::fill_rect(row, white(24));
        kit::text(row.right_part(row.width() - 2), items[static_cast<size_t>(index)],
                  index == selected ? selected_item : kit::colours::plain_text);
    }
    return picked;
}

// Called in every frame, whether the list is open or not. EndPopup belongs only to a BeginPopup
// that answered true, but the pushed styles must be popped either way.
bool draw_drop_down(Box list, int& selected, std::span<const std::string> items) {
    ImGui::SetNextWindowPos(top_left(list));
    ImGui::SetNextWindowSize(bottom_right(list) - top_left(list));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2());
    // The list draws its own outline on its edge; a border of the theme's would clip it away.
    ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, drop_down_ground);
    bool picked = false;
    if (ImGui::BeginPopup(drop_down_popup, ImGuiWindowFlags_NoMove)) {
        picked = draw_items(list, selected, items);
        kit::outline_rect(list, kit::colours::border);
        ImGui::EndPopup();
    }
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    return picked;
}

// True when it was clicked.
bool draw_tab(const Element& tab, std::string_view label, bool selected, bool enabled) {
    // A tab's own id is enough here, because draw_tab_ctrl has pushed the control's id around it.
    const kit::Hit hit = kit::hit_box(tab.node.id(), "##tab", tab.box);
    const PlacedStrip strip = tab.strip();
    // A label replaces the strip altogether, including its frames for hover and selection.
    if (!label.empty()) {
        kit::draw_text_tab(ImGui::GetWindowDrawList(), tab.box, label, selected, enabled && hit.hovered);
    } else if (selected) {
        // The last frame is the selected one: frame 1 of two, frame 3 of four. It takes precedence
        // over hovering.
        strip.draw_if_changed(strip.frame_count - 1);
    } else {
        strip.draw_if_changed(hit.frame(strip.frame_count, enabled),
                              strip.frame_count == 2 ? tab_preview_tint : white());
    }
    if (!enabled) kit::fill_rect(tab.box, disabled_element_veil);
    return hit.clicked && enabled;
}

}  // namespace

bool Page::draw_combo_box(int id, int& selected, std::span<const std::string> items) const {
    const auto combo = Element::of(root_.find(id, "COMBOBOX"));
    // An empty list has to leave before the clamp, whose upper bound would be -1, below its lower
    // one. `selected` is then left as it was.
    if (!combo || items.empty()) return false;
    // Written back to the caller even when nothing is picked: with three items, 7 becomes 2 and -1
    // becomes 0, and the answer is still false.
    selected = std::clamp(selected, 0, static_cast<int>(items.size()) - 1);
    const Box box = combo->box;
    const bool opens_upwards = combo->node.get_text("STYLE") == "up";
    // Painted before the list is handled, so a new pick shows in the closed box from the next
    // frame.
    draw_closed_combo(box, items[static_cast<size_t>(selected)], opens_upwards);

    // OpenPopup and the BeginPopup in draw_drop_down must run under the same pushed id, or the
    // popup that is opened would not be the one that is begun.
    ImGui::PushID(id);
    if (click_if(kit::hit_box(id, "##combo", box).clicked)) ImGui::OpenPopup(drop_down_popup);
    const float height = static_cast<float>(items.size()) * item_height;
    // The list has room for every item and does not scroll. Five items take 100 units: a box from
    // 300 to 320 opens down to 420, or up to 200.
    const Box list = Box::sized(box.left, opens_upwards ? box.top - height : box.bottom, box.width(), height);
    const bool picked = draw_drop_down(list, selected, items);
    ImGui::PopID();
    return picked;
}

int Page::draw_tab_ctrl(int id, int selected_tab, const std::function<bool(int)>& enabled,
                        std::span<const std::string> labels) const {
    const qv::LayoutNode* control = root_.find(id, "TABCTRL");
    if (!control) control = root_.find(id, "BTNTABCTRL");
    if (!control) return -1;

    int clicked = -1;
    size_t position = 0;
    ImGui::PushID(id);
    for (const qv::LayoutNode& child : control->children) {
        const auto tab = Element::of(&child);
        // A child passed over here does not advance `position`, so labels count only the tabs that
        // are drawn: after an IMAGE, the first TAB still gets the first label.
        if (!tab || (child.kind != "TAB" && child.kind != "BUTTONTAB")) continue;
        const std::string_view label = position < labels.size() ? labels[position] : std::string_view();
        // Without an `enabled` function every tab is enabled.
        if (draw_tab(*tab, label, child.id() == selected_tab, !enabled || enabled(child.id()))) clicked = child.id();
        ++position;
    }
    ImGui::PopID();
    // A click on the tab that is already selected does not count here, yet its id is still
    // answered.
    click_if(clicked >= 0 && clicked != selected_tab);
    return clicked;
}

}  // namespace brn::ui
