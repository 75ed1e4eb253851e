// The decoders against SoX, on odd and damaged files, and the voice packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Engine/Audio/Adpcm.h"
#include "Engine/Audio/SoundFile.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/LittleEndian.h"

namespace eng::audio {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

Bytes sox_file(const std::string& name) {
    return read_file(path_from_utf8(SOX_SOUNDS) / name).value();
}

Pcm decoded(ByteSpan file) {
    Pcm pcm;
    std::string error;
    EXPECT_TRUE(decode_sound(file, pcm, &error)) << error;
    return pcm;
}

Bytes joined(std::initializer_list<ByteSpan> pieces) {
    Bytes bytes;
    for (const ByteSpan piece : pieces) {
        append_bytes(bytes, piece);
    }
    return bytes;
}

TEST(Decoding, GivesTheSamplesThatSoxGives) {
    struct Case {
        std::string name;
        int channels, rate;
        int tolerance;  // SoX rounds where we cut, and has an MP3 decoder of its own
    };
    const Case cases[] = {
        {"u8.wav", 1, 11025, 0},           {"s16.wav", 2, 44100, 0},   {"s24.wav", 2, 48000, 1},
        {"s32.wav", 1, 22050, 1},          {"float.wav", 1, 22050, 2}, {"adpcm-mono.wav", 1, 22050, 0},
        {"adpcm-stereo.wav", 2, 44100, 0}, {"mono.mp3", 1, 22050, 2},  {"stereo.mp3", 2, 44100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm pcm = decoded(sox_file(c.name));
        const Bytes expected = sox_file(c.name + ".raw");
        const size_t count = expected.size() / sizeof(int16_t);
        EXPECT_EQ(std::pair(pcm.channels, pcm.sample_rate), std::pair(c.channels, c.rate));
        // SoX stops a frame or so short of an MP3's end.
        ASSERT_GE(pcm.samples.size(), count);
        EXPECT_LE(pcm.samples.size(), count + (c.name.ends_with("mp3") ? 2 * 1152 * c.channels : 0));
        int worst = 0;
        for (size_t i = 0; i < count; ++i) {
            worst = std::max(worst, std::abs(pcm.samples[i] - load_little_endian<int16_t>(expected, 2 * i)));
        }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(Decoding, WavChunksMayComeInAnyOrderAndBeCutShort) {
    const std::vector<int16_t> samples{1, -2, 3};
    const Bytes plain = encode_wav(samples, 1, 8000);
    const ByteSpan whole = plain;
    const ByteSpan odd_chunk = bytes_of("LIST\3\0\0\0abc\0"sv);
    EXPECT_EQ(decoded(joined({whole.first(12), odd_chunk, whole.subspan(36), whole.subspan(12, 24)})).samples, samples);
    EXPECT_EQ(decoded(whole.first(whole.size() - 1)).samples, (std::vector<int16_t>{1, -2}));
}

// A mono WAV of 32-bit floats at 8 kHz, in the plain layout or the extensible one.
Bytes float_wav(std::initializer_list<float> samples, bool extensible) {
    Bytes file;
    append_bytes(file, bytes_of("RIFF\0\0\0\0WAVEfmt "sv));
    append_little_endian<uint32_t>(file, extensible ? 40 : 16);
    append_little_endian<uint16_t>(file, extensible ? 0xFFFE : 3);
    append_little_endian<uint16_t>(file, 1);
    append_little_endian<uint32_t>(file, 8000);
    append_little_endian<uint32_t>(file, 8000 * 4);
    append_little_endian<uint16_t>(file, 4);
    append_little_endian<uint16_t>(file, 32);
    if (extensible) {
        append_little_endian<uint16_t>(file, 22);
        append_little_endian<uint16_t>(file, 32);  // valid bits
        append_little_endian<uint32_t>(file, 4);   // the front centre speaker
        const uint8_t float_sub_format[] = {3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        append_bytes(file, float_sub_format);
    }
    append_bytes(file, bytes_of("data"sv));
    append_little_endian<uint32_t>(file, static_cast<uint32_t>(4 * samples.size()));
    for (const float sample : samples) {
        append_little_endian<float>(file, sample);
    }
    return file;
}

TEST(Decoding, FloatsAreClampedAndCutTowardZeroInEitherLayout) {
    for (const bool extensible : {false, true}) {
        SCOPED_TRACE(extensible ? "extensible" : "plain");
        const Pcm pcm = decoded(float_wav({1.5f, -1.0f, 0.99999f, -2.0f, 0.5f, -0.00001f}, extensible));
        EXPECT_EQ(pcm.samples, (std::vector<int16_t>{32767, -32767, 32766, -32767, 16383, 0}));
        EXPECT_EQ(std::pair(pcm.channels, pcm.sample_rate), std::pair(1, 8000));
    }
}

// Wider integer samples keep their upper two bytes, as other readers of these files expect: cut, not rounded.
TEST(Decoding, WideIntegerSamplesKeepTheirUpperTwoBytes) {
    for (const uint16_t bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const uint16_t width = bits / 8;
        Bytes file;
        append_bytes(file, bytes_of("RIFF\0\0\0\0WAVEfmt "sv));
        append_little_endian<uint32_t>(file, 16);
        append_little_endian<uint16_t>(file, 1);
        append_little_endian<uint16_t>(file, 1);
        append_little_endian<uint32_t>(file, 8000);
        append_little_endian<uint32_t>(file, 8000u * width);
        append_little_endian<uint16_t>(file, width);
        append_little_endian<uint16_t>(file, bits);
        append_bytes(file, bytes_of("data"sv));
        append_little_endian<uint32_t>(file, 2u * width);
        // 0x1234 with a low part past one half, and -1 with every low bit set: rounding would give 0x1235 and 0.
        file.insert(file.end(), width - 2u, 0xFF);
        append_bytes(file, bytes_of("\x34\x12"sv));
        file.insert(file.end(), width, 0xFF);
        EXPECT_EQ(decoded(file).samples, (std::vector<int16_t>{0x1234, -1}));
    }
}

TEST(Decoding, Mp3SkipsItsTagAndFramesOfOtherChannels) {
    const Bytes mono = sox_file("mono.mp3");
    const Pcm plain = decoded(mono);
    const Bytes tag_body(130, 0xFF);
    EXPECT_EQ(decoded(joined({bytes_of("ID3\3\0\0\0\0\1\2"sv), tag_body, mono})).samples, plain.samples);
    const Pcm mixed = decoded(joined({mono, sox_file("stereo.mp3")}));
    EXPECT_EQ(mixed.channels, 1);
    EXPECT_NEAR(mixed.frames(), plain.frames(), 576);  // the frame at the seam may go
}

Bytes encoded_file(const std::string& name) {
    return read_file(path_from_utf8(ENCODED_SOUNDS) / name).value();
}

// The lag of `pcm` behind `original` at which the two agree best, within a frame or so either way.
int best_lag(const Pcm& pcm, const Bytes& original) {
    const auto count = static_cast<int>(original.size() / sizeof(int16_t));
    int best = 0;
    double best_sum = -1e300;
    for (int lag = -1200; lag <= 1200; ++lag) {
        double sum = 0;
        for (int i = std::max(0, -lag); i < count && i + lag < static_cast<int>(pcm.samples.size()); ++i) {
            sum += static_cast<double>(pcm.samples[static_cast<size_t>(i + lag)]) *
                   load_little_endian<int16_t>(original, 2 * i);
        }
        if (sum > best_sum) std::tie(best, best_sum) = std::pair(lag, sum);
    }
    return best;
}

// The energy of what `pcm` gets wrong in one channel, against that of the channel itself.
double error_in_channel(const Pcm& pcm, const Bytes& original, int channel) {
    double wrong = 0;
    double sound = 0;
    const auto channels = static_cast<size_t>(pcm.channels);
    for (size_t i = static_cast<size_t>(channel); i < pcm.samples.size(); i += channels) {
        const double expected = load_little_endian<int16_t>(original, 2 * i);
        wrong += std::pow(pcm.samples[i] - expected, 2);
        sound += expected * expected;
    }
    return wrong / sound;
}

// Made by the LAME encoder from the sound beside each: an information frame with its delay and padding first, and on
// the mono ones an ID3v1 tag last. The stereo one holds a different tone in each channel.
TEST(Decoding, Mp3GivesBackTheSoundThatWasEncoded) {
    constexpr size_t id3v1_size = 128;
    const struct {
        const char* name;
        int channels;
        int rate;
    } cases[] = {{"tone-8000", 1, 8000}, {"tone-32000", 1, 32000}, {"tones-stereo-44100", 2, 44100}};
    for (const auto& c : cases) {
        const Bytes file = encoded_file(c.name + ".mp3"s);
        const Bytes original = encoded_file(c.name + ".pcm"s);
        const bool tagged = text_of(ByteSpan(file).last(id3v1_size)).starts_with("TAG");
        const ByteSpan untagged = ByteSpan(file).first(file.size() - (tagged ? id3v1_size : 0));
        const std::pair<const char*, Bytes> endings[] = {{"as made", file},
                                                         {"untagged", Bytes(untagged.begin(), untagged.end())},
                                                         {"stray bytes", joined({untagged, bytes_of("\r\n\0"sv)})}};
        for (const auto& [ending, bytes] : endings) {
            SCOPED_TRACE(c.name + " "s + ending);
            const Pcm pcm = decoded(bytes);
            EXPECT_EQ(std::pair(pcm.channels, pcm.sample_rate), std::pair(c.channels, c.rate));
            EXPECT_EQ(pcm.samples.size(), original.size() / sizeof(int16_t));
            EXPECT_EQ(best_lag(pcm, original), 0);
            for (int channel = 0; channel < c.channels; ++channel) {
                EXPECT_LT(error_in_channel(pcm, original, channel), 0.01) << "channel " << channel;
            }
        }
    }
}

// An encoder that writes only the counts, or an encoder's part whose CRC is wrong, tells nothing of a gap: the
// information frame is skipped and every sample of the frames after it is kept.
TEST(Decoding, Mp3InformationFrameWithoutAGapTrimsNothing) {
    constexpr size_t information_length = 313;  // 96 kbit/s at 44.1 kHz
    constexpr size_t encoder_part_size = 36;
    const Bytes file = encoded_file("tones-stereo-44100.mp3");
    const Pcm every_frame = decoded(ByteSpan(file).subspan(information_length));
    EXPECT_EQ(every_frame.frames(), 3u * 1152);
    const size_t part = text_of(file).find("LAME");
    ASSERT_LT(part + encoder_part_size, information_length);
    Bytes no_part = file;
    std::fill_n(no_part.begin() + static_cast<ptrdiff_t>(part), encoder_part_size, uint8_t{0});
    Bytes wrong_crc = file;
    wrong_crc[part + encoder_part_size - 1] ^= 1;
    EXPECT_EQ(decoded(no_part).samples, every_frame.samples);
    EXPECT_EQ(decoded(wrong_crc).samples, every_frame.samples);
}

TEST(Decoding, ALoneMp3FrameAmongRubbishIsFound) {
    constexpr size_t frame_length = 417;  // 128 kbit/s at 44.1 kHz
    const Bytes stereo = sox_file("stereo.mp3");
    const Bytes rubbish(50, 'x');
    EXPECT_EQ(decoded(joined({rubbish, ByteSpan(stereo).first(frame_length), rubbish})).frames(), 1152u);
}

TEST(Decoding, SaysWhatIsWrong) {
    const auto wav_with = [](size_t offset, uint8_t value) {
        Bytes file = encode_wav(std::vector<int16_t>(4), 1, 8000);
        file[offset] = value;
        return file;
    };
    const std::pair<Bytes, const char*> cases[] = {
        {wav_with(8, 'X'), "not a RIFF WAVE file"},
        {wav_with(22, 0), "no format or data chunk"},
        {wav_with(27, 0x80), "no format or data chunk"},
        {wav_with(34, 12), "unsupported PCM sample width"},
        {wav_with(20, 3), "unsupported WAVE codec"},
        {wav_with(20, 0x11), "bad IMA ADPCM data"},
        {encode_wav({}, 1, 8000), "empty sound"},
        {joined({bytes_of("ID3\3\0\0\0\0\0\2xx"sv)}), "an ID3 tag and nothing after it"},
        {joined({bytes_of("RIFF1234WAV")}), "no MPEG audio frames"},
        {{}, "no MPEG audio frames"},
    };
    for (const auto& [file, expected] : cases) {
        Pcm pcm;
        std::string error;
        EXPECT_FALSE(decode_sound(file, pcm, &error));
        EXPECT_EQ(error, expected);
    }
}

// The sanitizers are the judge of this one.
TEST(Decoding, SurvivesDamagedHeaders) {
    for (const char* name : {"s24.wav", "float.wav", "adpcm-stereo.wav", "mono.mp3"}) {
        Bytes file = sox_file(name);
        file.resize(1200);
        for (size_t offset = 0; offset < 80; ++offset) {
            Pcm pcm;
            decode_sound(Bytes(file.begin(), file.begin() + offset), pcm);
            for (const uint8_t value : {0x00, 0x09, 0xFF}) {
                Bytes damaged = file;
                damaged[offset] = value;
                EXPECT_TRUE(!decode_sound(damaged, pcm) || (pcm.channels > 0 && pcm.sample_rate > 0));
            }
        }
    }
}

TEST(VoicePackets, EachDecodesOnItsOwnCloseToWhatWasSaid) {
    std::vector<int16_t> speech(640 + 639);
    for (size_t i = 0; i < speech.size(); ++i) {
        speech[i] = static_cast<int16_t>(12000 * std::sin(0.17 * static_cast<double>(i)));
    }
    AdpcmState state;
    adpcm_encode(std::span(speech).first(640), state);  // lost on the way
    const Bytes packet = adpcm_encode(std::span(speech).subspan(640), state);
    EXPECT_EQ(packet.size(), 324u);

    std::vector<int16_t> heard;
    ASSERT_TRUE(adpcm_decode(packet, heard));
    ASSERT_EQ(heard.size(), 640u);
    EXPECT_EQ(heard[638], state.predictor);
    for (size_t i = 0; i < 639; ++i) {
        ASSERT_NEAR(heard[i], speech[640 + i], 400) << i;
    }
}

TEST(VoicePackets, SaturateAndRefuseBadHeaders) {
    std::vector<int16_t> heard;
    ASSERT_TRUE(adpcm_decode(Bytes{0xFF, 0x7F, 88, 0, 0xF7, 0xFF}, heard));
    EXPECT_EQ(heard, (std::vector<int16_t>{32767, -28669, -32768, -32768}));
    EXPECT_FALSE(adpcm_decode(Bytes{0, 0, 0, 0}, heard));
    EXPECT_FALSE(adpcm_decode(Bytes{0, 0, 89, 0, 0}, heard));
    EXPECT_EQ(heard.size(), 4u);

    // No samples make a header alone, which is refused; a predictor beyond 16 bits goes into it clamped.
    AdpcmState beyond{.predictor = 40000, .step_index = 3};
    const Bytes header_only = adpcm_encode({}, beyond);
    EXPECT_EQ(header_only, (Bytes{0xFF, 0x7F, 3, 0}));
    EXPECT_FALSE(adpcm_decode(header_only, heard));
}

}  // namespace
}  // namespace eng::audio
