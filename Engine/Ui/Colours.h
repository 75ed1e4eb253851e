// Arithmetic on Dear ImGui's packed colours.
#pragma once

#include <imgui.h>

#include <algorithm>

namespace eng::ui {

constexpr bool is_clear(ImU32 colour) {
    return (colour & IM_COL32_A_MASK) == 0;
}

// The colour with its alpha multiplied.
constexpr ImU32 faded(ImU32 colour, float opacity) {
    const float alpha = static_cast<float>(colour >> IM_COL32_A_SHIFT) * std::clamp(opacity, 0.0f, 1.0f);
    return (colour & ~IM_COL32_A_MASK) | static_cast<ImU32>(alpha + 0.5f) << IM_COL32_A_SHIFT;
}

inline ImU32 blended(ImU32 from, ImU32 to, float t) {
    const ImVec4 a = ImGui::ColorConvertU32ToFloat4(from);
    const ImVec4 b = ImGui::ColorConvertU32ToFloat4(to);
    return ImGui::ColorConvertFloat4ToU32(a + (b - a) * ImVec4(t, t, t, t));
}

}  // namespace eng::ui
