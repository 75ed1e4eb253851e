// Dear ImGui's back end writes a view wherever it is given one; so a texture is only handed to it once a descriptor
// has been found for it.
#include "Engine/Gfx/D3D12/UiRenderer.h"

#include <imgui_impl_dx12.h>

#include <algorithm>
#include <utility>

namespace eng {
namespace {

struct Descriptor {
    CpuDescriptor cpu{};
    GpuDescriptor gpu{};
};

UiDx12InitInfo renderer_info;
bool objects_made = false;
Descriptor reserved;  // for the texture that the back end is about to make

void hand_out_reserved(ImGui_ImplDX12_InitInfo*, CpuDescriptor* cpu, GpuDescriptor* gpu) {
    const Descriptor taken = std::exchange(reserved, {});
    *cpu = taken.cpu;
    *gpu = taken.gpu;
}

void give_back(ImGui_ImplDX12_InitInfo*, CpuDescriptor cpu, GpuDescriptor gpu) {
    if (gpu.ptr != 0) renderer_info.free_descriptor(&renderer_info, cpu, gpu);
}

void update_textures(const ImVector<ImTextureData*>& textures) {
    for (ImTextureData* texture : textures) {
        if (texture->Status == ImTextureStatus_OK) continue;
        if (texture->Status == ImTextureStatus_WantCreate) {
            Descriptor descriptor;
            renderer_info.alloc_descriptor(&renderer_info, &descriptor.cpu, &descriptor.gpu);
            if (descriptor.cpu.ptr == 0 || descriptor.gpu.ptr == 0) continue;
            reserved = descriptor;
        }
        ImGui_ImplDX12_UpdateTexture(texture);
    }
}

// The scissors stay inside the target. The dim behind a modal window reaches a pixel past every edge, and a Direct3D
// 12 that runs on Vulkan drops a draw whose scissor begins left of or above the target, so the dim went missing.
void keep_scissors_on_target(ImDrawData& draw_data) {
    const ImVec2 first = draw_data.DisplayPos;
    const ImVec2 last{first.x + draw_data.DisplaySize.x, first.y + draw_data.DisplaySize.y};
    for (ImDrawList* draw_list : draw_data.CmdLists) {
        for (ImDrawCmd& command : draw_list->CmdBuffer) {
            ImVec4& clip = command.ClipRect;
            clip = {std::max(clip.x, first.x), std::max(clip.y, first.y), std::min(clip.z, last.x),
                    std::min(clip.w, last.y)};
        }
    }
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
    renderer_info = info;
    ImGui_ImplDX12_InitInfo record;
    record.Device = info.device;
    record.CommandQueue = info.queue;
    record.NumFramesInFlight = info.frames_in_flight;
    record.RTVFormat = info.target_format;
    record.SrvDescriptorHeap = info.descriptor_heap;
    record.SrvDescriptorAllocFn = hand_out_reserved;
    record.SrvDescriptorFreeFn = give_back;
    return ImGui_ImplDX12_Init(&record);
}

// The back end makes its objects in its first new frame, and stops the program when it cannot.
bool ui_dx12_new_frame() {
    if (!objects_made) objects_made = ImGui_ImplDX12_CreateDeviceObjects();
    if (objects_made) ImGui_ImplDX12_NewFrame();
    return objects_made;
}

void ui_dx12_render(ImDrawData* draw_data, ID3D12GraphicsCommandList* list) {
    if (!objects_made || !draw_data) return;
    if (draw_data->Textures) update_textures(*draw_data->Textures);
    keep_scissors_on_target(*draw_data);
    drop_images_without_handle(*draw_data);
    // Updated above already.
    ImVector<ImTextureData*>* const textures = std::exchange(draw_data->Textures, nullptr);
    ImGui_ImplDX12_RenderDrawData(draw_data, list);
    draw_data->Textures = textures;
}

void ui_dx12_shutdown() {
    ImGui_ImplDX12_Shutdown();
    renderer_info = {};
    objects_made = false;
}

}  // namespace eng
