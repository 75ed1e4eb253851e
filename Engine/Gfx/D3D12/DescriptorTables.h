// The shader-visible tables of the bound textures and samplers. A set of textures is written once a frame, a set of
// samplers once for the device's life.
#pragma once

#include <map>

#include "Engine/Gfx/Bindings.h"
#include "Engine/Gfx/D3D12/CommandStream.h"

namespace eng {

class Texture12;

class DescriptorTables {
public:
    struct Tables {
        GpuDescriptor textures;
        GpuDescriptor samplers;
    };

    explicit DescriptorTables(CommandStream& stream) : stream_(stream) {}

    bool init();
    // When a heap is full this waits for the card and starts over, so ask before recording anything for the draw.
    Tables find(const Bindings& bound);

private:
    GpuDescriptor texture_table(const Bindings& bound);
    GpuDescriptor sampler_table(const Bindings& bound);

    CommandStream& stream_;
    std::shared_ptr<Texture12> empty_texture_;
    CpuDescriptor null_srv_slot{};  // the empty texture's
    uint64_t frame_serial_ = 0;     // of the texture tables
    std::map<std::array<uint32_t, texture_slots>, GpuDescriptor> texture_table_map;
    std::map<decltype(Bindings::bound_samplers), GpuDescriptor> sampler_table_map;
};

}  // namespace eng
