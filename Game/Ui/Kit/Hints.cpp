// Hover hints.
#include "Game/Ui/Kit/Hints.h"

#include <imgui.h>

namespace brn::ui::kit {
namespace {

// Borrowed: the string must outlive its use here.
std::string* hint_sink = nullptr;

}  // namespace

void hint(const char* text) {
    if (!text || !*text) return;
    if (hint_sink) {
        *hint_sink = text;
        return;
    }
    // The %s keeps a percent sign in the text from being read as a format.
    ImGui::SetTooltip("%s", text);
}

void set_hint_sink(std::string* sink) {
    hint_sink = sink;
}

}  // namespace brn::ui::kit
