// Source lines from hand-made line tables of both layouts, and from every cut of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/Posix/LineTable.h"

namespace eng::crash {
namespace {

// Bytes in the order the table keeps them: little endian and LEB128.
struct Bytes {
    std::string data;

    Bytes& u8(unsigned value) {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& fixed(std::uint64_t value, int size) {
        for (int index = 0; index < size; ++index)
            u8(static_cast<unsigned>(value >> (8 * index)) & 0xff);
        return *this;
    }
    Bytes& uleb(std::uint64_t value) {
        do {
            u8((value & 0x7f) | (value > 0x7f ? 0x80 : 0));
            value >>= 7;
        } while (value != 0);
        return *this;
    }
    Bytes& text(std::string_view value) {
        data.append(value);
        return u8(0);
    }
    Bytes& append(const Bytes& other) {
        data += other.data;
        return *this;
    }
};

constexpr int line_base = -5;
constexpr unsigned line_range = 14;
constexpr unsigned opcode_base = 13;

// The part of a header that both layouts share, after the header's length.
Bytes line_rules(int version) {
    Bytes bytes;
    bytes.u8(1);                    // bytes an instruction
    if (version >= 4) bytes.u8(1);  // operations an instruction
    bytes.u8(1).u8(line_base & 0xff).u8(line_range).u8(opcode_base);
    for (const unsigned count : {0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1})
        bytes.u8(count);
    return bytes;
}

Bytes unit(int version, const Bytes& tables, const Bytes& program) {
    Bytes header = line_rules(version).append(tables);
    Bytes body;
    body.fixed(version, 2);
    if (version >= 5) body.u8(8).u8(0);
    body.fixed(header.data.size(), 4).append(header).append(program);
    return Bytes().fixed(body.data.size(), 4).append(body);
}

Bytes& set_address(Bytes& program, std::uint64_t address) {
    return program.u8(0).uleb(9).u8(2).fixed(address, 8);
}
Bytes& end_sequence(Bytes& program) {
    return program.u8(0).uleb(1).u8(1);
}
Bytes& special(Bytes& program, unsigned address_step, int line_step) {
    return program.u8(opcode_base + (line_step - line_base) + line_range * address_step);
}

// Files counted from 1: src/a.cpp and /abs/b.h.
Bytes version_4_unit() {
    Bytes tables;
    tables.text("src").u8(0);
    tables.text("a.cpp").uleb(1).uleb(0).uleb(0).text("/abs/b.h").uleb(0).uleb(0).uleb(0).u8(0);
    Bytes program;
    set_address(program, 0x3000).u8(1);            // copy
    program.u8(3).uleb(9).u8(2).uleb(0x10).u8(1);  // to line 10 at 0x3010
    program.u8(4).uleb(2);                         // file 2
    special(program, 2, 1);                        // line 11 at 0x3012
    program.u8(5).uleb(7);                         // a column, which only its argument count passes over
    program.u8(2).uleb(6);
    end_sequence(program);
    return unit(4, tables, program);
}

// Folders and files counted from 0, by formats: folder names in the line strings, file names in place.
constexpr std::string_view line_strings("/build\0inc\0", 11);

Bytes version_5_unit() {
    Bytes tables;
    tables.u8(1).uleb(1).uleb(0x1f).uleb(2).fixed(0, 4).fixed(7, 4);
    tables.u8(2).uleb(1).uleb(0x08).uleb(2).uleb(0x0f).uleb(2).text("main.cpp").uleb(0).text("util.h").uleb(1);
    Bytes program;
    set_address(program, 0x2000).u8(1);  // util.h, the file at 1
    program.u8(4).uleb(0).u8(3).uleb(4);
    special(program, 4, 0);  // main.cpp line 5 at 0x2004
    program.u8(2).uleb(4);
    end_sequence(program);
    // Code that the linker dropped keeps its rows, from address 0.
    set_address(program, 0).u8(3).uleb(20).u8(1).u8(2).uleb(0x2006);
    end_sequence(program);
    return unit(5, tables, program);
}

std::string source_at(const LineSections& sections, std::uint64_t address) {
    char file[64];
    unsigned long line = 0;
    if (!find_source_line(sections, address, file, sizeof file, line)) return "none";
    return std::string(file) + ":" + std::to_string(line);
}

TEST(LineTable, FindsTheRowThatHoldsTheAddressInEitherLayout) {
    const std::string lines = version_4_unit().data + version_5_unit().data;
    const LineSections sections{lines, line_strings, {}};
    const struct {
        std::uint64_t address;
        std::string_view source;
    } cases[] = {
        {0x2fff, "none"},         {0x3000, "src/a.cpp:1"},  {0x300f, "src/a.cpp:1"},
        {0x3010, "src/a.cpp:10"}, {0x3012, "/abs/b.h:11"},  {0x3017, "/abs/b.h:11"},
        {0x3018, "none"},         {0x2002, "inc/util.h:1"}, {0x2004, "/build/main.cpp:5"},
        {0x2008, "none"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(source_at(sections, item.address), item.source) << std::hex << item.address;
    }
}

// The report runs in a dying process: a damaged table gives no line, never a fault.
TEST(LineTable, ReadsNothingOutsideACutTable) {
    const std::string lines = version_4_unit().data + version_5_unit().data;
    for (std::size_t cut = 0; cut < lines.size(); ++cut) {
        // Exactly as long as the cut, so that the sanitizer sees any read past it.
        const auto copy = std::make_unique<char[]>(cut);
        lines.copy(copy.get(), cut);
        const LineSections sections{{copy.get(), cut}, line_strings.substr(0, cut % line_strings.size()), {}};
        for (const std::uint64_t address : {0x3000, 0x3012, 0x2004})
            source_at(sections, address);
    }
}

}  // namespace
}  // namespace eng::crash
