// Windows and widgets in the client's look. Places and sizes are design units.
#pragma once

#include <string>

#include "Game/Ui/DesignSpace.h"

namespace brn::ui {

// A window with no background, border or margin. Call end_panel whatever begin_panel answered.
bool begin_panel(const char* name, Area area, ImGuiWindowFlags extra_flags = 0);
void end_panel();

// A framed dialog in the middle of the viewport that rises as it opens. Open and begin it from within the same window,
// and call end_modal only when begin_modal answered true. With an `open` flag it has a close button that clears it.
void open_modal(const char* id);
bool begin_modal(const char* id, const char* title, float width, float height, bool* open = nullptr);
void end_modal();

enum class ButtonStyle { plain, gold, dark_red, ghost, red, blue };

// At the window's cursor. What follows "##" in the label is not shown. True on a click while enabled.
bool button(const char* label, float width, float height, ButtonStyle style = ButtonStyle::plain, bool enabled = true);

// The same, alone in a window of its own.
bool floating_button(const char* window, const char* label, Area area, ButtonStyle style = ButtonStyle::plain,
                     bool enabled = true);

// One line of at most 255 bytes. Answers as ImGui::InputText does for these flags.
bool input_text(const char* id, const char* hint, std::string& value, float width, bool password = false,
                ImGuiInputTextFlags flags = 0);

// The busy spinner, in a window of its own that takes no input.
void spinner_at(const char* window, float x, float y, float radius, const ImVec4& colour);

}  // namespace brn::ui
