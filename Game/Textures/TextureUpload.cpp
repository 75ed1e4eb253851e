// Describing decoded pictures to the device.
#include "Game/Textures/TextureUpload.h"

namespace brn {
namespace {

// Hands decoded pictures to the device as textures: an image first becomes texture data, then its
// levels are described and uploaded together. Three block-compressed formats map to their device
// counterparts, and any other is passed as rgba8.
eng::TextureFormat device_format(qv::PixelFormat format) {
    switch (format) {
        case qv::PixelFormat::bc1: return eng::TextureFormat::bc1;
        case qv::PixelFormat::bc2: return eng::TextureFormat::bc2;
        case qv::PixelFormat::bc3: return eng::TextureFormat::bc3;
        default: return eng::TextureFormat::rgba8;
    }
}

}  // namespace

std::shared_ptr<eng::Texture> create_texture(eng::Device& device, const qv::TextureData& data) {
    // Without this an empty picture would reach the device as a texture with no size or no levels.
    if (data.levels.empty() || data.width == 0 || data.height == 0) return nullptr;
    std::vector<eng::SubresourceData> levels;
    for (size_t level = 0; level < data.levels.size(); ++level) {
        // Only pointers into the data are stored, so it must stay alive and unchanged until the
        // device call returns.
        levels.push_back({data.levels[level].data(), data.row_pitch(level)});
    }
    const eng::TextureDesc desc = {.format = device_format(data.format),
                                   .width = static_cast<int>(data.width),
                                   .height = static_cast<int>(data.height),
                                   .mips = static_cast<int>(levels.size())};
    return device.create_texture(desc, levels);
}

std::shared_ptr<eng::Texture> texture_from_image(eng::Device& device, const eng::Image& image, bool mips) {
    return create_texture(device, qv::make_texture_data(image, mips));
}

}  // namespace brn
