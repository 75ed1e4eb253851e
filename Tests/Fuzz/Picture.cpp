// Pictures of the game's data and of packs: every format that the decoder knows, and DDS textures with their mips.
#include <string>

#include "Data/Images/Dds.h"
#include "Data/Images/Decode.h"
#include "Data/Images/TextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qv::ByteView file(data, size);
    eng::Image image;
    std::string error;
    qv::decode_image(file, image, error);
    if (qv::is_dds(file)) {
        qv::TextureData texture;
        if (qv::read_dds(file, texture, true, error)) qv::expand_top_level(texture);
    }
    return 0;
}
