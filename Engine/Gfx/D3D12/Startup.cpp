// The choice of adapter, and the debug layer.
#include "Engine/Gfx/D3D12/Startup.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Gfx/BackEnds.h"
#include "Engine/Gfx/D3D12/Breadcrumbs.h"
#include "Engine/Gfx/Dxgi/Adapter.h"

namespace eng {
namespace {

// Picks an adapter, makes the Direct3D 12 device on it and reports what that device can do.
// Api12::create turns the debug layer on first, then makes the factory, then tries the hardware
// adapters and falls back to WARP, gathering the results in one Api12. d3d12_supported applies the
// same card test, is_capable_card, without keeping a device, and does not count WARP. The level
// below is the minimum for both the test and the real creation, so a card that passes the one is
// asked for nothing more by the other.
constexpr D3D_FEATURE_LEVEL least_feature_level = D3D_FEATURE_LEVEL_11_0;

// Newer than MinGW's headers.
constexpr auto feature_level_12_2 = static_cast<D3D_FEATURE_LEVEL>(0xC200);
constexpr auto shader_model_6_6 = static_cast<D3D_SHADER_MODEL>(0x66);

// Clears in another colour than the target was made for, and a pixel shader that writes to a target that is not
// bound, as the shadow pass does on purpose.
constexpr auto other_clear_colour_message = static_cast<D3D12_MESSAGE_ID>(820);
constexpr auto other_clear_depth_message = static_cast<D3D12_MESSAGE_ID>(821);
constexpr auto unbound_target_message = static_cast<D3D12_MESSAGE_ID>(679);

// With null in place of the device, D3D12CreateDevice only tests whether it could make one and
// returns S_FALSE, which SUCCEEDED accepts. Software adapters are turned down here, so WARP has to
// go through create_on_warp.
bool is_capable_card(IDXGIAdapter1* adapter) {
    DXGI_ADAPTER_DESC1 desc{};
    return SUCCEEDED(adapter->GetDesc1(&desc)) && !(desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) &&
           SUCCEEDED(D3D12CreateDevice(adapter, least_feature_level, __uuidof(ID3D12Device), nullptr));
}

bool enable_debug_layer() {
    ComPtr<ID3D12Debug> layer;
    if (FAILED(D3D12GetDebugInterface(IID_PPV_ARGS(&layer)))) {
        log_print(LogLevel::warn,
                  "The D3D12 debug layer is not installed (Windows' Graphics Tools); going on without it");
        return false;
    }
    layer->EnableDebugLayer();
    log_print(LogLevel::info, "D3D12 debug layer on: its warnings and errors go to this log");
    return true;
}

// The first capable card in the list's order decides the result. E_FAIL means that no card passed,
// which create takes as its cue for WARP.
HRESULT create_on_card(Api12& api) {
    for (const auto& adapter : adapters_by_performance(api.factory.Get())) {
        if (!is_capable_card(adapter.Get())) continue;
        api.adapter = adapter;
        return D3D12CreateDevice(adapter.Get(), least_feature_level, IID_PPV_ARGS(&api.device));
    }
    return E_FAIL;
}

HRESULT create_on_warp(Api12& api) {
    if (FAILED(api.factory->EnumWarpAdapter(IID_PPV_ARGS(&api.adapter)))) return E_FAIL;
    return D3D12CreateDevice(api.adapter.Get(), least_feature_level, IID_PPV_ARGS(&api.device));
}

ComPtr<ID3D12InfoQueue> open_info_queue(ID3D12Device* device) {
    auto queue = query_interface<ID3D12InfoQueue>(device);
    // Not fatal: info_queue stays null and creation still succeeds.
    if (!queue) return nullptr;
    D3D12_MESSAGE_SEVERITY chatter[] = {D3D12_MESSAGE_SEVERITY_INFO, D3D12_MESSAGE_SEVERITY_MESSAGE};
    D3D12_MESSAGE_ID harmless[] = {other_clear_colour_message, other_clear_depth_message, unbound_target_message};
    D3D12_INFO_QUEUE_FILTER filter{};
    // The leading zero and null deny no category; severities and message IDs follow, each as a
    // count and an array. A storage filter keeps these messages out of the queue altogether,
    // rather than hiding them when it is read.
    filter.DenyList = {0, nullptr, std::size(chatter), chatter, std::size(harmless), harmless};
    queue->AddStorageFilterEntries(&filter);
    return queue;
}

}  // namespace

bool d3d12_supported() {
    ComPtr<IDXGIFactory4> factory;
    if (FAILED(CreateDXGIFactory2(0, IID_PPV_ARGS(&factory)))) return false;
    ComPtr<IDXGIAdapter1> adapter;
    // EnumAdapters1 fails once the index is past the last adapter, which ends the loop.
    for (UINT index = 0; SUCCEEDED(factory->EnumAdapters1(index, &adapter)); ++index) {
        if (is_capable_card(adapter.Get())) return true;
    }
    return false;
}

std::optional<Api12> Api12::create(const DeviceOptions& options) {
    // The layer has to be on before the device is made. When it is missing, debug turns false, and
    // the debug factory and the info queue are skipped too.
    const bool debug = options.debug && enable_debug_layer();
    enable_breadcrumbs();

    Api12 api;
    // A failure here leaves the factory null, and the next line makes a plain one, so the lack of
    // debugging aids does not stop the start.
    if (debug) CreateDXGIFactory2(DXGI_CREATE_FACTORY_DEBUG, IID_PPV_ARGS(&api.factory));
    if (!api.factory && FAILED(CreateDXGIFactory2(0, IID_PPV_ARGS(&api.factory)))) {
        log_print(LogLevel::error, "CreateDXGIFactory2 failed");
        return std::nullopt;
    }

    if (options.warp) log_print(LogLevel::info, "Using the WARP software renderer (--warp)");
    HRESULT result = options.warp ? create_on_warp(api) : create_on_card(api);
    // With options.warp set, WARP has just failed and is not tried a second time.
    if (FAILED(result) && !options.warp) {
        result = create_on_warp(api);
        if (SUCCEEDED(result)) log_print(LogLevel::warn, "No hardware Direct3D 12: using the WARP software renderer");
    }
    if (FAILED(result)) {
        log_print(LogLevel::error, "D3D12CreateDevice failed (0x%08x)", code_of(result));
        return std::nullopt;
    }
    if (debug) api.info_queue = open_info_queue(api.device.Get());
    return api;
}

std::string Api12::describe_features() const {
    // The reference keeps the struct's own type, so sizeof gives the size that CheckFeatureSupport
    // insists on.
    const auto ask = [this](D3D12_FEATURE feature, auto& data) {
        return SUCCEEDED(device->CheckFeatureSupport(feature, &data, sizeof data));
    };
    const D3D_FEATURE_LEVEL known_levels[] = {feature_level_12_2, D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0,
                                              D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0};
    D3D12_FEATURE_DATA_FEATURE_LEVELS levels{std::size(known_levels), known_levels};
    if (!ask(D3D12_FEATURE_FEATURE_LEVELS, levels)) levels.MaxSupportedFeatureLevel = least_feature_level;
    // This field is both question and answer: it goes in as the highest model asked about and
    // comes back as the highest supported. A runtime that does not know 6.6 fails the call, and
    // 6.0 is reported.
    D3D12_FEATURE_DATA_SHADER_MODEL model{shader_model_6_6};
    if (!ask(D3D12_FEATURE_SHADER_MODEL, model)) model.HighestShaderModel = D3D_SHADER_MODEL_6_0;
    D3D12_FEATURE_DATA_D3D12_OPTIONS5 options{};
    // The result can be ignored: options starts zeroed, and tier 0 means no raytracing.
    ask(D3D12_FEATURE_D3D12_OPTIONS5, options);
    return stringf("Direct3D 12 feature level %x, shader model %x, raytracing tier %d",
                   static_cast<unsigned>(levels.MaxSupportedFeatureLevel),
                   static_cast<unsigned>(model.HighestShaderModel), static_cast<int>(options.RaytracingTier));
}

}  // namespace eng
