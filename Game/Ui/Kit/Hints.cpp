// Hover hints.
#include "Game/Ui/Kit/Hints.h"

#include <imgui.h>

#include "Game/Ui/Kit/LayoutSpace.h"

namespace brn::ui::kit {
namespace {

std::string* hint_sink = nullptr;

}  // namespace

void hint(const char* text) {
    if (!text || !*text) return;
    if (hint_sink) {
        *hint_sink = text;
        return;
    }
    // The tooltip would inherit a screen's lack of margins and border.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(scale_y(6), scale_y(3)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
    ImGui::SetTooltip("%s", text);
    ImGui::PopStyleVar(2);
}

void set_hint_sink(std::string* sink) {
    hint_sink = sink;
}

}  // namespace brn::ui::kit
