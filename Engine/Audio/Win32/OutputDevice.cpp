// Sound output on Windows: three blocks are queued on one XAudio2 voice, and each is refilled as it finishes.
#include <windows.h>

#include <mmdeviceapi.h>
#include <wrl/client.h>
#include <xaudio2.h>

#include <array>

#include "Engine/Audio/Mixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng::audio {
namespace {

using Microsoft::WRL::ComPtr;

constexpr int queued_blocks = 3;
constexpr UINT32 first_processor = 1;
constexpr DWORD windows_version = 0x0A000010;
constexpr float greatest_frequency_ratio = 2;

ComPtr<IXAudio2> create_engine() {
    constexpr const wchar_t* library = L"xaudio2_9.dll";
    using Create = HRESULT WINAPI(IXAudio2**, UINT32, UINT32);
    using CreateWithVersion = HRESULT WINAPI(IXAudio2**, UINT32, UINT32, DWORD);
    // The statics keep both lookups, so they are made on the first call only. A null result is
    // taken to mean that the function is not there.
    static const auto create_with_version = system_function<CreateWithVersion>(library, "XAudio2CreateWithVersionInfo");
    static const auto create = system_function<Create>(library, "XAudio2Create");

    ComPtr<IXAudio2> engine;
    if (create_with_version) {
        create_with_version(&engine, 0, first_processor, windows_version);
    } else if (create) {
        create(&engine, 0, first_processor);
    }
    // Null when neither function was found; start() judges success by this pointer alone.
    return engine;
}

// XAudio2 plays to the default output. Asked before the mastering voice is made, which some systems' XAudio2 does not
// survive without one.
bool has_output_endpoint() {
    ComPtr<IMMDeviceEnumerator> devices;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&devices)))) {
        return false;
    }
    ComPtr<IMMDevice> device;
    return SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device));
}

// Interleaved stereo floats: a frame is 2 x 4 = 8 bytes, so a rate of 48,000, for example, would
// give 384,000 bytes a second. fill_ must write its blocks in this layout.
WAVEFORMATEX output_format() {
    constexpr WORD frame_bytes = 2 * sizeof(float);
    return {.wFormatTag = WAVE_FORMAT_IEEE_FLOAT,
            .nChannels = 2,
            .nSamplesPerSec = output_rate,
            .nAvgBytesPerSec = output_rate * frame_bytes,
            .nBlockAlign = frame_bytes,
            .wBitsPerSample = 8 * sizeof(float),
            .cbSize = 0};
}

}  // namespace

// XAudio2 calls back into this object on its own thread. start() fills the first blocks before the
// voice runs; from then on only the callback touches fill_, blocks_ and next_block_, which is why
// they need no lock.
class Mixer::Device final : private IXAudio2VoiceCallback {
public:
    explicit Device(BlockFiller fill) : fill_(std::move(fill)) {}
    // The voice holds this object's address and those of its blocks, so it must stay where it was
    // made.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        // The source voice goes first, as a mastering voice cannot be destroyed while another
        // voice still sends to it. Both come before the members, since a running callback uses
        // blocks_ and fill_. Either pointer is null after a start() that failed early.
        if (source_) {
            source_->Stop(0, XAUDIO2_COMMIT_NOW);
            source_->DestroyVoice();  // waits for a callback that is running
        }
        if (master_) master_->DestroyVoice();
    }

    // Null, or what went wrong.
    const char* start() {
        engine_ = create_engine();
        if (!engine_) return "Audio: XAudio2 unavailable; the game runs silent";
        if (!has_output_endpoint() || FAILED(engine_->CreateMasteringVoice(&master_, 2, output_rate, 0, nullptr,
                                                                           nullptr, AudioCategory_GameEffects))) {
            // Set back to null because the destructor takes any other value for a voice to
            // destroy.
            master_ = nullptr;
            return "Audio: no output device; the game runs silent";
        }
        const WAVEFORMATEX format = output_format();
        if (FAILED(
                engine_->CreateSourceVoice(&source_, &format, 0, greatest_frequency_ratio, this, nullptr, nullptr))) {
            source_ = nullptr;
            return "Audio: could not create the output voice; the game runs silent";
        }
        // Filled before Start, so the voice has all its blocks when it begins. When block 0 ends,
        // blocks 1 and 2 are still queued and cover the time that refilling it takes.
        for (int i = 0; i < queued_blocks; ++i) {
            submit_block();
        }
        source_->Start(0, XAUDIO2_COMMIT_NOW);
        return nullptr;
    }

private:
    using Block = std::array<float, 2 * block_frames>;

    // Buffers end in the order they were submitted, so next_block_ (0, 1, 2, 0, ...) names the
    // block that has just finished playing and may be overwritten.
    void submit_block() {
        Block& block = blocks_[next_block_];
        next_block_ = (next_block_ + 1) % blocks_.size();
        fill_(block);
        // XAudio2 copies this description but not the samples, so it may be a local while the
        // blocks have to be members. The fields left at zero mean that the whole block is played
        // once, without a loop.
        XAUDIO2_BUFFER buffer{};
        buffer.AudioBytes = sizeof block;
        buffer.pAudioData = reinterpret_cast<const BYTE*>(block.data());
        source_->SubmitSourceBuffer(&buffer, nullptr);
    }

    // Runs on XAudio2's thread, so a slow fill_ delays the sound, and an exception leaving it
    // would end the program because of noexcept.
    void STDMETHODCALLTYPE OnBufferEnd(void*) noexcept override { submit_block(); }

    void STDMETHODCALLTYPE OnVoiceProcessingPassStart(UINT32) noexcept override {}
    void STDMETHODCALLTYPE OnVoiceProcessingPassEnd() noexcept override {}
    void STDMETHODCALLTYPE OnStreamEnd() noexcept override {}
    void STDMETHODCALLTYPE OnBufferStart(void*) noexcept override {}
    void STDMETHODCALLTYPE OnLoopEnd(void*) noexcept override {}
    void STDMETHODCALLTYPE OnVoiceError(void*, HRESULT) noexcept override {}

    ComScope com_{COINIT_MULTITHREADED};
    BlockFiller fill_;
    std::array<Block, queued_blocks> blocks_{};
    size_t next_block_ = 0;
    ComPtr<IXAudio2> engine_;
    // XAudio2 voices are not reference-counted COM objects: DestroyVoice ends them, so they are
    // plain pointers and not ComPtr.
    IXAudio2MasteringVoice* master_ = nullptr;
    IXAudio2SourceVoice* source_ = nullptr;
};

// Stands after the definition of Device, as deleting an incomplete type would not run its
// destructor.
void Mixer::DeviceCloser::operator()(Device* device) const {
    delete device;
}

Mixer::DevicePointer Mixer::open_device(BlockFiller fill) {
    DevicePointer output(new Device(std::move(fill)));
    if (const char* failure = output->start()) {
        log_print(LogLevel::warn, "%s", failure);
        // Returning null also destroys output, which cleans up whatever start() had made before it
        // failed.
        return nullptr;
    }
    log_print(LogLevel::info, "Audio: XAudio2 output, %d Hz stereo, %zu-frame blocks x %d", output_rate, block_frames,
              queued_blocks);
    return output;
}

}  // namespace eng::audio
