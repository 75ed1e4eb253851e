// Dear ImGui's Direct3D 12 renderer, with its textures in the UI slots of the device's shader-visible heap.
#pragma once

#include "Engine/Gfx/D3D12/Core.h"

struct ImDrawData;

namespace eng {

// The core and the queue must stay until ui_dx12_shutdown.
struct UiDx12InitInfo {
    Core* core = nullptr;
    ID3D12CommandQueue* queue = nullptr;  // for the uploads of the font atlas
    DXGI_FORMAT target_format = DXGI_FORMAT_UNKNOWN;
};

bool ui_dx12_init(const UiDx12InitInfo& info);
void ui_dx12_new_frame();
// Into the target that the caller has bound, with the heaps that it has set. Images without a handle are left out.
void ui_dx12_render(ImDrawData* draw_data, ID3D12GraphicsCommandList* list);
// The card must have finished with every frame.
void ui_dx12_shutdown();

}  // namespace eng
