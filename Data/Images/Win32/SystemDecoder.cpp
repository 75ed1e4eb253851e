// PNG, BMP and JPEG through the Windows Imaging Component.
#include <windows.h>

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>

#include "Data/Images/Failure.h"
#include "Engine/Core/Text.h"

namespace qv {
namespace {

using Microsoft::WRL::ComPtr;

// Loader threads call in without having started COM. A thread that has, in either mode, is left as it was.
class ComScope {
public:
    // A thread already in the multithreaded apartment gets S_FALSE, which SUCCEEDED accepts. It
    // still has to be paired with CoUninitialize. In a single-threaded apartment the call fails,
    // so the destructor must leave the apartment alone.
    ComScope() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComScope() {
        if (started_) CoUninitialize();
    }
    // A copy would call CoUninitialize a second time for one start.
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool started_;
};

// The converter pulls its pixels from the stream on demand, and the stream reads the caller's
// memory in place. So `file` must stay alive until the last CopyPixels.
HRESULT open_as_rgba(IWICImagingFactory& factory, ByteView file, ComPtr<IWICFormatConverter>& converter) {
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    const auto size = static_cast<DWORD>(std::min<size_t>(file.size(), MAXDWORD));
    HRESULT result = factory.CreateStream(&stream);
    if (SUCCEEDED(result)) result = stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), size);
    if (SUCCEEDED(result)) {
        result = factory.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
    }
    if (SUCCEEDED(result)) result = decoder->GetFrame(0, &frame);
    if (SUCCEEDED(result)) result = factory.CreateFormatConverter(&converter);
    if (FAILED(result)) return result;
    return converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppRGBA, WICBitmapDitherTypeNone, nullptr, 0,
                                 WICBitmapPaletteTypeCustom);
}

}  // namespace

bool decode_wic_image(ByteView file, eng::Image& image, std::string& error) {
    const auto refused = [&error](HRESULT result) {
        return fail_with(error, eng::stringf("the picture cannot be decoded: error 0x%08X", static_cast<UINT>(result)));
    };
    // Declared ahead of the ComPtrs so that it is destroyed after them: each interface is released
    // while COM still runs.
    const ComScope com;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (SUCCEEDED(result)) result = open_as_rgba(*factory.Get(), file, converter);
    if (SUCCEEDED(result)) result = converter->GetSize(&width, &height);
    if (FAILED(result)) return refused(result);
    // Comes before the allocation, because the width and height are whatever the file claims.
    if (!check_packed_picture_size(width, height, file.size(), error)) return false;

    eng::Image decoded = eng::Image::blank(width, height);
    // The stride is the plain row length without padding: at four bytes a pixel, a picture 92 wide
    // has rows of 368 bytes.
    result = converter->CopyPixels(nullptr, width * UINT{eng::Image::bytes_per_pixel},
                                   static_cast<UINT>(decoded.pixels.size()), decoded.pixels.data());
    if (FAILED(result)) return refused(result);
    // Assigned last, so a failed decode leaves the caller's picture as it was.
    image = std::move(decoded);
    return true;
}

}  // namespace qv
