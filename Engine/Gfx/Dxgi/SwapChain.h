// A window's flip-model swap chain, which tears rather than waits when vsync is off and the display path allows it.
#pragma once

#include <dxgi1_6.h>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

constexpr DXGI_FORMAT back_buffer_format = DXGI_FORMAT_R8G8B8A8_UNORM;

class SwapChain {
public:
    // Both log why they fail. `presenter` is the Direct3D 11 device, or Direct3D 12's queue.
    bool create(IDXGIFactory2* factory, IUnknown* presenter, NativeWindow window, int width, int height, UINT buffers);
    // Nothing may refer to the old buffers any more. On failure they stay.
    bool resize(int width, int height);

    HRESULT present(bool vsync);

    IDXGISwapChain1* get() const { return chain_.Get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    UINT flags() const { return allow_tearing ? DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING : 0; }

    ComPtr<IDXGISwapChain1> chain_;
    bool allow_tearing = false;
};

void log_swap_chain_failure(HRESULT result);

bool means_device_loss(HRESULT result);
void log_device_loss(const char* call, HRESULT result, HRESULT reason);

}  // namespace eng
