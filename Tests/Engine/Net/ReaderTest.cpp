// Reading past the end, and lengths that lie.
#include "Engine/Net/Reader.h"

#include <gtest/gtest.h>

namespace eng::net {
namespace {

TEST(Reader, Varints) {
    // Seven bits a byte, lowest first: AC 02 is 0x2C + 2 * 128 = 300. A needlessly long zero is
    // accepted. Ten bytes that never end give 0, while a cut-off 0x85 gives the 5 read so far;
    // both set fail.
    const struct {
        Bytes bytes;
        uint64_t value;
        bool fails;
    } cases[] = {
        {{0x7F}, 127, false},       {{0xAC, 0x02}, 300, false},
        {{0x80, 0x00}, 0, false},   {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, UINT64_MAX, false},
        {Bytes(10, 0xFF), 0, true}, {{0x85}, 5, true},
    };
    for (const auto& varint : cases) {
        Reader reader(varint.bytes);
        EXPECT_EQ(reader.read_varint(), varint.value);
        EXPECT_EQ(reader.fail, varint.fails) << varint.value;
    }
}

TEST(Reader, AShortReadGivesZerosAndEndsTheBytes) {
    const Bytes bytes = {1, 2, 3, 4, 5};
    Reader reader(bytes);
    EXPECT_EQ(reader.read_u16(), 0x0201);
    Bytes four(4, 9);
    // Three bytes remain and four are asked for: the target is zeroed, and the leftover bytes are
    // used up.
    EXPECT_FALSE(reader.read_bytes(four.data(), four.size()));
    EXPECT_EQ(four, Bytes(4, 0));
    EXPECT_TRUE(reader.at_end());
    // Reading nothing succeeds even with a null target, but does not clear the earlier failure.
    EXPECT_TRUE(reader.read_bytes(nullptr, 0));
    EXPECT_TRUE(reader.fail);
}

TEST(Reader, ALengthIsCheckedBeforeItIsBelieved) {
    // Three bytes follow a claimed 4, then a claim so large that adding it to a position would
    // overflow.
    for (const uint64_t length : {uint64_t{4}, UINT64_MAX}) {
        Bytes bytes;
        put_varint(bytes, length);
        put_bytes(bytes, bytes_of("abc"));
        Reader reader(bytes);
        EXPECT_EQ(reader.read_string(SIZE_MAX), "");
        EXPECT_TRUE(reader.fail);
        EXPECT_EQ(reader.remaining(), 3u);
    }
}

}  // namespace
}  // namespace eng::net
