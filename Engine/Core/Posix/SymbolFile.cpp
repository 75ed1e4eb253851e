#include "Engine/Core/Posix/SymbolFile.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace eng::crash {
namespace {

// A read-only view of a whole file, closed with the scope.
class MappedFile {
public:
    explicit MappedFile(const char* path) {
        const int file = open(path, O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        struct stat status {};
        if (fstat(file, &status) == 0 && status.st_size > 0) {
            void* view = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
            if (view != MAP_FAILED) {
                bytes_ = static_cast<const unsigned char*>(view);
                size_ = static_cast<std::size_t>(status.st_size);
            }
        }
        close(file);
    }
    ~MappedFile() {
        if (bytes_) munmap(const_cast<unsigned char*>(bytes_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The `count` records of T at `at`, or null when they do not lie wholly inside the file.
    template <typename T>
    const T* records(std::uint64_t at, std::uint64_t count) const {
        if (!bytes_ || at > size_ || count > (size_ - at) / sizeof(T)) return nullptr;
        if (at % alignof(T) != 0) return nullptr;
        return reinterpret_cast<const T*>(bytes_ + at);
    }
    std::size_t size() const { return size_; }
    const unsigned char* bytes() const { return bytes_; }

private:
    const unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace

bool function_in_file(const char* path, std::uint64_t offset, std::uint64_t absolute, char* name,
                      std::size_t capacity) {
    if (capacity == 0) return false;
    const MappedFile file(path);
    const auto* header = file.records<Elf64_Ehdr>(0, 1);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shentsize != sizeof(Elf64_Shdr)) {
        return false;
    }
    const auto* sections = file.records<Elf64_Shdr>(header->e_shoff, header->e_shnum);
    if (!sections) return false;
    const std::uint64_t address = header->e_type == ET_DYN ? offset : absolute;

    for (unsigned index = 0; index < header->e_shnum; ++index) {
        const Elf64_Shdr& table = sections[index];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum) continue;
        const auto* symbols = file.records<Elf64_Sym>(table.sh_offset, table.sh_size / sizeof(Elf64_Sym));
        const Elf64_Shdr& strings = sections[table.sh_link];
        if (!symbols || strings.sh_offset > file.size() || strings.sh_size > file.size() - strings.sh_offset) {
            continue;
        }
        const char* const names = reinterpret_cast<const char*>(file.bytes() + strings.sh_offset);
        for (std::uint64_t at = 0; at < table.sh_size / sizeof(Elf64_Sym); ++at) {
            const Elf64_Sym& symbol = symbols[at];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF) continue;
            if (address < symbol.st_value || address - symbol.st_value >= symbol.st_size) continue;
            if (symbol.st_name >= strings.sh_size) continue;
            // Copy up to the string's end or the table's, whichever comes first.
            std::size_t length = 0;
            while (symbol.st_name + length < strings.sh_size && names[symbol.st_name + length] != '\0' &&
                   length + 1 < capacity) {
                ++length;
            }
            std::memcpy(name, names + symbol.st_name, length);
            name[length] = '\0';
            return length > 0;
        }
    }
    return false;
}

}  // namespace eng::crash
