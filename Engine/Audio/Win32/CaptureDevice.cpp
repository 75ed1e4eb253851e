// The microphone on Windows: WASAPI in shared mode, in the device's own format.
#include <windows.h>

#include <audioclient.h>
#include <mmdeviceapi.h>
#include <mmreg.h>
#include <wrl/client.h>

#include <algorithm>

#include "Engine/Audio/CaptureSource.h"
#include "Engine/Platform/Win32/Owners.h"

namespace eng::audio {
namespace {

using Microsoft::WRL::ComPtr;

// REFERENCE_TIME counts units of 100 ns, so 2,000,000 of them make 0.2 s.
constexpr REFERENCE_TIME buffer_duration = 2'000'000;  // 200 ms
constexpr const char* cannot_start = "The microphone cannot be started.";

// Windows' privacy setting refuses either the activation or the initialisation.
const char* refusal_or(HRESULT result, const char* otherwise) {
    constexpr const char* refusal = "Windows is not letting games use the microphone (Settings, Privacy, Microphone).";
    return result == E_ACCESSDENIED ? refusal : otherwise;
}

// IEEE float as an extensible format's sub-format: the plain tag, then the base that every such identifier shares.
constexpr GUID float_sub_format{
    WAVE_FORMAT_IEEE_FLOAT, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// The extensible format carries its sub-format only in the extra bytes that it says it has.
bool is_float_format(const WAVEFORMATEX& wave) {
    if (wave.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) return true;
    // 40 - 18 = 22 bytes. A format that claims fewer is not taken for an extensible one, as the
    // cast below would then read past its end.
    constexpr WORD extensible_extra_bytes = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    if (wave.wFormatTag != WAVE_FORMAT_EXTENSIBLE || wave.cbSize < extensible_extra_bytes) return false;
    return IsEqualGUID(reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(wave).SubFormat, float_sub_format);
}

CaptureFormat format_of(const WAVEFORMATEX& wave) {
    return {std::max<size_t>(wave.nChannels, 1), wave.wBitsPerSample, is_float_format(wave)};
}

// start() must return null before read() is called, since read() uses capture_ and format_, which
// only start_stream() fills in.
class WasapiCapture final : public CaptureSource {
public:
    ~WasapiCapture() override {
        // The body runs before the members are destroyed, so the stream is stopped while client_
        // still holds it.
        if (started_) client_->Stop();
    }

    // Null, or what went wrong.
    const char* start() {
        const char* failure = activate_default_device();
        return failure ? failure : start_stream();
    }

    int sample_rate() const override { return sample_rate_; }

    // Appends at most one packet. True with nothing appended means that no packet is waiting yet;
    // false means that a call to the device failed.
    bool read(std::vector<float>& mono) override {
        UINT32 frames = 0;
        if (FAILED(capture_->GetNextPacketSize(&frames))) return false;
        if (frames == 0) return true;

        BYTE* packet = nullptr;
        DWORD flags = 0;
        // frames is set again here, to the size of the packet actually handed over; ReleaseBuffer
        // must be given that same count.
        if (FAILED(capture_->GetBuffer(&packet, &frames, &flags, nullptr, nullptr))) return false;
        if (flags & AUDCLNT_BUFFERFLAGS_SILENT) {
            // With this flag the packet's bytes are not to be read. Zeros take their place, one
            // for each frame, so a silent packet of 480 frames still adds 480 samples and the
            // recording keeps its length.
            mono.resize(mono.size() + frames);
        } else {
            append_mono(packet, frames, format_, mono);
        }
        // The packet belongs to the device again after this call, so the samples are taken out
        // first. Without it the next GetBuffer would fail.
        capture_->ReleaseBuffer(frames);
        return true;
    }

private:
    const char* activate_default_device() {
        ComPtr<IMMDeviceEnumerator> devices;
        if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, IID_PPV_ARGS(&devices)))) {
            return "Windows' audio devices cannot be read.";
        }
        ComPtr<IMMDevice> device;
        // The device chosen for calls comes first; the general default is asked for only when that
        // fails.
        if (FAILED(devices->GetDefaultAudioEndpoint(eCapture, eCommunications, &device)) &&
            FAILED(devices->GetDefaultAudioEndpoint(eCapture, eConsole, &device))) {
            return no_capture_device;
        }
        const HRESULT result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, &client_);
        return FAILED(result) ? refusal_or(result, "The microphone cannot be opened.") : nullptr;
    }

    const char* start_stream() {
        WAVEFORMATEX* wave = nullptr;
        if (FAILED(client_->GetMixFormat(&wave))) return "The microphone's format cannot be read.";
        // GetMixFormat allocates the format and leaves the freeing to its caller. The owner lives
        // to the end of the method because Initialize below still reads through wave.
        const TaskMemory<WAVEFORMATEX> owned(wave);
        format_ = format_of(*wave);
        sample_rate_ = static_cast<int>(wave->nSamplesPerSec);

        // Shared mode takes a period of 0. No event flag is set, so nothing signals new data and
        // read() has to be called regularly.
        const HRESULT result = client_->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, buffer_duration, 0, wave, nullptr);
        if (FAILED(result)) return refusal_or(result, cannot_start);
        // GetService works only after Initialize. Start is skipped when it fails, so started_ is
        // true only for a running stream that has its capture_, which is what the destructor
        // relies on.
        started_ = SUCCEEDED(client_->GetService(IID_PPV_ARGS(&capture_))) && SUCCEEDED(client_->Start());
        return started_ ? nullptr : cannot_start;
    }

    // Declared first, so COM is entered before the interface pointers below are filled and left
    // only after they are released.
    ComScope com_{COINIT_MULTITHREADED};
    ComPtr<IAudioClient> client_;
    ComPtr<IAudioCaptureClient> capture_;
    CaptureFormat format_;
    int sample_rate_ = 0;
    bool started_ = false;
};

}  // namespace

// error is written only on failure and otherwise keeps what it held. A device that failed to start
// is destroyed on return.
std::unique_ptr<CaptureSource> open_capture_device(std::string& error) {
    auto capture = std::make_unique<WasapiCapture>();
    const char* failure = capture->start();
    if (!failure) return capture;
    error = failure;
    return nullptr;
}

}  // namespace eng::audio
