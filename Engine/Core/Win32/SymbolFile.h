// Names of functions from a program file's own symbol table, for crash reports. Private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::crash {

// Copies into `name` the name of the function that holds the address `rva` (relative to the image's base) in the
// COFF symbol table of the program file at `path`; MinGW's linker keeps that table, where Microsoft's keeps none.
// False when there is no table or no function holds the address. Uses no heap.
bool function_in_file(const char* path, std::uint64_t rva, char* name, std::size_t capacity);

}  // namespace eng::crash
