// Speech to frames and back: Opus, or IMA ADPCM from a client whose Opus encoder could not start.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Common/Protocol/SocialMessages.h"
#include "Engine/Audio/Adpcm.h"

struct OpusDecoder;
struct OpusEncoder;

namespace brn {

constexpr size_t voice_frame_samples = 640;  // 40 ms

struct OpusDeleter {
    void operator()(OpusEncoder* encoder) const;
    void operator()(OpusDecoder* decoder) const;
};

class VoiceEncoder {
public:
    explicit VoiceEncoder(proto::VoiceCodec preferred);

    const char* codec_name() const { return opus_ ? "Opus" : "ADPCM"; }

    // The next frame in the sequence.
    proto::VoiceFrame encode(std::span<const int16_t> samples);

private:
    std::unique_ptr<OpusEncoder, OpusDeleter> opus_;
    eng::audio::AdpcmState adpcm_state_;
    uint16_t next_sequence_ = 0;
};

// Of one talker's frames, which may come late or not at all.
class VoiceDecoder {
public:
    struct Speech {
        std::vector<int16_t> samples;  // of the frames made up for lost ones, then of this frame
        bool heard = false;            // this frame itself was decoded
        uint32_t recovered = 0;
    };

    Speech decode(proto::VoiceCodec codec, uint16_t sequence, std::span<const uint8_t> data);

private:
    Speech decode_opus(uint16_t sequence, std::span<const uint8_t> data);
    bool append_opus(std::span<const uint8_t> data, bool frame_before, std::vector<int16_t>& samples);

    std::unique_ptr<OpusDecoder, OpusDeleter> opus_;
    std::optional<uint16_t> expected_;  // the next frame's sequence number
};

}  // namespace brn
