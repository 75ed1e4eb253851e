// Every Opus frame carries a rough copy of the one before it, from which a single lost frame is rebuilt.
#include "Game/Audio/VoiceCodecs.h"

#include <opus.h>

#include "Engine/Audio/SpeechResampler.h"
#include "Engine/Core/Log.h"

namespace brn {
namespace {

using eng::audio::speech_rate;

constexpr int bits_per_second = 24000;
constexpr int complexity = 8;
constexpr int expected_loss_percent = 10;
constexpr int most_frames_recovered = 3;  // over a longer gap, made-up speech is worse than none

}  // namespace

// Overloading on the encoder and decoder types lets one deleter serve both owning pointers, each
// freed by its matching Opus call.
void OpusDeleter::operator()(OpusEncoder* encoder) const {
    opus_encoder_destroy(encoder);
}

void OpusDeleter::operator()(OpusDecoder* decoder) const {
    opus_decoder_destroy(decoder);
}

// An empty opus_ is what marks an encoder as ADPCM: it stays empty for any other preferred codec
// and when Opus fails to start, and encode and codec_name both go by it.
VoiceEncoder::VoiceEncoder(proto::VoiceCodec preferred) {
    if (preferred != proto::VoiceCodec::opus) return;
    int error = OPUS_OK;
    opus_.reset(opus_encoder_create(speech_rate, 1, OPUS_APPLICATION_VOIP, &error));
    if (!opus_) {
        eng::log_print(eng::LogLevel::error, "voice: Opus could not start (%d): ADPCM instead", error);
        return;
    }
    opus_encoder_ctl(opus_.get(), OPUS_SET_BITRATE(bits_per_second));
    opus_encoder_ctl(opus_.get(), OPUS_SET_COMPLEXITY(complexity));
    opus_encoder_ctl(opus_.get(), OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
    opus_encoder_ctl(opus_.get(), OPUS_SET_INBAND_FEC(1));
    // Opus spends bits on the copy of the previous frame only when it expects loss, so at 0
    // percent the FEC switch above would have no effect.
    opus_encoder_ctl(opus_.get(), OPUS_SET_PACKET_LOSS_PERC(expected_loss_percent));
}

// The number is taken before a codec is chosen, so each call uses exactly one. A frame that Opus
// refuses, for example because its length is not a valid Opus duration, goes out as ADPCM under
// that same number.
proto::VoiceFrame VoiceEncoder::encode(std::span<const int16_t> samples) {
    const uint16_t sequence = next_sequence_++;
    if (opus_) {
        std::vector<uint8_t> data(proto::max_voice_bytes);
        const int size = opus_encode(opus_.get(), samples.data(), static_cast<int>(samples.size()), data.data(),
                                     static_cast<int>(data.size()));
        if (size > 0) {
            // The buffer starts at the largest size allowed and is cut to the bytes that Opus
            // wrote.
            data.resize(static_cast<size_t>(size));
            return {.sequence = sequence, .codec = proto::VoiceCodec::opus, .data = std::move(data)};
        }
    }
    return {.sequence = sequence, .codec = proto::VoiceCodec::adpcm, .data = adpcm_encode(samples, adpcm_state_)};
}

VoiceDecoder::Speech VoiceDecoder::decode(proto::VoiceCodec codec, uint16_t sequence, std::span<const uint8_t> data) {
    if (codec == proto::VoiceCodec::opus) return decode_opus(sequence, data);
    Speech speech;
    speech.heard = codec == proto::VoiceCodec::adpcm && eng::audio::adpcm_decode(data, speech.samples);
    return speech;
}

VoiceDecoder::Speech VoiceDecoder::decode_opus(uint16_t sequence, std::span<const uint8_t> data) {
    if (!opus_) opus_.reset(opus_decoder_create(speech_rate, 1, nullptr));
    // The cast to 16 bits carries the distance across the wrap: with 65535 expected and 2
    // received, the difference of -65533 becomes 3 lost frames. The first frame of all is compared
    // with itself and gives 0.
    const int lost = static_cast<int16_t>(sequence - expected_.value_or(sequence));
    const bool late_or_repeated = lost < 0;
    if (!opus_ || late_or_repeated) return {};
    // Moving on before decoding makes a second copy of this frame count as -1, so it is dropped
    // above.
    expected_ = static_cast<uint16_t>(sequence + 1);

    Speech speech;
    // The order follows time, because the decoder's state runs on from frame to frame. With 10
    // expected and 13 received, 10 and 11 are made up, 12 is rebuilt from the copy inside 13, and
    // then 13 itself is decoded. After a longer gap only the received frame is added.
    if (lost > 0 && lost <= most_frames_recovered) {
        for (int concealed = 1; concealed < lost; ++concealed) {
            speech.recovered += append_opus({}, false, speech.samples);
        }
        speech.recovered += append_opus(data, true, speech.samples);
    }
    speech.heard = append_opus(data, false, speech.samples);
    return speech;
}

// With no data, Opus makes up a frame from what it has heard.
bool VoiceDecoder::append_opus(std::span<const uint8_t> data, bool frame_before, std::vector<int16_t>& samples) {
    int16_t frame[voice_frame_samples];
    // For a made-up or rebuilt frame, Opus takes the size given here as the length of the missing
    // audio, so it must equal the length of the frames sent. A negative count is an error and adds
    // nothing.
    const int count =
        opus_decode(opus_.get(), data.data(), static_cast<int>(data.size()), frame, voice_frame_samples, frame_before);
    if (count > 0) samples.insert(samples.end(), frame, frame + count);
    return count > 0;
}

}  // namespace brn
