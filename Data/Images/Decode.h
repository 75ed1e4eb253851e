// Picture files to RGBA pixels. Safe to call from any thread. On failure `error` holds the reason.
#pragma once

#include <string>

#include "Data/Archives/Bytes.h"
#include "Engine/Core/Image.h"

namespace qv {

// No decoder accepts a picture that is wider or higher than this.
constexpr uint32_t max_picture_side = 16384;

// Knows DDS, PNG, BMP and JPEG by their first bytes, whatever the file is called, and reads anything else as TGA.
bool decode_image(ByteView file, eng::Image& image, std::string& error);
bool decode_image(ByteView file, eng::Image& image);

// PNG, BMP and JPEG: through the Windows Imaging Component on Windows, and stb_image elsewhere.
bool decode_wic_image(ByteView file, eng::Image& image, std::string& error);

}  // namespace qv
