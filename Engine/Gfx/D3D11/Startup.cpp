// The order of the attempts, and the debug layer.
#include "Engine/Gfx/D3D11/Startup.h"

#include "Engine/Core/Log.h"
#include "Engine/Gfx/Dxgi/Adapter.h"

namespace eng {
namespace {

// Finds a way to start Direct3D 11 and collects the device, its context, adapter and factory, and
// the debug queue if there is one. Api11::create() tries the options as asked, then without the
// debug layer, then the WARP software renderer, and takes the first that works. The levels here
// are listed from the highest down because Direct3D takes the first one that the card supports.
constexpr D3D_FEATURE_LEVEL feature_levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1};

// A pixel shader writes to a target that is not bound, as the shadow pass does on purpose.
constexpr auto unbound_target_message = static_cast<D3D11_MESSAGE_ID>(3146081);

// A given adapter must come with the unknown driver type, and a null one with a real type;
// Direct3D refuses an adapter together with the hardware type.
HRESULT create_on(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driver, bool debug, Api11& api) {
    const UINT flags = D3D11_CREATE_DEVICE_BGRA_SUPPORT | (debug ? D3D11_CREATE_DEVICE_DEBUG : 0);
    return D3D11CreateDevice(adapter, driver, nullptr, flags, feature_levels, std::size(feature_levels),
                             D3D11_SDK_VERSION, &api.device, nullptr, &api.context);
}

HRESULT create_as_asked(bool warp, bool debug, Api11& api) {
    if (warp) return create_on(nullptr, D3D_DRIVER_TYPE_WARP, debug, api);
    ComPtr<IDXGIFactory2> factory;
    CreateDXGIFactory2(0, IID_PPV_ARGS(&factory));
    const auto adapters = adapters_by_performance(factory.Get());
    // Just the first adapter of the list is tried by name. If it fails or the list is empty,
    // Direct3D picks the default hardware itself.
    if (!adapters.empty() && SUCCEEDED(create_on(adapters.front().Get(), D3D_DRIVER_TYPE_UNKNOWN, debug, api)))
        return S_OK;
    return create_on(nullptr, D3D_DRIVER_TYPE_HARDWARE, debug, api);
}

ComPtr<ID3D11InfoQueue> open_info_queue(ID3D11Device* device) {
    // The device has this interface only when it was created with the debug layer.
    auto queue = query_interface<ID3D11InfoQueue>(device);
    if (!queue) return nullptr;
    D3D11_MESSAGE_SEVERITY chatter[] = {D3D11_MESSAGE_SEVERITY_INFO, D3D11_MESSAGE_SEVERITY_MESSAGE};
    D3D11_MESSAGE_ID harmless[] = {unbound_target_message};
    D3D11_INFO_QUEUE_FILTER filter{};
    // The filter denies by severity or by number. It acts on storage, so a denied message never
    // enters the queue and present() has nothing to forward.
    filter.DenyList = {0, nullptr, std::size(chatter), chatter, std::size(harmless), harmless};
    queue->AddStorageFilterEntries(&filter);
    log_print(LogLevel::info, "D3D11 debug layer on: its warnings and errors go to this log");
    return queue;
}

}  // namespace

std::optional<Api11> Api11::create(const DeviceOptions& options) {
    Api11 api;
    bool debug = options.debug;
    HRESULT result = create_as_asked(options.warp, debug, api);
    if (FAILED(result) && debug) {
        log_print(LogLevel::warn,
                  "The D3D11 debug layer is not installed (Windows' Graphics Tools); going on without it");
        // The switch stays off for the WARP attempt too. With debug asked for and no usable card,
        // the order is hardware with debug, hardware without, WARP without.
        debug = false;
        result = create_as_asked(options.warp, debug, api);
    }
    if (FAILED(result) && !options.warp) {
        result = create_as_asked(true, debug, api);
        if (SUCCEEDED(result)) log_print(LogLevel::warn, "No hardware Direct3D 11: using the WARP software renderer");
    }
    // Adapter and factory are taken from the finished device, so they fit whichever attempt
    // succeeded, and the swap chain is made by the factory that the device belongs to.
    if (SUCCEEDED(result)) result = query_interface<IDXGIDevice>(api.device.Get())->GetAdapter(&api.adapter);
    if (SUCCEEDED(result)) result = api.adapter->GetParent(IID_PPV_ARGS(&api.factory));
    if (FAILED(result)) {
        log_print(LogLevel::error, "D3D11CreateDevice failed (0x%08x)", code_of(result));
        return std::nullopt;
    }
    if (options.warp) log_print(LogLevel::info, "Using the WARP software renderer (--warp)");
    // Tests the local flag, not the option, since the layer may have been given up above.
    if (debug) api.info_queue = open_info_queue(api.device.Get());
    return api;
}

}  // namespace eng
