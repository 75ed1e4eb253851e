// MinGW's d3d12.h is too old for this, so the build gives this one file the headers of directx-headers-dev.
#include "Engine/Gfx/D3D12/Breadcrumbs.h"

// Before d3d12.h, to define the interface ids that MinGW's libraries lack.
#include <initguid.h>
// Then the declarations.
#include <d3d12.h>

#include "Engine/Core/Log.h"
#include "Engine/Gfx/Dxgi/Com.h"

namespace eng {

void enable_breadcrumbs() {
    ComPtr<ID3D12DeviceRemovedExtendedDataSettings> settings;
    if (FAILED(D3D12GetDebugInterface(IID_ID3D12DeviceRemovedExtendedDataSettings, &settings))) return;
    settings->SetAutoBreadcrumbsEnablement(D3D12_DRED_ENABLEMENT_FORCED_ON);
    settings->SetPageFaultEnablement(D3D12_DRED_ENABLEMENT_FORCED_ON);
}

void log_breadcrumbs(IUnknown* device) {
    ComPtr<ID3D12DeviceRemovedExtendedData> data;
    if (FAILED(device->QueryInterface(IID_ID3D12DeviceRemovedExtendedData, &data))) return;

    D3D12_DRED_AUTO_BREADCRUMBS_OUTPUT breadcrumbs{};
    data->GetAutoBreadcrumbsOutput(&breadcrumbs);
    for (const auto* node = breadcrumbs.pHeadAutoBreadcrumbNode; node; node = node->pNext) {
        const UINT done = node->pLastBreadcrumbValue ? *node->pLastBreadcrumbValue : 0;
        if (done >= node->BreadcrumbCount) continue;
        log_print(LogLevel::error, "DRED: command list stopped after %u of %u operations; next: op %d", done,
                  node->BreadcrumbCount, static_cast<int>(node->pCommandHistory[done]));
    }

    D3D12_DRED_PAGE_FAULT_OUTPUT fault{};
    if (SUCCEEDED(data->GetPageFaultAllocationOutput(&fault)) && fault.PageFaultVA != 0) {
        log_print(LogLevel::error, "DRED: page fault at GPU address 0x%llx", fault.PageFaultVA);
    }
}

}  // namespace eng
