// The microphone on Linux. SDL turns whatever the device gives into mono floats at the rate of speech.
#include <SDL.h>

#include "Engine/Audio/CaptureSource.h"
#include "Engine/Audio/SpeechResampler.h"
#include "Engine/Platform/Sdl/Subsystem.h"

namespace eng::audio {
namespace {

constexpr Uint16 packet_frames = speech_rate / 100;  // 10 ms

class SdlCapture final : public CaptureSource {
public:
    ~SdlCapture() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
    }

    // Null, or what went wrong.
    const char* start() {
        if (!audio_.running()) return "The system's audio devices cannot be read.";
        SDL_AudioSpec format{};
        format.freq = speech_rate;
        format.format = AUDIO_F32SYS;
        format.channels = 1;
        format.samples = packet_frames;
        device_ = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
        if (device_ == 0) {
            const bool none = SDL_GetNumAudioDevices(SDL_TRUE) <= 0;
            return none ? "No microphone is connected." : "The microphone cannot be opened.";
        }
        SDL_PauseAudioDevice(device_, SDL_FALSE);
        return nullptr;
    }

    int sample_rate() const override { return speech_rate; }

    bool read(std::vector<float>& mono) override {
        float packet[packet_frames];
        const Uint32 size = SDL_DequeueAudio(device_, packet, sizeof packet);
        mono.insert(mono.end(), packet, packet + size / sizeof(float));
        return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
    }

private:
    SdlSubsystem audio_{SDL_INIT_AUDIO};
    SDL_AudioDeviceID device_ = 0;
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
