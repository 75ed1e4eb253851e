// Pictures to files. The game tells a picture's format by its first bytes, so any of these may go under any name.
#pragma once

#include "Data/Archives/Bytes.h"
#include "Data/Images/Png.h"

namespace sample {

using eng::encode_png;

// 32 bits a pixel, run-length packed.
qv::Bytes encode_tga(const eng::Image& image);

// 24 bits a pixel; alpha is dropped.
qv::Bytes encode_bmp(const eng::Image& image);

// Alpha is dropped.
qv::Bytes encode_jpeg(const eng::Image& image, int quality = 92);

enum class DdsFormat {
    rgba8,  // exact; one level
    bc1,    // 4 bits a pixel, opaque; with mip levels
    bc3,    // 8 bits a pixel, with alpha; with mip levels
};

// The block formats want sides that are multiples of 4.
qv::Bytes encode_dds(const eng::Image& image, DdsFormat format);

}  // namespace sample
