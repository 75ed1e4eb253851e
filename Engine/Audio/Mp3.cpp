// MP3 files: skips the tag and the encoder's information frame, finds the frames, which the library decodes, and cuts
// off the samples that the encoder added before and after the sound.

#include <algorithm>
#include <array>
#include <optional>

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

bool starts_frame(ByteSpan bytes) {
    return bytes.size() >= frame_header_size && frame_length(bytes) > 0;
}

void decode_stream(ByteSpan bytes, Pcm& out) {
    Mp3FrameDecoder decoder(out);
    while (!bytes.empty()) {
        // The library trusts a frame only when the next header or the end of the bytes follows it, so the last frame
        // before a tag or a few stray bytes is handed over on its own.
        const size_t length = starts_frame(bytes) ? frame_length(bytes) : 0;
        const bool last = length > 0 && length < bytes.size() && !starts_frame(bytes.subspan(length));
        const size_t used = decoder.decode(last ? bytes.first(length) : bytes);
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

// The samples that the encoder added around the sound: its own delay before it, and the rest of its last frame.
struct EncoderGap {
    size_t delay = 0;
    size_t padding = 0;
};

// The frame that an encoder may begin the file with, which holds no sound. Without the encoder's part, or with a
// wrong CRC, the file says nothing of a gap, and every sample of the frames after it is sound.
struct InformationFrame {
    std::optional<EncoderGap> gap;
};

uint32_t big_endian(ByteSpan bytes) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

uint16_t crc16(ByteSpan bytes) {
    constexpr uint16_t polynomial = 0xA001;
    uint16_t crc = 0;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<uint16_t>(crc >> 1 ^ (crc & 1 ? polynomial : 0));
        }
    }
    return crc;
}

// An encoder may begin the file with a Layer III frame that holds no sound: its side information is zero and followed
// by (all numbers big-endian)
//   "Xing" or "Info" | u32 flags | u32 frames (flag 1) | u32 bytes (flag 2) | 100 bytes of seek table (flag 4) |
//   u32 quality (flag 8) | the encoder's 36 bytes:
//   9 bytes version | u8 method | u8 lowpass | 8 bytes gain | u8 flags | u8 bitrate | 12 bits delay | 12 bits padding |
//   10 bytes | u16 CRC of every byte of the frame before it
// Null when the frame is not such a frame.
std::optional<InformationFrame> information_frame(ByteSpan frame) {
    constexpr size_t crc_size = 2;
    constexpr size_t encoder_part_size = 36;
    constexpr size_t gap_offset = 21;
    constexpr size_t crc_offset = 34;
    const auto version = static_cast<Version>(frame[1] >> 3 & 3);
    const auto layer = static_cast<Layer>(frame[1] >> 1 & 3);
    if (layer != Layer::three) return std::nullopt;
    const bool mono = (frame[3] >> 6) == 3;
    const bool has_crc = (frame[1] & 1) == 0;
    const size_t side_size = version == Version::mpeg_1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    size_t at = frame_header_size + (has_crc ? crc_size : 0) + side_size;
    if (frame.size() < at + 8) return std::nullopt;
    const std::string_view name = text_of(frame.subspan(at, 4));
    if (name != "Xing" && name != "Info") return std::nullopt;

    const uint32_t flags = big_endian(frame.subspan(at + 4, 4));
    at += 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    if (frame.size() < at + encoder_part_size) return InformationFrame{};
    const ByteSpan part = frame.subspan(at, encoder_part_size);
    if (crc16(frame.first(at + crc_offset)) != big_endian(part.subspan(crc_offset, crc_size))) {
        return InformationFrame{};
    }
    const uint32_t gap = big_endian(part.subspan(gap_offset, 3));
    return InformationFrame{.gap = EncoderGap{.delay = gap >> 12, .padding = gap & 0xFFF}};
}

// The decoder's own delay, which the encoder counted in neither number.
constexpr size_t decoder_delay = 529;

void trim(Pcm& out, const EncoderGap& gap) {
    const size_t frames = out.frames();
    const size_t front = std::min(frames, gap.delay + decoder_delay);
    const size_t back = std::min(frames - front, gap.padding > decoder_delay ? gap.padding - decoder_delay : 0);
    const auto channels = static_cast<size_t>(out.channels);
    out.samples.erase(out.samples.end() - static_cast<ptrdiff_t>(back * channels), out.samples.end());
    out.samples.erase(out.samples.begin(), out.samples.begin() + static_cast<ptrdiff_t>(front * channels));
}

// Null, or what is wrong.
const char* read_mp3(ByteSpan file, Pcm& out) {
    const size_t tag_size = id3_tag_size(file);
    if (tag_size > 0 && tag_size >= file.size()) return "an ID3 tag and nothing after it";
    out = {};
    ByteSpan audio = file.subspan(tag_size);
    const size_t first_length = audio.size() >= frame_header_size ? frame_length(audio) : 0;
    std::optional<InformationFrame> information;
    if (first_length > 0 && first_length <= audio.size()) information = information_frame(audio.first(first_length));
    if (information) audio = audio.subspan(first_length);

    decode_stream(audio, out);
    if (out.samples.empty()) decode_frame_by_frame(audio, out);
    if (information && information->gap && out.channels > 0) trim(out, *information->gap);
    return out.samples.empty() ? "no MPEG audio frames" : nullptr;
}

}  // namespace

bool decode_mp3(ByteSpan file, Pcm& out, std::string* error) {
    const char* fault = read_mp3(file, out);
    if (fault && error) *error = fault;
    return !fault;
}

}  // namespace eng::audio
