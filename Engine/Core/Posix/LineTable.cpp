// Reads the DWARF line tables (versions 2 to 5) that the compiler writes beside the code. Each unit is
//   unit length | version | (from 5: address size | selector size) | header length | minimum instruction length |
//   (from 4: operations per instruction) | default is_stmt | line base | line range | opcode base |
//   the argument counts of the standard opcodes | folders | files | the line program
// where folders and files are lists of strings before version 5, and from 5 on are entries laid out by formats
// that the header gives. The program's rows say which address starts which line of which file.
#include "Engine/Core/Posix/LineTable.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "Engine/Core/Posix/ElfFile.h"

namespace eng::crash {
namespace {

enum Form : std::uint64_t {
    form_data2 = 0x05,
    form_data4 = 0x06,
    form_data8 = 0x07,
    form_string = 0x08,
    form_block = 0x09,
    form_data1 = 0x0b,
    form_strp = 0x0e,
    form_udata = 0x0f,
    form_data16 = 0x1e,
    form_line_strp = 0x1f,
};

enum EntryContent : std::uint64_t { content_path = 1, content_directory_index = 2 };

enum StandardOpcode : std::uint8_t {
    op_extended = 0,
    op_copy = 1,
    op_advance_pc = 2,
    op_advance_line = 3,
    op_set_file = 4,
    op_const_add_pc = 8,
    op_fixed_advance_pc = 9,
};

enum ExtendedOpcode : std::uint8_t { end_sequence = 1, set_address = 2 };

constexpr std::uint32_t wide_unit_mark = 0xffffffff;
constexpr std::uint16_t oldest_version = 2;
constexpr std::uint16_t newest_version = 5;
constexpr unsigned highest_opcode = 255;

// Little-endian fields and LEB128 numbers from a view; a read past its end marks the reader failed and gives 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return failed_; }
    bool done() const { return failed_ || at_ >= bytes_.size(); }
    std::size_t left() const { return failed_ ? 0 : bytes_.size() - at_; }

    std::uint64_t fixed(std::size_t size) {
        if (!take(size) || size > sizeof(std::uint64_t)) return 0;
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < size; ++index) {
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[at_ - size + index])} << (8 * index);
        }
        return value;
    }

    std::uint64_t uleb() {
        std::uint64_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(fixed(1));
            if (shift < 64) value |= std::uint64_t{byte & 0x7fu} << shift;
            if (failed_ || (byte & 0x80) == 0) return value;
        }
    }

    std::uint64_t sleb() {
        std::uint64_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = static_cast<std::uint8_t>(fixed(1));
            if (shift < 64) value |= std::uint64_t{byte & 0x7fu} << shift;
            if (failed_ || (byte & 0x80) == 0) {
                if (shift + 7 < 64 && (byte & 0x40) != 0) value |= ~std::uint64_t{0} << (shift + 7);
                return value;
            }
        }
    }

    std::string_view text() {
        const std::size_t end = failed_ ? std::string_view::npos : bytes_.find('\0', at_);
        if (end == std::string_view::npos) {
            failed_ = true;
            return {};
        }
        const std::string_view found = bytes_.substr(at_, end - at_);
        at_ = end + 1;
        return found;
    }

    void skip(std::uint64_t size) { take(size); }
    void fail() { failed_ = true; }

    // The next `size` bytes, passed over.
    std::string_view view(std::uint64_t size) {
        if (!take(size)) return {};
        return bytes_.substr(at_ - size, size);
    }

    std::string_view rest() const { return failed_ ? std::string_view{} : bytes_.substr(at_); }

private:
    bool take(std::uint64_t size) {
        if (failed_ || size > bytes_.size() - at_) {
            failed_ = true;
            return false;
        }
        at_ += size;
        return true;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::string_view string_at(std::string_view section, std::uint64_t offset) {
    if (offset >= section.size()) return {};
    const std::string_view rest = section.substr(offset);
    return rest.substr(0, rest.find('\0'));
}

struct Unit {
    std::uint16_t version = 0;
    bool wide = false;  // offsets of 8 bytes
    std::uint8_t instruction_length = 1;
    std::int8_t line_base = 0;
    std::uint8_t line_range = 0;
    std::uint8_t opcode_base = 0;
    std::string_view opcode_arguments;
    std::string_view tables;  // folders and files
    std::string_view program;
};

// False when the unit is of a version or shape that cannot be read; the next unit can still be.
bool read_unit(Reader& all, Unit& unit) {
    std::uint64_t length = all.fixed(4);
    unit.wide = length == wide_unit_mark;
    if (unit.wide) length = all.fixed(8);
    Reader reader(all.view(length));
    unit.version = static_cast<std::uint16_t>(reader.fixed(2));
    if (reader.failed() || unit.version < oldest_version || unit.version > newest_version) return false;
    if (unit.version >= 5) reader.skip(2);  // the address size, which set_address also gives, and the selector size
    Reader header(reader.view(reader.fixed(unit.wide ? 8 : 4)));
    unit.program = reader.rest();
    unit.instruction_length = static_cast<std::uint8_t>(header.fixed(1));
    if (unit.version >= 4) header.skip(1);  // operations per instruction, which is 1 where instructions are bytes
    header.skip(1);                         // whether rows start statements, which every row serves for here
    unit.line_base = static_cast<std::int8_t>(header.fixed(1));
    unit.line_range = static_cast<std::uint8_t>(header.fixed(1));
    unit.opcode_base = static_cast<std::uint8_t>(header.fixed(1));
    unit.opcode_arguments = header.view(unit.opcode_base > 0 ? unit.opcode_base - 1u : 0u);
    unit.tables = header.rest();
    return !header.failed() && unit.line_range != 0 && unit.opcode_base != 0;
}

// One field of a folder or file entry: a text for the string forms, a number for the others.
struct Field {
    std::string_view text;
    std::uint64_t number = 0;
};

Field read_field(Reader& reader, std::uint64_t form, const Unit& unit, const LineSections& sections) {
    Field field;
    switch (form) {
        case form_string: field.text = reader.text(); break;
        case form_line_strp: field.text = string_at(sections.line_strings, reader.fixed(unit.wide ? 8 : 4)); break;
        case form_strp: field.text = string_at(sections.strings, reader.fixed(unit.wide ? 8 : 4)); break;
        case form_udata: field.number = reader.uleb(); break;
        case form_data1: field.number = reader.fixed(1); break;
        case form_data2: field.number = reader.fixed(2); break;
        case form_data4: field.number = reader.fixed(4); break;
        case form_data8: field.number = reader.fixed(8); break;
        case form_data16: reader.skip(16); break;
        case form_block: reader.skip(reader.uleb()); break;
        default: reader.fail();  // a form that entries do not use: the rest of the table cannot be read
    }
    return field;
}

struct Entry {
    std::string_view path;
    std::uint64_t folder = 0;
};

// Reads a whole list of entries laid out by formats, and gives the one at `wanted` when the list holds it.
std::optional<Entry> entry_by_format(Reader& reader, const Unit& unit, const LineSections& sections,
                                     std::uint64_t wanted) {
    const auto format_count = static_cast<std::uint8_t>(reader.fixed(1));
    const std::string_view formats = reader.rest();
    Reader past_formats(formats);
    for (unsigned format = 0; format < 2u * format_count; ++format)
        past_formats.uleb();
    reader.skip(formats.size() - past_formats.left());
    std::optional<Entry> found;
    const std::uint64_t count = reader.uleb();
    for (std::uint64_t index = 0; index < count && !reader.failed(); ++index) {
        Entry entry;
        Reader format_reader(formats);
        for (unsigned format = 0; format < format_count; ++format) {
            const std::uint64_t content = format_reader.uleb();
            const Field field = read_field(reader, format_reader.uleb(), unit, sections);
            if (content == content_path) entry.path = field.text;
            if (content == content_directory_index) entry.folder = field.number;
        }
        if (index == wanted) found = entry;
    }
    if (reader.failed()) return std::nullopt;
    return found;
}

// The n-th of a list of texts that ends in an empty one, counted from 1.
std::optional<std::string_view> nth_text(Reader& reader, std::uint64_t wanted) {
    std::optional<std::string_view> found;
    for (std::uint64_t index = 1;; ++index) {
        const std::string_view text = reader.text();
        if (reader.failed()) return std::nullopt;
        if (text.empty()) return found;
        if (index == wanted) found = text;
    }
}

// Before version 5 folders and files are counted from 1, and a file's entry is its name, folder, time and size.
// Folder 0 is the compilation's own, which only the debug information names.
bool file_before_version_5(const Unit& unit, std::uint64_t file, std::string_view& folder, std::string_view& name) {
    Reader reader(unit.tables);
    nth_text(reader, 0);  // passes over the folders
    if (reader.failed()) return false;
    for (std::uint64_t index = 1;; ++index) {
        const std::string_view text = reader.text();
        if (reader.failed() || text.empty()) return false;
        const std::uint64_t folder_index = reader.uleb();
        reader.uleb();
        reader.uleb();
        if (index != file) continue;
        name = text;
        if (folder_index == 0) return true;
        Reader folders(unit.tables);
        const std::optional<std::string_view> found = nth_text(folders, folder_index);
        if (found) folder = *found;
        return found.has_value();
    }
}

// From version 5 on both lists are counted from 0, and entry 0 is the compilation's own.
bool file_of(const Unit& unit, const LineSections& sections, std::uint64_t file, std::string_view& folder,
             std::string_view& name) {
    if (unit.version < 5) return file_before_version_5(unit, file, folder, name);
    Reader reader(unit.tables);
    entry_by_format(reader, unit, sections, 0);
    const std::optional<Entry> file_entry = entry_by_format(reader, unit, sections, file);
    if (!file_entry || file_entry->path.empty()) return false;
    Reader folders(unit.tables);
    const std::optional<Entry> folder_entry = entry_by_format(folders, unit, sections, file_entry->folder);
    if (!folder_entry) return false;
    folder = folder_entry->path;
    name = file_entry->path;
    return true;
}

struct Row {
    std::uint64_t address = 0;
    std::uint64_t file = 1;
    std::uint64_t line = 1;
};

struct Match {
    bool found = false;
    Row row;
    Unit unit;
};

// Runs a unit's line program and keeps the row whose range holds the address, when it starts later than the one
// kept so far: code that the linker dropped leaves rows that start at 0.
void run_program(const Unit& unit, std::uint64_t address, Match& match) {
    Reader reader(unit.program);
    Row row;
    Row previous;
    bool in_sequence = false;
    const auto emit = [&] {
        if (in_sequence && previous.address <= address && address < row.address &&
            (!match.found || previous.address > match.row.address)) {
            match = {true, previous, unit};
        }
        previous = row;
        in_sequence = true;
    };
    while (!reader.done()) {
        const auto opcode = static_cast<std::uint8_t>(reader.fixed(1));
        if (opcode >= unit.opcode_base) {
            const unsigned adjusted = opcode - unit.opcode_base;
            row.address += std::uint64_t{adjusted / unit.line_range} * unit.instruction_length;
            row.line += static_cast<std::uint64_t>(unit.line_base + static_cast<int>(adjusted % unit.line_range));
            emit();
            continue;
        }
        switch (opcode) {
            case op_extended: {
                Reader extended(reader.view(reader.uleb()));
                const auto kind = static_cast<std::uint8_t>(extended.fixed(1));
                if (kind == end_sequence) {
                    emit();
                    row = Row{};
                    in_sequence = false;
                } else if (kind == set_address) {
                    row.address = extended.fixed(std::min<std::size_t>(extended.left(), sizeof(std::uint64_t)));
                }
                break;
            }
            case op_copy: emit(); break;
            case op_advance_pc: row.address += reader.uleb() * unit.instruction_length; break;
            case op_advance_line: row.line += reader.sleb(); break;
            case op_set_file: row.file = reader.uleb(); break;
            case op_const_add_pc:
                row.address +=
                    std::uint64_t{(highest_opcode - unit.opcode_base) / unit.line_range} * unit.instruction_length;
                break;
            case op_fixed_advance_pc: row.address += reader.fixed(2); break;
            default:
                // The column, the statement and block marks, and whatever else: only their arguments matter here.
                for (unsigned argument = 0; argument < static_cast<std::uint8_t>(unit.opcode_arguments[opcode - 1]);
                     ++argument) {
                    reader.uleb();
                }
        }
    }
}

void copy_path(std::string_view folder, std::string_view name, char* file, std::size_t capacity) {
    std::size_t length = 0;
    const auto append = [&](std::string_view text) {
        const std::size_t count = std::min(text.size(), capacity - 1 - length);
        std::memcpy(file + length, text.data(), count);
        length += count;
    };
    if (!folder.empty() && !name.empty() && name.front() != '/') {
        append(folder);
        append("/");
    }
    append(name);
    file[length] = '\0';
}

}  // namespace

bool find_source_line(const LineSections& sections, std::uint64_t address, char* file, std::size_t capacity,
                      unsigned long& line) {
    if (capacity == 0) return false;
    Match match;
    Reader all(sections.lines);
    while (!all.done()) {
        Unit unit;
        if (read_unit(all, unit)) run_program(unit, address, match);
    }
    std::string_view folder;
    std::string_view name;
    if (!match.found || match.row.line == 0 || !file_of(match.unit, sections, match.row.file, folder, name)) {
        return false;
    }
    copy_path(folder, name, file, capacity);
    line = static_cast<unsigned long>(match.row.line);
    return true;
}

bool source_line_in_file(const char* path, std::uint64_t offset, std::uint64_t absolute, char* file,
                         std::size_t capacity, unsigned long& line) {
    const MappedFile mapped(path);
    const ElfSections elf(mapped);
    if (!elf.header) return false;
    const LineSections sections{elf.named(mapped, ".debug_line"), elf.named(mapped, ".debug_line_str"),
                                elf.named(mapped, ".debug_str")};
    return find_source_line(sections, elf.header->e_type == ET_DYN ? offset : absolute, file, capacity, line);
}

}  // namespace eng::crash
