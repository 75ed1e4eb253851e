// The text of shop.cfg, in which a hosted server keeps its shop. Docs/Shop.md describes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Rules/Shop/ShopConfig.h"

namespace brn {

// Bad values are repaired or skipped, and so are the things of packs that are not mounted. Only a malformed line fails
// the file, which leaves `config` as it was.
bool read_shop_cfg(std::string_view text, ShopConfig& config, std::string* error = nullptr);
std::string write_shop_cfg(const ShopConfig& config);

// The first `count` words of a value, padded with empty ones.
std::vector<std::string> split_words(std::string_view text, size_t count);

// The decimal number that the text begins with, or 0. One that is too large or negative reads as the largest.
uint32_t parse_u32_text(std::string_view text);

}  // namespace brn
