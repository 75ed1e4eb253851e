// Making, resizing and presenting a swap chain.
#include "Engine/Gfx/Dxgi/SwapChain.h"

#include "Engine/Core/Log.h"

namespace eng {
namespace {

// Creates, resizes and presents a window's swap chain, and words the log entries for its failures
// and for a lost device. Whether tearing is allowed is asked once, at creation, and the answer
// then decides the chain's flags and how it presents. Resizing and presenting use the chain
// unchecked, so creation must have succeeded first. A present's result goes back to the caller
// unlogged, to be sorted by means_device_loss.
bool tearing_is_allowed(IDXGIFactory2* factory) {
    const auto features = query_interface<IDXGIFactory5>(factory);
    BOOL allowed = FALSE;
    return features &&
           SUCCEEDED(features->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allowed, sizeof allowed)) &&
           allowed;
}

}  // namespace

bool SwapChain::create(IDXGIFactory2* factory, IUnknown* presenter, NativeWindow window, int width, int height,
                       UINT buffers) {
    allow_tearing = tearing_is_allowed(factory);
    // Flip-model chains take only single-sampled buffers, and at least two of them, so
    // multisampled pictures must be resolved before they reach the window.
    const DXGI_SWAP_CHAIN_DESC1 desc{.Width = static_cast<UINT>(width),
                                     .Height = static_cast<UINT>(height),
                                     .Format = back_buffer_format,
                                     .SampleDesc = {1, 0},
                                     .BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT,
                                     .BufferCount = buffers,
                                     .Scaling = DXGI_SCALING_STRETCH,
                                     .SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD,
                                     .Flags = flags()};
    const auto handle = static_cast<HWND>(window);
    const HRESULT result = factory->CreateSwapChainForHwnd(presenter, handle, &desc, nullptr, nullptr, &chain_);
    if (FAILED(result)) {
        log_swap_chain_failure(result);
        return false;
    }
    factory->MakeWindowAssociation(handle, DXGI_MWA_NO_ALT_ENTER);  // the game switches display modes itself
    return true;
}

bool SwapChain::resize(int width, int height) {
    // Zero buffers and the unknown format keep the present count and format. The flags must be
    // those of the creation, since ResizeBuffers cannot add or remove the tearing flag.
    const HRESULT result =
        chain_->ResizeBuffers(0, static_cast<UINT>(width), static_cast<UINT>(height), DXGI_FORMAT_UNKNOWN, flags());
    if (FAILED(result)) log_print(LogLevel::error, "ResizeBuffers failed (0x%08x)", code_of(result));
    return SUCCEEDED(result);
}

HRESULT SwapChain::present(bool vsync) {
    // DXGI accepts the tearing flag only with a sync interval of 0, so vsync gives (1, 0), and no
    // vsync gives (0, tearing) where allowed, else (0, 0).
    return chain_->Present(vsync ? 1 : 0, !vsync && allow_tearing ? DXGI_PRESENT_ALLOW_TEARING : 0);
}

void log_swap_chain_failure(HRESULT result) {
    log_print(LogLevel::error, "CreateSwapChainForHwnd failed (0x%08x)", code_of(result));
}

bool means_device_loss(HRESULT result) {
    // Other results do not count as a loss, among them other failures and success codes such as
    // DXGI_STATUS_OCCLUDED.
    return result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_HUNG || result == DXGI_ERROR_DEVICE_RESET;
}

void log_device_loss(const char* call, HRESULT result, HRESULT reason) {
    log_print(LogLevel::error, "The graphics device was lost (%s 0x%08x, reason 0x%08x)", call, code_of(result),
              code_of(reason));
}

}  // namespace eng
