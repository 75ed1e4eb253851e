// Finding a graphics card, and asking about it.
#pragma once

#include <dxgi1_6.h>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

// The fastest first; none on a system too old to rank them.
std::vector<ComPtr<IDXGIAdapter1>> adapters_by_performance(IDXGIFactory* factory);

// Fills in the device's name, vendor and memory, and returns them with the driver's version as a text for the log.
std::string describe_adapter(IDXGIAdapter* adapter, Device& device);

bool query_video_memory(IDXGIAdapter* adapter, uint64_t* usage, uint64_t* budget);

}  // namespace eng
