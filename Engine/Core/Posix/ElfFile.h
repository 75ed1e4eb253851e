// A read-only view of a program file, for the crash report's look-ups. Private to this folder.
#pragma once

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng::crash {

// Mapped whole and unmapped with the scope: no heap, and only calls that a signal handler may make.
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

// The section headers of a 64-bit ELF file, checked to lie inside it; empty when the file is not one.
struct ElfSections {
    const Elf64_Ehdr* header = nullptr;
    const Elf64_Shdr* sections = nullptr;
    std::uint16_t count = 0;

    explicit ElfSections(const MappedFile& file) {
        const auto* found = file.records<Elf64_Ehdr>(0, 1);
        if (!found || std::memcmp(found->e_ident, ELFMAG, SELFMAG) != 0 || found->e_ident[EI_CLASS] != ELFCLASS64 ||
            found->e_shentsize != sizeof(Elf64_Shdr)) {
            return;
        }
        sections = file.records<Elf64_Shdr>(found->e_shoff, found->e_shnum);
        if (sections) {
            header = found;
            count = found->e_shnum;
        }
    }

    // The bytes of the section of that name, or an empty view when there is none or it is compressed.
    std::string_view named(const MappedFile& file, std::string_view name) const {
        if (!header || header->e_shstrndx >= count) return {};
        const std::string_view names = contents(file, sections[header->e_shstrndx]);
        for (std::uint16_t index = 0; index < count; ++index) {
            const Elf64_Shdr& section = sections[index];
            if (section.sh_name >= names.size() || (section.sh_flags & SHF_COMPRESSED) != 0) continue;
            const std::string_view rest = names.substr(section.sh_name);
            if (rest.substr(0, rest.find('\0')) == name) return contents(file, section);
        }
        return {};
    }

    static std::string_view contents(const MappedFile& file, const Elf64_Shdr& section) {
        if (section.sh_type == SHT_NOBITS || section.sh_offset > file.size() ||
            section.sh_size > file.size() - section.sh_offset) {
            return {};
        }
        return {reinterpret_cast<const char*>(file.bytes() + section.sh_offset), section.sh_size};
    }
};

}  // namespace eng::crash
