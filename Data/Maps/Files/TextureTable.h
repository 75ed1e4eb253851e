// The ".mqv" file: the pictures that a level's face lists name by index, each with an optional material code.
//
//   [Mapping Source Count] : 2
//   wall01.dds 1
//   floor.tga
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Archives/Bytes.h"
#include "Data/Archives/Error.h"

namespace qv {

struct TextureEntry {
    std::string name;  // as written, with its extension
    uint32_t code = 0;
    bool has_code = false;
};

struct TextureTable {
    std::vector<TextureEntry> entries;
};

qv1::Error read_texture_table(ByteView bytes, TextureTable& table);
qv1::Error parse_texture_table(std::string_view text, TextureTable& table);

// One line of the table, without white space at its ends.
qv1::Error parse_texture_line(std::string_view line, TextureEntry& entry);

}  // namespace qv
