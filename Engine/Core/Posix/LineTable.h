// Source files and lines of code addresses, from a program file's DWARF line table, for crash reports. Private to this
// folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng::crash {

// The sections that a line table's file names may point into.
struct LineSections {
    std::string_view lines;         // .debug_line
    std::string_view line_strings;  // .debug_line_str
    std::string_view strings;       // .debug_str
};

// Copies into `file` the source file of the row of the tables that covers the address, joined to its folder when it
// is relative, and sets `line`. False when no row with a line covers the address. Reads nothing outside the views and
// uses no heap, whatever the bytes hold.
bool find_source_line(const LineSections& sections, std::uint64_t address, char* file, std::size_t capacity,
                      unsigned long& line);

// The same for the ELF file at `path`, where the address is `offset` into the module when the file is position
// independent and `absolute` when it is not. Uses only calls that a signal handler may make.
bool source_line_in_file(const char* path, std::uint64_t offset, std::uint64_t absolute, char* file,
                         std::size_t capacity, unsigned long& line);

}  // namespace eng::crash
