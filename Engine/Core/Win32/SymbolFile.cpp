/*
 * Finds the function around an address by scanning the COFF symbol table in a program file.
 * function_in_file maps the file, follows its headers to the symbols, sections and strings, and
 * keeps the nearest function start at or below the address. Headers and symbols are copied out
 * through MappedFile::read, which checks their bounds, so a truncated file ends in false or in
 * fewer candidates. The name goes into the caller's buffer before the mapping closes.
 */
#include "Engine/Core/Win32/SymbolFile.h"

#include <windows.h>

#include <cstring>

namespace eng::crash {
namespace {

constexpr WORD function_type = 0x20;  // a symbol's derived type "function", in the high bits of its type
// A name of exactly eight characters fills its field and has no terminator.
constexpr std::size_t short_name = 8;

// A read-only view of a whole file, closed with the scope.
class MappedFile {
public:
    // Each failure returns early and leaves bytes_ null and size_ 0, which makes every read fail;
    // callers need no separate check. An empty file counts as a failure, since it cannot be
    // mapped.
    explicit MappedFile(const char* path) {
        file_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) return;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file_, &size) || size.QuadPart <= 0) return;
        mapping_ = CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (!mapping_) return;
        bytes_ = static_cast<const unsigned char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
        if (bytes_) size_ = static_cast<std::uint64_t>(size.QuadPart);
    }
    ~MappedFile() {
        if (bytes_) UnmapViewOfFile(bytes_);
        if (mapping_) CloseHandle(mapping_);
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    // A copy would unmap the view and close both handles a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Copies `size` bytes at `at` into `out`; false when they do not lie wholly inside the file.
    bool read(std::uint64_t at, void* out, std::uint64_t size) const {
        // Comparing with what is left avoids the sum at + size, which could wrap. In a file of 100
        // bytes, 20 bytes at 90 fail because only 10 are left.
        if (!bytes_ || at > size_ || size > size_ - at) return false;
        std::memcpy(out, bytes_ + at, size);
        return true;
    }
    std::uint64_t size() const { return size_; }
    const unsigned char* bytes() const { return bytes_; }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    const unsigned char* bytes_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace

bool function_in_file(const char* path, std::uint64_t rva, char* name, std::size_t capacity) {
    if (capacity == 0) return false;
    const MappedFile file(path);
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (!file.read(0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return false;
    const std::uint64_t nt_at = static_cast<std::uint64_t>(dos.e_lfanew);
    if (!file.read(nt_at, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE ||
        !file.read(nt_at + sizeof signature, &header, sizeof header)) {
        return false;
    }
    if (header.PointerToSymbolTable == 0 || header.NumberOfSymbols == 0) return false;
    const std::uint64_t sections_at = nt_at + sizeof signature + sizeof header + header.SizeOfOptionalHeader;
    // The strings begin right after the last symbol record, at 18 bytes each: 100 symbols at 1024
    // put them at 2824. The product is taken in 64 bits because a large count would overflow 32.
    const std::uint64_t strings_at =
        header.PointerToSymbolTable + std::uint64_t{header.NumberOfSymbols} * IMAGE_SIZEOF_SYMBOL;
    DWORD strings_size = 0;
    // The size counts its own four bytes. The read comes first, since its success proves that
    // strings_at lies inside the file and the subtraction cannot wrap. Size 0 refuses long names
    // later, while short ones still work.
    if (!file.read(strings_at, &strings_size, sizeof strings_size) || strings_size > file.size() - strings_at) {
        strings_size = 0;
    }

    // The function whose start is the last before the address, within the section that holds it.
    DWORD best_start = 0;
    std::uint64_t best_symbol = UINT64_MAX;
    for (std::uint64_t index = 0; index < header.NumberOfSymbols; ++index) {
        IMAGE_SYMBOL symbol;
        if (!file.read(header.PointerToSymbolTable + index * IMAGE_SIZEOF_SYMBOL, &symbol, IMAGE_SIZEOF_SYMBOL)) break;
        const std::uint64_t at = index;
        // Auxiliary records take up slots of the same size but are not symbols. A function at 5
        // with one of them moves index to 6, and the loop goes on at 7.
        index += symbol.NumberOfAuxSymbols;
        // Sections count from 1; zero and negative numbers mark symbols that lie in no section,
        // such as undefined or absolute ones.
        if ((symbol.Type & 0x30) != function_type || symbol.SectionNumber <= 0 ||
            symbol.SectionNumber > header.NumberOfSections) {
            continue;
        }
        IMAGE_SECTION_HEADER section;
        if (!file.read(sections_at + (symbol.SectionNumber - 1) * sizeof section, &section, sizeof section)) continue;
        const std::uint64_t start = std::uint64_t{section.VirtualAddress} + symbol.Value;
        const std::uint64_t end = std::uint64_t{section.VirtualAddress} + section.Misc.VirtualSize;
        // The table need not be sorted. With starts 0x1000 and 0x1400, address 0x1234 keeps the
        // first and passes over the second. Of two symbols with the same start the later one wins.
        if (rva < start || rva >= end || start < best_start) continue;
        best_start = static_cast<DWORD>(start);
        best_symbol = at;
    }
    if (best_symbol == UINT64_MAX) return false;

    IMAGE_SYMBOL symbol;
    if (!file.read(header.PointerToSymbolTable + best_symbol * IMAGE_SIZEOF_SYMBOL, &symbol, IMAGE_SIZEOF_SYMBOL))
        return false;
    const char* text = reinterpret_cast<const char*>(symbol.N.ShortName);
    std::uint64_t limit = short_name;
    // Four zero bytes at the front mean that the next four are an offset into the string table.
    if (symbol.N.Name.Short == 0) {
        // A long name lives in the string table that follows the symbols.
        if (symbol.N.Name.Long < sizeof strings_size || symbol.N.Name.Long >= strings_size) return false;
        text = reinterpret_cast<const char*>(file.bytes() + strings_at + symbol.N.Name.Long);
        // The rest of the table bounds the scan, so a name without a terminator cannot lead
        // outside the mapping.
        limit = strings_size - symbol.N.Name.Long;
    }
    std::size_t length = 0;
    // One byte is kept for the terminator: with capacity 4, "main" is cut to "mai".
    while (length < limit && text[length] != '\0' && length + 1 < capacity)
        ++length;
    std::memcpy(name, text, length);
    name[length] = '\0';
    return length > 0;
}

}  // namespace eng::crash
