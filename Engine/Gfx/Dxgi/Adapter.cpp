// What DXGI tells of an adapter.
#include "Engine/Gfx/Dxgi/Adapter.h"

#include "Engine/Core/Text.h"
#include "Engine/Core/Unicode.h"
#include "Engine/Gfx/GpuVendor.h"

namespace eng {
namespace {

// Ranks the graphics cards through DXGI and reads a card's name, memory use and driver version.
// The ranking and the memory query need newer interfaces, asked for at run time, so a system
// without them yields an empty list or false. describe_adapter stores what it finds in the Device
// and builds its log line from that.
std::string driver_version(IDXGIAdapter* adapter) {
    LARGE_INTEGER version{};
    if (FAILED(adapter->CheckInterfaceSupport(__uuidof(IDXGIDevice), &version))) return "unknown";
    // The version is four 16-bit numbers, highest first: a HighPart of 0x001E000F prints as
    // "30.15".
    return stringf("%u.%u.%u.%u", HIWORD(version.HighPart), LOWORD(version.HighPart), HIWORD(version.LowPart),
                   LOWORD(version.LowPart));
}

}  // namespace

std::vector<ComPtr<IDXGIAdapter1>> adapters_by_performance(IDXGIFactory* factory) {
    std::vector<ComPtr<IDXGIAdapter1>> adapters;
    const auto ranking = query_interface<IDXGIFactory6>(factory);
    ComPtr<IDXGIAdapter1> adapter;
    // The list's own size is the next rank to ask for, so each push advances the search, and the
    // first rank that fails ends it.
    while (ranking &&
           SUCCEEDED(ranking->EnumAdapterByGpuPreference(
               static_cast<UINT>(adapters.size()), DXGI_GPU_PREFERENCE_HIGH_PERFORMANCE, IID_PPV_ARGS(&adapter)))) {
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

std::string describe_adapter(IDXGIAdapter* adapter, Device& device) {
    DXGI_ADAPTER_DESC desc{};
    adapter->GetDesc(&desc);
    constexpr size_t longest_name_bytes = 127;
    device.adapter_name = utf8_prefix(wide_to_utf8(desc.Description), longest_name_bytes);
    device.vendor_id = desc.VendorId;
    device.dedicated_memory = desc.DedicatedVideoMemory;
    // Shifting by 20 turns bytes into binary megabytes: 8589934592 becomes 8192.
    return stringf("%s (%s, vendor %04x device %04x), %llu MB, driver %s", device.adapter_name.c_str(),
                   vendor::name(desc.VendorId), desc.VendorId, desc.DeviceId,
                   static_cast<unsigned long long>(device.dedicated_memory >> 20), driver_version(adapter).c_str());
}

bool query_video_memory(IDXGIAdapter* adapter, uint64_t* usage, uint64_t* budget) {
    const auto budgeted = query_interface<IDXGIAdapter3>(adapter);
    DXGI_QUERY_VIDEO_MEMORY_INFO info{};
    // Asks about the first GPU node and the memory local to it. The outputs are written only on
    // success, and either pointer may be null.
    if (!budgeted || FAILED(budgeted->QueryVideoMemoryInfo(0, DXGI_MEMORY_SEGMENT_GROUP_LOCAL, &info))) return false;
    if (usage) *usage = info.CurrentUsage;
    if (budget) *budget = info.Budget;
    return true;
}

}  // namespace eng
