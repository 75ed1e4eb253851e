// The decoder is minimp3's, in the form that miniaudio carries; the rest of that library is switched off.
#include "Engine/Audio/Mp3FrameDecoder.h"

#include <algorithm>
#include <array>
#include <climits>

#define MINIAUDIO_IMPLEMENTATION
#define MA_NO_DEVICE_IO
#define MA_NO_THREADING
#define MA_NO_ENCODING
#define MA_NO_WAV
#define MA_NO_FLAC
#define MA_NO_GENERATION
#define MA_NO_ENGINE
#define MA_NO_NODE_GRAPH
#define MA_NO_RESOURCE_MANAGER
#include <miniaudio.h>

namespace eng::audio {

// Hands bytes to the library one frame at a time and gathers the samples in the caller's Pcm. The
// library's decoder state lives on between calls, so one object has to be given a stream's bytes
// in order.
struct Mp3FrameDecoder::State {
    ma_dr_mp3dec decoder{};
    std::array<int16_t, MA_DR_MP3_MAX_SAMPLES_PER_FRAME> samples{};
};

Mp3FrameDecoder::Mp3FrameDecoder(Pcm& out) : out_(out), state_(std::make_unique<State>()) {
    ma_dr_mp3dec_init(&state_->decoder);
}

Mp3FrameDecoder::~Mp3FrameDecoder() = default;

size_t Mp3FrameDecoder::decode(ByteSpan bytes) {
    auto& [decoder, samples] = *state_;
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
    ma_dr_mp3dec_frame_info frame{};
    const int length = ma_dr_mp3dec_decode_frame(&decoder, bytes.data(), size, samples.data(), &frame);
    if (length > 0 && out_.samples.empty()) {
        out_.channels = frame.channels;
        out_.sample_rate = frame.hz;
    }
    // The length counts the samples of one channel, so a stereo frame of 1152 adds 2304 values. A
    // frame that is dropped here still reports its bytes below, so the caller moves past it.
    if (frame.channels == out_.channels) {
        out_.samples.insert(out_.samples.end(), samples.begin(), samples.begin() + length * frame.channels);
    }
    return static_cast<size_t>(std::max(frame.frame_bytes, 0));
}

}  // namespace eng::audio
