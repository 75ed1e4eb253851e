// A node of a layout file that has a place on the screen.
#pragma once

#include "Game/Ui/Kit/Sprites.h"
#include "Game/Ui/Page.h"

namespace brn::ui {

// Laid over a button or a tab that is not enabled.
constexpr ImU32 disabled_element_veil = black(120);

// A sprite strip over a box; the box's height tells how many frames the strip has.
struct PlacedStrip {
    std::string name;
    kit::Box box;
    int frame_count = kit::strip_frames(name, box.height());

    void draw(ImDrawList* list, int frame, ImU32 tint = white()) const {
        if (!name.empty()) kit::draw_sprite(list, name, frame, frame_count, box, tint);
    }

    // Over the still page, which already shows the first frame.
    void draw_if_changed(int frame, ImU32 tint = white()) const {
        if (frame != 0) draw(ImGui::GetWindowDrawList(), frame, tint);
    }
};

struct Element {
    const qv::LayoutNode& node;
    kit::Box box;

    static std::optional<Element> of(const qv::LayoutNode* node) {
        const std::optional<kit::Box> box = node ? node_rect(*node) : std::nullopt;
        return box ? std::optional(Element{*node, *box}) : std::nullopt;
    }

    PlacedStrip strip() const { return {node.get_text("UNITTEX"), box}; }

    // Of a HORIZBAR.
    PlacedStrip left_arrow() const { return {node.get_text("LEFTUT"), arrow_band().left_part(arrow_width())}; }
    PlacedStrip right_arrow() const { return {node.get_text("RIGHTUT"), arrow_band().right_part(arrow_width())}; }
    float arrow_width() const { return static_cast<float>(node.get_int("BTN_WIDTH", 14)); }
    kit::Box arrow_band() const { return box.middle_band(static_cast<float>(node.get_int("BTN_HEIGHT", 16))); }
};

}  // namespace brn::ui
