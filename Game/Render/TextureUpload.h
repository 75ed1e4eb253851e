// Pictures onto the graphics card. Empty for a picture without pixels, and when the device refuses.
#pragma once

#include "Data/Images/TextureData.h"
#include "Engine/Gfx/Device.h"

namespace brn {

std::shared_ptr<eng::Texture> create_texture(eng::Device& device, const qv::TextureData& data);
std::shared_ptr<eng::Texture> texture_from_image(eng::Device& device, const eng::Image& image, bool mips);

}  // namespace brn
