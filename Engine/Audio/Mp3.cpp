// MP3 files: skips the tag and finds the frames, which the library decodes.

#include <algorithm>
#include <array>

#include "Engine/Audio/Mp3FrameDecoder.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Bytes.h"

namespace eng::audio {
namespace {

constexpr size_t id3_header_size = 10;
constexpr size_t frame_header_size = 4;

// "ID3" | version (2) | flags | size in four bytes of seven bits
size_t id3_tag_size(ByteSpan file) {
    if (file.size() <= id3_header_size || !text_of(file).starts_with("ID3")) return 0;
    size_t size = 0;
    for (const uint8_t byte : file.subspan(6, 4)) {
        size = size << 7 | (byte & 0x7F);
    }
    return id3_header_size + size;
}

// As a frame header's bits number them.
enum class Version { mpeg_2_5, reserved, mpeg_2, mpeg_1 };
enum class Layer { reserved, three, two, one };

// In kbit/s, by a header's index less one.
using Bitrates = std::array<int, 14>;

Bitrates bitrates_of(Version version, Layer layer) {
    if (version != Version::mpeg_1) {
        if (layer == Layer::one) return {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
        return {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    }
    if (layer == Layer::one) return {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
    if (layer == Layer::two) return {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    return {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
}

// The length of the frame that begins here, or 0 when these bytes are no header. Its bits:
//   sync (11) | version (2) | layer (2) | no CRC (1) | bitrate (4) | sample rate (2) | padding (1) | ...
size_t frame_length(ByteSpan header) {
    constexpr int mpeg_1_rates[] = {44100, 48000, 32000};
    const bool in_sync = header[0] == 0xFF && (header[1] & 0xE0) == 0xE0;
    const auto version = static_cast<Version>(header[1] >> 3 & 3);
    const auto layer = static_cast<Layer>(header[1] >> 1 & 3);
    const size_t bitrate_index = header[2] >> 4;
    const size_t rate_index = header[2] >> 2 & 3;
    const int padding = header[2] >> 1 & 1;
    if (!in_sync || version == Version::reserved || layer == Layer::reserved) return 0;
    if (bitrate_index == 0 || bitrate_index > Bitrates().size() || rate_index >= std::size(mpeg_1_rates)) return 0;

    const int rate = mpeg_1_rates[rate_index] / (version == Version::mpeg_1 ? 1 : version == Version::mpeg_2 ? 2 : 4);
    const int bitrate = bitrates_of(version, layer)[bitrate_index - 1];
    if (layer == Layer::one) return 4 * (12000 * bitrate / rate + padding);
    const bool half_frames = layer == Layer::three && version != Version::mpeg_1;
    return (half_frames ? 72000 : 144000) * bitrate / rate + padding;
}

void decode_stream(ByteSpan bytes, Pcm& out) {
    Mp3FrameDecoder decoder(out);
    while (!bytes.empty()) {
        const size_t used = decoder.decode(bytes);
        if (used == 0) return;
        bytes = bytes.subspan(used);
    }
}

// The library wants to see several frames in a row before it trusts one, which a very short or ragged file lacks.
void decode_frame_by_frame(ByteSpan bytes, Pcm& out) {
    Mp3FrameDecoder decoder(out);
    while (bytes.size() >= frame_header_size) {
        const size_t length = std::min(frame_length(bytes), bytes.size());
        if (length > 0) decoder.decode(bytes.first(length));
        bytes = bytes.subspan(std::max<size_t>(length, 1));
    }
}

// Null, or what is wrong.
const char* read_mp3(ByteSpan file, Pcm& out) {
    const size_t tag_size = id3_tag_size(file);
    if (tag_size > 0 && tag_size >= file.size()) return "an ID3 tag and nothing after it";
    out = {};
    decode_stream(file.subspan(tag_size), out);
    if (out.samples.empty()) decode_frame_by_frame(file.subspan(tag_size), out);
    return out.samples.empty() ? "no MPEG audio frames" : nullptr;
}

}  // namespace

bool decode_mp3(ByteSpan file, Pcm& out, std::string* error) {
    const char* fault = read_mp3(file, out);
    if (fault && error) *error = fault;
    return !fault;
}

}  // namespace eng::audio
