// Small texts that the lobby screens, the shop and the match share. This header pulls in no screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Common/Rules/Modes.h"

namespace brn {

// How full a server or a channel is, from players / slots.
const char* load_name(float load);

// "%.1f MB" from 1 MiB on, else "%.0f KB".
std::string format_bytes(uint64_t bytes);

// A paragraph about the mode; null for Team Battle, whose text comes from its map, and for unknown modes.
const char* mode_description(GameMode mode);

// Every byte through toupper.
std::string upper_case(std::string text);

}  // namespace brn
