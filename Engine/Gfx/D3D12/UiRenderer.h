// Dear ImGui's Direct3D 12 renderer, with its textures in the UI slots of the device's shader-visible heap.
#pragma once

#include "Engine/Gfx/D3D12/Core.h"

struct ImDrawData;

namespace eng {

// What the device hands the UI's renderer, which keeps a copy. Everything it points to must stay until
// ui_dx12_shutdown.
struct UiDx12InitInfo {
    ID3D12Device* device = nullptr;
    int frames_in_flight = 0;
    DXGI_FORMAT target_format = DXGI_FORMAT_UNKNOWN;
    ID3D12DescriptorHeap* descriptor_heap = nullptr;  // shader-visible, of views
    void* user_data = nullptr;
    // A descriptor of `descriptor_heap` for each texture that the renderer makes; null handles when there is none.
    void (*alloc_descriptor)(const UiDx12InitInfo* info, CpuDescriptor* cpu, GpuDescriptor* gpu) = nullptr;
    void (*free_descriptor)(const UiDx12InitInfo* info, CpuDescriptor cpu, GpuDescriptor gpu) = nullptr;
    ID3D12CommandQueue* queue = nullptr;  // for the uploads of the font atlas
};

bool ui_dx12_init(const UiDx12InitInfo& info);
bool ui_dx12_new_frame();
// Into the target that the caller has bound, with the heaps that it has set. A texture for which no descriptor is
// left is neither made nor drawn; it is asked for again next frame.
void ui_dx12_render(ImDrawData* draw_data, ID3D12GraphicsCommandList* list);
// The card must have finished with every frame.
void ui_dx12_shutdown();

}  // namespace eng
