// Talking to the others in a room. Main thread only.
//
//   microphone -> 40 ms frames -> encoder -> server -> each talker's decoder -> his jitter buffer -> mixer
//
// The microphone test lets the player hear himself through the codec: by way of the server when he is on one.
#pragma once

#include <array>
#include <map>

#include "Engine/Audio/Microphone.h"
#include "Game/Audio/VoiceCodecs.h"
#include "Game/Audio/VoiceLink.h"
#include "Game/Audio/VoiceStream.h"

namespace brn {

struct Settings;

class VoiceChat {
public:
    struct Talker {
        std::string name;
        bool echo = false;  // the player's own microphone test
    };

    // Frames since the start.
    struct Counters {
        uint32_t sent = 0;
        uint32_t heard = 0;
        uint32_t muted = 0;
        uint32_t recovered = 0;  // lost, and made up by the decoder
        float peak_heard = 0;
    };

    // The mixer must outlive this.
    explicit VoiceChat(eng::audio::Mixer* mixer, proto::VoiceCodec codec = proto::VoiceCodec::opus,
                       eng::audio::CaptureOpener open_microphone = eng::audio::open_capture_device);
    ~VoiceChat();

    // Once a frame. `now` is in seconds.
    void update(double now, VoiceLink& link, const Settings& settings, bool talk_key_held, bool mic_test);

    // Puts a tone in the microphone's place.
    void set_test_tone(bool tone, bool bursts);

    bool talking() const { return talking_; }
    std::vector<Talker> talkers(double now) const;  // those being heard, by peer id
    // What the overlay shows: "You are talking", "Name is talking", ...
    std::vector<std::string> overlay_lines(double now, bool mic_test) const;

    const char* codec_name() const { return encoder_.codec_name(); }
    const Counters& counters() const { return counters_; }
    const eng::audio::Microphone& microphone() const { return microphone_; }
    const std::string& shown_error() const { return shown_error_; }  // why the microphone will not start
    // False once the microphone found no device to open; others' voices are played all the same.
    bool has_microphone() const { return shown_error_ != eng::audio::no_capture_device; }

private:
    static constexpr double long_ago = -1000;

    using Frame = std::array<int16_t, voice_frame_samples>;

    struct Speaker {
        Talker talker;
        VoiceDecoder decoder;
        std::shared_ptr<VoiceStream> stream;
        eng::audio::VoiceId voice = 0;
        double last_heard = long_ago;
    };

    void receive_relayed(double now, VoiceLink& link, const Settings& settings);
    void receive_frame(double now, const proto::VoiceRelay& frame, std::string name);
    void feed(Speaker& speaker, std::span<const int16_t> samples);
    void drop_silent_speakers(double now);

    void rest_microphone(double now);
    bool wake_microphone(double now);
    void send_captured(double now, VoiceLink& link, const Settings& settings, bool mic_test);
    void send_if_spoken(double now, VoiceLink& link, const Frame& frame, float threshold);
    void send_frame(double now, VoiceLink& link, const Frame& frame, bool test);

    eng::audio::Mixer* mixer_;
    eng::audio::Microphone microphone_;
    VoiceEncoder encoder_;
    std::map<uint32_t, Speaker> speakers_;  // by peer id

    double last_needed_ = long_ago;
    double last_sent_ = long_ago;
    double open_until_ = long_ago;  // voice activation sends until then
    std::optional<Frame> preroll_;  // the frame before this one
    bool transmitting_ = false;
    bool talking_ = false;
    std::string shown_error_;
    Counters counters_;
};

}  // namespace brn
