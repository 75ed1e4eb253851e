// Names of functions from a program file's own symbol table, for crash reports. Private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::crash {

// Copies into `name` the name of the function in the ELF file at `path` that holds the address, which is `offset`
// into the module when the file is position independent and `absolute` when it is not. False when the file has no
// symbol table or no function holds the address. Uses no heap and only calls that a signal handler may make.
bool function_in_file(const char* path, std::uint64_t offset, std::uint64_t absolute, char* name, std::size_t capacity);

}  // namespace eng::crash
