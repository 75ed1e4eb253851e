// The invisible button behind every widget.
#include "Game/Ui/Kit/HitBox.h"

#include <imgui_internal.h>

namespace brn::ui::kit {

Hit hit_box(int id, const char* label, Box box) {
    const ImVec2 size = {std::max(scale_x(box.width()), 1.0f), std::max(scale_y(box.height()), 1.0f)};
    ImGui::SetCursorScreenPos(top_left(box));
    ImGui::PushID(id);
    const bool clicked = ImGui::InvisibleButton(label, size);
    ImGui::PopID();
    return {clicked, ImGui::IsItemHovered(), ImGui::IsItemActive()};
}

bool mouse_over(int id, const char* label, Box box) {
    if (!ImGui::IsMouseHoveringRect(top_left(box), bottom_right(box))) return false;
    if (!ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) return false;
    // The hit box itself is held from the press until the release.
    const ImGuiID held = ImGui::GetActiveID();
    if (held == 0) return true;
    ImGui::PushID(id);
    const ImGuiID own = ImGui::GetID(label);
    ImGui::PopID();
    return held == own;
}

}  // namespace brn::ui::kit
