// The system's own modal dialogs. Each returns when the player has closed it. Texts are UTF-8.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class Window;

enum class MessageIcon { information, warning, error };

// A box with one OK button. On Linux the text also goes to the standard error stream, for the terminal that started us.
void message_box(const std::string& caption, const std::string& text, const Window* owner = nullptr,
                 MessageIcon icon = MessageIcon::error);

// False on a Linux machine without zenity, where pick_folder() can only answer with the empty path.
bool can_pick_folder();

// An existing folder, or the empty path when the player gave up.
std::filesystem::path pick_folder(const std::string& title);

}  // namespace eng
