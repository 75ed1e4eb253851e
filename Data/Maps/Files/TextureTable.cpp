// Reads a level's texture table.
#include "Data/Maps/Files/TextureTable.h"

#include <algorithm>
#include <charconv>

#include "Data/Maps/Files/MapFileReader.h"
#include "Data/Maps/Files/MapText.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using namespace map_text;
using qv1::Error;

// Finds the heading in the text, takes the count after it, then reads that many lines that are not
// blank. Each line is split from its right end into a picture name and an optional code. Entries
// gather in a local list and move into the caller's table once the last one is read, so a failure
// leaves the table as it was.
constexpr std::string_view heading = "[Mapping Source Count]";
constexpr std::string_view picture_extensions[] = {".jpg", ".jpeg", ".tga", ".bmp", ".png", ".dds"};

// Fails on a number too large for 32 bits. Callers pass digits only, so no sign or tail can slip
// by.
bool fits(std::string_view number, uint32_t& value) {
    return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc();
}

// Takes everything up to the end of the count off `text`.
Error take_count(std::string_view& text, uint32_t& count) {
    const size_t start = text.find(heading);
    if (start == text.npos) return Error::malformed_record;
    text.remove_prefix(start + heading.size());
    take_while(text, white_space);
    if (!skip(text, ':')) return Error::malformed_record;
    take_while(text, white_space);
    const std::string_view number = take_while(text, digits);
    if (number.empty()) return Error::malformed_record;
    // A missing number is a malformed record, while one that is there but too large is out of
    // range.
    return fits(number, count) && count <= max_map_entries ? Error::ok : Error::count_out_of_range;
}

}  // namespace

Error parse_texture_line(std::string_view line, TextureEntry& entry) {
    // No extension ends in a digit or a blank, so the name is what remains once the code is cut off.
    const std::string_view before_code = trim_end(line, digits);
    const std::string_view code = line.substr(before_code.size());
    const std::string_view name = trim_end(before_code, white_space);

    // Lower case serves the comparison alone; the entry keeps the name as written.
    const std::string lowered = eng::lower_ascii(name);
    const auto ends_name = [&](std::string_view extension) {
        // The name must be longer than the extension, so ".dds" alone is refused.
        return lowered.size() > extension.size() && lowered.ends_with(extension);
    };
    if (std::ranges::none_of(picture_extensions, ends_name)) return Error::malformed_record;

    uint32_t value = 0;
    if (!code.empty() && !fits(code, value)) return Error::count_out_of_range;
    // "wall01.dds 1" gives code 1. "floor.tga" and "floor.tga 0" both hold code 0, and `has_code`
    // tells them apart.
    entry = {std::string(name), value, !code.empty()};
    return Error::ok;
}

Error parse_texture_table(std::string_view text, TextureTable& table) {
    uint32_t count = 0;
    if (const Error error = take_count(text, count); error != Error::ok) return error;

    std::vector<TextureEntry> entries;
    // The count ends the loop, so text after the last entry is not looked at. Too few lines is an
    // error.
    while (entries.size() < count) {
        if (text.empty()) return Error::malformed_record;
        const std::string_view line = trim(take_field(text, "\r\n"));
        // What is left of the heading's own line is usually blank and is skipped here as well.
        if (line.empty()) continue;
        if (const Error error = parse_texture_line(line, entries.emplace_back()); error != Error::ok) return error;
    }
    table.entries = std::move(entries);
    return Error::ok;
}

Error read_texture_table(ByteView bytes, TextureTable& table) {
    return parse_texture_table(as_text(bytes), table);
}

}  // namespace qv
