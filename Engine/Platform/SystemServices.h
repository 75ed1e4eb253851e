// What the portable half of this library asks of each system. Not for use outside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Bytes.h"

namespace eng::os {

// Hands a folder or a link to the program that the user has for it.
bool shell_open(const std::string& target);

// Empty when there is none.
std::filesystem::path own_font_folder();
// The root of a Linux file system, which Wine also shows to Windows programs. Empty when there is none.
std::filesystem::path linux_root();

struct Resource {
    bool found = false;
    ByteSpan bytes;  // mapped for the life of the process
};
Resource find_resource(const std::string& name);

// A decompressor of the Windows Compression API's LZMS, which unpacks one whole block a call and is closed when the
// last copy of the function goes. Empty when the system has none.
std::function<bool(ByteSpan packed, std::span<uint8_t> unpacked)> make_lzms_decompressor();

}  // namespace eng::os
