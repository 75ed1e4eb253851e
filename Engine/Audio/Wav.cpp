// RIFF WAVE files, little-endian:
//   "RIFF" | u32 size | "WAVE" | chunks, each: id | u32 size | data | a pad byte after an odd size
// The "fmt " chunk:
//   u16 codec | u16 channels | u32 rate | u32 bytes a second | u16 block align | u16 bits | ... | at 24, a sub-format
#include <optional>

#include "Engine/Audio/Adpcm.h"
#include "Engine/Audio/Samples.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/LittleEndian.h"

namespace eng::audio {
namespace {

// Reads WAVE files into 16-bit samples and writes such files, and chooses between the WAVE and MP3
// readers by a file's first bytes. Reading goes in two steps: a walk over the chunks collects the
// format and the sample bytes, then the codec and width pick a converter. Faults travel up as
// constant strings, null meaning success, and the public functions turn them into a bool and a
// message.
constexpr size_t file_header_size = 12;
constexpr size_t chunk_header_size = 8;
constexpr size_t plain_format_size = 16;
constexpr size_t sub_format_offset = 24;

// The extensible value is no codec itself: it says that the real one stands in the sub-format.
enum class Codec : uint16_t { integer = 1, ieee_float = 3, ima_adpcm = 0x11, extensible = 0xFFFE };

struct Format {
    Codec codec = Codec::integer;
    int channels = 0;
    int sample_rate = 0;
    int block_align = 0;
    int bits = 0;
};

// Without a format chunk the channels stay 0, and without a data chunk the span stays unset;
// read_wav refuses both.
struct Chunks {
    Format format;
    std::optional<ByteSpan> data;
};

// The offset must not lie beyond the end of the bytes, or substr throws; callers check the size
// first.
bool has_tag(ByteSpan bytes, size_t offset, std::string_view tag) {
    return text_of(bytes).substr(offset).starts_with(tag);
}

// The chunk must hold at least the 16 plain bytes, which read_chunks checks.
Format read_format(ByteSpan chunk) {
    Format format{.codec = load_little_endian<Codec>(chunk, 0),
                  .channels = load_little_endian<uint16_t>(chunk, 2),
                  .sample_rate = load_little_endian<int32_t>(chunk, 4),
                  .block_align = load_little_endian<uint16_t>(chunk, 12),
                  .bits = load_little_endian<uint16_t>(chunk, 14)};
    // A chunk too short for a sub-format keeps the extensible value, which read_samples then
    // refuses as unsupported.
    if (format.codec == Codec::extensible && chunk.size() >= sub_format_offset + sizeof(Codec)) {
        format.codec = load_little_endian<Codec>(chunk, sub_format_offset);
    }
    return format;
}

// A chunk that claims more than the file holds gives what is there.
Chunks read_chunks(ByteSpan file) {
    Chunks chunks;
    for (size_t offset = file_header_size; offset + chunk_header_size <= file.size();) {
        const size_t stated = load_little_endian<uint32_t>(file, offset + 4);
        const ByteSpan rest = file.subspan(offset + chunk_header_size);
        const ByteSpan body = rest.first(std::min(stated, rest.size()));
        // The chunks may come in either order, and a later one of the same kind replaces the
        // earlier. A format chunk that is too short is passed over.
        if (has_tag(file, offset, "fmt ") && body.size() >= plain_format_size) chunks.format = read_format(body);
        if (has_tag(file, offset, "data")) chunks.data = body;
        // Steps by the stated size, not by what was there, so a chunk cut short by the end of the
        // file also ends the loop. A stated size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        offset += chunk_header_size + stated + stated % 2;
    }
    return chunks;
}

template <class Convert>
std::vector<int16_t> convert_samples(ByteSpan data, size_t width, Convert convert) {
    // The division drops an incomplete sample at the end: 7 bytes of 16-bit data give 3 samples.
    std::vector<int16_t> samples(data.size() / width);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = convert(data.subspan(i * width, width));
    }
    return samples;
}

// Eight-bit WAVE samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
// becomes 32512.
int16_t from_unsigned_byte(ByteSpan sample) {
    return static_cast<int16_t>((sample[0] - 128) * 256);
}

// The most significant bytes come last, so the last two are the sample cut to 16 bits. The 24-bit
// value 0x123456 is stored as 56 34 12 and gives 0x1234; a 16-bit sample passes unchanged.
int16_t from_upper_bytes(ByteSpan sample) {
    return load_little_endian<int16_t>(sample, sample.size() - sizeof(int16_t));
}

int16_t from_float(ByteSpan sample) {
    return to_int16(load_little_endian<float>(sample, 0));
}

// Null, or what is wrong.
const char* read_samples(const Format& format, ByteSpan data, Pcm& out) {
    if (format.codec == Codec::ima_adpcm) {
        return decode_ima_adpcm(data, format.channels, format.block_align, out) ? nullptr : "bad IMA ADPCM data";
    }
    // Floats of any other width fall through to the next branch and are refused as an unsupported
    // codec.
    if (format.codec == Codec::ieee_float && format.bits == 32) {
        out.samples = convert_samples(data, sizeof(float), from_float);
    } else if (format.codec != Codec::integer) {
        return "unsupported WAVE codec";
    } else if (format.bits == 8) {
        out.samples = convert_samples(data, 1, from_unsigned_byte);
    } else if (format.bits == 16 || format.bits == 24 || format.bits == 32) {
        out.samples = convert_samples(data, static_cast<size_t>(format.bits / 8), from_upper_bytes);
    } else {
        return "unsupported PCM sample width";
    }
    return out.samples.empty() ? "empty sound" : nullptr;
}

bool starts_as_riff(ByteSpan file) {
    return file.size() >= file_header_size && has_tag(file, 0, "RIFF");
}

const char* read_wav(ByteSpan file, Pcm& out) {
    if (!starts_as_riff(file) || !has_tag(file, 8, "WAVE")) return "not a RIFF WAVE file";
    const auto [format, data] = read_chunks(file);
    if (!data || format.channels == 0 || format.sample_rate <= 0) return "no format or data chunk";
    // Replaces the whole sound, so samples from an earlier use of the object do not remain.
    out = {.channels = format.channels, .sample_rate = format.sample_rate};
    return read_samples(format, *data, out);
}

}  // namespace

bool decode_sound(ByteSpan file, Pcm& out, std::string* error) {
    // A RIFF file of another kind also goes to the WAVE reader, which refuses it; it is never
    // tried as MP3.
    return starts_as_riff(file) ? decode_wav(file, out, error) : decode_mp3(file, out, error);
}

bool decode_wav(ByteSpan file, Pcm& out, std::string* error) {
    const char* fault = read_wav(file, out);
    if (fault && error) *error = fault;
    return !fault;
}

Bytes encode_wav(std::span<const int16_t> samples, int channels, int sample_rate) {
    // "WAVE" takes 4 bytes, the format chunk 8 + 16 and the data chunk's header 8.
    constexpr uint32_t bytes_before_samples = 36;  // after the size field
    const auto data_size = static_cast<uint32_t>(samples.size_bytes());
    // One sample for every channel: stereo gives 4 bytes, and at 48000 Hz the rate field below
    // becomes 192000 bytes a second.
    const auto frame_size = static_cast<uint16_t>(channels * sizeof(int16_t));

    Bytes file;
    append_bytes(file, bytes_of("RIFF"));
    append_little_endian<uint32_t>(file, bytes_before_samples + data_size);
    append_bytes(file, bytes_of("WAVEfmt "));
    append_little_endian<uint32_t>(file, plain_format_size);
    append_little_endian<Codec>(file, Codec::integer);
    append_little_endian<uint16_t>(file, static_cast<uint16_t>(channels));
    append_little_endian<int32_t>(file, sample_rate);
    append_little_endian<int32_t>(file, sample_rate * frame_size);
    append_little_endian<uint16_t>(file, frame_size);
    append_little_endian<uint16_t>(file, 16);
    append_bytes(file, bytes_of("data"));
    append_little_endian<uint32_t>(file, data_size);
    // Samples of two bytes always make an even size, so no pad byte has to follow.
    append_bytes(file, {reinterpret_cast<const uint8_t*>(samples.data()), data_size});
    return file;
}

bool write_wav(const std::filesystem::path& path, std::span<const int16_t> stereo_samples, int sample_rate) {
    const Bytes file = encode_wav(stereo_samples, 2, sample_rate);
    return write_file_atomic(path, file.data(), file.size());
}

}  // namespace eng::audio
