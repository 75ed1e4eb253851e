// One sound that the mixer is playing: where it has got to, how loud it is and where it is heard.
#pragma once

#include "Engine/Audio/Mixer.h"

namespace eng::audio {

// A bus's gain through one block.
struct BusRamp {
    float start = 1;
    float increment = 0;  // a frame
};

class Voice {
public:
    Voice(std::shared_ptr<const Pcm> pcm, const PlayParams& params);
    Voice(std::shared_ptr<StreamSource> stream, const PlayParams& params);

    VoiceId id = 0;

    uint8_t bus() const { return bus_; }
    bool stopping() const { return stopping_; }
    bool ended() const { return stopping_ && gain_ <= 0; }

    void set_gain(float gain, float fade_seconds);
    void stop(float fade_seconds);

    // Adds the voice to a block of stereo frames. `scratch` is at least as long.
    void mix(std::span<float> block, BusRamp bus, std::span<float> scratch);

private:
    explicit Voice(const PlayParams& params);

    void mix_voice(std::span<float> block, BusRamp bus);
    void mix_stream_voice(std::span<float> block, BusRamp bus, std::span<float> scratch);
    void add_frame(std::span<float> block, size_t frame, BusRamp bus, float left, float right);
    void set_balance(float pan);
    void set_mono_pan(float pan);
    void end();
    void fade_to(float gain, float fade_seconds);

    std::shared_ptr<const Pcm> pcm_;
    std::shared_ptr<StreamSource> stream_;
    double position_ = 0;  // in the sound's frames
    double advance_ = 0;   // of the position, an output frame
    float gain_ = 1;
    float target_gain_ = 1;
    float gain_step_ = 0;  // never negative, an output frame
    float left_gain_ = 1;
    float right_gain_ = 1;
    uint8_t bus_;
    bool loop_ = false;
    bool stopping_ = false;
};

}  // namespace eng::audio
