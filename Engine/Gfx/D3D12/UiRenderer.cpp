// Dear ImGui's back end expects a descriptor whenever it asks for one; this keeps it safe when there is none.
#include "Engine/Gfx/D3D12/UiRenderer.h"

#include <imgui_impl_dx12.h>

namespace eng {
namespace {

Core& core_of(const ImGui_ImplDX12_InitInfo* info) {
    return *static_cast<Core*>(info->UserData);
}

// Without a slot the view is written where no shader looks, and the null handle keeps it from being drawn.
void ui_alloc_descriptor(ImGui_ImplDX12_InitInfo* info, CpuDescriptor* cpu, GpuDescriptor* gpu) {
    Core& core = core_of(info);
    const auto slot = core.allocate_ui_slot();
    *cpu = slot ? core.shader_heap.cpu(*slot) : core.spare_view;
    *gpu = slot ? core.shader_heap.gpu(*slot) : GpuDescriptor{};
}

void ui_free_descriptor(ImGui_ImplDX12_InitInfo* info, CpuDescriptor cpu, GpuDescriptor gpu) {
    Core& core = core_of(info);
    if (gpu.ptr != 0) core.release_later(nullptr, core.shader_heap.slot_of(cpu));
}

void drop_images_without_handle(ImDrawData& draw_data) {
    for (ImDrawList* draw_list : draw_data.CmdLists) {
        for (ImDrawCmd& command : draw_list->CmdBuffer) {
            if (command.TexRef.GetTexID() == ImTextureID_Invalid) command.ClipRect = {};
        }
    }
}

}  // namespace

bool ui_dx12_init(const UiDx12InitInfo& info) {
    ImGui_ImplDX12_InitInfo record;
    record.Device = info.core->device.Get();
    record.CommandQueue = info.queue;
    record.NumFramesInFlight = frames_in_flight;
    record.RTVFormat = info.target_format;
    record.UserData = info.core;
    record.SrvDescriptorHeap = info.core->shader_heap.get();
    record.SrvDescriptorAllocFn = ui_alloc_descriptor;
    record.SrvDescriptorFreeFn = ui_free_descriptor;
    return ImGui_ImplDX12_Init(&record);
}

void ui_dx12_new_frame() {
    ImGui_ImplDX12_NewFrame();
}

void ui_dx12_render(ImDrawData* draw_data, ID3D12GraphicsCommandList* list) {
    // Ahead of the back end, so that the atlas has its handle by the time those without one are dropped.
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
        if (texture->Status != ImTextureStatus_OK) ImGui_ImplDX12_UpdateTexture(texture);
    }
    drop_images_without_handle(*draw_data);
    ImGui_ImplDX12_RenderDrawData(draw_data, list);
}

void ui_dx12_shutdown() {
    ImGui_ImplDX12_Shutdown();
}

}  // namespace eng
