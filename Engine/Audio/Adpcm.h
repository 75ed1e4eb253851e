// IMA ADPCM, four bits a sample: the blocks of a WAV file, and the packets that voice chat falls back to.
//
// A voice packet decodes on its own, so a lost one costs only its own samples:
//   i16 predictor | u8 step index | u8 0 | codes, two a byte, the earlier in the low bits
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Audio/Pcm.h"

namespace eng::audio {

struct AdpcmState {
    int predictor = 0;   // the last reconstructed sample
    int step_index = 0;  // 0..88
};

uint8_t adpcm_encode_nibble(int16_t sample, AdpcmState& state);
int16_t adpcm_decode_nibble(uint8_t code, AdpcmState& state);

// The sender keeps `state` from one packet to the next.
std::vector<uint8_t> adpcm_encode(std::span<const int16_t> samples, AdpcmState& state);
// Replaces `out` with the packet's samples; leaves it alone and answers false when it is no packet.
bool adpcm_decode(std::span<const uint8_t> packet, std::vector<int16_t>& out);

// Appends the samples of a WAV file's whole blocks to `out`; true when it holds any afterwards.
bool decode_ima_adpcm(std::span<const uint8_t> data, int channels, int block_align, Pcm& out);

}  // namespace eng::audio
