// The IMA ADPCM step, and the two framings that use it.
#include "Engine/Audio/Adpcm.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "Engine/Core/LittleEndian.h"

namespace eng::audio {
namespace {

// Turns 16-bit samples into four-bit codes and back, with a predictor and a step size that adapt
// from code to code. The encoder runs the decoder on each code it makes, so both ends carry the
// same state. Voice packets and WAV blocks begin with a header holding that state and share the
// code loop. They differ in the first sample: a WAV block outputs its predictor, a voice packet
// does not.
constexpr int step_table[] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
};
constexpr int last_step_index = std::size(step_table) - 1;
constexpr int index_table[] = {-1, -1, -1, -1, 2, 4, 6, 8};

constexpr uint8_t sign_bit = 8;
constexpr uint8_t magnitude_bits[] = {4, 2, 1};  // worth a whole, a half and a quarter of the step
constexpr size_t header_size = 4;
constexpr size_t step_index_offset = 2;
constexpr size_t stereo_run = 4;  // bytes of one channel's codes in a row

AdpcmState read_header(ByteSpan header) {
    // The index comes from outside and later selects from step_table, so a value above 88 is
    // lowered to 88.
    return {load_little_endian<int16_t>(header, 0), std::min<int>(header[step_index_offset], last_step_index)};
}

void decode_codes(ByteSpan codes, AdpcmState& state, std::vector<int16_t>& out) {
    for (const uint8_t pair : codes) {
        out.push_back(adpcm_decode_nibble(pair & 0x0F, state));
        out.push_back(adpcm_decode_nibble(pair >> 4, state));
    }
}

// In a WAV block the header's predictor is also the first sample.
void decode_mono_block(ByteSpan block, std::vector<int16_t>& out) {
    AdpcmState state = read_header(block);
    out.push_back(static_cast<int16_t>(state.predictor));
    decode_codes(block.subspan(header_size), state, out);
}

void decode_stereo_block(ByteSpan block, std::vector<int16_t>& out) {
    std::array<std::vector<int16_t>, 2> channels;
    // The channels have separate states, so each is decoded whole and the two are interleaved
    // afterwards.
    for (size_t side = 0; side < channels.size(); ++side) {
        AdpcmState state = read_header(block.subspan(side * header_size));
        channels[side].push_back(static_cast<int16_t>(state.predictor));
        // After the two headers come four bytes for the left, then four for the right. A 24-byte
        // block has groups at 8 and 16 and gives 1 + 16 = 17 frames. A tail too short for both
        // runs is skipped, which keeps the channels equally long for the loop below.
        for (size_t group = 2 * header_size; group + 2 * stereo_run <= block.size(); group += 2 * stereo_run) {
            decode_codes(block.subspan(group + side * stereo_run, stereo_run), state, channels[side]);
        }
    }
    for (size_t frame = 0; frame < channels[0].size(); ++frame) {
        out.push_back(channels[0][frame]);
        out.push_back(channels[1][frame]);
    }
}

}  // namespace

// Starts from an eighth of the step and adds the parts the code names. At index 8 the step is 16,
// so code 5 moves the predictor by 2 + 16 + 4 = 22 and the index by 4, to 12. The index must be in
// 0..88 on entry; the clamp below keeps it there for the next call.
int16_t adpcm_decode_nibble(uint8_t code, AdpcmState& state) {
    int step = step_table[state.step_index];
    int difference = step >> 3;
    for (const uint8_t bit : magnitude_bits) {
        if (code & bit) difference += step;
        step >>= 1;
    }
    state.predictor = std::clamp(state.predictor + (code & sign_bit ? -difference : difference), INT16_MIN, INT16_MAX);
    // The remainder by 8 drops the sign bit, leaving 0..7 for the table: small magnitudes shrink
    // the step, large ones grow it.
    state.step_index = std::clamp(state.step_index + index_table[code % sign_bit], 0, last_step_index);
    return static_cast<int16_t>(state.predictor);
}

// Finds the magnitude greedily, from the whole step down to its quarter. With predictor 0 and step
// 16, sample 22 leaves 6 after the whole step, skips the half of 8 and takes the quarter of 4.
// That is code 5, which decodes to 22.
uint8_t adpcm_encode_nibble(int16_t sample, AdpcmState& state) {
    uint8_t code = sample < state.predictor ? sign_bit : 0;
    int rest = std::abs(sample - state.predictor);
    int step = step_table[state.step_index];
    for (const uint8_t bit : magnitude_bits) {
        if (rest >= step) {
            code |= bit;
            rest -= step;
        }
        step >>= 1;
    }
    adpcm_decode_nibble(code, state);  // the sender follows exactly what the receiver will hear
    return code;
}

Bytes adpcm_encode(std::span<const int16_t> samples, AdpcmState& state) {
    Bytes packet;
    packet.reserve(header_size + (samples.size() + 1) / 2);
    // The header has to be written before the loop changes the state, since the receiver starts
    // from these values.
    append_little_endian<int16_t>(packet, static_cast<int16_t>(std::clamp(state.predictor, -32768, 32767)));
    packet.push_back(static_cast<uint8_t>(state.step_index));
    packet.push_back(0);
    for (size_t i = 0; i < samples.size(); i += 2) {
        const uint8_t first = adpcm_encode_nibble(samples[i], state);
        // An odd count is filled up with code 0, which does not touch the sender's state. The
        // receiver cannot tell it from a sample: 3 samples make 2 code bytes and come back as 4.
        const uint8_t second = i + 1 < samples.size() ? adpcm_encode_nibble(samples[i + 1], state) : 0;
        packet.push_back(static_cast<uint8_t>(first | second << 4));
    }
    return packet;
}

bool adpcm_decode(ByteSpan packet, std::vector<int16_t>& out) {
    // A packet with a header but no codes is refused. So is an index past the table, which a WAV
    // block would have clamped instead.
    if (packet.size() <= header_size || packet[step_index_offset] > last_step_index) return false;
    AdpcmState state = read_header(packet);
    out.clear();
    decode_codes(packet.subspan(header_size), state, out);
    return true;
}

bool decode_ima_adpcm(ByteSpan data, int channels, int block_align, Pcm& out) {
    // The lower bound on the block size keeps the header reads inside the block.
    if ((channels != 1 && channels != 2) || block_align < static_cast<int>(header_size) * channels) return false;
    const auto block_size = static_cast<size_t>(block_align);
    const auto decode_block = channels == 1 ? decode_mono_block : decode_stereo_block;
    for (; data.size() >= block_size; data = data.subspan(block_size)) {
        decode_block(data.first(block_size), out.samples);
    }
    return !out.samples.empty();
}

}  // namespace eng::audio
