// The Windows Compression API's LZMS. It is looked up at run time, since MinGW has no header for it and Wine lacks it.
#pragma once

#include <optional>

#include "Engine/Core/Bytes.h"

namespace eng::os {

// The counterpart of make_lzms_decompressor, for the tool that makes a pack.
std::optional<Bytes> lzms_compress(ByteSpan unpacked);

}  // namespace eng::os
