// A recording's blocks are standard zlib streams: the system's zlib, which the game does not use, agrees.
#include <gtest/gtest.h>
#include <zlib.h>

#include "Common/Protocol/Recording.h"
#include "Engine/Core/Files.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

using eng::Bytes;

// Packs records with RecordingWriter and unpacks them with zlib, then packs the same records with
// zlib and unpacks them with read_recording. The hand-built `records` buffer ties the two halves
// together: it is what zlib must produce from the file, and what zlib then compresses.
TEST(RecordingZlib, BlocksPassBothWays) {
    const test::TempFolder folder;
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(folder / "match.replay", {}));
    const size_t header_size = writer.bytes_written();
    Bytes records;
    for (uint32_t tag = 0; tag < 2000; ++tag) {
        const std::string message = "snapshot " + std::to_string(tag * tag);
        writer.write(tag, eng::bytes_of(message));
        eng::net::put_u32(records, tag);
        eng::net::put_u32(records, static_cast<uint32_t>(message.size()));
        eng::net::put_bytes(records, eng::bytes_of(message));
    }
    writer.close();

    Bytes file = eng::read_file(folder / "match.replay").value();
    eng::net::Reader reader(eng::ByteSpan(file).subspan(header_size));
    // A block starts with its inflated length, then its stored length. One block is compared with
    // the whole buffer, so the 2000 records, of at most 24 bytes apiece, must fit in one.
    Bytes inflated(reader.read_u32());
    const eng::ByteSpan stored = reader.read_view(reader.read_u32());
    uLongf inflated_size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &inflated_size, stored.data(), stored.size()), Z_OK);
    EXPECT_EQ(inflated, records);

    Bytes packed(compressBound(records.size()));
    uLongf packed_size = packed.size();
    ASSERT_EQ(compress(packed.data(), &packed_size, records.data(), records.size()), Z_OK);
    // Keeps the header and the inflated length, which also holds for zlib's packing. The end mark
    // goes too, so the reader must take a recording without one.
    file.resize(header_size + sizeof(uint32_t));
    eng::net::put_u32(file, static_cast<uint32_t>(packed_size));
    eng::net::put_bytes(file, packed.data(), packed_size);
    Recording recording;
    std::string error;
    ASSERT_TRUE(read_recording(file, recording, error));
    EXPECT_EQ(recording.records.size(), 2000u) << error;
}

}  // namespace
}  // namespace brn
