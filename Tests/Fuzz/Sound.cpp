// Sounds of the game's data and of packs (WAV with PCM or IMA ADPCM, MP3), and voice packets of other players.
#include <vector>

#include "Engine/Audio/Adpcm.h"
#include "Engine/Audio/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    eng::audio::Pcm pcm;
    if (data[0] & 1) {
        std::vector<int16_t> samples;
        eng::audio::adpcm_decode(bytes, samples);
    } else {
        eng::audio::decode_sound(bytes, pcm);
    }
    return 0;
}
