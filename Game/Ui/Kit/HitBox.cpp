// The invisible button behind every widget.
#include "Game/Ui/Kit/HitBox.h"

namespace brn::ui::kit {

Hit hit_box(int id, const char* label, Box box) {
    const ImVec2 size = {std::max(scale_x(box.width()), 1.0f), std::max(scale_y(box.height()), 1.0f)};
    ImGui::SetCursorScreenPos(top_left(box));
    ImGui::PushID(id);
    const bool clicked = ImGui::InvisibleButton(label, size);
    ImGui::PopID();
    return {clicked, ImGui::IsItemHovered(), ImGui::IsItemActive()};
}

}  // namespace brn::ui::kit
