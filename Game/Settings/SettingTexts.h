// The settings whose values have a form of their own in the file: for each, its text and the way back.
#pragma once

#include <string_view>

#include "Game/Settings/Settings.h"

namespace brn {

using TouchLayout = decltype(TouchSettings::touch_layout);

// "one, two"
std::string to_setting_text(const std::vector<std::string>& names);
void from_setting_text(std::string_view text, std::vector<std::string>& names);

// "5, 7"
std::string to_setting_text(const std::vector<uint64_t>& ids);
void from_setting_text(std::string_view text, std::vector<uint64_t>& ids);

// "name@address, name@address"
std::string to_setting_text(const std::vector<SavedServer>& servers);
void from_setting_text(std::string_view text, std::vector<SavedServer>& servers);

// Its fifteen fields between blanks. A text with fewer leaves the crosshair as it is.
std::string to_setting_text(const Crosshair& crosshair);
void from_setting_text(std::string_view text, Crosshair& crosshair);

// "name:x:y:scale, ..." of the controls that have been moved or sized.
std::string to_setting_text(const TouchLayout& layout);
void from_setting_text(std::string_view text, TouchLayout& layout);

}  // namespace brn
