// Decoded pictures to device textures, for the menus and the world alike.
#pragma once

#include "Data/Images/TextureData.h"
#include "Engine/Gfx/Device.h"

namespace brn {

// Null when the data is empty or the device refuses it.
std::shared_ptr<eng::Texture> create_texture(eng::Device& device, const qv::TextureData& data);
std::shared_ptr<eng::Texture> texture_from_image(eng::Device& device, const eng::Image& image, bool mips);

}  // namespace brn
