// Quorvale's menu art mostly has no alpha: its background is a key colour. These turn that into transparency.
#pragma once

#include <string_view>

#include "Engine/Core/Image.h"

namespace brn::ui {

// By the file's name, in lower case: a weapon icon loses everything bluish, and any other ".bmp" file, or a picture
// with four blue corners, loses the pure blue that is joined to its border.
void key_picture(eng::Image& picture, std::string_view file_name);

// A ".bmp" sprite sheet loses all its pure red and pure blue.
void key_sheet(eng::Image& sheet, std::string_view file_name);

// For a glow on black: brightness becomes alpha, and the colour is raised to full strength.
void brightness_to_alpha(eng::Image& picture);

}  // namespace brn::ui
