// Making the Direct3D 11 device: on the fastest card, else on any, else in software.
#pragma once

#include <d3d11.h>
#include <dxgi1_6.h>

#include <optional>

#include "Engine/Gfx/Device.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

struct Api11 {
    // Logs why it fails.
    static std::optional<Api11> create(const DeviceOptions& options);

    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIFactory2> factory;
    ComPtr<ID3D11InfoQueue> info_queue;  // only with the debug layer
};

}  // namespace eng
