// Sound output on Linux.
#include <SDL.h>

#include "Engine/Audio/Mixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Sdl/Subsystem.h"

namespace eng::audio {

// Opens the system's default output through SDL and plays whatever the filler writes. The mixer
// gets it from open_device, which starts it and gives null when that fails. From then on SDL's own
// thread calls refill, which passes the buffer on to the filler piece by piece until the object is
// deleted.
class Mixer::Device final {
public:
    explicit Device(BlockFiller fill) : fill_(std::move(fill)) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
    }

    bool start() {
        if (!audio_.running()) return false;
        SDL_AudioSpec format{};
        format.freq = output_rate;
        format.format = AUDIO_F32SYS;
        format.channels = 2;
        format.samples = block_frames;
        format.callback = refill;
        format.userdata = this;
        // With no place given for the format obtained, SDL converts where the hardware differs, so
        // refill can count on stereo floats at the output rate.
        device_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
        // SDL opens a device paused, and no sound would come without this.
        if (device_ != 0) SDL_PauseAudioDevice(device_, SDL_FALSE);
        return device_ != 0;
    }

private:
    static void refill(void* self, Uint8* bytes, int size) {
        std::span rest(reinterpret_cast<float*>(bytes), static_cast<size_t>(size) / sizeof(float));
        while (!rest.empty()) {
            // The filler takes at most one block, counted here in floats, two to a frame; a larger
            // buffer is filled in several calls.
            const std::span block = rest.first(std::min(rest.size(), 2 * block_frames));
            static_cast<Device*>(self)->fill_(block);
            rest = rest.subspan(block.size());
        }
    }

    // Declared first and so destroyed last: the device is closed before its subsystem goes.
    SdlSubsystem audio_{SDL_INIT_AUDIO};
    BlockFiller fill_;
    SDL_AudioDeviceID device_ = 0;
};

void Mixer::DeviceCloser::operator()(Device* device) const {
    delete device;
}

Mixer::DevicePointer Mixer::open_device(BlockFiller fill) {
    DevicePointer output(new Device(std::move(fill)));
    if (!output->start()) {
        log_print(LogLevel::warn, "Audio: no sound device here (%s); the game runs silent", SDL_GetError());
        return nullptr;
    }
    log_print(LogLevel::info, "Audio: SDL output (%s), %d Hz stereo, %zu-frame blocks", SDL_GetCurrentAudioDriver(),
              output_rate, block_frames);
    return output;
}

}  // namespace eng::audio
