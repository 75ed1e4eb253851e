// Small services of the player's desktop: known folders, the file manager and browser, the clipboard.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Local application data: AppData\Local, or $XDG_DATA_HOME, else ~/.local/share. Empty when it is not known.
std::filesystem::path local_data_folder();

// This program's own folder in there, which may not exist yet. Empty likewise.
std::filesystem::path program_data_folder();

// Where to look for font files, the system's own first.
std::vector<std::filesystem::path> font_folders();

// Shows an existing folder in the file manager.
bool open_folder(const std::filesystem::path& folder);

// Opens an http or https address in the browser. Anything else is refused, since the shell would run it.
bool open_link(const std::string& url);

}  // namespace eng
