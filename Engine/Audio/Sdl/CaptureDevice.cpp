// The microphone on Linux. SDL gives mono floats at the device's own rate; the microphone brings them to the rate of
// speech with its own filter, as on Windows.
#include <SDL.h>

#include <vector>

#include "Engine/Audio/CaptureSource.h"
#include "Engine/Platform/Sdl/Subsystem.h"

namespace eng::audio {
namespace {

constexpr int usual_rate = 48000;  // when the system does not say what the device runs at
constexpr int packets_a_second = 100;

class SdlCapture final : public CaptureSource {
public:
    ~SdlCapture() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
    }

    // Null, or what went wrong.
    const char* start() {
        if (!audio_.running()) return "The system's audio devices cannot be read.";
        SDL_AudioSpec own{};
        const bool known = SDL_GetDefaultAudioInfo(nullptr, &own, SDL_TRUE) == 0 && own.freq > 0;
        SDL_AudioSpec format{};
        format.freq = known ? own.freq : usual_rate;
        format.format = AUDIO_F32SYS;
        format.channels = 1;  // SDL takes the mean of the device's channels
        format.samples = static_cast<Uint16>(format.freq / packets_a_second);
        SDL_AudioSpec opened{};
        device_ = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, &opened, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0) {
            const bool none = SDL_GetNumAudioDevices(SDL_TRUE) <= 0;
            return none ? no_capture_device : "The microphone cannot be opened.";
        }
        rate_ = opened.freq;
        packet_.resize(static_cast<size_t>(rate_ / packets_a_second) + 1);
        SDL_PauseAudioDevice(device_, SDL_FALSE);
        return nullptr;
    }

    int sample_rate() const override { return rate_; }

    bool read(std::vector<float>& mono) override {
        const auto size =
            SDL_DequeueAudio(device_, packet_.data(), static_cast<Uint32>(packet_.size() * sizeof(float)));
        mono.insert(mono.end(), packet_.begin(), packet_.begin() + size / sizeof(float));
        return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
    }

private:
    SdlSubsystem audio_{SDL_INIT_AUDIO};
    SDL_AudioDeviceID device_ = 0;
    int rate_ = usual_rate;
    std::vector<float> packet_;
};

}  // namespace

std::unique_ptr<CaptureSource> open_capture_device(std::string& error) {
    auto capture = std::make_unique<SdlCapture>();
    const char* failure = capture->start();
    if (!failure) return capture;
    error = failure;
    return nullptr;
}

}  // namespace eng::audio
