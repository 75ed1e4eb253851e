// Making the Direct3D 12 device: on the fastest card that has it, else in software.
#pragma once

#include <d3d12.h>
#include <d3d12sdklayers.h>
#include <dxgi1_6.h>

#include <optional>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

struct Api12 {
    // Logs why it fails.
    static std::optional<Api12> create(const DeviceOptions& options);

    // "Direct3D 12 feature level c100, shader model 66, raytracing tier 11"
    std::string describe_features() const;

    ComPtr<IDXGIFactory4> factory;
    ComPtr<IDXGIAdapter1> adapter;
    ComPtr<ID3D12Device> device;
    ComPtr<ID3D12InfoQueue> info_queue;  // only with the debug layer
};

}  // namespace eng
