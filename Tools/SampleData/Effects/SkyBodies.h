// The two pictures of Fidelity's sky, which lie beside the program rather than in the data: the corona round the sun
// and the lamps, and the moon in each of its phases. Both are added to the picture, so black is nothing.
#pragma once

#include <filesystem>
#include <string>

#include "Engine/Core/Image.h"

namespace sample {

// Brightest in the middle, nothing at the edges.
eng::Image corona_picture();

// 24 phases from new moon to new moon, 4 across and 6 down, the waxing moon lit on its right.
eng::Image moon_sheet();

// Writes fidelity/corona.png and fidelity/moon.png into the content folder.
bool write_sky_bodies(const std::filesystem::path& content_folder, std::string& error);

}  // namespace sample
