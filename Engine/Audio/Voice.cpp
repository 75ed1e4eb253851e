// Resamples, pans and fades one voice. Resampling is linear, with no filter.
#include "Engine/Audio/Voice.h"

#include <numbers>

#include "Engine/Audio/Samples.h"

namespace eng::audio {
namespace {

// Mixes one voice into blocks of stereo floats, either from a decoded sound held in memory or from
// a stream. A constructor sets the start, the speed and the gain of each ear; mix then takes one
// of two paths, and both end in add_frame, which moves the fade on by one step per output frame. A
// voice is over once it is stopping and its gain has come down to zero, whether a fade or the end
// of the sound brought it there.
constexpr float slowest_pitch = 0.01f;
constexpr float faintest_gain = 0.0001f;

}  // namespace

Voice::Voice(const PlayParams& params) : bus_(params.bus) {
    // fmax gives the other number when one is NaN, so a NaN gain becomes silence here.
    gain_ = target_gain_ = std::fmax(params.gain, 0.0f);
    if (params.fade_in > 0) {
        // The step is worked out from the current gain, so this has to be zero before fade_to
        // runs.
        gain_ = 0;
        fade_to(params.gain, params.fade_in);
    }
}

Voice::Voice(std::shared_ptr<const Pcm> pcm, const PlayParams& params) : Voice(params) {
    pcm_ = std::move(pcm);
    loop_ = params.loop;
    const double rate = pcm_->sample_rate;
    position_ = std::fmin(std::fmax(rate * params.start, 0.0), static_cast<double>(pcm_->frames() - 1));
    // A sound at half the output rate, played at pitch 2, advances by exactly one of its frames
    // for each output frame.
    advance_ = rate * std::fmax(params.pitch, slowest_pitch) / output_rate;
    if (pcm_->channels == 1) {
        set_mono_pan(params.pan);
    } else {
        set_balance(params.pan);
    }
}

Voice::Voice(std::shared_ptr<StreamSource> stream, const PlayParams& params) : Voice(params) {
    stream_ = std::move(stream);
    set_balance(params.pan);
}

// Turns the far side down and leaves the near side alone.
void Voice::set_balance(float pan) {
    if (pan > 0) left_gain_ = 1 - pan;
    if (pan < 0) right_gain_ = 1 + pan;
}

// Equal power, raised so that the centre is at full level in both ears.
void Voice::set_mono_pan(float pan) {
    // Pan -1..1 becomes an angle of 0 to 90 degrees. At 0 both ears get 0.707 * 1.414 = 1; at 0.5
    // the left gets about 0.54, and the right would get 1.31 but is held at 1.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.25f * std::numbers::pi_v<float>;
    left_gain_ = std::fmin(1.0f, std::cos(angle) * std::numbers::sqrt2_v<float>);
    right_gain_ = std::fmin(1.0f, std::sin(angle) * std::numbers::sqrt2_v<float>);
}

void Voice::fade_to(float gain, float fade_seconds) {
    target_gain_ = std::fmax(gain, 0.0f);
    gain_step_ = std::abs(target_gain_ - gain_) / fade_frames(fade_seconds);
}

void Voice::set_gain(float gain, float fade_seconds) {
    // A stopping voice ignores new gains; otherwise one could raise it again before it ended.
    if (!stopping_) fade_to(gain, fade_seconds);
}

void Voice::stop(float fade_seconds) {
    stopping_ = true;
    target_gain_ = 0;
    // The floor keeps the step above zero for a voice that is already almost silent.
    gain_step_ = std::max(gain_, faintest_gain) / fade_frames(fade_seconds);
}

void Voice::end() {
    stopping_ = true;
    // With the gain at zero as well, ended() is true at once, with no fade.
    gain_ = target_gain_ = 0;
}

void Voice::mix(std::span<float> block, BusRamp bus, std::span<float> scratch) {
    if (pcm_) {
        mix_voice(block, bus);
    } else {
        mix_stream_voice(block, bus, scratch.first(block.size()));
    }
}

inline void Voice::add_frame(std::span<float> block, size_t frame, BusRamp bus, float left, float right) {
    gain_ = moved_toward(gain_, target_gain_, gain_step_);
    const float gain = (bus.start + static_cast<float>(frame) * bus.increment) * gain_;
    block[2 * frame] += left * left_gain_ * gain;
    block[2 * frame + 1] += right * right_gain_ * gain;
}

void Voice::mix_voice(std::span<float> block, BusRamp bus) {
    const auto channels = static_cast<size_t>(pcm_->channels);
    const auto last = static_cast<double>(pcm_->frames() - 1);
    for (size_t frame = 0; frame < block.size() / 2; ++frame) {
        // The last frame serves only as the end of the interpolation, so a loop of 100 frames
        // wraps at 99: position 99.5 becomes 0.5.
        if (loop_ && position_ >= last) position_ = std::fmod(position_, last);
        // Also true of the NaN that looping a single frame gives.
        if (!(position_ < last)) return end();

        const auto index = static_cast<size_t>(position_);
        const auto fraction = static_cast<float>(position_ - static_cast<double>(index));
        // The position is below the last frame, so the frame after this one exists for the
        // interpolation.
        const int16_t* here = &pcm_->samples[index * channels];
        const auto sample = [&](size_t channel) {
            const float from = here[channel];
            return (from + (here[channels + channel] - from) * fraction) / full_scale;
        };
        const float left = sample(0);
        add_frame(block, frame, bus, left, channels == 1 ? left : sample(1));
        position_ += advance_;
    }
}

void Voice::mix_stream_voice(std::span<float> block, BusRamp bus, std::span<float> scratch) {
    const size_t frames = block.size() / 2;
    const size_t got = std::min(stream_->read(scratch.data(), frames), frames);
    // A stream that falls short leaves old data in the scratch, which would be heard without this.
    std::ranges::fill(scratch.subspan(2 * got), 0.0f);
    for (size_t frame = 0; frame < frames; ++frame) {
        add_frame(block, frame, bus, scratch[2 * frame], scratch[2 * frame + 1]);
    }
    // Falling short does not end the voice by itself: a stream that is merely late plays silence
    // and goes on.
    if (got < frames && stream_->finished()) end();
}

}  // namespace eng::audio
