// The software mixer through which everything audible goes.
//
//   voices -> eight bus gains -> master gain -> soft limiter -> levels, recording -> output device
//
// With an output device the mix runs on the device's thread. Without one, update() runs it by frame time, so that
// voices still advance and end. Every operation may be called from any thread, except open() and update().
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "Engine/Audio/Fades.h"
#include "Engine/Audio/Pcm.h"

namespace eng::audio {

constexpr size_t block_frames = 480;  // 10 ms
constexpr size_t bus_count = 8;

using VoiceId = int32_t;  // 0 is never a voice

// The id handed out after this one: they run through the negative numbers, and after -1 comes 1.
VoiceId voice_id_after(VoiceId id);

// A sound that is fed while it plays. Both operations run with the mixer's lock held and must not call the mixer.
class StreamSource {
public:
    virtual ~StreamSource() = default;
    // Writes up to `frame_count` interleaved stereo frames at the output rate; returns how many.
    virtual size_t read(float* frames, size_t frame_count) = 0;
    // Asked after a short read; true ends the voice.
    virtual bool finished() = 0;
};

struct PlayParams {
    uint8_t bus = 0;  // below bus_count
    float gain = 1;
    float pitch = 1;    // speed factor; not for streams
    float pan = 0;      // -1 left .. +1 right
    bool loop = false;  // not for streams
    float fade_in = 0;  // seconds
    double start = 0;   // seconds into the sound; not for streams
};

class Voice;

class Mixer {
public:
    // The system's output: XAudio2 on Windows, SDL elsewhere, each defined beside its own code. It asks for blocks for
    // as long as it lives.
    class Device;
    struct DeviceCloser {
        void operator()(Device* device) const;
    };
    using DevicePointer = std::unique_ptr<Device, DeviceCloser>;
    // Fills at most one block of stereo frames at the output rate. Runs on the device's thread.
    using BlockFiller = std::function<void(std::span<float> block)>;
    // Null, with a warning in the log, when there is no output.
    static DevicePointer open_device(BlockFiller fill);

    Mixer();
    ~Mixer();  // writes a recording that is still running

    // Opens the default output device. On failure it logs why, and the mixer stays silent but usable.
    bool open();
    bool has_device() const { return device_ != nullptr; }

    // Mixes this much time. Does nothing while there is a device.
    void update(double seconds);

    // 0 when there is nothing to play, or no such bus.
    VoiceId play(std::shared_ptr<const Pcm> pcm, const PlayParams& params);
    VoiceId play_stream(std::shared_ptr<StreamSource> source, const PlayParams& params);

    // An id that has ended is ignored everywhere. Fades are linear and last at least a millisecond.
    bool is_playing(VoiceId id) const;  // false as soon as the voice is told to stop
    void stop(VoiceId id, float fade_seconds);
    void stop_bus(uint8_t bus, float fade_seconds);
    void set_gain(VoiceId id, float gain, float fade_seconds);
    void set_bus_gain(uint8_t bus, float gain, float fade_seconds);
    void set_master_gain(float gain);
    int voice_count() const;  // those fading out included

    // Records the output; stop_capture() writes it to the path as a WAV file.
    bool start_capture(const std::filesystem::path& path);
    void stop_capture();

    // Peak and RMS of the output since the last call.
    void take_levels(float& peak, float& rms);

private:
    // One of the eight gains that voices pass through on their way out.
    struct Bus {
        float gain = 1;
        float target = 1;
        float step = 0;  // an output frame

        void fade_to(float new_gain, float fade_seconds) {
            target = std::fmax(new_gain, 0.0f);
            step = std::abs(target - gain) / fade_frames(fade_seconds);
        }
        void advance(float frames) { gain = moved_toward(gain, target, frames * step); }
    };

    VoiceId add(Voice voice);
    void mix(std::span<float> block);
    void finish_block(std::span<float> block);

    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    std::array<Bus, bus_count> buses_;
    float master_gain_ = 1;
    VoiceId next_id_ = 1;
    std::array<float, 2 * block_frames> stream_scratch_{};

    double pump_owed_ = 0;  // frames

    std::vector<int16_t> capture_;
    std::filesystem::path capture_path_;
    bool capturing_ = false;

    float peak_ = 0;
    double sum_squares_ = 0;
    uint64_t measured_frames_ = 0;

    DevicePointer device_;
};

}  // namespace eng::audio
