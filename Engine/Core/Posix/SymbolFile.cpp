/*
 * Finds the ELF function symbol whose range covers an address and copies its name into the
 * caller's buffer. The file is mapped and its sections are walked in order; the first symbol that
 * matches ends the search.
 */
#include "Engine/Core/Posix/SymbolFile.h"

#include <elf.h>

#include <cstring>
#include <string_view>

#include "Engine/Core/Posix/ElfFile.h"

namespace eng::crash {

bool function_in_file(const char* path, std::uint64_t offset, std::uint64_t absolute, char* name,
                      std::size_t capacity) {
    // Even an empty result needs one byte for its terminator.
    if (capacity == 0) return false;
    const MappedFile file(path);
    const ElfSections elf(file);
    if (!elf.header) return false;
    const std::uint64_t address = elf.header->e_type == ET_DYN ? offset : absolute;

    for (unsigned index = 0; index < elf.count; ++index) {
        const Elf64_Shdr& table = elf.sections[index];
        // A symbol table's sh_link is the index of the section that holds its names, so it is
        // bounded before it is used as one.
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= elf.count) continue;
        const auto* symbols = file.records<Elf64_Sym>(table.sh_offset, table.sh_size / sizeof(Elf64_Sym));
        const std::string_view names = ElfSections::contents(file, elf.sections[table.sh_link]);
        if (!symbols || names.empty()) continue;
        for (std::uint64_t at = 0; at < table.sh_size / sizeof(Elf64_Sym); ++at) {
            const Elf64_Sym& symbol = symbols[at];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF) continue;
            // The first test keeps the unsigned subtraction from wrapping. A symbol at 0x1000 of
            // size 0x20 covers 0x1000 to 0x101f; one of size zero covers nothing.
            if (address < symbol.st_value || address - symbol.st_value >= symbol.st_size) continue;
            if (symbol.st_name >= names.size()) continue;
            // Copy up to the string's end or the table's, whichever comes first.
            std::size_t length = 0;
            while (symbol.st_name + length < names.size() && names[symbol.st_name + length] != '\0' &&
                   length + 1 < capacity) {
                ++length;
            }
            std::memcpy(name, names.data() + symbol.st_name, length);
            name[length] = '\0';
            return length > 0;
        }
    }
    return false;
}

}  // namespace eng::crash
